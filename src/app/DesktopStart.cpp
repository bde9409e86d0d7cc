/*
 * Splits the command line into launch arguments and an optional file, and runs steps on the window
 * once its form is complete. Splitting touches no window, so it can come first. The remaining
 * helpers work from a directory path or a program id alone.
 */
#include "app/DesktopStart.h"

#include "app/TfmBase1.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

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
    // Made absolute against the current directory at this moment; "--open" without a file leaves
    // it unset.
    if (arguments.size() == 3 && !arguments.at(2).isEmpty())
        start.file = QFileInfo(arguments.at(2)).absoluteFilePath();
    return start;
}

void openFile(TfmBase1& window, const QString& file) {
    window.ShowMsg(QString());
    window.ReadFromFile(file);
}

void whenComplete(TfmBase1& window, std::function<void()> step) {
    if (window.isFormComplete()) {
        // Queued, so the step never runs inside this call, and is dropped if the window dies
        // first.
        QTimer::singleShot(0, &window, std::move(step));
        return;
    }
    // Runs inside the signal's emission, once only.
    QObject::connect(&window, &TfmBase1::formCompleted, &window, std::move(step),
                     Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}

bool runsInstalled(const QString& executableDirectory) {
    const QDir bin(executableDirectory);
    // For /usr/bin this looks in /usr/share/applications.
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo::exists(bin.filePath(QStringLiteral("../share/applications/kvr5501.desktop")));
}

QString desktopName(const QString& programId) {
    return programId.toLower();
}

} // namespace DesktopStart
