#pragma once
// The places the program finds on the machine. On Windows they are the real ones; elsewhere they
// follow the environment so that a user (and every test) can put them where wanted.

#include <QString>

namespace Platform {

// The folder that stands for the Windows directory: $QORN_WINDOWS_DIR, else
// $XDG_CONFIG_HOME/qorn (default ~/.config/qorn).
QString windowsDirectory();

// The folder that stands for "C:\qorn\": $QORN_DATA_DIR, else ~/qorn.
QString dataDirectory();

// The folder of what the program keeps between runs for itself alone (the recovery copies of
// unsaved work): $XDG_STATE_HOME/qorn (default ~/.local/state/qorn).
QString stateDirectory();

// The program's file name as it was started (argv[0], links not followed): it picks the variant.
QString startedFileName();

// The folder of the running executable.
QString executableDirectory();

// The store of the suite's registry values (HKEY_LOCAL_MACHINE\Software\Qzeon): a settings file in
// the Windows directory off Windows.
QString registryStorePath();

} // namespace Platform
