// Where the database lies, from a settings file, and the password file that only its owner may
// read.

#include "data/DataErrors.h"
#include "data/THrServer.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(ConnectionSettings, ReadFromTheDatabaseGroup) {
    QTemporaryDir dir;
    const QString path = dir.filePath("records.ini");
    {
        // The writer lives in a block of its own, because QSettings writes its pending values out
        // when it is destroyed, and the reader below opens the same file.
        QSettings s(path, QSettings::IniFormat);
        s.setValue("Database/Driver", "postgres");
        s.setValue("Database/Host", "db.example");
        s.setValue("Database/Port", 6543);
        s.setValue("Database/Name", "records");
        s.setValue("Database/User", "clerk");
        s.setValue("Database/PasswordFile", "/home/clerk/.kvr-password");
    }
    QSettings settings(path, QSettings::IniFormat);
    const TConnectionSettings c = TConnectionSettings::read(settings, "/data/default.sqlite");
    EXPECT_TRUE(c.IsPostgres());
    EXPECT_EQ(c.Host, "db.example");
    EXPECT_EQ(c.Port, 6543);
    EXPECT_EQ(c.Database, "records");
    EXPECT_EQ(c.User, "clerk");
    EXPECT_EQ(c.PasswordFile, "/home/clerk/.kvr-password");

    // Nothing was written under this name. Without any entry the settings do not mean PostgreSQL,
    // and the database file is the default handed to read().
    QSettings empty(dir.filePath("none.ini"), QSettings::IniFormat);
    const TConnectionSettings d = TConnectionSettings::read(empty, "/data/default.sqlite");
    EXPECT_FALSE(d.IsPostgres());
    EXPECT_EQ(d.File, "/data/default.sqlite");
}

TEST(ConnectionSettings, APasswordFileOthersCanReadIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("password");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first line is the password, without its line break; the second line shows that the
    // rest is dropped.
    file.write("s3cret\nignored\n");
    // Closing flushes the buffered text, which is then read back through the path.
    file.close();
    // A single read right for the group or for others is enough to refuse the file, even though
    // the owner's rights are in order.
    struct Case {
        QFileDevice::Permissions permissions;
        bool accepted;
    } cases[] = {
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner, true},
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup, false},
        {QFileDevice::ReadOwner | QFileDevice::ReadOther, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        if (c.accepted) {
            EXPECT_EQ(THrServer::readPasswordFile(path), "s3cret");
        } else {
            try {
                THrServer::readPasswordFile(path);
                // Reached only when nothing was thrown; ADD_FAILURE() notes that and lets the
                // remaining cases run.
                ADD_FAILURE() << "accepted with permissions " << int(c.permissions);
            } catch (const EDatabaseError& e) {
                // The refusal names the file, never what is in it.
                EXPECT_TRUE(e.message().contains(path));
                EXPECT_FALSE(e.message().contains("s3cret"));
            }
        }
    }
    // A missing file is an error too and does not pass for an empty password.
    EXPECT_THROW(THrServer::readPasswordFile(dir.filePath("missing")), EDatabaseError);
}
