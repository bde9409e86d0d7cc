// What the database refuses and how each refusal is reported, the user's rights before each step,
// the query-by-example lines and conditions, the master-detail follow-up, parameters and the
// fetching of rows in packets, on a real database.

#include "data/CoreDatabase.h"
#include "data/DataErrors.h"
#include "data/TSQLScript.h"
#include "data/TUSERMan.h"
#include "support/MessageRecorder.h"

#include <QSqlQuery>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Starts each test with two applicants and an open core sorted by ban, so the current row is
// 11111111 with staff 10. Its members are public because the lambdas in the case tables below work
// on the fixture from outside.
class CoreRules : public CoreDatabaseTest {
public:
    void SetUp() override {
        CoreDatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp() only returns from it, so it has to be
        // asked for here before the servers are used.
        if (IsSkipped() || HasFatalFailure()) return;
        other("INSERT INTO applicant (ban, name, staff) VALUES ('11111111', 'Alpha', 10)");
        // The quote in this name is what the tests of conditions and parameters search for.
        other("INSERT INTO applicant (ban, name, staff) VALUES ('22222222', 'O''Neil Trading', 20)");
        core = makeCore("Applicants", "SELECT ban, name, addr, regdate, staff FROM applicant WHERE 1=1 ORDER BY ban");
        core->Open();
    }
    TCoreDataSet& ds() { return *core->DataSet(); }
    void set(const char* field, const QVariant& value) { ds().SetValue(ds().FieldByName(field), value); }
    QString text(const char* field) { return ds().Text(ds().FieldByName(field)); }
    // The save's failure text; empty when it went through.
    QString saveFailure() {
        try {
            core->TransactSave();
        } catch (const EDatabaseError& e) {
            return e.message();
        }
        return {};
    }

    std::unique_ptr<THrCore> core;
};

// --- refusals by the database

struct RefusalCase {
    const char* name;
    std::function<void(CoreRules&)> change; // the change, made through the core
    std::function<void(CoreRules&)> meanwhile; // what another user did after the rows were read
    // The box, or its start for the database's own errors.
    const char* box;
};

// change runs before meanwhile, so the core's change rests on rows read before the other user
// wrote. An update is refused even when the two touched different columns: the core changes name
// while the other user sets addr.
const RefusalCase kRefusals[] = {
    {"DuplicateKeyOnInsert",
     [](CoreRules& t) {
         t.core->BeginNewRow();
         t.set("ban", "11111111");
     },
     [](CoreRules&) {}, "鍵值重覆,資料無法新增！"},
    {"DuplicateKeyOnUpdate",
     [](CoreRules& t) {
         t.core->BeginEdit();
         t.set("ban", "22222222");
     },
     [](CoreRules&) {}, "鍵值重覆,資料無法更新！"},
    {"RowChangedByAnotherUser",
     [](CoreRules& t) {
         t.core->BeginEdit();
         t.set("name", "Alpha Ltd");
     },
     [](CoreRules& t) { t.other("UPDATE applicant SET addr = 'Elsewhere' WHERE ban = '11111111'"); },
     "資料已被其他使用者異動,資料無法更新,"},
    {"RowDeletedByAnotherUser",
     [](CoreRules& t) {
         t.core->BeginEdit();
         t.set("name", "Alpha Ltd");
     },
     [](CoreRules& t) { t.other("DELETE FROM applicant WHERE ban = '11111111'"); },
     "資料已被其他使用者異動,資料無法更新,"},
    {"DeletingARowAnotherUserChanged", [](CoreRules& t) { t.ds().Delete(); },
     [](CoreRules& t) { t.other("UPDATE applicant SET staff = 11 WHERE ban = '11111111'"); },
     "資料已被其他使用者異動,資料無法更新,"},
    {"AnyOtherError",
     [](CoreRules& t) {
         // A row without ban breaks the NOT NULL of the key. That is neither a duplicate key nor a
         // row changed by someone else, so the box has the general heading.
         t.core->BeginNewRow();
         t.set("name", "No number");
     },
     [](CoreRules&) {}, "錯誤訊息："},
};

} // namespace

