// The navigator bound to a data core: button states from the data, the actions' calls and events,
// errors, questions, the mode follow-up and the user's rights. A small in-memory core stands in
// for the data layer.

#include "controls/THCoreNavigator.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using State = TDataSetState;

// Rows of one field each; the current row decides the beginning and end flags.
class FakeSource : public NavigatorDataSource {
public:
    // The log belongs to the test and must outlive the source. The core hands its own log on, so
    // both write to one list in call order.
    explicit FakeSource(QStringList* log) : m_log(log) {}

    bool open = true;
    // Setting this directly sends no signal: a navigator bound afterwards reads it, but one
    // already bound is not told. setState() is the way that signals.
    TDataSetState state = TDataSetState::dsBrowse;
    QList<QVariantList> rows = {{"a"}, {"b"}, {"c"}};
    // Starts on the middle one of three rows, so neither the beginning nor the end flag is set.
    int row = 1;
    bool canModify = true;
    bool modified = false;
    QString failOn; // the operation that throws

    bool IsOpen() const override { return open; }
    // A closed source reports dsInactive whatever state holds, so a test can close it without
    // touching state.
    TDataSetState State() const override { return open ? state : TDataSetState::dsInactive; }
    // Without rows this and Eof() are both true, which disables the four scrolling buttons
    // together.
    bool Bof() const override { return rows.isEmpty() || row == 0; }
    bool Eof() const override { return rows.isEmpty() || row == rows.size() - 1; }
    bool CanModify() const override { return canModify; }
    bool Modified() const override { return modified; }

    void First() override { move("First", 0); }
    void Prior() override { move("Prior", std::max(0, row - 1)); }
    void Next() override { move("Next", std::min(int(rows.size()) - 1, row + 1)); }
    void Last() override { move("Last", int(rows.size()) - 1); }
    // The new row goes in behind the current one and becomes current: from row 1 it lands at index
    // 2. Its single field holds an invalid QVariant until SetFieldValues() fills it.
    void Insert() override {
        note("Insert");
        rows.insert(++row, QVariantList{QVariant()});
        setState(TDataSetState::dsInsert);
        emit dataChanged();
    }
    void Edit() override {
        note("Edit");
        setState(TDataSetState::dsEdit);
    }
    void Post() override {
        note("Post");
        modified = false;
        setState(TDataSetState::dsBrowse);
    }
    void Cancel() override {
        note("Cancel");
        // Read before setState() overwrites it, because only a cancelled insert has a row to drop.
        const bool dropped = state == TDataSetState::dsInsert;
        // Removes the current row and steps back to the one before it, so an insert that went from
        // row 1 to row 2 ends at row 1 again.
        if (dropped) rows.removeAt(row--);
        modified = false;
        setState(TDataSetState::dsBrowse);
        if (dropped) emit dataChanged();
    }
    void Delete() override {
        note("Delete");
        rows.removeAt(row);
        // Keeps the index in range: deleting row 2 of three gives 1, and deleting the only row
        // gives -1.
        row = std::min(row, int(rows.size()) - 1);
        emit dataChanged();
    }
    // An index outside the rows, such as -1 after the only row is deleted, gives an empty list.
    QVariantList FieldValues() const override { return rows.value(row); }
    void SetFieldValues(const QVariantList& values) override {
        note("SetFieldValues " + values.value(0).toString());
        rows[row] = values;
    }

    // What a bound control does when the user starts typing in it.
    void setState(TDataSetState s) {
        // An equal state ends here, so editingChanged stands for a real change.
        if (state == s) return;
        state = s;
        emit editingChanged();
    }

private:
    // Logs first and throws afterwards, so a failing operation leaves its line in the log but the
    // data as it was. The prefix match lets SetFieldValues be named without its value. The check
    // for an empty failOn is needed because any string starts with the empty one.
    void note(const QString& what) const {
        *m_log << "ds." + what;
        if (what.startsWith(failOn) && !failOn.isEmpty()) throw std::runtime_error(what.toStdString());
    }
    // Signals dataChanged even when the row stays where it was, for example for Next() on the last
    // row.
    void move(const QString& what, int to) {
        note(what);
        row = to;
        emit dataChanged();
    }

    QStringList* m_log;
};

class FakeCore : public NavigatorCore {
public:
    // The source becomes a child of the core and is destroyed with it, unless a test takes it out.
    explicit FakeCore(QStringList* log) : source(new FakeSource(log)), m_log(log) { source->setParent(this); }

