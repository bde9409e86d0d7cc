#pragma once
// What the program and the suite's launcher share besides the command line: the names of the
// shared memory block and of the control channel, both private to the user. Windows keeps named
// mappings and window classes per session; here both live in the user's runtime folder, so that
// the programs of one user never meet those of another.

#include <QString>

namespace LauncherLink {

// The launcher's shared memory block: its name and size.
QString sharedMemoryName();
constexpr int sharedMemorySize = 256;

// The control message and the longest window class a window takes (the rest is cut).
QString controlMessage(); // "WM_SETAP"
constexpr int maxClassNameLength = 63;

// The user's runtime folder: $XDG_RUNTIME_DIR when it is a private folder of the user's, else a
// private folder that Qt makes for the user in the temporary folder. Empty when neither can be
// had (the folder exists but belongs to someone else, or cannot be made).
QString runtimeFolder();

// Where the program whose window class is `className` answers the control message, in
// `folder` (by default the runtime folder): a local socket named after the class. A class that
// makes no safe file name, or too long a one for a socket, is spelt out by its hash instead.
// Empty when there is no runtime folder.
QString controlSocketPath(const QString& className, const QString& folder = runtimeFolder());

// The file that names the shared memory block `name` in `folder` (by default the runtime folder).
QString sharedMemoryKeyPath(const QString& name, const QString& folder = runtimeFolder());

} // namespace LauncherLink