TEST_P(CoreRules, EveryRefusedRowHasItsBoxThenTheSaveFails) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        ScopedMessageRecorder boxes;
        // Reading the rows again makes the core start from the table as the end of the previous
        // pass left it.
        core->Close();
        core->Open();
        c.change(*this);
        c.meanwhile(*this);
        // This text is the same for each refusal and adds only the core's object name; the reason
        // stands in the box alone.
        EXPECT_EQ(saveFailure(), QStringLiteral("資料異動失敗!!! (Applicants)"));
        ASSERT_EQ(boxes->messages().size(), 1);
        EXPECT_TRUE(boxes->last().text.startsWith(QString::fromUtf8(c.box))) << boxes->last().text.toStdString();
        EXPECT_EQ(boxes->last().kind, MessageKind::Error);
        EXPECT_EQ(boxes->last().buttons, QMessageBox::Ok);
        // The failed save must have closed its transaction, or its locks could block the
        // statements that the second connection runs below.
        EXPECT_FALSE(server->InTransaction());
        core->Cancel();
        // These three statements restore the table for the next case: added rows go, the first row
        // is inserted again only if meanwhile deleted it, and its addr and staff get their old
        // values back.
        other("DELETE FROM applicant WHERE ban NOT IN ('11111111', '22222222')");
        other("INSERT INTO applicant (ban, name, staff) SELECT '11111111', 'Alpha', 10 WHERE NOT EXISTS "
              "(SELECT 1 FROM applicant WHERE ban = '11111111')");
        other("UPDATE applicant SET addr = NULL, staff = 10 WHERE ban = '11111111'");
    }
}

TEST_P(CoreRules, AnOtherErrorShowsTheDatabasesTextAndNumber) {
    ScopedMessageRecorder boxes;
    core->BeginNewRow(); // no business number: the key may not be null
    set("name", "Nameless");
    saveFailure();
    ASSERT_EQ(boxes->messages().size(), 1);
    const QString box = boxes->last().text;
    // The same broken NOT NULL has a different number in each database: SQLite reports its
    // extended result code, PostgreSQL its SQLSTATE.
    const QString number = backend() == Backend::Sqlite ? QStringLiteral("1299") : QStringLiteral("23502");
    EXPECT_TRUE(box.startsWith(QStringLiteral("錯誤訊息："))) << box.toStdString();
    EXPECT_TRUE(box.endsWith(QStringLiteral("\n錯誤代號：") + number)) << box.toStdString();
}

TEST_P(CoreRules, EachFailedRowHasABoxOfItsOwn) {
    ScopedMessageRecorder boxes;
    core->BeginNewRow();
    set("ban", "11111111");
    // Post() only finishes the row within the core. The database sees the new rows together, at
    // the save.
    core->Post();
    core->BeginNewRow();
    set("ban", "33333333");
    core->Post();
    // This row is never posted by the test, yet the save sends it as well: the second box is its
    // duplicate key.
    core->BeginNewRow();
    set("ban", "22222222");
    EXPECT_EQ(saveFailure(), QStringLiteral("資料異動失敗!!! (Applicants)"));
    EXPECT_THAT(boxes->texts(), ElementsAre(QStringLiteral("鍵值重覆,資料無法新增！"), QStringLiteral("鍵值重覆,資料無法新增！")));
    // The good row 33333333 is missing too. One refused row undoes the whole save, so the count is
    // the 2 from before.
    EXPECT_EQ(otherCount("SELECT COUNT(*) FROM applicant"), 2);
}

