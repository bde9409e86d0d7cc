#pragma once
// kvr-launcher plays the suite launcher's side of the link with a program of the suite:
//
//   kvr-launcher run PROGRAM [ARG1 ... ARG8]   makes the shared memory block, as the launcher
//                                              does before it starts a program, starts PROGRAM
//                                              with the arguments and waits for it; its exit
//                                              status is the program's
//   kvr-launcher send CLASS N                  sends "WM_SETAP N" to the running program whose
//                                              window class is CLASS (exit 1 when none runs)
//   kvr-launcher servers [ARG1 ... ARG8]       prints the server list those arguments give, one
//                                              address a line
//
// Usage errors exit with status 2.

#include <QStringList>
#include <QTextStream>

namespace Launcher {

// `arguments` are the command's own (without the tool's name).
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace Launcher
