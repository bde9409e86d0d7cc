#pragma once
// Every folder a test may touch lies in a temporary folder made for the test process.

#include <QString>

namespace TestEnvironment {

// Points the Windows directory, the data folder, HOME, XDG_CONFIG_HOME and XDG_STATE_HOME into a fresh
// temporary folder. Called once by the test main before anything else runs.
void setUp();

// The root of that temporary folder.
QString root();

} // namespace TestEnvironment
