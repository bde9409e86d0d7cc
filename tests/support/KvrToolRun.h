#pragma once
// A built program run as a user runs it, in its own process, with what it printed; kvr-tool
// foremost.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

struct ToolRun {
    int status = -1; // -1 when it did not end normally within the time
    QString out;
    QString err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// `program` in its own process, killed when it has not ended within `timeoutMs`; `inChild` (when
// given) runs in the child just before the program starts.
inline ToolRun runProcess(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                          int timeoutMs = 120000, const std::function<void()>& inChild = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (inChild) process.setChildProcessModifier(inChild);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline ToolRun kvrTool(const QStringList& arguments, int timeoutMs = 120000) {
    return runProcess(QStringLiteral(KVR_BUILD_DIR "/kvr-tool"), arguments,
                      QProcessEnvironment::systemEnvironment(), timeoutMs);
}
