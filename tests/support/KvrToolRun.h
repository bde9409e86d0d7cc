#pragma once
// kvr-tool run as a user runs it: the built program in its own process, with what it printed.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun {
    int status = -1; // -1 when it did not end normally within the time
    QString out;
    QString err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

inline ToolRun kvrTool(const QStringList& arguments, int timeoutMs = 120000) {
    QProcess process;
    process.start(QStringLiteral(KVR_BUILD_DIR "/kvr-tool"), arguments);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs)) return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
