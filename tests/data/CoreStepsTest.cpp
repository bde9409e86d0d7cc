// The core's saving, deleting and cancelling steps on a real database: their events in order,
// master before detail, transactions that commit or roll back whole, and what another connection
// sees of them.

#include "data/CoreDatabase.h"
#include "data/DataErrors.h"
#include "support/MessageRecorder.h"

#include <QSqlQuery>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Every core event and the data set's post into one log, with the rows another connection sees
// at the steps where the transaction's end shows.
void hookEvents(THCustomCore& core, QStringList& log, const std::function<int()>& seen = {}) {
    // The name is read once, when hooking, and each handler keeps its own copy. It becomes the
    // prefix that tells two cores apart in one shared log, as in "Master.BeforeSave" and
    // "Detail.BeforeSave".
    const QString n = core.objectName() + QLatin1Char('.');
    // The log is held by reference, so it must live as long as the handlers can fire. The event
    // name is held as a bare pointer, which is fine for the string literals passed here.
    auto note = [&log, n](const char* what) { return [&log, n, what](THCustomCore*) { log << n + what; }; };
    // The steps where the transaction's end shows note what another connection sees then.
    auto noteSeen = [&log, n, seen](const char* what) {
        // The count is taken when the event fires, not when it is hooked. With no function given
        // the suffix is left out, so the same event reads "Master.DoneTransactSave" instead of
        // "Master.DoneTransactSave seen=2".
        return [&log, n, seen, what](THCustomCore*) {
            log << n + what + (seen ? QStringLiteral(" seen=%1").arg(seen()) : QString());
        };
    };
    core.OnBeforeSave = note("BeforeSave");
    core.OnAfterSave = note("AfterSave");
    core.OnBeforeDelete = note("BeforeDelete");
    core.OnAfterDelete = note("AfterDelete");
    core.OnBeforeCancel = note("BeforeCancel");
    core.OnAfterCancel = note("AfterCancel");
    core.OnBeforeTransactSave = note("BeforeTransactSave");
    // After and Done lie on either side of the commit. With one row stored and one being inserted,
    // the other connection still counts 1 at AfterTransactSave and counts 2 at DoneTransactSave.
    core.OnAfterTransactSave = noteSeen("AfterTransactSave");
    core.OnDoneTransactSave = noteSeen("DoneTransactSave");
    core.OnBeforeTransactDelete = note("BeforeTransactDelete");
    core.OnAfterTransactDelete = noteSeen("AfterTransactDelete");
    core.OnDoneTransactDelete = noteSeen("DoneTransactDelete");
    core.OnBeforeTransactCancel = note("BeforeTransactCancel");
    core.OnAfterTransactCancel = note("AfterTransactCancel");
    core.OnDoneTransactCancel = note("DoneTransactCancel");
    // This event belongs to the data set, not to the core, and it shows whether a save had a row
    // to post. A detail with nothing typed logs BeforeSave and AfterSave with no Post between
    // them.
    core.DataSet()->BeforePost = [&log, n](TCoreDataSet*) { log << n + "Post"; };
}

// Leaves the new row unposted, so the step under test has to post it. Calling it twice keeps the
// first row among the cached changes and starts a second one.
void typeApplicant(THCustomCore& core, const QString& ban, const QString& name) {
    core.BeginNewRow();
    core.DataSet()->SetText(core.DataSet()->FieldByName("ban"), ban);
    core.DataSet()->SetText(core.DataSet()->FieldByName("name"), name);
}

