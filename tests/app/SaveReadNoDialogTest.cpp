// No test may ever wait for a person at a file dialog: for the whole run, a dialog that no test
// answers is cancelled, as a user pressing Esc would. Tests that choose files install their own
// answers on top (ScopedFileDialogs).

#include "app/SaveReadFixture.h"
#include "support/MainWindowFixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class Cancelled final : public FileDialogProvider {
public:
    QString getFileName(QWidget*, const FileDialogRequest&) override { return {}; }
};

class NoFileDialogs : public ::testing::Environment {
public:
    void SetUp() override { FileDialogProvider::install(std::make_unique<Cancelled>()); }
    void TearDown() override { FileDialogProvider::install(nullptr); }
};

[[maybe_unused]] const auto* const kNoFileDialogs = ::testing::AddGlobalTestEnvironment(new NoFileDialogs);

} // namespace

TEST(SaveReadNoDialog, ACancelledOpenDialogReadsNothing) {
    ScopedWindowsDirectory profile;
    MainWindowFixture w;
    SaveRead::setText(w.window(), "Edit1", QStringLiteral("不變"));
    w->ShowMsg(QStringLiteral("舊訊息"));
    QTest::keyClick(w->Edit1, Qt::Key_F4);
    // The message line is emptied before the dialog; nothing else happens.
    EXPECT_EQ(w->messageText(), QString());
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("不變"));
    EXPECT_TRUE(w.messages().empty());
}
