// The entry of kvr-launcher (Launcher.h). No window of its own, so no display is needed.

#include "Launcher.h"

#include "window/LaunchArguments.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    // The program's argument 2 (after "run PROGRAM ARG1", or "servers ARG1") is the operator's
    // secret: the launcher's own command line must not show it either, now that it has its copy.
    if (argc > 1) {
        const int skip = qstrcmp(argv[1], "run") == 0 ? 2 : qstrcmp(argv[1], "servers") == 0 ? 1 : -1;
        if (skip > 0) concealArgument(argc, argv, skip + 2);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const int status = Launcher::run(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}