TEST_P(CoreRules, ASecondConnectionSeesWhatWasSaved) {
    core->BeginNewRow();
    set("ban", "33333333");
    set("name", "Gamma");
    set("staff", "7");
    ASSERT_EQ(saveFailure(), QString());
    EXPECT_EQ(otherCount("SELECT staff FROM applicant WHERE ban = '33333333' AND name = 'Gamma'"), 7);
    auto copy = std::make_unique<THrCore>();
    copy->setRemoteServer(second.get());
    copy->setSQL({"SELECT ban, name FROM applicant ORDER BY ban"});
    copy->Open();
    copy->Last();
    // Columns count from 0, so 1 is name, and in the order of ban the new row is the last.
    EXPECT_EQ(copy->DataSet()->Text(1), "Gamma");
}

// --- rights

namespace {

struct RightsCase {
    const char* name;
    // One bit for each right, as the cases show: 0x01 add, 0x02 modify, 0x04 delete, 0x08 query.
    // So 0x0B lacks only delete and 0x0D only modify.
    quint8 rights;
    std::function<void(CoreRules&)> steps; // the last one may be refused
    const char* refusal;                    // null: all steps go through
};

const char* const kNoAdd = "你沒有新增資料集權限，請洽系統管理員！";
const char* const kNoModify = "你沒有修改資料集權限，請洽系統管理員！";
const char* const kNoDelete = "你沒有刪除資料集權限，請洽系統管理員！";

const RightsCase kRightsCases[] = {
    {"DeleteWithoutDeleteRight", 0x0B, [](CoreRules& t) { t.ds().Delete(); }, kNoDelete},
    {"DeleteWithDeleteRight", 0x04, [](CoreRules& t) { t.ds().Delete(); }, nullptr},
    {"EditWithoutModifyRight", 0x0D, [](CoreRules& t) { t.ds().Edit(); }, kNoModify},
    {"InsertWithoutAddOrQuery", 0x06, [](CoreRules& t) { t.ds().Insert(); }, kNoAdd},
    {"InsertWithQueryOnly", 0x08, [](CoreRules& t) { t.ds().Insert(); }, nullptr},
    {"QueryOnlyCannotPostTheQueryRow", 0x08,
     [](CoreRules& t) {
         // The query right alone lets Insert() through, since a query is typed into a new row.
         // Posting that row asks for the add right, which 0x08 does not hold.
         t.ds().Insert();
         t.core->EnterQuery();
         t.core->Post();
     },
     kNoAdd},
    {"PostOfInsertWithoutAddRight", 0x0A,
     [](CoreRules& t) {
         t.ds().Insert();
         t.set("ban", "33333333");
         t.ds().Post();
     },
     kNoAdd},
    {"PostOfEditWhenModifyWasTaken", 0x0F,
     [](CoreRules& t) {
         t.ds().Edit();
         t.set("name", "Changed");
         // The right is taken away in the middle of the edit, 0x0F becoming 0x0D. The refusal
         // shows that it is tested again at the post and not just at Edit().
         t.core->USERMan()->setRights(0x0D);
         t.ds().Post();
     },
     kNoModify},
    {"PostInQueryEntryWithQueryRight", 0x0F,
     [](CoreRules& t) {
         // With all four rights a post during query entry is refused, and with the text for
         // modifying. The next case does the same without the query right and goes through.
         t.ds().Insert();
         t.core->EnterQuery();
         t.ds().Post();
     },
     kNoModify},
    {"PostWithAddAndModifyButNoQuery", 0x03,
     [](CoreRules& t) {
         t.ds().Insert();
         t.set("ban", "33333333");
         t.core->EnterQuery();
         t.ds().Post();
     },
     nullptr},
};

} // namespace

