// The navigator and the data-bound edits on a real core: browsing, adding with the must-fill
// check, the value carried into the next row, query by example with its colours, rights that
// hide buttons, deleting and cancelling with their questions, and another user's change.

#include "controls/ActiveWindow.h"
#include "controls/THCoreDBDateEdit.h"
#include "controls/THCoreDBEdit.h"
#include "controls/THCoreNavigator.h"
#include "data/CoreDatabase.h"
#include "data/DataErrors.h"
#include "data/TUSERMan.h"
#include "support/MessageRecorder.h"

#include <QToolButton>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The backend parameter comes with the base class, so the suite is instantiated straight from
// kBackends at the end.
class NavigatorOnCore : public CoreDatabaseTest {
public:
    void SetUp() override {
        CoreDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        other("INSERT INTO applicant (ban, name, regdate) VALUES ('11111111', 'Alpha', '0930715')");
        other("INSERT INTO applicant (ban, name, regdate) VALUES ('22222222', 'Beta', '0990101')");
        core = makeCore("Applicants", "SELECT ban, name, addr, regdate, staff FROM applicant WHERE 1=1 ORDER BY ban");
        styles.applySuiteScheme();
        nav = window.add(new THCoreNavigator);
        // Starts with every button shown, so one that is missing later was hidden by the user's
        // rights.
        nav->setVisibleButtons(TVisibleButtons::all());
        ban = window.add(new THCoreDBEdit);
        name = window.add(new THCoreDBEdit);
        date = window.add(new THCoreDBDateEdit);
        // The same edit is passed twice, once as a widget for its object name and once as a bound
        // control for its field, core and styles. That lets one helper serve two edit classes.
        const auto bind = [this](QWidget* edit, TDBBoundControl* bound, const char* field) {
            edit->setObjectName(field);
            bound->setDataField(field);
            bound->setCore(core.get());
            bound->StyleLink()->setStyleSet(&styles);
        };
        bind(ban, ban, "ban");
        bind(name, name, "name");
        bind(date, date, "regdate");
        // Makes ban the field that must be filled before a save, which the adding test relies on.
        // It also gives the edit a colour of its own.
        ban->StyleLink()->setControlType(ctMustKeyin);
        core->Open();
        // Field 0 is ban, the first column of the SELECT. The label set here opens the message
        // "統一編號不可為空白！！".
        core->DataSet()->FieldAt(0).DisplayLabel = "統一編號";
        nav->setCore(core.get());
        // A widget can have the keyboard focus only in the active window, and the tests both set
        // and check focus.
        ASSERT_TRUE(window.activate());
    }
    bool enabled(TButtonID id) const { return nav->Buttons(id)->isEnabled(); }
    // Counts what is stored, over the other connection. The condition is put into the SQL as it
    // stands, so "1=1" counts the whole table.
    int count(const QString& where) { return otherCount("SELECT COUNT(*) FROM applicant WHERE " + where); }
    // The error of a click; empty when it went through.
    QString click(TButtonID id) {
        // Turning the exception into text lets a test compare the outcome of a click in one line,
        // with an empty string for success.
        try {
            nav->ClickButton(id);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // The window is declared after the core and the styles, so it is destroyed while the objects
    // its controls were bound to still exist.
    std::unique_ptr<THrCore> core;
    TStyleSet styles;
    ActiveWindow window;
    THCoreNavigator* nav = nullptr;
    THCoreDBEdit *ban = nullptr, *name = nullptr;
    THCoreDBDateEdit* date = nullptr;
};

} // namespace

TEST_P(NavigatorOnCore, ButtonsFollowTheRowsAndTheEditing) {
    // The rows are ordered by ban, so the core opens on Alpha. That is the first row, hence First
    // is off and Next is on.
    EXPECT_EQ(name->text(), "Alpha");
    EXPECT_FALSE(enabled(tbbFirst));
    EXPECT_TRUE(enabled(tbbNext));
    EXPECT_TRUE(enabled(tbbAdd));
    EXPECT_FALSE(enabled(tbbOK));
    EXPECT_EQ(click(tbbLast), QString());
    EXPECT_EQ(name->text(), "Beta");
    EXPECT_EQ(date->Text(), "0990101");
    EXPECT_FALSE(enabled(tbbNext));
    EXPECT_TRUE(enabled(tbbPrior));
    // Typing into a browsed row starts editing it.
    name->setFocus();
    QTest::keyClicks(name, "x");
    EXPECT_EQ(core->DataSet()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(nav->DBMode(), dbmModify);
    EXPECT_TRUE(enabled(tbbOK));
    EXPECT_FALSE(enabled(tbbNext));
    EXPECT_EQ(click(tbbOK), QString());
    // The typed x went behind the text already there, and OK stored it: the other connection finds
    // Betax.
    EXPECT_EQ(count("name = 'Betax'"), 1);
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
}

TEST_P(NavigatorOnCore, AddingAskesForTheMustFillFieldThenSaves) {
    ScopedMessageRecorder boxes;
    EXPECT_EQ(click(tbbAdd), QString());
    EXPECT_EQ(nav->DBMode(), dbmAdd);
    name->setText("Gamma");
    // The check stops the click before anything is stored. The focus moves to the empty edit, so
    // the user can type the missing value at once.
    EXPECT_EQ(click(tbbOK), QStringLiteral("統一編號不可為空白！！"));
    EXPECT_TRUE(ban->hasFocus());
    EXPECT_TRUE(enabled(tbbOK)); // the buttons are as they were before the click
    EXPECT_EQ(count("name = 'Gamma'"), 0);
    QTest::keyClicks(ban, "33333333");
    date->setText("1000229");
    EXPECT_EQ(click(tbbOK), QString());
    // The address was never typed and has to be stored as NULL, not as an empty text.
    EXPECT_EQ(count("ban = '33333333' AND name = 'Gamma' AND regdate = '1000229' AND addr IS NULL"), 1);
    // Field 3 is regdate, counting from 0. It has the same mask as the edit bound to it.
    EXPECT_EQ(core->DataSet()->FieldAt(3).EditMask, date->EditMask());
}

TEST_P(NavigatorOnCore, ARemainedValueGoesIntoTheNextNewRow) {
    date->setRemain(true);
    ASSERT_EQ(click(tbbAdd), QString());
    ban->setText("33333333");
    date->setText("1010101");
    // The first row has to be saved before the second Add, since the value is carried from one new
    // row to the next.
    ASSERT_EQ(click(tbbOK), QString());
    ASSERT_EQ(click(tbbAdd), QString());
    EXPECT_EQ(date->Text(), "1010101");
    EXPECT_EQ(name->text(), "");
    // Checks the data set as well as the edit: the carried value is in the new row itself and not
    // just on the screen. The name, which was not set to remain, starts empty.
    EXPECT_EQ(core->DataSet()->Text(3), "1010101");
}

TEST_P(NavigatorOnCore, QueryByExampleColoursTheEditsAndFindsByPrefix) {
    // Each edit says how it takes part in the query. The name is joined by AND with LIKE, while
    // the date is ignored and so does not get the query colour.
    name->SQLScript() = {soAND, scLIKE};
    date->SQLScript() = {soIgnore, scLIKE};
    // Kept before query entry, to check later that the colour comes back.
    const QColor normal = name->color();
    ASSERT_EQ(click(tbbEnterQuery), QString());
    EXPECT_EQ(nav->DBMode(), dbmQuery);
    EXPECT_EQ(core->CoreState(), THCustomCore::csQuery);
    EXPECT_EQ(name->color(), QColor(255, 255, 0));
    EXPECT_EQ(ban->color(), QColor(255, 255, 0));
    EXPECT_NE(date->color(), QColor(255, 255, 0));
    EXPECT_TRUE(enabled(tbbExecQuery));
    EXPECT_EQ(name->text(), "");
    name->setText("Be");
    EXPECT_EQ(click(tbbExecQuery), QString());
    // "Be" becomes the prefix pattern 'Be%', which matches Beta and not Alpha. The condition is
    // put behind WHERE 1=1, which is why it can start with AND. The ban edit was left empty and
    // adds no condition.
    EXPECT_THAT(core->SQL(), ElementsAre("SELECT ban, name, addr, regdate, staff FROM applicant  WHERE 1=1",
                                         " AND name LIKE 'Be%'", ""));
    EXPECT_EQ(core->DataSet()->RecordCount(), 1);
    EXPECT_EQ(ban->text(), "22222222");
    EXPECT_EQ(name->color(), normal);
    // Unlike the name, ban goes back to cyan, being the edit set to ctMustKeyin in SetUp().
    EXPECT_EQ(ban->color(), QColor(0, 255, 255));
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
    // Cancel in query entry leaves it without a question.
    ScopedMessageRecorder boxes;
    ASSERT_EQ(click(tbbEnterQuery), QString());
    EXPECT_EQ(click(tbbCancel), QString());
    EXPECT_TRUE(boxes->empty());
    EXPECT_EQ(core->CoreState(), THCustomCore::csBrowsing);
    // The cancelled entry leaves the earlier result in place, still on Beta.
    EXPECT_EQ(ban->text(), "22222222");
}

TEST_P(NavigatorOnCore, RightsHideButtonsAndAQueryOnlyUserCanOnlyQuery) {
    TUSERMan user;
    user.setRights(TUSERMan::Query);
    core->setUSERMan(&user);
    // Read after the user is set on the core. The navigator takes the rights over from there
    // without being told itself.
    const TVisibleButtons visible = nav->VisibleButtons();
    for (TButtonID id : {tbbAdd, tbbCopyRecord, tbbModify, tbbDelete, tbbOK})
        EXPECT_FALSE(visible.contains(id)) << id;
    for (TButtonID id : {tbbEnterQuery, tbbExecQuery, tbbCancel, tbbNext})
        EXPECT_TRUE(visible.contains(id)) << id;
    ScopedMessageRecorder boxes;
    // Typing into a browsed row is refused before anything changes.
    name->setText("Changed");
    // The edit shows the stored text again, so what is on the screen still matches the row.
    EXPECT_EQ(name->text(), "Alpha");
    EXPECT_THAT(boxes->texts(), ElementsAre(QStringLiteral("你沒有修改資料集權限，請洽系統管理員！")));
    ASSERT_EQ(click(tbbEnterQuery), QString());
    // The same edit takes text now, because in query entry it is a search value and not a change
    // to the row.
    name->setText("Al");
    EXPECT_EQ(click(tbbExecQuery), QString());
    EXPECT_EQ(core->DataSet()->RecordCount(), 1);
}

TEST_P(NavigatorOnCore, DeleteAndCancelAskFirst) {
    ScopedMessageRecorder boxes;
    // The answer has to be queued before the click, as the question is asked and answered inside
    // it.
    boxes->queueAnswer(QMessageBox::Cancel);
    EXPECT_EQ(click(tbbDelete), QString());
    // Answering Cancel is not an error: the click returns an empty text and both rows are still
    // there.
    EXPECT_EQ(count("1=1"), 2);
    boxes->queueAnswer(QMessageBox::Ok);
    EXPECT_EQ(click(tbbDelete), QString());
    EXPECT_EQ(count("1=1"), 1);
    EXPECT_THAT(boxes->texts(), ElementsAre(QStringLiteral("你確定要刪除資料?"), QStringLiteral("你確定要刪除資料?")));
    // Empties the record so that the last check sees the two questions about cancelling and not
    // those about deleting.
    boxes->clear();
    ASSERT_EQ(click(tbbModify), QString());
    name->setText("Changed");
    boxes->queueAnswer(QMessageBox::No);
    EXPECT_EQ(click(tbbCancel), QString());
    // After No the row is still being edited, which is what allows the second Cancel to ask again.
    EXPECT_EQ(core->DataSet()->State(), TDataSetState::dsEdit);
    boxes->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(click(tbbCancel), QString());
    // Alpha was deleted above, so the remaining row is Beta, with its stored name back.
    EXPECT_EQ(name->text(), "Beta");
    EXPECT_THAT(boxes->texts(), ElementsAre(QStringLiteral("資料尚未存檔,是否確定取消?"), QStringLiteral("資料尚未存檔,是否確定取消?")));
}

TEST_P(NavigatorOnCore, AnotherUsersChangeIsReportedAndNothingIsLost) {
    ScopedMessageRecorder boxes;
    ASSERT_EQ(click(tbbModify), QString());
    name->setText("Mine");
    // Comes after the edit has begun, so the core saves against a row that no longer holds what it
    // had read.
    other("UPDATE applicant SET name = 'Theirs' WHERE ban = '11111111'");
    EXPECT_EQ(click(tbbOK), QStringLiteral("資料異動失敗!!! (Applicants)"));
    EXPECT_THAT(boxes->texts(), ElementsAre(QStringLiteral("資料已被其他使用者異動,資料無法更新,")));
    // The other user's value stays in the database and the typed one stays in the edit, so neither
    // overwrites the other.
    EXPECT_EQ(count("name = 'Theirs'"), 1);
    EXPECT_EQ(name->text(), "Mine");
    EXPECT_TRUE(enabled(tbbOK)); // still to be saved or cancelled
    EXPECT_TRUE(core->HasPendingChanges());
}

// Runs each test of the fixture once per backend and names the runs after it.
INSTANTIATE_TEST_SUITE_P(Backends, NavigatorOnCore, kBackends, [](const auto& info) { return backendName(info); });