    FakeSource* source;
    // Makes HasPendingChanges() true without an open edit. Saving and cancelling clear it.
    bool pending = false;
    NavigatorCore* master = nullptr;
    // No value means there is no user manager and nothing is restricted, unlike 0, which grants no
    // right.
    std::optional<quint8> rights;
    QString failOn;
    bool abort = false; // failOn throws EAbort instead
    QStringList sql;

    NavigatorDataSource* DataSource() const override { return source; }
    bool HasPendingChanges() const override { return pending || source->IsEditing(); }
    void First() override {
        note("First", [&] { source->First(); });
    }
    void Prior() override {
        note("Prior", [&] { source->Prior(); });
    }
    void Next() override {
        note("Next", [&] { source->Next(); });
    }
    void Last() override {
        note("Last", [&] { source->Last(); });
    }
    void BeginNewRow() override {
        note("BeginNewRow", [&] { source->Insert(); });
    }
    void BeginEdit() override {
        note("BeginEdit", [&] { source->Edit(); });
    }
    void Post() override {
        note("Post", [&] { source->Post(); });
    }
    // Does the same work as TransactSave(), so only the log line tells which one the navigator
    // chose. Delete() and Cancel() are paired with their Transact forms in the same way.
    void Save() override {
        note("Save", [&] { postIfEditing(); });
    }
    void TransactSave() override {
        note("TransactSave", [&] { postIfEditing(); });
    }
    void Delete() override {
        note("Delete", [&] { source->Delete(); });
    }
    void TransactDelete() override {
        note("TransactDelete", [&] { source->Delete(); });
    }
    void Cancel() override {
        note("Cancel", [&] { cancelIfEditing(); });
    }
    void TransactCancel() override {
        note("TransactCancel", [&] { cancelIfEditing(); });
    }
    void NotifyNewRow() override { note("NotifyNewRow"); }
    void NotifySaved() override { note("NotifySaved"); }
    // Only logged, like EndQuery(). The ds.Insert and ds.Cancel lines around an executed query
    // therefore come from the navigator calling the data source itself.
    void EnterQuery() override { note("EnterQuery"); }
    void EndQuery() override { note("EndQuery"); }
    QStringList QueryLines() const override { return {"SELECT * FROM T WHERE 1=1", " AND NAME LIKE 'A%'"}; }
    void SetSQL(const QStringList& lines) override {
        note("SetSQL");
        sql = lines;
    }
    void Open() override { note("Open"); }
    NavigatorCore* MasterCore() const override { return master; }
    std::optional<quint8> UserRights() const override { return rights; }

    // Stores the value before signalling, so that a listener asking UserRights() gets the new one.
    void changeRights(std::optional<quint8> value) {
        rights = value;
        emit userChanged();
    }

private:
    // Logs the call, fails if told to, and only then runs work on the source. A core line
    // therefore stands before the ds line it causes, and a failing call does not reach the source.
    // Without work the call is just logged.
    void note(const QString& what, const std::function<void()>& work = {}) {
        *m_log << "core." + what;
        if (what == failOn) {
            if (abort) throw EAbort();
            throw std::runtime_error("core failed: " + what.toStdString());
        }
        if (work) work();
    }
    // Posts only an open edit, so saving pending changes while browsing just clears the flag.
    void postIfEditing() {
        if (source->IsEditing()) source->Post();
        pending = false;
    }
    // The navigator's cancel calls TransactCancel() and then Cancel(). The second call finds no
    // open edit and leaves the rows alone.
    void cancelIfEditing() {
        if (source->IsEditing()) source->Cancel();
        pending = false;
    }

    QStringList* m_log;
};

// Names the enabled buttons in the order of TButtonID, which the table must follow: 1 is Add, 5 is
// OK, 13 is Close, the same numbers as in the log. The state is asked relative to the navigator,
// so disabling the navigator as a whole does not by itself empty the list.
QString enabledText(const THCoreNavigator& nav) {
    static const char* names[] = {"Help",  "Add",        "Modify",    "Delete", "CopyRecord",
                                  "OK",    "EnterQuery", "ExecQuery", "Prior",  "Next",
                                  "First", "Last",       "Cancel",    "Close"};
    QStringList on;
    for (int i = 0; i < NavButtonCount; ++i)
        if (nav.Buttons(TButtonID(i))->isEnabledTo(const_cast<THCoreNavigator*>(&nav))) on << names[i];
    return on.join(' ');
}

