#include "window/ControlChannel.h"

#include "window/LauncherLink.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

bool sameUser(QLocalSocket* socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
    return length == sizeof peer && peer.uid == ::geteuid();
}

} // namespace

ControlChannel::ControlChannel(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(maxConnections);
    connect(m_server, &QLocalServer::newConnection, this, &ControlChannel::accept);
}

ControlChannel::~ControlChannel() { close(); }

bool ControlChannel::listen(const QString& className) {
    close();
    const QString path = LauncherLink::controlSocketPath(className);
    if (path.isEmpty()) return false;
    if (!m_server->listen(path)) {
        if (m_server->serverError() != QAbstractSocket::AddressInUseError) return false;
        // Someone answering there is another running copy of the same class: it keeps it.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(200)) return false;
        QLocalServer::removeServer(path);
        if (!m_server->listen(path)) return false;
    }
    m_path = path;
    return true;
}

void ControlChannel::close() {
    for (QLocalSocket* socket : std::as_const(m_sockets)) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_sockets.clear();
    if (m_server->isListening()) m_server->close();
    m_path.clear();
}

bool ControlChannel::isListening() const { return m_server->isListening(); }

qint64 ControlChannel::parse(const QByteArray& line) {
    QByteArray text = line;
    if (text.endsWith('\r')) text.chop(1);
    const QByteArray head = LauncherLink::controlMessage().toLatin1() + ' ';
    if (!text.startsWith(head)) return -1;
    const QByteArray number = text.mid(head.size());
    if (number.isEmpty() || number.size() > 10) return -1;
    for (char c : number)
        if (c < '0' || c > '9') return -1;
    bool ok = false;
    const quint32 value = number.toUInt(&ok);
    return ok ? qint64(value) : -1;
}

void ControlChannel::accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!sameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_sockets.size() >= maxConnections) drop(m_sockets.first());
        m_sockets.append(socket);
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, [this, socket] { drop(socket); });
        idle->start(idleTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // A peer that writes its line and goes at once has still said it.
            readFrom(socket);
            drop(socket);
        });
        if (socket->bytesAvailable() > 0) readFrom(socket);
    }
}

void ControlChannel::readFrom(QLocalSocket* socket) {
    if (!m_sockets.contains(socket)) return;
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(maxLineLength + 2);
        if (!line.endsWith('\n')) { // longer than any message
            drop(socket);
            return;
        }
        const qint64 value = parse(line.chopped(1));
        if (value < 0) {
            drop(socket);
            return;
        }
        emit received(quint32(value));
        // The message may have ended the channel (the window closing it, say).
        if (!m_sockets.contains(socket)) return;
    }
    if (socket->bytesAvailable() > maxLineLength) drop(socket);
}

void ControlChannel::drop(QLocalSocket* socket) {
    if (!m_sockets.removeOne(socket)) return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
