/*
 * Builds real base windows and reads back what the user would see: the message line, the mode
 * panel, the title and the message boxes, along with the idle timer. The launch arguments passed
 * at construction decide the title, the read-only state and whether the timer runs. Mode changes
 * go through the navigator itself, while its button reactions are called directly, the one before
 * an action and the one after it. Boxes go to a recorder, which has to exist before a box is
 * opened. The date shown in the title is also checked alone, on a file with a known time.
 */
#include "window/TfmBase.h"
#include "support/MessageRecorder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The base window with its navigator reactions reachable, as a derived window reaches them.
class BaseWindow : public TfmBase {
public:
    // Calls create() once the base constructor is done, so a test receives a finished window. By
    // default only the program name is passed, as in a start without a launcher.
    explicit BaseWindow(const QStringList& args = {QStringLiteral("prog")}) : TfmBase(args) { create(); }
    using TfmBase::NAVAfterActive;
    using TfmBase::NAVBeforeActive;
};

TEST(BaseWindow, NavigatorModesSpeakInTheMessageLine) {
    BaseWindow w;
    struct Case {
        TDBMode mode;
        const char* message;
    };
    const Case cases[] = {
        {dbmAdd, "請輸入新增的資料"}, {dbmModify, "請輸入修改的資料"}, {dbmBrowse, ""}, {dbmQuery, ""}};
    for (const auto& c : cases) {
        // A known text goes in first, so that a cleared line and an untouched line can be told
        // apart.
        w.ShowMsg(QStringLiteral("before"));
        w.NAV->SetDBMode(c.mode);
        // Query mode leaves the line alone, so its empty text in the table is not used; browse
        // mode really clears the line.
        const QString expected = c.mode == dbmQuery ? QStringLiteral("before") : QString::fromUtf8(c.message);
        EXPECT_EQ(w.messageText(), expected) << c.mode;
        // Without an open data core the mode panel shows nothing.
        EXPECT_TRUE(w.panDBMode->text().isEmpty()) << c.mode;
    }
}

TEST(BaseWindow, NavigatorActionsSpeakInTheMessageLine) {
    BaseWindow w;
    bool can = true;
    w.NAVBeforeActive(&w, tbbOK, can);
    EXPECT_EQ(w.messageText(), QStringLiteral("資料儲存中"));
    w.NAVBeforeActive(&w, tbbExecQuery, can);
    EXPECT_EQ(w.messageText(), QStringLiteral("資料查詢中"));
    EXPECT_TRUE(can); // never refused

    struct Case {
        TButtonID id;
        const char* message; // null: the line stays as it was
    };
    const Case cases[] = {
        {tbbOK, "資料儲存完成"},
        {tbbEnterQuery, "請輸入查詢欄位資料"},
        {tbbExecQuery, "查詢無符合條件資料!"},
        {tbbPrior, ""},
        {tbbNext, ""},
        {tbbCancel, ""},
        {tbbAdd, nullptr},
        {tbbClose, nullptr},
    };
    for (const auto& c : cases) {
        // All buttons share one window. Without this reset, a button that leaves the line alone
        // would show the text of the button before it.
        w.ShowMsg(QStringLiteral("before"));
        w.NAVAfterActive(&w, c.id);
        EXPECT_EQ(w.messageText(), c.message ? QString::fromUtf8(c.message) : QStringLiteral("before"))
            << c.id;
    }
}

TEST(BaseWindow, IdleTimerRunsOnlyForReportAndMenuPrograms) {
    struct Case {
        const char* arg6;
        bool armed;
    };
    // RP counts inside the name too, as in XRP01, but not in lower case.
    const Case cases[] = {{"KVR5501", false}, {"XRP01", true}, {"MC200", true}, {"rp", false}};
    for (const auto& c : cases) {
        // Index 0 is the program name, so the tested name lands at index 6.
        BaseWindow w({"prog", "1", "2", "3", "4", "5", QString::fromUtf8(c.arg6)});
        bool can = true;
        w.NAVBeforeActive(&w, tbbPrior, can);
        // The timer must be still between the two reactions and may start only in the one after
        // the action.
        EXPECT_FALSE(w.TimerBeDisConn->isActive());
        w.NAVAfterActive(&w, tbbPrior);
        EXPECT_EQ(w.TimerBeDisConn->isActive(), c.armed) << c.arg6;
        // Ten minutes in milliseconds, set even where the timer is not started.
        EXPECT_EQ(w.TimerBeDisConn->interval(), 600000);
    }
}

TEST(BaseWindow, TitleComesFromTheLaunchArguments) {
    const QString date = fileRocDate(QCoreApplication::applicationFilePath());
    BaseWindow bare;
    // The title is argument 6, a blank, argument 7, the operator label with argument 3, and the
    // date. Without arguments the parts are empty, but the blank and the labels stay.
    EXPECT_EQ(bare.windowTitle(), QStringLiteral(" ") + QStringLiteral("      作業人員：") +
                                      QStringLiteral(" 程式日期版本：") + date);
    BaseWindow launched({"prog", "TEST", "secret", "王小明", "4", "5", "KVR5501", "商品驗證登錄", "AR"});
    EXPECT_EQ(launched.windowTitle(),
              QStringLiteral("KVR5501 商品驗證登錄      作業人員：王小明 程式日期版本：") + date);
    // Launched with AR as argument 8, the window is read-only. Argument 2, the secret, does not
    // appear in the title above.
    EXPECT_TRUE(launched.readOnlyMode());
    EXPECT_EQ(launched.panDBMode->text(), QStringLiteral("瀏覽"));
}

TEST(BaseWindow, ExecutableDateIsARocDate) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prog"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Set once the writing is over, or closing the file would stamp it again.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(
        f.setFileTime(QDateTime(QDate(2004, 7, 15), QTime(12, 0)), QFileDevice::FileModificationTime));
    f.close();
    // The ROC year is the common year less 1911, padded to three digits: 2004 - 1911 = 93 gives
    // 093.
    EXPECT_EQ(fileRocDate(path), QStringLiteral("093/07/15"));
    // A file that does not exist gives an empty text instead of a date.
    EXPECT_TRUE(fileRocDate(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(BaseWindow, ErrorBoxBeepsAndTheOthersDoNot) {
    ScopedMessageRecorder rec;
    BaseWindow w;
    // The answer must be queued before ConfirmMsg() asks, which then returns it as if the user had
    // clicked.
    rec->queueAnswer(QMessageBox::No);
    EXPECT_EQ(w.ConfirmMsg(QStringLiteral("q"), QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    w.ErrorMsg(QStringLiteral("e"));
    w.InfoMsg(QStringLiteral("i"));
    // Stops the test here if a box is missing, since the lines below index all three.
    ASSERT_EQ(rec->messages().size(), 3);
    EXPECT_EQ(rec->messages()[0].kind, MessageKind::Confirmation);
    EXPECT_FALSE(rec->messages()[0].beeped);
    EXPECT_EQ(rec->messages()[1].kind, MessageKind::Error);
    EXPECT_TRUE(rec->messages()[1].beeped);
    EXPECT_EQ(rec->messages()[2].kind, MessageKind::Information);
    EXPECT_FALSE(rec->messages()[2].beeped);
    EXPECT_EQ(rec->messages()[0].buttons, QMessageBox::Yes | QMessageBox::No);
}

} // namespace
