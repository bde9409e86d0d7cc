/*
 * Turns a request into a modal Qt file dialog and hands back the chosen path, or an empty string
 * when the user cancels. Callers get the provider from current(), which dereferences a static slot
 * without a check; install() keeps that sound by putting a new default in the slot when given
 * null.
 */
#include "base/FileDialogProvider.h"

#include <QApplication>
#include <QFileDialog>

namespace {

class PlatformDialogs final : public FileDialogProvider {
public:
    QString getFileName(QWidget* parent, const FileDialogRequest& request) override {
        QFileDialog dialog(parent ? parent : QApplication::activeWindow());
        const bool save = request.mode == FileDialogRequest::Mode::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDirectory(request.directory);
        dialog.setNameFilters(nameFilters(request.filter));
        QString suffix = request.defaultExtension;
        if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted) return {};
        const QStringList chosen = dialog.selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.first();
    }
};

std::unique_ptr<FileDialogProvider>& slot() {
    static std::unique_ptr<FileDialogProvider> provider = std::make_unique<PlatformDialogs>();
    return provider;
}

} // namespace

FileDialogProvider& FileDialogProvider::current() {
    return *slot();
}

std::unique_ptr<FileDialogProvider>
FileDialogProvider::install(std::unique_ptr<FileDialogProvider> provider) {
    // The old provider has to leave the slot first: assigning over it would destroy it and leave
    // nothing to return.
    auto previous = std::move(slot());
    slot() = provider ? std::move(provider) : std::make_unique<PlatformDialogs>();
    return previous;
}

QStringList nameFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Walks over whole name and pattern pairs. "A|*.a|B" splits into three parts: i = 0 yields "A
    // (*.a)", then 2 + 1 < 3 fails and the lone "B" is dropped. An empty filter splits into one
    // empty part and gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'))) {
            const QString p = pattern.trimmed();
            // "*.*" means every file to Windows, also one without a dot.
            if (!p.isEmpty()) patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        if (!patterns.isEmpty())
            out << parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}
