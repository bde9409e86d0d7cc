#include "app/DesktopStart.h"

#include "app/TfmBase1.h"

#include <QDir>
#include <QFileInfo>

namespace DesktopStart {

QString openOption() {
    return QStringLiteral("--open");
}

Start split(const QStringList& arguments) {
    Start start;
    const bool opens = !arguments.isEmpty() && arguments.size() <= 3 && arguments.value(1) == openOption();
    if (!opens) {
        start.launchArguments = arguments;
        return start;
    }
    start.launchArguments = arguments.mid(0, 1);
    if (arguments.size() == 3 && !arguments.at(2).isEmpty())
        start.file = QFileInfo(arguments.at(2)).absoluteFilePath();
    return start;
}

void openFile(TfmBase1& window, const QString& file) {
    window.ShowMsg(QString());
    window.ReadFromFile(file);
}

bool runsInstalled(const QString& executableDirectory) {
    const QDir bin(executableDirectory);
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo::exists(bin.filePath(QStringLiteral("../share/applications/kvr5501.desktop")));
}

QString desktopName(const QString& programId) {
    return programId.toLower();
}

} // namespace DesktopStart
