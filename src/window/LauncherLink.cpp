#include "window/LauncherLink.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <sys/un.h>

namespace LauncherLink {

QString sharedMemoryName() { return QStringLiteral("Vorlix Execute Program Shared Mem"); }

QString controlMessage() { return QStringLiteral("WM_SETAP"); }

QString runtimeFolder() {
    // Qt checks the folder's owner and permissions and says so on the console when it has to
    // fall back; asking once for each setting of the variable keeps that to one line.
    static QString forVariable;
    static QString folder;
    static bool asked = false;
    const QString variable = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!asked || variable != forVariable) {
        asked = true;
        forVariable = variable;
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    return folder;
}

QString controlSocketPath(const QString& className, const QString& folder) {
    if (folder.isEmpty()) return {};
    // Letters, digits and a few marks stand as they are; anything else (a "/" above all) is
    // escaped, so a class can never name a file outside the folder.
    QString name = QStringLiteral("vorlix-") +
                   QString::fromLatin1(QUrl::toPercentEncoding(className, QByteArrayLiteral("-._"))) +
                   QStringLiteral(".ctl");
    QString path = QDir(folder).filePath(name);
    if (className.isEmpty() || QFile::encodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        const QByteArray hash = QCryptographicHash::hash(className.toUtf8(), QCryptographicHash::Sha1).toHex();
        path = QDir(folder).filePath(QStringLiteral("vorlix-") + QString::fromLatin1(hash) + QStringLiteral(".ctl"));
    }
    return path;
}

QString sharedMemoryKeyPath(const QString& name, const QString& folder) {
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(
        QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArrayLiteral(" -._"))) + QStringLiteral(".shm"));
}

} // namespace LauncherLink
