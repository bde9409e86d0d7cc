#pragma once
// The application servers of the suite's configuration file "QORNCFG.ini", and the object broker
// that spreads the remote connections over them.

#include "window/LaunchArguments.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class IniFile;

// The object broker: a list of server entries and whether connections are spread over them.
class TObjectBroker : public QObject {
    Q_OBJECT
public:
    struct Server {
        QString ComputerName;
        bool Enabled = true;
    };

    explicit TObjectBroker(QObject* owner = nullptr) : QObject(owner) {}

    bool LoadBalanced = false;
    QList<Server> Servers;
};

namespace ServerList {

// "QORNCFG.ini" in the Windows directory.
QString configPath();

// The server that test mode always puts first: the value TEST_APSERVER of the suite's registry
// store (section General), "localhost" when it holds none.
QString testModeDefault();

// Test mode: argument 1 holds "TEST" (upper case) or argument 3 holds "測試".
bool testMode(const LaunchArguments& arguments);

// The server list that the arguments give: in test mode `defaultServer` and then the keys
// "apserver1" to "apserver30" of "TESTAPServer"; otherwise the same keys of "TESTAPServer" when
// argument 7 begins with "*", else of "APServer". Empty values are left out; key order.
QStringList servers(const LaunchArguments& arguments, const IniFile& config, const QString& defaultServer);
// The same from the configuration file and the registry store.
QStringList servers(const LaunchArguments& arguments);

// The broker "SOB" owned by `owner`, load balancing on, one enabled entry per server; null for an
// empty list.
TObjectBroker* makeBroker(const QStringList& servers, QObject* owner);

} // namespace ServerList