// The same states as flags, for comparing the buttons before and after an action without spelling
// them out.
std::array<bool, NavButtonCount> enabledStates(const THCoreNavigator& nav) {
    std::array<bool, NavButtonCount> states{};
    for (int i = 0; i < NavButtonCount; ++i)
        states[i] = nav.Buttons(TButtonID(i))->isEnabledTo(const_cast<THCoreNavigator*>(&nav));
    return states;
}

// Collects the navigator's events, the core's calls and the source's calls in one log, so that a
// test can check their order across the three. The core is created in SetUp() but stays unbound
// until bind(), which leaves room to prepare its data first.
class NavigatorBinding : public ::testing::Test {
protected:
    void SetUp() override {
        nav = new THCoreNavigator(&window);
        nav->setVisibleButtons(TVisibleButtons::all());
        core = new FakeCore(&log);
        nav->BeforeActive = [this](QObject*, TButtonID id, bool& can) {
            log << QString("BeforeActive %1").arg(id);
            // Read at each click, so a test can start refusing after it has bound the core.
            can = !refuse;
        };
        nav->AfterActive = [this](QObject*, TButtonID id) { log << QString("AfterActive %1").arg(id); };
        nav->OnDone = [this](QObject*, TButtonID id) { log << QString("OnDone %1").arg(id); };
        nav->OnDBModeChange = [this](QObject*, TDBMode mode) { log << QString("mode %1").arg(mode); };
    }
    // The core goes while the navigator and the log still exist. A test that destroys the core
    // itself sets the pointer to null, and deleting null does nothing.
    void TearDown() override { delete core; }

    // Clears the log last, so that it starts with what the test does and not with anything raised
    // by binding.
    void bind() {
        nav->setCore(core);
        log.clear();
    }
    QStringList coreCalls() const { return log.filter(QRegularExpression("^core\\.")); }

    ScopedMessageRecorder unexpectedBoxes; // no test may wait for a person
    QWidget window;
    THCoreNavigator* nav = nullptr;
    FakeCore* core = nullptr;
    QStringList log;
    bool refuse = false;
};

TEST_F(NavigatorBinding, ButtonStatesFollowTheData) {
    struct Case {
        const char* name;
        bool withCore;
        bool open;
        State state;
        int row; // -1: no rows
        bool canModify;
        bool pending;
        const char* enabled;
    };
    // The scrolling buttons follow the row, an open edit leaves only OK and Cancel beside Help,
    // and pending changes add those two to the browsing set.
    const Case cases[] = {
        {"closed", true, false, State::dsBrowse, 1, true, false, "Help Close"},
        {"middle row", true, true, State::dsBrowse, 1, true, false,
         "Help Add Modify Delete CopyRecord EnterQuery Prior Next First Last Close"},
        {"first row", true, true, State::dsBrowse, 0, true, false,
         "Help Add Modify Delete CopyRecord EnterQuery Next Last Close"},
        {"last row", true, true, State::dsBrowse, 2, true, false,
         "Help Add Modify Delete CopyRecord EnterQuery Prior First Close"},
        {"no rows", true, true, State::dsBrowse, -1, true, false, "Help Add EnterQuery Close"},
        {"editing", true, true, State::dsEdit, 1, true, false, "Help OK Cancel"},
        {"inserting", true, true, State::dsInsert, 1, true, false, "Help OK Cancel"},
        {"unapplied changes while browsing", true, true, State::dsBrowse, 1, true, true,
         "Help Add Modify Delete CopyRecord OK EnterQuery Prior Next First Last Cancel Close"},
        {"read-only data", true, true, State::dsBrowse, 1, false, false, "Help Prior Next First Last Close"},
        {"data source only, browsing", false, true, State::dsBrowse, 1, true, false,
         "Help Add Modify Delete CopyRecord EnterQuery Prior Next First Last Close"},
        {"data source only, editing", false, true, State::dsEdit, 1, true, false, "Help OK Cancel"},
    };
    // The data is prepared before binding, so the states come from reading it once and not from
    // signals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        FakeCore fake(&calls);
        fake.source->open = c.open;
        fake.source->state = c.state;
        if (c.row < 0)
            fake.source->rows.clear();
        else
            fake.source->row = c.row;
        fake.source->canModify = c.canModify;
        fake.pending = c.pending;
        // Declared after fake, so it is destroyed first, while its core still exists.
        THCoreNavigator bound;
        bound.setVisibleButtons(TVisibleButtons::all());
        if (c.withCore)
            bound.setCore(&fake);
        else
            bound.setDataSource(fake.source);
        EXPECT_EQ(enabledText(bound), QString::fromLatin1(c.enabled));
        EXPECT_TRUE(calls.isEmpty()) << "binding only reads the data";
    }
}

