/*
 * Carries out one kvr-launcher command and returns its exit status. The run function takes the
 * first word as the command, passes the remaining words to the matching helper, and answers a
 * missing or unknown command with the usage text and status 2. Results go to out and complaints to
 * err, while a started program uses the tool's own input and output channels directly.
 */
#include "Launcher.h"

#include "window/LaunchArguments.h"
#include "window/LauncherLink.h"
#include "window/ServerList.h"
#include "window/SharedMemory.h"

#include <QLocalSocket>
#include <QProcess>

namespace Launcher {

namespace {

constexpr int kUsage = 2;

int usage(QTextStream& err) {
    err << "usage: kvr-launcher run PROGRAM [ARG1 ... ARG8]\n"
           "       kvr-launcher send CLASS N\n"
           "       kvr-launcher servers [ARG1 ... ARG8]\n";
    return kUsage;
}

int runProgram(const QStringList& arguments, QTextStream& err) {
    // PROGRAM counts as one of the nine, so eight arguments may follow it.
    if (arguments.isEmpty() || arguments.size() > 9) return usage(err);
    // Made first, as the launcher has it ready before any program of the suite starts; held until
    // the program has ended.
    std::unique_ptr<TSharedMemory> block;
    try {
        block = std::make_unique<TSharedMemory>(LauncherLink::sharedMemoryName(), LauncherLink::sharedMemorySize);
    } catch (const ESharedMemoryError& e) {
        err << "kvr-launcher: " << e.what() << "\n";
        return 1;
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setInputChannelMode(QProcess::ForwardedInputChannel);
    program.start(arguments.first(), arguments.mid(1));
    // -1 lifts the time limit of the wait. 127 is the status a shell gives for a command it cannot
    // find, unlike the 1 used for the other failures here.
    if (!program.waitForStarted(-1)) {
        err << "kvr-launcher: cannot start " << arguments.first() << ": " << program.errorString() << "\n";
        return 127;
    }
    program.waitForFinished(-1);
    if (program.exitStatus() != QProcess::NormalExit) {
        err << "kvr-launcher: " << arguments.first() << " ended abnormally\n";
        return 1;
    }
    return program.exitCode();
}

int send(const QStringList& arguments, QTextStream& err) {
    if (arguments.size() != 2) return usage(err);
    const QString className = arguments.at(0).left(LauncherLink::maxClassNameLength);
    const QString number = arguments.at(1);
    // toUInt alone would also take a sign or surrounding blanks, so the digits are checked first.
    // It still decides the range: 4294967296 passes this check, then clears ok and ends with
    // status 2.
    bool ok = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    const quint32 value = ok ? number.toUInt(&ok) : 0;
    if (!ok || className.isEmpty()) {
        err << "kvr-launcher: N must be a whole number from 0 to 4294967295 and CLASS not empty\n";
        return kUsage;
    }
    const QString path = LauncherLink::controlSocketPath(className);
    QLocalSocket socket;
    // With an empty path no connection is tried; the socket stays unconnected and the check below
    // reports it like a program that is not running.
    if (!path.isEmpty()) {
        socket.connectToServer(path);
        socket.waitForConnected(2000);
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        err << "kvr-launcher: no program with the window class \"" << className << "\" is running\n";
        return 1;
    }
    socket.write(QStringLiteral("%1 %2\n").arg(LauncherLink::controlMessage()).arg(value).toLatin1());
    // waitForBytesWritten also returns false when nothing is left to write, so only a false with
    // bytes still queued counts as a failure.
    if (!socket.waitForBytesWritten(2000) && socket.bytesToWrite() > 0) {
        err << "kvr-launcher: the program with the window class \"" << className << "\" did not take the message\n";
        return 1;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(2000);
    return 0;
}

int servers(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() > 8) return usage(err);
    // The tool's name fills place 0, which puts ARG1 at place 1 as on a real command line.
    for (const QString& server : ServerList::servers(LaunchArguments(QStringList{QStringLiteral("kvr-launcher")} + arguments)))
        out << server << "\n";
    return 0;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.isEmpty()) return usage(err);
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("run")) return runProgram(rest, err);
    if (command == QLatin1String("send")) return send(rest, err);
    if (command == QLatin1String("servers")) return servers(rest, out, err);
    return usage(err);
}

} // namespace Launcher
