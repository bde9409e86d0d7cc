/*
 * Works out which application servers to use and packs them into a broker. The arguments decide on
 * test mode, test mode and argument 7 pick the section, and the section's numbered keys supply the
 * names. The short servers() feeds the long one from the real file and store.
 */
#include "window/ServerList.h"

#include "base/Platform.h"
#include "files/FileReader.h"
#include "files/IniFile.h"

#include <QDir>

namespace ServerList {

QString configPath() { return QDir(Platform::windowsDirectory()).filePath(QStringLiteral("QORNCFG.ini")); }

QString testModeDefault() {
    const QString value = FileReader::registryStoreValue(QStringLiteral("TEST_APSERVER"));
    return value.isEmpty() ? QStringLiteral("localhost") : value;
}

bool testMode(const LaunchArguments& arguments) {
    return arguments.at(1).contains(QLatin1String("TEST"), Qt::CaseSensitive) ||
           arguments.at(3).contains(QStringLiteral("測試"));
}

QStringList servers(const LaunchArguments& arguments, const IniFile& config, const QString& defaultServer) {
    QStringList list;
    QString section = QStringLiteral("APServer");
    if (testMode(arguments)) {
        list << defaultServer;
        section = QStringLiteral("TESTAPServer");
    } else if (arguments.at(7).startsWith(QLatin1Char('*'))) {
        section = QStringLiteral("TESTAPServer");
    }
    // A gap does not end the list: with only apserver1 and apserver3 set, both are taken.
    // Duplicates are kept.
    for (int n = 1; n <= 30; ++n) {
        const QString value = config.readString(section, QStringLiteral("apserver%1").arg(n));
        if (!value.isEmpty()) list << value;
    }
    return list;
}

QStringList servers(const LaunchArguments& arguments) {
    const IniFile config(configPath());
    // The store is asked only in test mode; otherwise the default server is not used, so an empty
    // one will do.
    return servers(arguments, config, testMode(arguments) ? testModeDefault() : QString());
}

TObjectBroker* makeBroker(const QStringList& servers, QObject* owner) {
    if (servers.isEmpty()) return nullptr;
    auto* broker = new TObjectBroker(owner);
    broker->setObjectName(QStringLiteral("SOB"));
    broker->LoadBalanced = true;
    for (const QString& name : servers)
        broker->Servers.append({name, true});
    return broker;
}

} // namespace ServerList