class CoreSteps : public CoreDatabase {
public:
    void SetUp() override {
        CoreDatabase::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone. Without
        // this check the lines below would run on a database that was never made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Both rows are stored before the master opens, so each test starts on Alpha with one
        // detail row, Plant 1. The counts in the tests build on this one applicant and one
        // premises row.
        other("INSERT INTO applicant (ban, name) VALUES ('11111111', 'Alpha')");
        other("INSERT INTO premises (ban, name) VALUES ('11111111', 'Plant 1')");
        master = makeCore("Master", "SELECT ban, name, addr, regdate, staff FROM applicant WHERE 1=1 ORDER BY ban");
        detail = makeCore("Detail", "SELECT ban, name, addr, expiry FROM premises");
        // The link is complete before the master opens. The detail is not opened here by itself:
        // it follows its master, and its rows are those with the master's ban.
        detail->SetMaster(master.get());
        detail->setMasterFields("ban");
        detail->setLinkFields("ban");
        master->Open();
    }
    // Counts over the other connection, so rows of a transaction still open on the core's side are
    // left out.
    int applicants() { return otherCount("SELECT COUNT(*) FROM applicant"); }

    // Members are destroyed in reverse order, so the detail goes before the master whose plain
    // pointer it was given.
    std::unique_ptr<THrCore> master, detail;
    QStringList log;
};

// One row of the table: what to set up, the step to run on the master, the exact log it must leave
// and the number of applicants another connection counts afterwards.
struct StepCase {
    const char* name;
    // Gets the whole fixture because it may need either core, while the step gets just the core it
    // runs on. Events raised in here are not part of the expected list.
    std::function<void(CoreSteps&)> prepare;
    std::function<void(THCustomCore&)> step;
    std::vector<const char*> events;
    int applicantsAfter;
};

} // namespace

// In both saves and both cancels the detail finishes its part before the master starts its own.
// The plain steps raise the same inner events as the Transact ones, without the outer three, and
// end with the same count. The deletes list no Detail events, so the detail rows do not go through
// the detail core's own delete step. A cancelled insert leaves 1 applicant, a saved one 2, a
// delete 0.
const std::vector<StepCase> kStepCases = {
    {"TransactSaveInsert", [](CoreSteps& t) { typeApplicant(*t.master, "22222222", "Beta"); },
     [](THCustomCore& c) { c.TransactSave(); },
     {"Master.BeforeTransactSave", "Detail.BeforeSave", "Detail.AfterSave", "Master.BeforeSave", "Master.Post",
      "Master.AfterSave", "Master.AfterTransactSave seen=1", "Master.DoneTransactSave seen=2"},
     2},
    {"SavePlainInsert", [](CoreSteps& t) { typeApplicant(*t.master, "22222222", "Beta"); },
     [](THCustomCore& c) { c.Save(); },
     {"Detail.BeforeSave", "Detail.AfterSave", "Master.BeforeSave", "Master.Post", "Master.AfterSave"},
     2},
    {"TransactDelete", [](CoreSteps&) {}, [](THCustomCore& c) { c.TransactDelete(); },
     {"Master.BeforeTransactDelete", "Master.BeforeDelete", "Master.AfterDelete",
      "Master.AfterTransactDelete seen=1", "Master.DoneTransactDelete seen=0"},
     0},
    {"DeletePlain", [](CoreSteps&) {}, [](THCustomCore& c) { c.Delete(); },
     {"Master.BeforeDelete", "Master.AfterDelete"}, 0},
    {"TransactCancel", [](CoreSteps& t) { typeApplicant(*t.master, "22222222", "Beta"); },
     [](THCustomCore& c) { c.TransactCancel(); },
     {"Master.BeforeTransactCancel", "Detail.BeforeCancel", "Detail.AfterCancel", "Master.BeforeCancel",
      "Master.AfterCancel", "Master.AfterTransactCancel", "Master.DoneTransactCancel"},
     1},
    {"CancelPlain", [](CoreSteps& t) { typeApplicant(*t.master, "22222222", "Beta"); },
     [](THCustomCore& c) { c.Cancel(); },
     {"Detail.BeforeCancel", "Detail.AfterCancel", "Master.BeforeCancel", "Master.AfterCancel"}, 1},
};

// One step of the table on one backend.
class CoreStepOrder : public CoreSteps, public ::testing::WithParamInterface<std::tuple<Backend, size_t>> {
public:
    Backend backend() const override { return std::get<0>(GetParam()); }
};