TEST_F(NavigatorBinding, DisabledNavigatorEnablesOnlyHelp) {
    bind();
    nav->setEnabled(false);
    EXPECT_EQ(enabledText(*nav), "Help");
    nav->setEnabled(true);
    EXPECT_EQ(enabledText(*nav), "Help Add Modify Delete CopyRecord EnterQuery Prior Next First Last Close");
}

TEST_F(NavigatorBinding, StatesFollowScrollingAndEditingAsTheyHappen) {
    bind();
    // Called on the source and not through the navigator, so only the source's signal can bring
    // the new states.
    core->source->Last();
    EXPECT_EQ(enabledText(*nav), "Help Add Modify Delete CopyRecord EnterQuery Prior First Close");
    // The user starts typing into a bound field: the data set goes into edit by itself.
    core->source->setState(State::dsEdit);
    EXPECT_EQ(nav->DBMode(), dbmModify);
    EXPECT_EQ(enabledText(*nav), "Help OK Cancel");
    core->source->Post();
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
    core->source->setState(State::dsInsert);
    EXPECT_EQ(nav->DBMode(), dbmAdd);
    // The mode numbers are 0 for browsing, 1 for adding and 2 for modifying. The insert leaves no
    // ds line because only setState() was called.
    EXPECT_EQ(log, (QStringList{"ds.Last", "mode 2", "ds.Post", "mode 0", "mode 1"}));
}

