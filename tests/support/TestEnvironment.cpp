/*
 * Makes a temporary folder with five subfolders and points environment variables at them, which
 * programs started later by the tests inherit. The folder is held in a function-local static, so
 * it lasts until the process ends.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace TestEnvironment {
namespace {
std::unique_ptr<QTemporaryDir>& dir() {
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}
} // namespace

void setUp() {
    dir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kvr-tests-XXXXXX"));
    const QString base = dir()->path();
    for (const char* sub : {"windows", "qorn", "home", "config", "state"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    qputenv("QORN_WINDOWS_DIR", (base + "/windows").toUtf8());
    qputenv("QORN_DATA_DIR", (base + "/qorn").toUtf8());
    qputenv("HOME", (base + "/home").toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
    qputenv("XDG_STATE_HOME", (base + "/state").toUtf8());
}

// Empty until setUp() has run.
QString root() {
    return dir() ? dir()->path() : QString();
}

} // namespace TestEnvironment
