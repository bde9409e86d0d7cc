#pragma once
// How the desktop starts the program: with a file to open, and from an installed layout.

#include <QString>
#include <QStringList>

#include <functional>

class TfmBase1;

namespace DesktopStart {

// What the program was started with.
struct Start {
    QStringList launchArguments; // for the base window, the program itself first
    QString file;                // to open after the start sequence; empty: none
};

// The desktop's entries start the program as "KVR5501 --open FILE". The launcher's arguments are
// positional (1 to 8, any of them may be empty), so a form they never take is needed: exactly two
// arguments, the first of them "--open". "--open" alone (a start from the menu, with no file)
// gives neither a file nor launch arguments; every other start keeps all its arguments for the
// launcher's meanings.
QString openOption();
Start split(const QStringList& arguments);

// Reads the file into the window as the read command reads a chosen one: the message line
// emptied, then the version check, the restoring and the command's messages.
void openFile(TfmBase1& window, const QString& file);

// Runs `step` (the recovery offer, else the file the desktop named) once the window's form is
// complete: right as it completes, so that input which completed it (a key pressed before the
// other tabs were built) is handled after the step, on the file that was named. A window already
// complete runs it at the next turn of the event loop.
void whenComplete(TfmBase1& window, std::function<void()> step);

// Whether a program in `executableDirectory` runs from an installed layout: <prefix>/bin, with the
// program's desktop entry in <prefix>/share/applications.
bool runsInstalled(const QString& executableDirectory);

// The desktop entry's name (without ".desktop") and the icon of a variant: "kvr5501", "kvr5502".
QString desktopName(const QString& programId);

} // namespace DesktopStart