TEST_P(CoreStepOrder, EachStepRaisesItsEventsInOrder) {
    const StepCase& c = kStepCases[std::get<1>(GetParam())];
    // The master alone gets the counting function, since the step runs on it and it raises the
    // events around the transaction.
    hookEvents(*master, log, [this] { return applicants(); });
    hookEvents(*detail, log);
    c.prepare(*this);
    // Drops whatever prepare logged, so the comparison starts at the step itself.
    log.clear();
    c.step(*master);
    // The C strings are turned into QString first, so that text is compared with text. Order and
    // length must both match: an extra event fails the test as surely as a missing one.
    EXPECT_THAT(log, ElementsAreArray(std::vector<QString>(c.events.begin(), c.events.end())));
    EXPECT_EQ(applicants(), c.applicantsAfter);
    EXPECT_FALSE(server->InTransaction());
    EXPECT_EQ(master->CoreState(), THCustomCore::csBrowsing);
}

// Runs each case on each backend. The range follows the table's size, so a case added there is run
// without a change here.
INSTANTIATE_TEST_SUITE_P(Steps, CoreStepOrder,
                         ::testing::Combine(kBackends, ::testing::Range(size_t(0), kStepCases.size())),
                         [](const auto& info) {
                             // Joins backend and case name, because each name in a suite must be
                             // unique and a case name alone would come up once per backend.
                             return std::string(backendName(std::get<0>(info.param))) + "_" +
                                    kStepCases[std::get<1>(info.param)].name;
                         });

// Takes a backend alone as its parameter, for tests that are written out in full and need no index
// into the table.
class CoreStepRun : public CoreSteps, public ::testing::WithParamInterface<Backend> {
public:
    Backend backend() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, CoreStepRun, kBackends, [](const auto& info) { return backendName(info); });

TEST_P(CoreStepRun, DetailSavesBeforeItsMastersRowIsPosted) {
    hookEvents(*master, log);
    hookEvents(*detail, log);
    // The master's row is still unposted when the detail takes 22222222 from it, as Master.Post
    // comes later, inside the save.
    typeApplicant(*master, "22222222", "Beta");
    detail->BeginNewRow(); // takes the master's business number
    detail->DataSet()->SetText(detail->DataSet()->FieldByName("name"), "Shop");
    log.clear();
    master->TransactSave();
    // No counting function was hooked here, so the transaction events carry no "seen=" suffix.
    EXPECT_THAT(log, ElementsAre("Master.BeforeTransactSave", "Detail.BeforeSave", "Detail.Post", "Detail.AfterSave",
                                 "Master.BeforeSave", "Master.Post", "Master.AfterSave", "Master.AfterTransactSave",
                                 "Master.DoneTransactSave"));
    EXPECT_EQ(otherCount("SELECT COUNT(*) FROM premises WHERE ban = '22222222' AND name = 'Shop'"), 1);
    EXPECT_FALSE(master->HasPendingChanges());
    EXPECT_FALSE(detail->HasPendingChanges());
}

TEST_P(CoreStepRun, DeletingAMasterTakesItsDetailRowsWithIt) {
    // Makes sure there is a detail row to lose; otherwise the zero at the end would prove nothing.
    ASSERT_EQ(detail->DataSet()->RecordCount(), 1);
    master->TransactDelete();
    EXPECT_EQ(applicants(), 0);
    EXPECT_EQ(otherCount("SELECT COUNT(*) FROM premises"), 0);
}