TEST_F(NavigatorBinding, ActionsCallTheCoreInOrder) {
    struct Case {
        const char* name;
        TButtonID button;
        State state;
        bool withMaster;
        QStringList coreCalls;
        TDBMode mode;
    };
    // Without a master the Transact calls are used; a detail core gets the plain Save and Delete.
    // CopyRecord begins a row as Add does but sends no NotifyNewRow.
    const Case cases[] = {
        {"Add", tbbAdd, State::dsBrowse, false, {"core.BeginNewRow", "core.NotifyNewRow"}, dbmAdd},
        {"Modify", tbbModify, State::dsBrowse, false, {"core.BeginEdit"}, dbmModify},
        {"Delete, own transaction", tbbDelete, State::dsBrowse, false, {"core.TransactDelete"}, dbmBrowse},
        {"Delete, detail", tbbDelete, State::dsBrowse, true, {"core.Delete"}, dbmBrowse},
        {"OK, own transaction",
         tbbOK,
         State::dsEdit,
         false,
         {"core.TransactSave", "core.NotifySaved"},
         dbmBrowse},
        {"OK, detail", tbbOK, State::dsEdit, true, {"core.Save", "core.NotifySaved"}, dbmBrowse},
        {"CopyRecord", tbbCopyRecord, State::dsBrowse, false, {"core.BeginNewRow"}, dbmAdd},
        {"Cancel", tbbCancel, State::dsEdit, false, {"core.TransactCancel", "core.Cancel"}, dbmBrowse},
        {"First", tbbFirst, State::dsBrowse, false, {"core.First"}, dbmBrowse},
        {"Prior", tbbPrior, State::dsBrowse, false, {"core.Prior"}, dbmBrowse},
        {"Next", tbbNext, State::dsBrowse, false, {"core.Next"}, dbmBrowse},
        {"Last", tbbLast, State::dsBrowse, false, {"core.Last"}, dbmBrowse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        FakeCore fake(&calls);
        // Shares the log with fake, so a call that reached the master would show up in the
        // compared list.
        FakeCore master(&calls);
        if (c.withMaster) fake.master = &master;
        fake.source->state = c.state;
        THCoreNavigator bound;
        bound.setVisibleButtons(TVisibleButtons::all());
        // Otherwise the two Delete cases would ask a question first.
        bound.setConfirmDelete(false);
        bound.setCore(&fake);
        bound.ClickButton(c.button);
        EXPECT_EQ(calls.filter(QRegularExpression("^core\\.")), c.coreCalls);
        EXPECT_EQ(bound.DBMode(), c.mode);
    }
}

TEST_F(NavigatorBinding, EventsComeBeforeAndAfterTheAction) {
    bind();
    nav->ClickButton(tbbAdd);
    // The mode change stands in the middle because the source signals from inside BeginNewRow and
    // the navigator follows at once, before NotifyNewRow goes out.
    EXPECT_EQ(log, (QStringList{"BeforeActive 1", "core.BeginNewRow", "ds.Insert", "mode 1",
                                "core.NotifyNewRow", "AfterActive 1", "OnDone 1"}));
    EXPECT_EQ(enabledText(*nav), "Help OK Cancel");
}

TEST_F(NavigatorBinding, RefusedActionOnlyRaisesOnDone) {
    bind();
    refuse = true;
    const auto before = enabledStates(*nav);
    nav->ClickButton(tbbModify);
    // Nothing from the core or the source stands between the two: the refusal comes before the
    // data is touched.
    EXPECT_EQ(log, (QStringList{"BeforeActive 2", "OnDone 2"}));
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
    EXPECT_EQ(enabledStates(*nav), before);
}

TEST_F(NavigatorBinding, FailedActionRestoresTheButtonsAndPassesTheErrorOn) {
    core->source->state = State::dsEdit;
    bind();
    // Saving goes through (the data set is back to browsing and the buttons with it); telling the
    // linked controls fails afterwards.
    core->failOn = "NotifySaved";
    // Help, OK and Cancel, as the source is in edit. Post switches the buttons to browsing before
    // the failure, so equal states afterwards show that the earlier set was put back.
    const auto before = enabledStates(*nav);
    EXPECT_THROW(nav->ClickButton(tbbOK), std::runtime_error);
    EXPECT_EQ(enabledStates(*nav), before);
    EXPECT_EQ(log.last(), "OnDone 5");
    EXPECT_FALSE(log.contains("AfterActive 5"));
}

TEST_F(NavigatorBinding, SilentAbortSkipsOnDoneAndTheRestore) {
    bind();
    nav->setConfirmDelete(false);
    core->failOn = "TransactDelete";
    core->abort = true;
    EXPECT_THROW(nav->ClickButton(tbbDelete), EAbort);
    EXPECT_FALSE(log.contains("OnDone 3"));
    // The mode is set before the core is called, and an abort does not set it back.
    EXPECT_EQ(nav->DBMode(), dbmDelete);
}

TEST_F(NavigatorBinding, AClickShowsAnErrorAndSwallowsAnAbort) {
    ScopedMessageRecorder boxes;
    bind();
    nav->setConfirmDelete(false);
    core->failOn = "TransactDelete";
    core->abort = true;
    // Unlike ClickButton(), a real click has no caller to pass the exception to, so it ends in the
    // navigator: EAbort quietly, another error as a box with its text.
    nav->Buttons(tbbDelete)->click();
    EXPECT_TRUE(boxes->empty());

    core->abort = false;
    nav->Buttons(tbbDelete)->click();
    ASSERT_EQ(boxes->messages().size(), 1);
    EXPECT_EQ(boxes->last().kind, MessageKind::Error);
    EXPECT_EQ(boxes->last().text, "core failed: TransactDelete");
}

TEST_F(NavigatorBinding, DeleteAsksFirst) {
    struct Case {
        int answer;
        QStringList coreCalls;
        TDBMode mode;
        bool done;
    };
    const Case cases[] = {
        {QMessageBox::Cancel, {}, dbmDelete, false},
        {QMessageBox::Ok, {"core.TransactDelete"}, dbmBrowse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ScopedMessageRecorder boxes;
        boxes->queueAnswer(c.answer);
        // The cases share one navigator, and the first leaves it in dbmDelete. Unbinding and
        // resetting the mode gives the second case the same start.
        nav->setCore(nullptr);
        nav->SetDBMode(dbmBrowse);
        bind();
        nav->ClickButton(tbbDelete);
        ASSERT_EQ(boxes->messages().size(), 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("你確定要刪除資料?"));
        EXPECT_EQ(boxes->last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // Answering Cancel ends like an abort: dbmDelete stays and OnDone is not raised, whereas a
        // refusal in BeforeActive does raise it.
        EXPECT_EQ(coreCalls(), c.coreCalls);
        EXPECT_EQ(nav->DBMode(), c.mode);
        EXPECT_EQ(log.contains("OnDone 3"), c.done);
        EXPECT_EQ(log.contains("AfterActive 3"), c.done);
    }
}

TEST_F(NavigatorBinding, CancelAsksOnlyAboutModifiedData) {
    struct Case {
        bool modified;
        int answer;
        int boxes;
        QStringList coreCalls;
    };
    const Case cases[] = {
        {false, QMessageBox::Yes, 0, {"core.TransactCancel", "core.Cancel"}},
        {true, QMessageBox::Yes, 1, {"core.TransactCancel", "core.Cancel"}},
        {true, QMessageBox::No, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("modified %1 answer %2").arg(c.modified).arg(c.answer).toStdString());
        ScopedMessageRecorder boxes;
        // The unmodified case leaves this answer unused, and it disappears with the recorder at
        // the end of the round.
        boxes->queueAnswer(c.answer);
        nav->setCore(nullptr);
        // Set again in each round because a cancel that went through left the source browsing. The
        // core is unbound at this point, so bind() reads the new state.
        core->source->state = State::dsEdit;
        core->source->modified = c.modified;
        bind();
        nav->ClickButton(tbbCancel);
        ASSERT_EQ(boxes->messages().size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes->last().text, QStringLiteral("資料尚未存檔,是否確定取消?"));
            EXPECT_EQ(boxes->last().buttons, QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(coreCalls(), c.coreCalls);
        // An empty call list means the answer was No, and then the edit must still be open.
        EXPECT_EQ(core->source->State(), c.coreCalls.isEmpty() ? State::dsEdit : State::dsBrowse);
    }
}

TEST_F(NavigatorBinding, CopyRecordCarriesTheRowIntoANewOne) {
    bind();
    nav->ClickButton(tbbCopyRecord);
    // The values of b have to be read before the insert, since afterwards the current row is the
    // new, empty one. They then land at index 2, right behind the original.
    EXPECT_EQ(core->source->rows, (QList<QVariantList>{{"a"}, {"b"}, {"b"}, {"c"}}));
    EXPECT_EQ(core->source->row, 2);
    EXPECT_TRUE(log.contains("ds.SetFieldValues b"));
    EXPECT_EQ(nav->DBMode(), dbmAdd);
}

TEST_F(NavigatorBinding, QueryEntryAndExecution) {
    bind();
    nav->setQueryParam(" AND KIND = 1");
    // The handler receives an empty string, not the line from setQueryParam(), and what it writes
    // there becomes the last line of the statement.
    nav->OnQueryParam = [](QObject*, QString& param) {
        EXPECT_TRUE(param.isEmpty());
        param = " ORDER BY NAME";
    };

    nav->ClickButton(tbbEnterQuery);
    EXPECT_EQ(nav->DBMode(), dbmQuery);
    EXPECT_EQ(coreCalls(), (QStringList{"core.EnterQuery"}));
    EXPECT_TRUE(log.contains("ds.Insert"));
    // The condition row is an insert, but the query buttons are what counts now.
    EXPECT_EQ(enabledText(*nav), "Help ExecQuery Cancel");

    log.clear();
    // Executing the query takes this cursor off again; overrideCursor() is null once no override
    // is left.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    nav->ClickButton(tbbExecQuery);
    EXPECT_EQ(core->sql, (QStringList{"SELECT * FROM T WHERE 1=1", " AND NAME LIKE 'A%'", " AND KIND = 1",
                                      " ORDER BY NAME"}));
    // The new statement is set before the query ends, and the data is opened last.
    EXPECT_EQ(coreCalls(), (QStringList{"core.SetSQL", "core.EndQuery", "core.Open"}));
    EXPECT_TRUE(log.contains("ds.Cancel")) << "the condition row is dropped";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
    EXPECT_EQ(enabledText(*nav), "Help Add Modify Delete CopyRecord EnterQuery Prior Next First Last Close");
}

TEST_F(NavigatorBinding, EmptyQueryParamAddsNoLineButTheEventsLineIsAlwaysAdded) {
    bind();
    nav->ClickButton(tbbEnterQuery);
    nav->ClickButton(tbbExecQuery);
    // The last line is the event's: no handler is set, so it stays empty but is still added.
    EXPECT_EQ(core->sql, (QStringList{"SELECT * FROM T WHERE 1=1", " AND NAME LIKE 'A%'", ""}));
}

TEST_F(NavigatorBinding, CancellingAQueryLeavesItEvenWhenTheCoreFails) {
    bind();
    nav->ClickButton(tbbEnterQuery);
    core->failOn = "EndQuery";
    log.clear();
    EXPECT_NO_THROW(nav->ClickButton(tbbCancel));
    // The failing EndQuery does not keep Cancel from being called, and in query mode
    // TransactCancel is left out.
    EXPECT_EQ(coreCalls(), (QStringList{"core.EndQuery", "core.Cancel"}));
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
    EXPECT_EQ(log.last(), "OnDone 12");
    EXPECT_EQ(enabledText(*nav), "Help Add Modify Delete CopyRecord EnterQuery Prior Next First Last Close");
}

TEST_F(NavigatorBinding, RightsTakeButtonsOffForGood) {
    struct Case {
        quint8 rights;
        TVisibleButtons visible;
    };
    const TVisibleButtons base = THCoreNavigator::defaultVisibleButtons();
    // Adds the query and copy buttons to the default set so that their removal can show, then
    // takes off the given ones. With an empty list it gives the set each navigator below starts
    // from.
    const auto without = [&](std::initializer_list<TButtonID> ids) {
        TVisibleButtons v = base;
        v.insert(tbbEnterQuery);
        v.insert(tbbExecQuery);
        v.insert(tbbCopyRecord);
        for (TButtonID id : ids)
            v.remove(id);
        return v;
    };
    // The rights are bits: 1 keeps Add and CopyRecord, 2 keeps Modify, 4 keeps Delete and 8 keeps
    // the two query buttons. OK stays with 1 or 2, Cancel with 1, 2 or 8, so with 4 alone both go.
    const Case cases[] = {
        {0x0F, without({})},
        {0x00, without({tbbAdd, tbbCopyRecord, tbbModify, tbbDelete, tbbEnterQuery, tbbExecQuery, tbbOK,
                        tbbCancel})},
        {0x08, without({tbbAdd, tbbCopyRecord, tbbModify, tbbDelete, tbbOK})},
        {0x01, without({tbbModify, tbbDelete, tbbEnterQuery, tbbExecQuery})},
        {0x02, without({tbbAdd, tbbCopyRecord, tbbDelete, tbbEnterQuery, tbbExecQuery})},
        {0x04, without({tbbAdd, tbbCopyRecord, tbbModify, tbbEnterQuery, tbbExecQuery, tbbOK, tbbCancel})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        QStringList calls;
        FakeCore fake(&calls);
        fake.rights = c.rights;
        THCoreNavigator bound;
        bound.setVisibleButtons(without({}));
        bound.setCore(&fake);
        EXPECT_EQ(bound.VisibleButtons().bits(), c.visible.bits());
        bound.setCore(nullptr);
        EXPECT_EQ(bound.VisibleButtons().bits(), c.visible.bits()) << "removed buttons do not come back";
    }
}

TEST_F(NavigatorBinding, ChangedRightsApplyAtOnce) {
    bind();
    EXPECT_TRUE(nav->VisibleButtons().contains(tbbDelete)) << "a core without user manager removes nothing";
    // 0x0B is 8 + 2 + 1, which lacks the 4 that keeps Delete.
    core->changeRights(0x0B);
    EXPECT_FALSE(nav->VisibleButtons().contains(tbbDelete));
    // Asked relative to the navigator because the window is not shown in this test and isVisible()
    // would be false in either case.
    EXPECT_FALSE(nav->Buttons(tbbDelete)->isVisibleTo(nav));
    EXPECT_FALSE(nav->DoHotKey(Qt::Key_F11, Qt::NoModifier)) << "a button off the panel has no hot key";
}

TEST_F(NavigatorBinding, UnbindingTheCoreUnbindsItsDataSource) {
    // The data source outlives the core here, so only the unbinding can take it off.
    std::unique_ptr<FakeSource> source(core->source);
    // Takes the source out of the core's children, so that deleting the core leaves it alive and
    // the unique_ptr is its only owner.
    source->setParent(nullptr);
    // Destroying comes second, because no core is left after it for another round.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "core destroyed" : "core set to none");
        bind();
        EXPECT_EQ(nav->DataSource(), source.get());
        if (destroy) {
            delete core;
            core = nullptr;
        } else {
            nav->setCore(nullptr);
        }
        EXPECT_EQ(nav->Core(), nullptr);
        EXPECT_EQ(nav->DataSource(), nullptr);
        EXPECT_EQ(enabledText(*nav), "Help Close");
    }
}

TEST_F(NavigatorBinding, DestroyedDataSourceUnbinds) {
    // No core is bound, so only the destruction of the source itself can clear the navigator.
    nav->setDataSource(core->source);
    // The source removes itself from its parent, so TearDown() does not delete it twice.
    // core->source is dangling from here on, so the core must not be used again in this test.
    delete core->source;
    EXPECT_EQ(nav->DataSource(), nullptr);
    EXPECT_EQ(enabledText(*nav), "Help Close");
}

TEST_F(NavigatorBinding, CoreThatChangesItsDataSourceRebinds) {
    bind();
    auto* other = new FakeSource(&log);
    // The core now owns both sources and frees them in TearDown().
    other->setParent(core);
    other->rows.clear();
    FakeSource* old = core->source;
    // The pointer changes before the signal, so that a listener asking DataSource() gets the new
    // source.
    core->source = other;
    emit core->dataSourceChanged();
    EXPECT_EQ(nav->DataSource(), other);
    EXPECT_EQ(enabledText(*nav), "Help Add EnterQuery Close");
    old->Last(); // the old one is no longer listened to
    EXPECT_EQ(enabledText(*nav), "Help Add EnterQuery Close");
}

TEST_F(NavigatorBinding, FocusedControlIsLeftBeforeAndActiveControlFocusedAfter) {
    auto* first = new QLineEdit(&window);
    auto* typed = new QLineEdit(&window);
    first->move(0, 100);
    typed->move(0, 130);
    QWidget* pending = nullptr;
    // The writer is set through a static function and refers to locals of this test, so it is
    // taken off again right after the click.
    NavigatorPendingInput::setWriter([&](QWidget* control) {
        pending = control;
        log << "pending input";
    });
    QObject* exited = nullptr;
    nav->OnExit = [&](QObject* sender) {
        exited = sender;
        log << "OnExit";
    };
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bind();
    nav->setActiveControl(first);
    // Comes after setActiveControl(), so that the click starts from a different control than the
    // one it has to end on.
    typed->setFocus();
    ASSERT_TRUE(typed->hasFocus());

    nav->ClickButton(tbbNext);
    NavigatorPendingInput::setWriter({});
    EXPECT_EQ(exited, typed);
    EXPECT_EQ(pending, typed);
    EXPECT_TRUE(first->hasFocus());
    // Only the beginning is compared. The control is left and its input written before
    // BeforeActive, so a handler there can already see what was typed last.
    EXPECT_EQ(log.mid(0, 4), (QStringList{"OnExit", "pending input", "BeforeActive 9", "core.Next"}));
}

TEST_F(NavigatorBinding, CloseClosesTheWindowAndReturnsToBrowsing) {
    window.show();
    bind();
    // Starts from another mode so that the return to browsing shows as mode 0. The log is cleared
    // afterwards to leave out the change made here.
    nav->SetDBMode(dbmQuery);
    log.clear();
    nav->ClickButton(tbbClose);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
    EXPECT_EQ(log, (QStringList{"BeforeActive 13", "mode 0", "AfterActive 13", "OnDone 13"}));
}

TEST_F(NavigatorBinding, CloseOnAWindowThatDeletesItself) {
    auto* own = new QWidget;
    // Closing then deletes the window through a deferred delete, so it has to live on the heap,
    // and the navigator inside it exists until that event is delivered.
    own->setAttribute(Qt::WA_DeleteOnClose);
    auto* inner = new THCoreNavigator(own);
    QPointer<THCoreNavigator> watch(inner);
    int done = 0;
    inner->OnDone = [&](QObject*, TButtonID) { ++done; };
    own->show();
    inner->ClickButton(tbbClose);
    // OnDone is still raised after the close, because the navigator has not been deleted yet.
    EXPECT_EQ(done, 1);
    // No event loop runs here, so the deferred delete is delivered by hand. It destroys the window
    // with its navigator, which turns the watching pointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

} // namespace