TEST_P(CoreRules, RightsAreTestedBeforeTheDataSetChanges) {
    TUSERMan user;
    core->setUSERMan(&user);
    for (const RightsCase& c : kRightsCases) {
        SCOPED_TRACE(c.name);
        // No case saves anything, so a row deleted by the case before is back once the core has
        // been closed and opened again.
        core->Close();
        user.setRights(c.rights);
        core->Open();
        const int rows = ds().RecordCount();
        QString refused;
        TDataSetState stateBefore = ds().State();
        try {
            c.steps(*this);
        } catch (const EUserRole& e) {
            refused = e.message();
        }
        if (c.refusal) {
            EXPECT_EQ(refused, QString::fromUtf8(c.refusal));
            // Only the refused step is missing: a refused post leaves the row as it was typed.
            if (ds().State() == TDataSetState::dsBrowse) {
                EXPECT_EQ(ds().RecordCount(), rows);
            }
            EXPECT_TRUE(stateBefore == TDataSetState::dsBrowse);
        } else {
            EXPECT_EQ(refused, QString());
        }
        // Ends query entry and drops the typed row, so that a case stopped halfway does not reach
        // into the next one.
        core->EndQuery();
        ds().Cancel();
    }
}

TEST_P(CoreRules, APassingPostTurnsEmptyFieldsToNull) {
    core->BeginEdit();
    set("addr", "");
    set("name", QString(""));
    core->Post();
    // Looked at before the save, which shows that the post itself makes the nulls; the count below
    // then finds the null in the database.
    EXPECT_TRUE(ds().Value(ds().FieldByName("addr")).isNull());
    EXPECT_TRUE(ds().Value(ds().FieldByName("name")).isNull());
    ASSERT_EQ(saveFailure(), QString());
    EXPECT_EQ(otherCount("SELECT COUNT(*) FROM applicant WHERE ban = '11111111' AND name IS NULL"), 1);
}

TEST_P(CoreRules, ANumericFieldRefusesTextAtPost) {
    core->BeginEdit();
    set("staff", "1 OR 1=1");
    // The refused post leaves the row in edit, so the value can be corrected and posted without
    // another BeginEdit().
    EXPECT_THROW(core->Post(), EDatabaseError);
    set("staff", "12");
    core->Post();
    EXPECT_EQ(ds().Value(ds().FieldByName("staff")).toInt(), 12);
}

// --- query lines and conditions

namespace {

// A control's link that answers with the condition of its script on one field of the query row.
struct ConditionLink {
    ConditionLink(THCustomCore& core, const QString& field, TSQLScript script) : link(nullptr) {
        // The handler keeps a pointer to this object and a reference to the core, so a
        // ConditionLink must stay where it was made and the core must outlive its use. Field and
        // script are copied.
        link.OnGetCondition = [&core, field, script, this] {
            TCoreDataSet* ds = core.DataSet();
            const int i = ds->FieldByName(field);
            bool notNumber = false;
            const QString c = script.Condition(ds->FieldAt(i), ds->Text(i), &notNumber);
            // For a number field holding something else, Condition() sets the flag and gives no
            // condition. The message is collected here, so a test can compare it.
            if (notNumber) complaints << notANumberMessage(ds->FieldAt(i), ds->Text(i));
            return c;
        };
        // From here on QueryLines() asks this link, and a condition it returns becomes a line of
        // its own.
        link.setCore(&core);
    }
    TCoreDataLink link;
    QStringList complaints;
};

} // namespace

TEST_P(CoreRules, WithoutLinksOnlyTheFirstLine) {
    // Everything from the WHERE on is cut, the ORDER BY included, and WHERE 1=1 takes its place,
    // so that each condition can simply begin with its AND or OR. The second statement shows that
    // a lower-case where counts and that later SQL lines go too.
    EXPECT_THAT(core->QueryLines(), ElementsAre("SELECT ban, name, addr, regdate, staff FROM applicant  WHERE 1=1"));
    core->setSQL({"select ban from applicant where ban > '1'", "order by ban"});
    EXPECT_THAT(core->QueryLines(), ElementsAre("select ban from applicant  WHERE 1=1"));
}

