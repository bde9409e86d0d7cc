/*
 * Turns lines arriving on a local socket into the received signal. The socket work is done by a
 * server object from a module that is looked up on the first listen; the server hands each line to
 * a callback, which parses it and emits the number. That server is kept over later calls of
 * listen, while close only stops it and clears the path.
 */
#include "window/ControlChannel.h"

#include "window/ControlServer.h"
#include "window/LauncherLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

QString& moduleFolder() {
    static QString folder;
    return folder;
}

// The module's entry, loaded once: from the folder a test named, from where it is installed for the
// program (<prefix>/lib/kvr55 for <prefix>/bin), or from the build's modules folder beside it.
MakeControlServer makeControlServer() {
    // The outcome is kept for the whole run, a failure included, so a module folder set after the
    // first lookup has no effect.
    static const MakeControlServer make = [] {
        const QDir programs(QCoreApplication::applicationDirPath());
        QStringList folders{programs.filePath(QStringLiteral(KVR_CONTROL_MODULE_FROM_BIN)),
                            programs.filePath(QStringLiteral("modules"))};
        if (!moduleFolder().isEmpty()) folders.prepend(moduleFolder());
        QStringList tried;
        for (const QString& folder : std::as_const(folders)) {
            QLibrary module(QDir(folder).filePath(QStringLiteral("libkvr55-control")));
            // The entry stays valid after `module` goes out of scope, because QLibrary's
            // destructor does not unload the library.
            if (const auto entry = reinterpret_cast<MakeControlServer>(module.resolve(kMakeControlServer)))
                return entry;
            tried << module.errorString();
        }
        qWarning("The launcher's control channel is not available: %s",
                 qPrintable(tried.join(QStringLiteral("; "))));
        return MakeControlServer(nullptr);
    }();
    return make;
}

} // namespace

ControlChannel::ControlChannel(QObject* parent) : QObject(parent) {}

ControlChannel::~ControlChannel() { close(); }

void ControlChannel::setModuleFolder(const QString& folder) {
    moduleFolder() = folder;
}

bool ControlChannel::listen(const QString& className) {
    // Closing first means that a failed call leaves the channel not listening, with an empty path.
    close();
    const QString path = LauncherLink::controlSocketPath(className);
    if (path.isEmpty()) return false;
    if (!m_server) {
        const MakeControlServer make = makeControlServer();
        if (!make) return false;
        // Capturing `this` is sound because the channel owns the server. False tells the server
        // that the line was malformed.
        m_server.reset(make({maxLineLength, maxConnections, idleTimeoutMs}, [this](const QByteArray& line) {
            const qint64 value = parse(line);
            if (value < 0) return false;
            emit received(quint32(value));
            return true;
        }));
    }
    if (!m_server->listen(path)) return false;
    m_path = path;
    return true;
}

void ControlChannel::close() {
    if (m_server) m_server->close();
    m_path.clear();
}

bool ControlChannel::isListening() const {
    return m_server && m_server->isListening();
}

qint64 ControlChannel::parse(const QByteArray& line) {
    QByteArray text = line;
    if (text.endsWith('\r')) text.chop(1);
    const QByteArray head = LauncherLink::controlMessage().toLatin1() + ' ';
    if (!text.startsWith(head)) return -1;
    const QByteArray number = text.mid(head.size());
    if (number.isEmpty() || number.size() > 10) return -1;
    // toUInt alone would let a sign or surrounding blanks through. Ten digits can still overflow:
    // 4294967295 is taken, 4294967296 fails the conversion and gives -1.
    for (char c : number)
        if (c < '0' || c > '9') return -1;
    bool ok = false;
    const quint32 value = number.toUInt(&ok);
    return ok ? qint64(value) : -1;
}
