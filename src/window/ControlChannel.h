#pragma once
// The launcher's control message "WM_SETAP" reaches a running program over a local socket in the
// user's runtime folder, named after the program's window class. Each message is one line,
// "WM_SETAP <word parameter>". Only programs of the same user get through: the socket is the
// user's alone, and the peer's user is checked again on every connection. Nothing a peer sends
// can stall the window: lines are read as they come, a line too long or malformed ends the
// connection, an idle connection is closed after a moment, and a flood of connections pushes out
// the oldest. The listening itself is done by the module kvr55-control (window/ControlServer.h),
// loaded when a channel first listens.

#include <QObject>
#include <QString>

#include <memory>

class ControlServer;

class ControlChannel : public QObject {
    Q_OBJECT
public:
    explicit ControlChannel(QObject* parent = nullptr);
    ~ControlChannel() override;

    // Starts answering for `className`. A socket left by a program that ended without closing it
    // is taken over; one that a running program answers is left to it, and false is returned, as
    // it is when the module cannot be loaded.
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

    // Where the module is looked for besides the folders it is installed and built in (the test
    // suite's program runs from a folder of its own).
    static void setModuleFolder(const QString& folder);

signals:
    // A well-formed message from a peer of the same user.
    void received(quint32 wordParameter);

private:
    std::unique_ptr<ControlServer> m_server;
    QString m_path;
};