TEST_P(CoreRules, QueryByExampleFindsTheONeilRow) {
    ConditionLink name(*core, "name", {soAND, scLIKE});
    ConditionLink staff(*core, "staff", {soAND, scBigEqual});
    // soIgnore gives no line although addr is filled in below. The other two conditions come in
    // the order in which their links were made.
    ConditionLink ignored(*core, "addr", {soIgnore, scEqual});
    ds().Insert();
    core->EnterQuery();
    set("name", "O'Neil");
    set("staff", "15");
    set("addr", "anything");
    const QStringList lines = core->QueryLines();
    EXPECT_THAT(lines, ElementsAre("SELECT ban, name, addr, regdate, staff FROM applicant  WHERE 1=1",
                                   " AND name LIKE 'O''Neil%'", " AND staff >= 15"));
    // The lines had to be taken before this, because cancelling removes the query row they were
    // read from.
    ds().Cancel();
    core->EndQuery();
    core->SetSQL(lines);
    core->Open();
    // Only the second applicant fits both conditions: its name begins with O'Neil and its staff of
    // 20 is at least 15.
    ASSERT_EQ(ds().RecordCount(), 1);
    EXPECT_EQ(text("ban"), "22222222");
}

TEST_P(CoreRules, NumericConditionsTakeOnlyNumbers) {
    // A number has no beginning to match, so scLIKE turns into "="; blanks around it are dropped.
    // Text that is no whole number, or one too large like 99999999999, gives no condition, so the
    // query runs without a filter and finds both rows.
    struct Case {
        const char* typed;
        TSQLCommand command;
        const char* condition; // empty: none, and the user is told
        int rows;
    } cases[] = {
        {"10", scLIKE, " AND staff = 10", 1},
        {" 20 ", scEqual, " AND staff = 20", 1},
        {"10", scBig, " AND staff > 10", 1},
        {"10", scSmallEqual, " AND staff <= 10", 1},
        {"1 OR 1=1", scEqual, "", 2},
        {"10; DROP TABLE applicant", scEqual, "", 2},
        {"0x10", scEqual, "", 2},
        {"3.5", scEqual, "", 2},
        {"99999999999", scEqual, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        core->Close();
        // The previous case ended with its own condition in the SQL, so the bare statement is put
        // back first.
        core->setSQL({"SELECT ban, name, addr, regdate, staff FROM applicant"});
        core->Open();
        ConditionLink staff(*core, "staff", {soAND, c.command});
        ds().Insert();
        core->EnterQuery();
        set("staff", QString::fromUtf8(c.typed));
        const QStringList lines = core->QueryLines();
        ds().Cancel();
        core->EndQuery();
        if (*c.condition) {
            EXPECT_THAT(lines.mid(1), ElementsAre(QString::fromUtf8(c.condition)));
            EXPECT_THAT(staff.complaints, IsEmpty());
        } else {
            EXPECT_EQ(lines.size(), 1);
            EXPECT_THAT(staff.complaints, ElementsAre(QStringLiteral("staff 的查詢條件「") + QString::fromUtf8(c.typed) +
                                                      QStringLiteral("」不是數字，不列入查詢！")));
        }
        core->SetSQL(lines);
        core->Open();
        EXPECT_EQ(ds().RecordCount(), c.rows);
    }
    // The typed DROP TABLE never became part of a statement: the table still has its two rows.
    EXPECT_EQ(otherCount("SELECT COUNT(*) FROM applicant"), 2);
}

TEST(SQLScript, TextConditionsQuoteAndCompareAsTheCommandSays) {
    const TField text("NAME");
    TField origin("N");
    // Origin, where it is set, takes the place of the field's name in the condition.
    origin.Origin = "APPLICANT.NAME";
    TField date("D");
    date.DataType = QMetaType::QDate;
    TField blob("B");
    blob.DataType = QMetaType::QByteArray;
    // LIKE searches by beginning: a % is added at the end only, and a quote within the value is
    // doubled.
    EXPECT_EQ((TSQLScript{soAND, scLIKE}).Condition(text, "O'Neil"), " AND NAME LIKE 'O''Neil%'");
    EXPECT_EQ((TSQLScript{soOR, scEqual}).Condition(text, "a'b'c"), " OR NAME = 'a''b''c'");
    EXPECT_EQ((TSQLScript{soAND, scSmall}).Condition(origin, "M"), " AND APPLICANT.NAME < 'M'");
    EXPECT_EQ((TSQLScript{soAND, scBig}).Condition(date, "2004-07-15"), " AND D > '2004-07-15'");
    // A byte field cannot be searched and gives no condition. The same empty answer comes for
    // soIgnore and for an empty value.
    EXPECT_EQ((TSQLScript{soAND, scLIKE}).Condition(blob, "x"), "");
    EXPECT_EQ((TSQLScript{soIgnore, scLIKE}).Condition(text, "x"), "");
    EXPECT_EQ((TSQLScript{soAND, scLIKE}).Condition(text, ""), "");
}

// --- master-detail follow-up

TEST_P(CoreRules, TheDetailFollowsItsMastersRow) {
    other("INSERT INTO premises (ban, name) VALUES ('11111111', 'Plant 1')");
    other("INSERT INTO premises (ban, name) VALUES ('11111111', 'Plant 2')");
    other("INSERT INTO premises (ban, name) VALUES ('22222222', 'Shop')");
    // The WHERE finds nothing on its own. When the detail follows its master, this condition and
    // the ORDER BY are replaced by 1=1 and the link condition.
    auto detail = makeCore("Premises", "SELECT ban, name, addr, expiry FROM premises WHERE ban = 'none' ORDER BY name");
    // The empty names behind the semicolons are skipped, so one master field pairs with one link
    // field.
    detail->setMasterFields("ban;;");
    detail->setLinkFields("ban");
    detail->SetMaster(core.get());
    QString extra;
    // What the handler leaves in sql is put behind the link condition; an empty text adds nothing.
    detail->OnResyncLink = [&extra](THCustomCore*, QString& sql) { sql = extra; };
    core->First();
    core->Next();
    EXPECT_EQ(detail->SQL().join("|"), "SELECT ban, name, addr, expiry FROM premises WHERE 1=1 AND ban = '22222222'");
    EXPECT_EQ(detail->DataSet()->RecordCount(), 1);
    // The handler is asked at each follow-up and reads extra by reference, so the next move
    // already sorts by it.
    extra = "ORDER BY name DESC";
    core->Prior();
    EXPECT_EQ(detail->SQL().join("|"),
              "SELECT ban, name, addr, expiry FROM premises WHERE 1=1 AND ban = '11111111' ORDER BY name DESC");
    ASSERT_EQ(detail->DataSet()->RecordCount(), 2);
    EXPECT_EQ(detail->DataSet()->Text(1), "Plant 2");
    EXPECT_THROW(detail->SetMaster(detail.get()), EDatabaseError);
}

TEST_P(CoreRules, ANullNumericLinkValueGivesNoDetailRows) {
    auto detail = makeCore("Same staff", "SELECT ban, name, staff FROM applicant");
    detail->setMasterFields("staff");
    detail->setLinkFields("staff");
    detail->SetMaster(core.get());
    core->BeginNewRow(); // a new master row: its number is still null
    // In SQL a comparison "= NULL" is never true. The statement is valid and the detail stays
    // open, but it holds no rows, not even ones whose staff is null.
    EXPECT_EQ(detail->SQL().join("|"), "SELECT ban, name, staff FROM applicant WHERE 1=1 AND staff = NULL");
    EXPECT_TRUE(detail->Active());
    EXPECT_EQ(detail->DataSet()->RecordCount(), 0);
    // Cancelling the new row brings the master back to 11111111, whose staff is 10, and the detail
    // follows at once.
    core->Cancel();
    EXPECT_EQ(detail->SQL().join("|"), "SELECT ban, name, staff FROM applicant WHERE 1=1 AND staff = 10");
    EXPECT_EQ(detail->DataSet()->RecordCount(), 1);
}

// --- parameters and packets

TEST(HrQuery, ParametersBecomePlaceholders) {
    // Names are listed in the order of their question marks, with their case kept. A colon inside
    // single or double quotes is left alone, and the doubled quote in 'it''s :not' does not end
    // the literal. Outside quotes "::" stands for one plain colon, and a colon before a blank is
    // no parameter.
    struct Case {
        const char* sql;
        const char* out;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM t WHERE a = :a AND b = :B_2", "SELECT * FROM t WHERE a = ? AND b = ?", {"a", "B_2"}},
        {"SELECT '::x', ':y' FROM t WHERE c = :c", "SELECT '::x', ':y' FROM t WHERE c = ?", {"c"}},
        {"SELECT a::text FROM t", "SELECT a:text FROM t", {}},
        {"SELECT \"col:x\" FROM t WHERE d = : e", "SELECT \"col:x\" FROM t WHERE d = : e", {}},
        {"SELECT 'it''s :not' FROM t WHERE n = :n", "SELECT 'it''s :not' FROM t WHERE n = ?", {"n"}},
    };
    for (const Case& c : cases) {
        QStringList names;
        EXPECT_EQ(THrQuery::ToPlaceholders(c.sql, &names), c.out) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

TEST_P(CoreRules, AParameterIsBoundNotPasted) {
    core->setSQL({"SELECT ban, name FROM applicant WHERE name = :name ORDER BY ban"});
    core->Query()->ParamByName("name").Value = "O'Neil Trading";
    core->Open();
    ASSERT_EQ(ds().RecordCount(), 1);
    EXPECT_EQ(text("ban"), "22222222");
    core->Close();
    // Pasted into the statement this text would match every row; bound, it is just a name that no
    // applicant has.
    core->Query()->ParamByName("name").Value = "x' OR '1'='1";
    core->Open();
    EXPECT_EQ(ds().RecordCount(), 0);
}

TEST_P(CoreRules, RowsArriveInPacketsAsTheUserMoves) {
    // Ten more rows, 00000003 to 00000012 after padding to eight digits, make twelve. They sort
    // before the two of the fixture.
    for (int i = 3; i <= 12; ++i)
        other(QStringLiteral("INSERT INTO applicant (ban, name) VALUES ('%1', 'Row %1')").arg(i, 8, 10, QChar('0')));
    core->Close();
    core->setPacketRecords(5);
    core->Open();
    EXPECT_EQ(ds().RecordCount(), 5);
    EXPECT_FALSE(ds().Eof());
    // Four moves lead from the first row to the fifth, the last one held; reaching it makes the
    // second request and brings the count to 10.
    for (int i = 0; i < 4; ++i)
        core->Next();
    EXPECT_EQ(ds().RecordCount(), 10); // at the last row held, the next packet is asked for
    EXPECT_EQ(core->Query()->FetchRequests(), 2);
    // Going to the end fetches what is left, here two rows.
    core->Last();
    EXPECT_EQ(ds().RecordCount(), 12);
    EXPECT_TRUE(ds().Eof());
    core->First();
    EXPECT_TRUE(ds().Bof());
    // A save in the middle of reading keeps the rows not yet handed out.
    core->Close();
    core->Open();
    // After reopening, only five rows are held again. The other seven must still arrive once the
    // save is done: 5 + 7 = 12.
    core->BeginEdit();
    set("name", "Edited");
    ASSERT_EQ(saveFailure(), QString());
    core->Last();
    EXPECT_EQ(ds().RecordCount(), 12);
}

// Runs each TEST_P of the fixture once per backend. The lambda is there because backendName has
// two overloads, and the call inside it picks the one for the parameter info.
INSTANTIATE_TEST_SUITE_P(Backends, CoreRules, kBackends, [](const auto& info) { return backendName(info); });
