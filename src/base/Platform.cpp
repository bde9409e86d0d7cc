/*
 * Works out the program's folders from environment variables, with defaults under the home
 * directory, and tells the name and folder it runs from. The variables are read again at each call
 * and no folder is created here. registryStorePath() builds on windowsDirectory(), so redirecting
 * that folder moves the settings file with it.
 */
#include "base/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {
namespace {

// An unset and an empty variable both come back empty, which sends callers to their default.
QString fromEnv(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : QDir::cleanPath(value);
}

} // namespace

QString windowsDirectory() {
    QString dir = fromEnv("QORN_WINDOWS_DIR");
    if (!dir.isEmpty()) return dir;
    QString config = fromEnv("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/qorn");
}

QString dataDirectory() {
    const QString dir = fromEnv("QORN_DATA_DIR");
    if (!dir.isEmpty()) return dir;
    return QDir::homePath() + QStringLiteral("/qorn");
}

QString stateDirectory() {
    QString state = fromEnv("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/qorn");
}

QString startedFileName() {
    const QStringList args = QCoreApplication::arguments();
    const QString first = args.isEmpty() ? QString() : args.first();
    // Either separator ends the folder part, as it would on the original platform.
    const qsizetype cut = std::max(first.lastIndexOf(QLatin1Char('/')), first.lastIndexOf(QLatin1Char('\\')));
    // Without a separator cut is -1 and mid(0) keeps the whole name.
    return first.mid(cut + 1);
}

QString executableDirectory() { return QCoreApplication::applicationDirPath(); }

QString registryStorePath() { return windowsDirectory() + QStringLiteral("/Qzeon-registry.ini"); }

} // namespace Platform
