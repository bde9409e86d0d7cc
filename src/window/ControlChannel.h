#pragma once
// The launcher's control message "WM_SETAP" reaches a running program over a local socket in the
// user's runtime folder, named after the program's window class. Each message is one line,
// "WM_SETAP <word parameter>". Only programs of the same user get through: the socket is the
// user's alone, and the peer's user is checked again on every connection. Nothing a peer sends
// can stall the window: lines are read as they come, a line too long or malformed ends the
// connection, an idle connection is closed after a moment, and a flood of connections pushes out
// the oldest.

#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class ControlChannel : public QObject {
    Q_OBJECT
public:
    explicit ControlChannel(QObject* parent = nullptr);
    ~ControlChannel() override;

    // Starts answering for `className`. A socket left by a program that ended without closing it
    // is taken over; one that a running program answers is left to it, and false is returned.
    bool listen(const QString& className);
    void close();
    bool isListening() const;
    QString socketPath() const { return m_path; }

    // The longest line taken, the most connections held at once, and how long an idle one stays.
    static constexpr int maxLineLength = 64;
    static constexpr int maxConnections = 16;
    static constexpr int idleTimeoutMs = 2000;

    // The word parameter of a well-formed line, or -1.
    static qint64 parse(const QByteArray& line);

signals:
    // A well-formed message from a peer of the same user.
    void received(quint32 wordParameter);

private:
    void accept();
    void readFrom(QLocalSocket* socket);
    void drop(QLocalSocket* socket);

    QLocalServer* m_server;
    QList<QLocalSocket*> m_sockets; // oldest first
    QString m_path;
};
