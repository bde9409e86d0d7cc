// The list rules around the main paths: rows in the form the file reader leaves them, dates that
// are incomplete or hold a letter, the certificate prefix of the conversion entry, which list the
// shared buttons act on, the copy back into code boxes with change reactions, and the code-box
// helpers the file reader and writer use.

#include "app/DetailListsTest.h"

#include "apply/ProgramVariant.h"
#include "controls/RadioGroup.h"

#include <gtest/gtest.h>

using namespace DetailListsTest;

namespace {

// One row as the file reader leaves it in a list, with the entry texts expected after copy back.
// `shown` names only the fields whose form matters; the others are not compared.
struct ReadRowCase {
    const char* grid;
    // Handed to bringForward together with the sheet and the grid, so the three must fit each
    // other for the list to be in front.
    int kind;
    const char* sheet;
    QStringList cells;
    Row shown; // entry fields after the row is copied back
};

// Dates lose their slashes and commodity codes their dots and hyphen: "095/01/30" comes back as
// "0950130", "8504.40.30.10.0-0" as "850440301000". The hyphen in the issuer code "TW-SGS" has to
// survive, so the separators cannot simply be stripped from every cell.
const ReadRowCase kReadRows[] = {
    {"AdvSG5",
     1,
     "TabSheet10",
     {"1", "C-9", "095/01/30", "100/01/30"},
     {{"HCodeBox1", "1"}, {"Edit17", "C-9"}, {"MaskEdit6", "0950130"}, {"MaskEdit4", "1000130"}}},
    {"AdvSG1",
     1,
     "TabSheet5",
     {"12345675", "TW", "甲廠", "台北", "TW-SGS", "Q-1", "120/01/01", "", ""},
     {{"HCodeBox3", "TW"}, {"HCodeBox2", "TW-SGS"}, {"MaskEdit5", "1200101"}}},
    {"AdvSG2", 1, "TabSheet7", {"8504.40.30.10.0-0"}, {{"MaskEdit12", "850440301000"}}},
};

// The parameter is an index into kReadRows, not the row itself.
class DetailListsReadRows : public ::testing::TestWithParam<int> {};

TEST_P(DetailListsReadRows, CopyBackDropsTheSeparatorsOfTheFileForm) {
    const ReadRowCase& c = kReadRows[GetParam()];
    MainWindowFixture w;
    bringForward(w, c.kind, c.sheet, c.grid);
    StringGrid* g = w->grid(name(c.grid));
    // Walking to the end first selects the blank row after the single data row, so the walk back
    // to row 1 is a real change of selection and copies the row into the entry fields.
    putRows(g, {c.cells});
    w->GridMoveLast(g);
    w->GridMoveFirst(g);
    for (const Entry& e : c.shown)
        EXPECT_EQ(entryText(w.window(), name(e.control)), e.value) << e.control;
    // The copied dates pass through fields that have date checks, so a form the checks refuse
    // would show up here as a message.
    EXPECT_TRUE(w.messages().empty()) << w.messages().texts().join(u'|').toStdString();
}

// The range excludes its upper end, and taking that end from the array lets a new row in kReadRows
// run without a change here.
INSTANTIATE_TEST_SUITE_P(FileForms, DetailListsReadRows, ::testing::Range(0, int(std::size(kReadRows))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The grid name becomes the test's suffix. GoogleTest needs suffixes
                             // that are unique and made of letters, digits or underscores, so a
                             // second row for the same grid would need another naming rule.
                             return std::string(kReadRows[info.param].grid);
                         });

// The list holds the dotted form while the field holds bare digits, so the duplicate is found only
// when both are compared in the same form.
TEST(DetailListsEdge, CommodityCodeTypedAgainAfterReadingIsADuplicate) {
    MainWindowFixture w;
    bringForward(w, 1, "TabSheet7", "AdvSG2");
    putRows(w->AdvSG2, {{"8504.40.30.10.0-0"}});
    w->MaskEdit12->setText("850440301000");
    press(w.window(), "SpeedButton9");
    ASSERT_EQ(w.messages().messages().size(), 1);
    EXPECT_EQ(w.messages().last().kind, MessageKind::Plain);
    EXPECT_EQ(w.messages().last().text, "商品號列資料重複輸入!!");
    // Cell (0, 0) carries the number of data rows. It stays at 1, so the refused add wrote
    // nothing.
    EXPECT_EQ(w->AdvSG2->Cells(0, 0), "1");
}

// Only a date with all seven characters is checked as a day. Shorter ones such as "09501" or
// "100013" are stored as typed, by add and modify alike.
TEST(DetailListsEdge, IncompleteDatesDoNotStopAddOrModify) {
    MainWindowFixture w;
    bringForward(w, 1, "TabSheet5", "AdvSG1");
    fill(w.window(), "AdvSG1",
         {{"HCodeBox3", "TW"}, {"Edit8", "甲廠"}, {"Edit9", "台北"}, {"MaskEdit5", "09501"}});
    press(w.window(), "SpeedButton30");
    EXPECT_EQ(w->AdvSG1->Cells(0, 0), "1");
    // Cells takes the column first. Column 0 is not an entry column, so the expiry date, the
    // seventh field of the row, is in column 7.
    EXPECT_EQ(w->AdvSG1->Cells(7, 1), "09501");

    // Add leaves the blank row selected, where modify is refused, so the data row is selected
    // first. The new date must be typed after this walk, because the copy back overwrites the
    // field.
    w->GridMoveFirst(w->AdvSG1);
    w->MaskEdit5->setText("0950");
    press(w.window(), "SpeedButton31");
    EXPECT_EQ(w->AdvSG1->Cells(7, 1), "0950");

    bringForward(w, 1, "TabSheet10", "AdvSG5");
    fill(w.window(), "AdvSG5",
         {{"HCodeBox1", "1"}, {"Edit17", "C-1"}, {"MaskEdit6", "095"}, {"MaskEdit4", "100013"}});
    press(w.window(), "SpeedButton41");
    EXPECT_EQ(rowCells(w.window(), "AdvSG5", 1), (QStringList{"1", "C-1", "095", "100013"}));
    // Pressing a list button is no leave of the date field, so no date message came.
    EXPECT_TRUE(w.messages().empty()) << w.messages().texts().join(u'|').toStdString();
}

// "095013A" has its full seven characters, so it does reach the check. It splits into year 095,
// month 01 and day "3A", and the day fails to convert to a number; that conversion error is the
// text shown.
TEST(DetailListsEdge, DateHoldingALetterEndsTheAddWithTheErrorBox) {
    MainWindowFixture w;
    bringForward(w, 1, "TabSheet5", "AdvSG1");
    fill(w.window(), "AdvSG1",
         {{"HCodeBox3", "TW"}, {"Edit8", "甲廠"}, {"Edit9", "台北"}, {"MaskEdit5", "095013A"}});
    press(w.window(), "SpeedButton30");
    ASSERT_EQ(w.messages().messages().size(), 1);
    EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
    EXPECT_EQ(w.messages().last().text, "'3A' is not a valid integer value");
    EXPECT_EQ(w->AdvSG1->Cells(0, 0), "0");
    // Two rows are the header and the blank row, the smallest size a list has.
    EXPECT_EQ(w->AdvSG1->RowCount(), 2);
    EXPECT_EQ(entryText(w.window(), name("Edit8")), "甲廠");
}

struct PrefixCase {
    const char* startedAs;
    const char* emptied;
};

class DetailListsConversionPrefix : public ::testing::TestWithParam<PrefixCase> {};

// Add and delete all put the prefix back into the entry, unlike a walk to the blank row, which
// empties the field completely.
TEST_P(DetailListsConversionPrefix, EmptiedEntryHoldsThePrefixAndBlanks) {
    MainWindowFixture w(QString::fromLatin1(GetParam().startedAs));
    bringForward(w, 5, "TabSheet13", "AdvSG7");
    const QString emptied = QString::fromLatin1(GetParam().emptied);
    // The prefix and variant are read after the fixture has been built with `startedAs`. Both
    // numbers come to 14 characters: "CI" plus twelve, or "V" plus thirteen.
    const QString number =
        Program::CertPrefix() + (Program::isVoluntary() ? "1A00000000001" : "1A0000000001");
    w->MaskEdit3->setText(number);
    press(w.window(), "SpeedButton57");
    ASSERT_EQ(w->AdvSG7->Cells(0, 0), "1") << w.messages().texts().join(u'|').toStdString();
    EXPECT_EQ(w->AdvSG7->Cells(1, 1), number);
    EXPECT_EQ(w->MaskEdit3->Text(), emptied);
    // The number is typed again so that the field has something to lose; otherwise the check after
    // delete all would pass on what add left behind.
    w->MaskEdit3->setText(number);
    press(w.window(), "SpeedButton56");
    EXPECT_EQ(w->AdvSG7->Cells(0, 0), "0");
    EXPECT_EQ(w->MaskEdit3->Text(), emptied);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, DetailListsConversionPrefix,
                         ::testing::Values(PrefixCase{"KVR5501", "CI            "},
                                           PrefixCase{"KVR5502", "V             "}),
                         [](const ::testing::TestParamInfo<PrefixCase>& info) {
                             return std::string(info.param.startedAs);
                         });

// With neither sheet offering a list, GetCurrentAdvSG gives a null pointer and the command must
// end without touching AdvSG1, although the pressed button sits on that list's tab.
TEST(DetailListsEdge, WithoutAListInFrontTheSharedCommandsStop) {
    MainWindowFixture w;
    // A filled list makes a wrong target visible: going to the last row would select row 2.
    putRows(w->AdvSG1, {{"12345675", "TW", "甲廠", "台北", "", "", "", "", ""}});
    for (QWidget* sheet : {static_cast<QWidget*>(w->TabSheet1), static_cast<QWidget*>(w->TabSheet14)}) {
        w->showSheet(sheet);
        // Clearing here, before the direct GetCurrentAdvSG call, means the two boxes counted below
        // cover that call and the button press together.
        w.messages().clear();
        EXPECT_EQ(w->GetCurrentAdvSG(), nullptr);
        press(w.window(), "SpeedButton18");
        ASSERT_EQ(w.messages().messages().size(), 2);
        for (const RecordedMessage& m : w.messages().messages()) {
            EXPECT_EQ(m.kind, MessageKind::Error);
            EXPECT_TRUE(m.beeped);
            EXPECT_EQ(m.text, "無法擷取焦點元件!");
        }
        EXPECT_EQ(w->AdvSG1->Row(), 1);
        // An empty name field shows that the stored row was not copied back either.
        EXPECT_EQ(w->Edit8->text(), QString());
    }
}

// The walk and delete-all buttons do not belong to the list on their own tab: each asks for the
// list in front. Buttons from other tabs are pressed on purpose, and the lists that must stay
// still are checked beside the one that moves.
TEST(DetailListsEdge, SharedCommandsActOnTheListInFront) {
    MainWindowFixture w;
    w->setApplyKind(6);
    putRows(w->AdvSG3, {{"M-1"}});
    putRows(w->AdvSG6, {{"01", "舊", "新"}});
    // 三、申請資料 comes before 四、證書資料變更, whichever inner tab it shows.
    bringForward(w, 6, "TabSheet8", "AdvSG3");
    EXPECT_EQ(w->GetCurrentAdvSG(), w->AdvSG3);
    press(w.window(), "SpeedButton18"); // 末筆 of the premises tab
    // Row 2 is the blank row after the one data row, which is where the walk to the end stops.
    EXPECT_EQ(w->AdvSG3->Row(), 2);
    EXPECT_EQ(w->AdvSG1->Row(), 1);
    press(w.window(), "SpeedButton44"); // 首筆 of the change tab
    EXPECT_EQ(w->AdvSG3->Row(), 1);
    EXPECT_EQ(w->Edit14->text(), "M-1");
    EXPECT_EQ(w->AdvSG6->Row(), 1);
    bringForward(w, 6, "TabSheet3", "AdvSG6");
    EXPECT_EQ(w->GetCurrentAdvSG(), w->AdvSG6);
    // The rows of AdvSG3 must survive this, since AdvSG6 is now the list in front.
    press(w.window(), "SpeedButton29"); // 刪除全部 of the test-report tab
    EXPECT_EQ(w->AdvSG6->Cells(0, 0), "0");
    EXPECT_EQ(w->AdvSG3->Cells(0, 0), "1");
}

// Going from a TW row to a JP row changes both boxes. If the issuer were set first, JP-JIA would
// meet the country TW left by the first row, and the issuer-country rule would object.
TEST(DetailListsEdge, CopyBackSetsTheCountryBeforeTheIssuer) {
    MainWindowFixture w;
    w->RadioGroup2->setItemIndex(2); // 模式二加四: the issuer-country rule applies
    bringForward(w, 1, "TabSheet5", "AdvSG1");
    putRows(w->AdvSG1, {{"12345675", "TW", "甲廠", "台北", "TW-SGS", "Q-1", "", "", ""},
                        {"04595257", "JP", "乙廠", "東京", "JP-JIA", "J-1", "", "", ""}});
    w->GridMoveFirst(w->AdvSG1);
    w->GridMoveNext(w->AdvSG1);
    // Neither the row's own pair nor an entry tried on the way raises the rule's message.
    EXPECT_TRUE(w.messages().empty()) << w.messages().texts().join(u'|').toStdString();
    EXPECT_EQ(w->HCodeBox3->CodeText(), "JP");
    EXPECT_EQ(w->HCodeBox2->CodeText(), "JP-JIA");
    // The box behind the code field must follow too, not only the code text.
    EXPECT_EQ(w->HCodeBox2->ComboBox()->currentText(), "Japan Gas Appliances Inspection Association");
}

// Choosing the change item decides which of the two fields is read-only, so it has to come before
// the values are copied. Item 17 locks the after field and item 16 the before field; walking from
// one to the other shows that the lock moves and that both stored texts still arrive.
TEST(DetailListsEdge, ChangeRowCopyBackPreparesBeforeAndAfterFirst) {
    MainWindowFixture w;
    bringForward(w, 6, "TabSheet3", "AdvSG6");
    putRows(w->AdvSG6, {{"17", "M-1", "註銷系列型號"}, {"16", "增列系列型號", "M-2"}});
    w->GridMoveFirst(w->AdvSG6);
    EXPECT_FALSE(w->Edit19->isReadOnly());
    EXPECT_TRUE(w->Edit20->isReadOnly());
    EXPECT_EQ(w->Edit19->text(), "M-1");
    EXPECT_EQ(w->Edit20->text(), "註銷系列型號");
    w->GridMoveNext(w->AdvSG6);
    EXPECT_TRUE(w->Edit19->isReadOnly());
    EXPECT_FALSE(w->Edit20->isReadOnly());
    EXPECT_EQ(w->Edit19->text(), "增列系列型號");
    EXPECT_EQ(w->Edit20->text(), "M-2");
    // This walk reaches the blank row, which must clear the item as well as both values.
    w->GridMoveNext(w->AdvSG6);
    EXPECT_EQ(w->HCodeBox4->ItemIndex(), -1);
    EXPECT_EQ(w->Edit19->text(), QString());
    EXPECT_EQ(w->Edit20->text(), QString());
}

// ---- code-box helpers

TEST(DetailListsHelpers, SelHiComboBoxMatchesTheInstitutionsOnly) {
    MainWindowFixture w;
    struct Case {
        const char* text;
        int index;
    };
    for (const Case& c : {Case{"財團法人台灣電子檢驗中心", 1}, Case{"財團法人台灣大電力研究試驗中心", 2},
                          Case{"", -1}, Case{"不存在的機構", -1}}) {
        // Starting from entry 3, which no case expects, means both a match and a miss have to move
        // the choice.
        w->HiComboBox1->setCurrentIndex(3);
        w->selHiComboBox(w->HiComboBox1, QString::fromUtf8(c.text));
        EXPECT_EQ(w->HiComboBox1->currentIndex(), c.index) << c.text;
        if (c.index < 0) {
            EXPECT_EQ(w->HiComboBox1->currentText(), QString()) << c.text;
        }
    }
}

// Surrounding blanks in the looked-up code are ignored: " 3 " gives "3". A code that is not found
// leaves the caller's string alone in mode 0 but is passed through in mode 1.
TEST(DetailListsHelpers, ReturnComBoxValueLooksCodesUpAndSetsThem) {
    MainWindowFixture w;
    struct Case {
        int mode;
        const char* data;
        const char* result; // the caller's value before is "keep"
        int indexAfter;
    };
    const Case cases[] = {
        {0, " 3 ", "3", -1}, // found: the code, and no entry left chosen
        {0, "9", "keep", 6}, // not found: the caller's value, the last entry chosen
        {1, "2", "2", 1},    // into the code field; the box follows
        {1, "9", "9", -1},   // an unknown code stays in the field, no entry
        {2, "2", "keep", 4}, // other modes do nothing
    };
    for (const Case& c : cases) {
        // Entry 4 is expected only where the helper must do nothing, so an untouched box cannot
        // pass for a handled one.
        w->HCodeBox1->setItemIndex(4);
        QString result = "keep";
        w->returnComBoxValue(w->HCodeBox1, QString::fromUtf8(c.data), result, c.mode);
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.mode << c.data;
        EXPECT_EQ(w->HCodeBox1->ItemIndex(), c.indexAfter) << c.mode << c.data;
    }
}

// Mode 0 turns a numbered entry into its bare name and mode 1 turns a name into its numbered
// entry. Data in the other mode's form finds nothing and gives an empty string.
TEST(DetailListsHelpers, ReCBoxValueTranslatesProductCategories) {
    MainWindowFixture w(QStringLiteral("KVR5502"));
    struct Case {
        int mode;
        const char* data;
        const char* result;
    };
    const Case cases[] = {
        {0, "2.電氣電驛", "電氣電驛"}, {1, " 冷媒壓縮機 ", "3.冷媒壓縮機"},
        {0, "電氣電驛", ""},           {1, "2.電氣電驛", ""},
        {2, "2.電氣電驛", ""},
    };
    for (const Case& c : cases) {
        w->HCodeBox5->setItemIndex(5);
        // Unlike returnComBoxValue, this helper never leaves the caller's old value: even the
        // unhandled mode 2 empties it.
        QString result = "stale";
        w->reCBoxValue(w->HCodeBox5, QString::fromUtf8(c.data), result, c.mode);
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.mode << c.data;
        // Modes 0 and 1 end on the first entry whether or not they found a match; mode 2 leaves
        // the choice at 5.
        EXPECT_EQ(w->HCodeBox5->ItemIndex(), c.mode == 2 ? 5 : 0) << c.mode << c.data;
    }
}

} // namespace
