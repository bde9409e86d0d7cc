// The read command when the user cancels the open dialog (the test run cancels every dialog that
// no test answers).

#include "app/SaveReadFixture.h"
#include "support/MainWindowFixture.h"

#include <QTest>
#include <gtest/gtest.h>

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
