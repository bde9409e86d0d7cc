// kvr-records: applicants and their premises in a database, entered through the suite's
// data-entry window. `kvr-records [--settings FILE]`; without one, kvr-records.ini in the data
// folder (which need not exist: then SQLite in the data folder, every right).

#include "RecordsWindow.h"

#include "base/Fonts.h"
#include "base/Platform.h"
#include "base/UncaughtError.h"
#include "window/Application.h"

#include <QDir>

int main(int argc, char** argv) {
    Application app(argc, argv);
    installFontSubstitutions();
    QStringList args = app.arguments();
    QString settingsFile = QDir(Platform::dataDirectory()).filePath(QStringLiteral("kvr-records.ini"));
    const int at = args.indexOf(QStringLiteral("--settings"));
    if (at > 0 && at + 1 < args.size()) {
        settingsFile = args.at(at + 1);
        args.remove(at, 2);
    }
    try {
        TfmRecords window(RecordsSettings::read(settingsFile), args);
        window.show();
        return app.exec();
    } catch (...) {
        UncaughtError::handle(std::current_exception());
        return 1;
    }
}
