#pragma once
// kvr-tool form: one page form as designed, written to PDF.
//
//   kvr-tool form NAME --pdf OUT          the form with every slot showing its design text
//   kvr-tool form NAME --pdf OUT --long   every slot with a long text and every box ticked; a list
//                                         or a flowing body reaching halfway into a third page
//   kvr-tool form --list                  the form names, one a line

#include <QStringList>

class QTextStream;

namespace KvrTool {

// `arguments` after the word "form". Exit status 0, 1 when the PDF cannot be written, 2 on a
// usage error or an unknown form name (the list of names on `err`).
int runForm(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace KvrTool
