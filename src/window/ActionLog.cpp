#include "window/ActionLog.h"

#include "base/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace ActionLog {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

const QString kFileName = QStringLiteral("Action.Log");

// Two running programs share the log: neither trims it while the other appends, or the line
// appended in between would be lost with the old file.
constexpr int kLockWaitMs = 200;

QString lockPath(const QString& log) { return log + QStringLiteral(".lock"); }

// The log must be a plain file; a pipe or device of that name would stop the window on opening.
bool usable(const QFileInfo& info) { return !info.exists() || info.isFile(); }

} // namespace

QString filePath() {
    if (!folderOverride().isEmpty()) return QDir(folderOverride()).filePath(kFileName);
    const QString beside = QDir(Platform::executableDirectory()).filePath(kFileName);
    const QFileInfo besideInfo(beside);
    const QFileInfo folderInfo(Platform::executableDirectory());
    if (besideInfo.exists() ? besideInfo.isWritable() && folderInfo.isWritable() : folderInfo.isWritable())
        return beside;
    return QDir(Platform::stateDirectory()).filePath(kFileName);
}

void setFolder(const QString& folder) { folderOverride() = folder; }

QString line(const QString& eventText, const QDateTime& when) {
    QString text = eventText;
    // One event, one line: a message with line breaks would read as several events.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss ")) + Platform::startedFileName() +
           QStringLiteral(" - ") + text;
}

void WriteActionLog(const QString& eventText) {
    const QString path = filePath();
    const QFileInfo info(path);
    if (!usable(info)) return;
    QDir().mkpath(info.absolutePath());
    QLockFile lock(lockPath(path));
    lock.tryLock(kLockWaitMs); // appending goes on without it: a lost line beats a stalled window
    // Not blocking: a pipe put there after the look above must not stall the window either.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                          0644);
    if (fd < 0) return;
    QFile file;
    if (file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        file.write((line(eventText) + QLatin1Char('\n')).toUtf8());
        file.close();
    } else {
        ::close(fd);
    }
}

void TrimActionLog() {
    const QString path = filePath();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return;
    QLockFile lock(lockPath(path));
    if (!lock.tryLock(kLockWaitMs)) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return;
    file.close();
    // A last line without its line end is a line too.
    qsizetype lines = bytes.count('\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) ++lines;
    if (lines <= keptLines) return;
    qsizetype cut = 0;
    for (qsizetype drop = lines - keptLines; drop > 0; --drop)
        cut = bytes.indexOf('\n', cut) + 1;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(bytes.constData() + cut, bytes.size() - cut);
    out.commit();
}

QString startEvent(const QStringList& arguments, const QString& exePath) {
    QString text = QStringLiteral("動作: 程式執行 (ParamStr: ");
    for (int n = 0; n < arguments.size(); ++n) {
        text += n == 0 ? exePath : n == 2 ? QStringLiteral("***") : arguments.at(n);
        text += QLatin1Char(' ');
    }
    if (arguments.isEmpty()) text += exePath + QLatin1Char(' ');
    return text + QLatin1Char(')');
}

QString endEvent() { return QStringLiteral("動作: 程式結束"); }

QString errorEvent(const UncaughtError::Failure& f) {
    const QChar q = QLatin1Char('"');
    QString text = QStringLiteral("錯誤: 程式執行錯誤 (SenderClassName: ") + q + f.senderClass;
    if (f.senderName) text += q + QStringLiteral(", SenderName: ") + q + *f.senderName;
    text += q + QStringLiteral(", ExceptionClassName: ") + q + f.errorClass;
    text += q + QStringLiteral(", Message: ") + q + f.message + q + QLatin1Char(')');
    return text;
}

QString executablePath(const QString& argument0) {
    if (argument0.contains(QLatin1Char('/'))) {
        const QFileInfo info(argument0);
        if (info.isFile()) return QDir::cleanPath(info.absoluteFilePath());
    }
    return QCoreApplication::applicationFilePath();
}

} // namespace ActionLog
