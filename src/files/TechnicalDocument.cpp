/*
 * Copies a workbook held in the program's Qt resources into a folder and opens the copy. The
 * export builds on the write step and goes on to open the path only when that step returned an
 * empty error text. The target folder is state shared by the whole process, but writing and
 * exporting never consult it: the caller reads it and passes it in.
 */
#include "files/TechnicalDocument.h"

#include "base/DocumentOpener.h"
#include "base/Platform.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// Being local to the function, the string is constructed on first use, whatever order other static
// objects start in.
QString& folderOverride() {
    static QString folder;
    return folder;
}

} // namespace

QString TechnicalDocument::fileName() {
    return QStringLiteral("1130.xls");
}

QByteArray TechnicalDocument::workbook() {
    QFile resource(QStringLiteral(":/techdoc/1130.xls"));
    // A resource that cannot be opened gives an empty array, which write() turns into its error
    // text.
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll();
}

QString TechnicalDocument::pathIn(const QString& folder) {
    return QDir::toNativeSeparators(QDir(folder).filePath(fileName()));
}

QString TechnicalDocument::write(const QString& folder) {
    const QString path = pathIn(folder);
    const QByteArray bytes = workbook();
    QSaveFile file(path);
    // A build without the workbook must not pass an empty file off as the document.
    const bool written = !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (written) return {};
    file.cancelWriting();
    return QStringLiteral("Cannot create file %1").arg(path);
}

QString TechnicalDocument::exportTo(const QString& folder) {
    const QString error = write(folder);
    if (error.isEmpty()) DocumentOpener::current().open(pathIn(folder));
    return error;
}

QString TechnicalDocument::targetFolder() {
    const QString& folder = folderOverride();
    return folder.isEmpty() ? Platform::executableDirectory() : folder;
}

void TechnicalDocument::setTargetFolder(const QString& folder) {
    folderOverride() = folder;
}
