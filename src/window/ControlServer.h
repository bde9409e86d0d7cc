#pragma once
// The listening half of the control channel, which lives in a module of its own (kvr55-control).
// It listens through Qt Network, and Qt Network brings Kerberos and a proxy library with it:
// loading them took longer than any other library the program loads before its window, while
// only a program the launcher started ever listens. The module is loaded when a channel first
// listens; this header is all the two sides share.

#include <QByteArray>
#include <QString>

#include <functional>

class ControlServer {
public:
    virtual ~ControlServer() = default;
    // Starts answering at `path`. A socket left by a program that ended without closing it is
    // taken over; one that a running program answers is left to it, and false is returned.
    virtual bool listen(const QString& path) = 0;
    // Ends every connection and stops answering.
    virtual void close() = 0;
    virtual bool isListening() const = 0;
};

struct ControlServerLimits {
    int maxLineLength = 0;  // the longest line taken, without its end
    int maxConnections = 0; // the most connections held at once; a new one pushes out the oldest
    int idleTimeoutMs = 0;  // how long a connection may stay idle
};

// Each whole line a peer of the same user sends, without its line end; false ends that peer's
// connection. The handler may close the server.
using ControlLineHandler = std::function<bool(const QByteArray& line)>;

// The module's one entry, by this name.
using MakeControlServer = ControlServer* (*)(const ControlServerLimits& limits, ControlLineHandler onLine);
inline constexpr const char* kMakeControlServer = "kvr55MakeControlServer";
