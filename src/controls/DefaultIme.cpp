/*
 * Finds the name of the default input method in a settings file and keeps it for the life of the
 * process. DefaultImeName() goes through LoadDefaultIme(), which calls readImeName() only while
 * the static optional is unset. A fallback name is kept like any other, so a store repaired later
 * is not noticed until the next run.
 */
#include "controls/DefaultIme.h"

#include "base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

namespace {

const QString kImeNameKey = QStringLiteral("IME_NAME");

std::optional<QString>& loadedName() {
    static std::optional<QString> name;
    return name;
}

} // namespace

namespace DefaultIme {

QString fallbackName() {
    return QStringLiteral("注音");
}

namespace {

QString readFrom(const QString& path) {
    QSettings store(path, QSettings::IniFormat);
    if (store.status() != QSettings::NoError) return fallbackName();
    if (store.value(kImeNameKey).toString().isEmpty()) {
        store.setValue(kImeNameKey, fallbackName());
        // setValue() alone may not touch the file yet; sync() writes it, so that the status below
        // can show a failed write.
        store.sync();
        if (store.status() != QSettings::NoError) return fallbackName();
    }
    // Read again, as the value now stands in the store.
    QSettings again(path, QSettings::IniFormat);
    const QString name = again.value(kImeNameKey).toString();
    if (again.status() != QSettings::NoError || name.isEmpty()) return fallbackName();
    return name;
}

} // namespace

QString readImeName(const QString& storePath) {
    const QFileInfo info(storePath);
    // Opening the key creates it when absent.
    if (!QDir().mkpath(info.absolutePath())) return fallbackName();
    // A file that does not exist passes, because readFrom() creates it.
    if (info.exists() && (!info.isFile() || !info.isReadable())) return fallbackName();
    return readFrom(storePath);
}

} // namespace DefaultIme

void LoadDefaultIme() {
    if (!loadedName()) loadedName() = DefaultIme::readImeName(Platform::registryStorePath());
}

QString DefaultImeName() {
    LoadDefaultIme();
    return *loadedName();
}

TImeMode DefaultImeMode() {
    return imChinese;
}
