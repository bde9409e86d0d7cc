// The control channel's listening over a local socket (Qt Network), built as the module
// kvr55-control.

#include "window/ControlServer.h"

#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

// Asks the kernel who is at the other end and accepts only a peer whose user id equals this
// process's effective one. A failed or short answer counts as a different user.
bool sameUser(QLocalSocket* socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return length == sizeof peer && peer.uid == ::geteuid();
}

// A socket is live exactly while it stands in m_sockets: accept() adds it, drop() and close() take
// it out, and the callbacks test for it before they act.
class LocalControlServer final : public QObject, public ControlServer {
public:
    LocalControlServer(const ControlServerLimits& limits, ControlLineHandler onLine)
        : m_limits(limits), m_onLine(std::move(onLine)), m_server(new QLocalServer(this)) {
        // The access option takes effect when the socket is created, so it has to be set before
        // listen().
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        m_server->setMaxPendingConnections(m_limits.maxConnections);
        connect(m_server, &QLocalServer::newConnection, this, [this] { accept(); });
    }
    ~LocalControlServer() override { close(); }

    bool listen(const QString& path) override {
        close();
        if (!m_server->listen(path)) {
            if (m_server->serverError() != QAbstractSocket::AddressInUseError) return false;
            // Someone answering there is another running copy of the same class: it keeps it.
            QLocalSocket probe;
            // No answer within 200 ms means the name was left by a copy that is gone, so it is
            // removed and listening is tried once more.
            probe.connectToServer(path);
            if (probe.waitForConnected(200)) return false;
            QLocalServer::removeServer(path);
            if (!m_server->listen(path)) return false;
        }
        return true;
    }

    void close() override {
        for (QLocalSocket* socket : std::as_const(m_sockets)) {
            // Disconnecting comes first because abort() can emit disconnected, whose handler would
            // call drop() and change the list while this loop walks it.
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        m_sockets.clear();
        if (m_server->isListening()) m_server->close();
    }

    bool isListening() const override { return m_server->isListening(); }

private:
    void accept() {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            if (!sameUser(socket)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // At the limit the oldest connection gives way to the new one.
            if (m_sockets.size() >= m_limits.maxConnections) drop(m_sockets.first());
            m_sockets.append(socket);
            // The timer is the socket's child and dies with it. Reading does not restart it, so
            // the time runs from acceptance.
            auto* idle = new QTimer(socket);
            idle->setSingleShot(true);
            connect(idle, &QTimer::timeout, socket, [this, socket] { drop(socket); });
            idle->start(m_limits.idleTimeoutMs);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                // A peer that writes its line and goes at once has still said it.
                readFrom(socket);
                drop(socket);
            });
            // Bytes that arrived before readyRead was connected raise no signal of their own, so
            // they are read here.
            if (socket->bytesAvailable() > 0) readFrom(socket);
        }
    }

    void readFrom(QLocalSocket* socket) {
        if (!m_sockets.contains(socket)) return;
        while (socket->canReadLine()) {
            // The cap cuts an overlong line short; it then lacks its newline and fails the check
            // below.
            const QByteArray line = socket->readLine(m_limits.maxLineLength + 2);
            // Longer than any message, or no message.
            if (!line.endsWith('\n') || !m_onLine(line.chopped(1))) {
                drop(socket);
                return;
            }
            // The message may have ended the channel (the window closing it, say).
            if (!m_sockets.contains(socket)) return;
        }
        // What is left is an unfinished line. One already over the limit is dropped without
        // waiting for its end, which bounds what a peer can make the program buffer.
        if (socket->bytesAvailable() > m_limits.maxLineLength) drop(socket);
    }

    void drop(QLocalSocket* socket) {
        // The timer, a bad line and a disconnect can each lead here for the same socket; only the
        // first finds it in the list. Deletion is deferred because the call may come from one of
        // the socket's own signals.
        if (!m_sockets.removeOne(socket)) return;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    const ControlServerLimits m_limits;
    const ControlLineHandler m_onLine;
    QLocalServer* const m_server;
    QList<QLocalSocket*> m_sockets; // oldest first
};

} // namespace

// C linkage keeps the symbol name unmangled, so it can be looked up as written. The caller owns
// the returned object.
extern "C" Q_DECL_EXPORT ControlServer* kvr55MakeControlServer(const ControlServerLimits& limits,
                                                               ControlLineHandler onLine) {
    return new LocalControlServer(limits, std::move(onLine));
}
