#pragma once
// The action log "Action.Log": one line per event, "YYYY/MM/DD HH:NN:SS <file name> - <event>".
// Every failure to read, trim or append is ignored; the program goes on.

#include "base/UncaughtError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ActionLog {

// Beside the executable; when that folder takes no new file (an installed program), in the state
// folder ($XDG_STATE_HOME/qorn) instead.
QString filePath();
// Puts the log into `folder` instead (tests); empty restores the default.
void setFolder(const QString& folder);

// The newest lines kept by TrimActionLog.
constexpr int keptLines = 3000;

// One line as it is written, without its line end.
QString line(const QString& eventText, const QDateTime& when = QDateTime::currentDateTime());

// Appends one event line, making the file when absent.
void WriteActionLog(const QString& eventText);
// Keeps the newest keptLines lines of the file.
void TrimActionLog();

// The start event of a program started with `arguments` (the program itself first): every
// argument followed by one blank, argument 2 as "***". `executablePath` stands for argument 0.
QString startEvent(const QStringList& arguments, const QString& executablePath);
QString endEvent();
QString errorEvent(const UncaughtError::Failure& failure);

// The executable's path as argument 0 of the start event: the path it was started by, made
// whole, when that names a file; else the running executable's.
QString executablePath(const QString& argument0);

} // namespace ActionLog