TEST_P(CoreStepRun, AFailingRowRollsTheWholeSaveBack) {
    ScopedMessageRecorder boxes;
    // The detail's row and the master's first row go through, its second is a duplicate: nothing stays.
    typeApplicant(*master, "33333333", "Gamma");
    // The fixture already stored 11111111, so this insert breaks the key.
    typeApplicant(*master, "11111111", "Alpha again");
    detail->BeginNewRow();
    detail->DataSet()->SetText(detail->DataSet()->FieldByName("name"), "Shop");
    try {
        master->TransactSave();
        FAIL() << "the save went through";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("資料異動失敗!!! (Master)"));
    }
    // The failure is told twice: the box gives the cause, and the exception names the core that
    // failed.
    EXPECT_THAT(boxes->texts(), ElementsAre(QStringLiteral("鍵值重覆,資料無法新增！")));
    EXPECT_FALSE(server->InTransaction());
    EXPECT_EQ(applicants(), 1);
    EXPECT_EQ(otherCount("SELECT COUNT(*) FROM premises"), 1);
    // Everything is still there to be put right and saved again.
    EXPECT_TRUE(master->HasPendingChanges());
    EXPECT_TRUE(detail->HasPendingChanges());
    // Gamma counts as a change again although its insert had gone through before the rollback. If
    // it were taken as saved, the next save would leave it out.
    EXPECT_EQ(master->Query()->ChangeCount(), 2);
    // The failed row is still the current one, so a new key here is enough to put it right.
    master->DataSet()->Edit();
    master->DataSet()->SetText(master->DataSet()->FieldByName("ban"), "44444444");
    master->TransactSave();
    // Alpha, Gamma and the row now keyed 44444444 make 3. For the premises, Plant 1 and Shop make
    // 2.
    EXPECT_EQ(applicants(), 3);
    EXPECT_EQ(otherCount("SELECT COUNT(*) FROM premises"), 2);
}

TEST_P(CoreStepRun, CancelRollsBackTheOpenTransactionAndNeverCommits) {
    server->BeginTransaction();
    // Goes straight to the core's own connection, inside the transaction just opened. Had the
    // cancel committed, the other connection would count 2 applicants instead of 1.
    QSqlQuery(server->Database()).exec("INSERT INTO applicant (ban, name) VALUES ('55555555', 'Uncommitted')");
    typeApplicant(*master, "22222222", "Beta");
    master->TransactCancel();
    EXPECT_FALSE(server->InTransaction());
    EXPECT_EQ(applicants(), 1);
    EXPECT_FALSE(master->HasPendingChanges());
    EXPECT_EQ(master->DataSet()->RecordCount(), 1);
}

TEST_P(CoreStepRun, CancelPutsBackEveryCachedChange) {
    master->BeginEdit();
    master->DataSet()->SetText(master->DataSet()->FieldByName("name"), "Changed");
    // Post() puts the edit into the cache and not into the database, so Cancel() can still undo
    // it. The test covers one changed and one added row, both already posted.
    master->Post();
    typeApplicant(*master, "22222222", "Beta");
    master->Post();
    ASSERT_EQ(master->DataSet()->RecordCount(), 2);
    master->Cancel();
    EXPECT_EQ(master->DataSet()->RecordCount(), 1);
    // The old value is back, and the current row is Alpha again after the added row is gone.
    EXPECT_EQ(master->DataSet()->Text(master->DataSet()->FieldByName("name")), "Alpha");
    EXPECT_FALSE(master->HasPendingChanges());
}

TEST_P(CoreStepRun, CoreStateFollowsTheSteps) {
    EXPECT_EQ(master->CoreState(), THCustomCore::csBrowsing);
    master->BeginNewRow();
    EXPECT_EQ(master->CoreState(), THCustomCore::csInserting);
    // Leaves the insert first, so that BeginEdit() works on the stored row.
    master->Cancel();
    master->BeginEdit();
    EXPECT_EQ(master->CoreState(), THCustomCore::csEditing);
    master->Post();
    EXPECT_EQ(master->CoreState(), THCustomCore::csBrowsing);
    master->EnterQuery();
    EXPECT_EQ(master->CoreState(), THCustomCore::csQuery);
    master->EndQuery();
    EXPECT_EQ(master->CoreState(), THCustomCore::csBrowsing);
    master->Close();
    EXPECT_EQ(master->CoreState(), THCustomCore::csClosed);
    // Closing the master closes its detail as well.
    EXPECT_EQ(detail->CoreState(), THCustomCore::csClosed);
}
