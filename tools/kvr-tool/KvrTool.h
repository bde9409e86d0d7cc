#pragma once
// kvr-tool: applications read, checked and saved again from the command line, through the very
// window the program shows (hidden), so that what it reports is what the program does.
//
//   kvr-tool show FILE [--variant KVR5501|KVR5502]      the application as the window holds it, as JSON
//   kvr-tool check FILE [--variant ...]                 the whole-application check
//   kvr-tool resave IN OUT [--variant ...]              IN read, then written to OUT
//   kvr-tool print FILE --printout application|attachments --pdf OUT [--variant ...]
//                  [--today YYYY-MM-DD]                 the print command's printout as PDF,
//                                                       dated --today (default: today)
//
// Exit status 0 on success, 1 when the file is refused, cannot be read or written or fails the
// check, 2 on a usage error. A failed check prints its message on standard output; a printout
// with no pages (the attachments of a certificate conversion) writes no file and says so on
// standard error, with status 0.

#include <QStringList>

class QTextStream;

namespace KvrTool {

// Runs one command; `arguments` without the program's own name. Needs a QApplication.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace KvrTool
