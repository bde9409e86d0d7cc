/*
 * Checks how the name of the default input method is read from an INI store. A missing or empty
 * entry gives 注音 and is written back, a stored name is left alone, and a store that cannot be used
 * still gives 注音. The tests that name a store work in a temporary folder of their own, so no state
 * passes between them.
 */
#include "controls/DefaultIme.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kZhuyin = QStringLiteral("注音");

// Looks into the store apart from readImeName(), to show what was written and not just what was
// returned. A missing entry reads as an empty string.
QString storeValue(const QString& path) {
    return QSettings(path, QSettings::IniFormat).value("IME_NAME").toString();
}

} // namespace

TEST(DefaultIme, AnEmptyOrMissingValueIsWrittenAsZhuyin) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        bool createFile;
        // Null means the entry is not written at all; "" is empty but not null, so it is written
        // as an empty entry.
        QString content; // of IME_NAME
    };
    const Case cases[] = {
        {"missing file", false, {}},
        {"missing value", true, {}},
        {"empty value", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder that does not exist yet: opening the key creates it.
        const QString path = dir.path() + "/" + c.name + "/registry.ini";
        // The settings object ends with this block, which writes the file out before readImeName()
        // opens it.
        if (c.createFile) {
            QDir().mkpath(dir.path() + "/" + c.name);
            QSettings store(path, QSettings::IniFormat);
            if (!c.content.isNull())
                store.setValue("IME_NAME", c.content);
            else
                store.setValue("OTHER", "x");
        }
        EXPECT_EQ(DefaultIme::readImeName(path), kZhuyin);
        EXPECT_EQ(storeValue(path), kZhuyin);
    }
}

TEST(DefaultIme, AStoredNameIsKept) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/registry.ini";
    QSettings(path, QSettings::IniFormat).setValue("IME_NAME", QStringLiteral("新注音"));
    EXPECT_EQ(DefaultIme::readImeName(path), QStringLiteral("新注音"));
    EXPECT_EQ(storeValue(path), QStringLiteral("新注音"));
}

TEST(DefaultIme, AStoreThatCannotBeOpenedGivesZhuyin) {
    QTemporaryDir dir;
    // A folder where the store file should be, and a file where its folder should be.
    const QString folderInTheWay = dir.path() + "/registry.ini";
    // Creates a folder bearing the very name of the store file.
    QDir().mkpath(folderInTheWay);
    EXPECT_EQ(DefaultIme::readImeName(folderInTheWay), kZhuyin);

    QFile blocker(dir.path() + "/plain-file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(DefaultIme::readImeName(dir.path() + "/plain-file/registry.ini"), kZhuyin);

    // Garbage bytes that are no settings file.
    QFile broken(dir.path() + "/broken.ini");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The section header has no closing bracket, and the line after it is not readable text.
    broken.write("[General\n\xff\xfe=\x01\n");
    broken.close();
    EXPECT_EQ(DefaultIme::readImeName(broken.fileName()), kZhuyin);
}

TEST(DefaultIme, TheLibraryDefaultsComeFromThePlatformsStore) {
    EXPECT_EQ(DefaultImeMode(), imChinese);
    // The name depends on the machine's own store, so only its presence and its staying the same
    // are checked.
    const QString name = DefaultImeName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(DefaultImeName(), name) << "read once and kept";
}
