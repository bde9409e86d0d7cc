// The checks every list makes before add and modify write a row: the first failure's message and
// box, where the focus goes, and that nothing else changes.

#include "app/DetailListsTest.h"

#include <gtest/gtest.h>

using namespace DetailListsTest;

namespace {

// The action picks both the button and the starting list: only Modify gets a data row, while Add
// and ModifyBlank run on an empty list.
enum class Action {
    Add,
    Modify,      // on a data row
    ModifyBlank, // with the blank row selected
};

// One refused add or modify: the state to set up, the entries to type, and the single box and
// focus expected. The list is otherwise expected to look exactly as before.
struct RefusalCase {
    const char* title;
    const char* startedAs;
    int kind;
    const char* sheet;
    const char* grid;
    Action action;
    // Entry fields by control name. A case leaves out the field whose absence it tests, or gives
    // it a bad value.
    Row entries;
    const char* message;
    // Decides the beep as well: the test expects one with an Error box and none with a Plain box.
    MessageKind box;
    const char* focus; // nullptr: the focus stays where it was
};

// Cases with two faults pin the order of the checks. Registration 0990229 is 29 February 2010,
// which does not exist, so it is reported although the expiry 0991301 has a thirteenth month.
// Registration 0890229 falls in the leap year 2000 and passes, so the expiry 0990100, with day 00,
// is reported instead. Add and modify can word the same fault differently: the ten-digit commodity
// code gets the length message on add and the required-field message on modify. The conversion
// number needs 13 characters, and "CI1A00000000" has 12.
const RefusalCase kCases[] = {
    {"PremisesWithoutCountry",
     "KVR5501",
     1,
     "TabSheet5",
     "AdvSG1",
     Action::Add,
     {{"Edit8", "甲廠"}, {"Edit9", "台北"}},
     "「國別代碼」為必選擇欄位!",
     MessageKind::Error,
     "HCodeBox3"},
    {"PremisesWithUnknownCountry",
     "KVR5501",
     1,
     "TabSheet5",
     "AdvSG1",
     Action::Add,
     {{"HCodeBox3", "QQ"}, {"Edit8", "甲廠"}, {"Edit9", "台北"}},
     "「國別代碼」為必選擇欄位!",
     MessageKind::Error,
     "HCodeBox3"},
    {"PremisesWithBlankName",
     "KVR5501",
     1,
     "TabSheet5",
     "AdvSG1",
     Action::Add,
     {{"HCodeBox3", "TW"}, {"Edit8", "   "}, {"Edit9", "台北"}},
     "「廠場名稱」為必輸入欄位!",
     MessageKind::Error,
     "Edit8"},
    {"PremisesWithoutAddress",
     "KVR5501",
     1,
     "TabSheet5",
     "AdvSG1",
     Action::Modify,
     {{"HCodeBox3", "TW"}, {"Edit8", "甲廠"}},
     "「廠址」為必輸入欄位!",
     MessageKind::Error,
     "Edit9"},
    {"PremisesExpiryNotADay",
     "KVR5501",
     1,
     "TabSheet5",
     "AdvSG1",
     Action::Add,
     {{"HCodeBox3", "TW"}, {"Edit8", "甲廠"}, {"Edit9", "台北"}, {"MaskEdit5", "0950230"}},
     "「有效期限」日期格式不正確!",
     MessageKind::Error,
     "MaskEdit5"},
    {"PremisesExpiryNotADayOnModify",
     "KVR5501",
     1,
     "TabSheet5",
     "AdvSG1",
     Action::Modify,
     {{"HCodeBox3", "TW"}, {"Edit8", "甲廠"}, {"Edit9", "台北"}, {"MaskEdit5", "0951301"}},
     "「有效期限」日期格式不正確!",
     MessageKind::Error,
     "MaskEdit5"},
    {"CommodityCodeOfTenOnAdd",
     "KVR5501",
     1,
     "TabSheet7",
     "AdvSG2",
     Action::Add,
     {{"MaskEdit12", "8504403010"}},
     "「商品號列」至少需輸入11碼!",
     MessageKind::Error,
     "MaskEdit12"},
    {"CommodityCodeOfTenOnModify",
     "KVR5501",
     1,
     "TabSheet7",
     "AdvSG2",
     Action::Modify,
     {{"MaskEdit12", "8504403010"}},
     "「商品號列」為必輸入欄位!",
     MessageKind::Error,
     "MaskEdit12"},
    {"CommodityCodeEmpty",
     "KVR5501",
     1,
     "TabSheet7",
     "AdvSG2",
     Action::Add,
     {},
     "「商品號列」至少需輸入11碼!",
     MessageKind::Error,
     "MaskEdit12"},
    {"ProductCategoryNoneChosen",
     "KVR5502",
     1,
     "TabSheet4",
     "AdvSG2_1",
     Action::Add,
     {},
     "產品類別資料重複輸入!!",
     MessageKind::Plain,
     nullptr},
    {"SeriesModelEmpty",
     "KVR5501",
     1,
     "TabSheet8",
     "AdvSG3",
     Action::Add,
     {},
     "「系列型號」為必輸入欄位!",
     MessageKind::Error,
     "Edit14"},
    {"SeriesModelEmptyOnModify",
     "KVR5501",
     1,
     "TabSheet8",
     "AdvSG3",
     Action::Modify,
     {},
     "「系列型號」為必輸入欄位!",
     MessageKind::Error,
     "Edit14"},
    {"SeriesModelModifyOnBlankRow",
     "KVR5501",
     1,
     "TabSheet8",
     "AdvSG3",
     Action::ModifyBlank,
     {{"Edit14", "M-1"}},
     "請選擇欲修改之資料列!",
     MessageKind::Error,
     nullptr},
    {"TestReportBothEmpty",
     "KVR5501",
     1,
     "TabSheet9",
     "AdvSG4",
     Action::Add,
     {},
     "請輸入資料!",
     MessageKind::Error,
     "Edit15"},
    {"TestReportWithoutReportNumber",
     "KVR5501",
     1,
     "TabSheet9",
     "AdvSG4",
     Action::Add,
     {{"Edit15", "L-1"}},
     "試驗報告資料重複輸入!!",
     MessageKind::Plain,
     nullptr},
    {"CertificateWithoutKind",
     "KVR5501",
     1,
     "TabSheet10",
     "AdvSG5",
     Action::Add,
     {{"Edit17", "C-1"}},
     "請輸入資料!",
     MessageKind::Error,
     "HCodeBox1"},
    {"CertificateWithoutNumber",
     "KVR5501",
     1,
     "TabSheet10",
     "AdvSG5",
     Action::Modify,
     {{"HCodeBox1", "1"}},
     "請輸入資料!",
     MessageKind::Error,
     "HCodeBox1"},
    {"CertificateRegistrationNotADay",
     "KVR5501",
     1,
     "TabSheet10",
     "AdvSG5",
     Action::Add,
     {{"HCodeBox1", "1"}, {"Edit17", "C-1"}, {"MaskEdit6", "0990229"}, {"MaskEdit4", "0991301"}},
     "「登錄日期」日期格式不正確!",
     MessageKind::Error,
     "MaskEdit6"},
    {"CertificateExpiryNotADay",
     "KVR5501",
     1,
     "TabSheet10",
     "AdvSG5",
     Action::Add,
     {{"HCodeBox1", "1"}, {"Edit17", "C-1"}, {"MaskEdit6", "0890229"}, {"MaskEdit4", "0990100"}},
     "「證書期限」日期格式不正確!",
     MessageKind::Error,
     "MaskEdit4"},
    {"ChangeWithoutItemOnModify",
     "KVR5501",
     6,
     "TabSheet3",
     "AdvSG6",
     Action::Modify,
     {{"Edit19", "舊"}, {"Edit20", "新"}},
     "「變更項目」為必選擇欄位!",
     MessageKind::Error,
     "HCodeBox4"},
    {"ChangeWithoutAfterValue",
     "KVR5501",
     6,
     "TabSheet3",
     "AdvSG6",
     Action::Add,
     {{"HCodeBox4", "01"}, {"Edit19", "舊"}},
     "「變更後」為必輸入欄位!",
     MessageKind::Error,
     "Edit20"},
    {"ChangeWithoutBeforeValue",
     "KVR5501",
     6,
     "TabSheet3",
     "AdvSG6",
     Action::Add,
     {{"HCodeBox4", "01"}, {"Edit20", "新"}},
     "「變更前」為必輸入欄位!",
     MessageKind::Error,
     "Edit19"},
    {"ConversionNumberShortOnAdd",
     "KVR5501",
     5,
     "TabSheet13",
     "AdvSG7",
     Action::Add,
     {{"MaskEdit3", "CI1A00"}},
     "「原證書號碼」至少輸入13碼!",
     MessageKind::Error,
     "MaskEdit3"},
    {"ConversionPrefixAloneOnAdd",
     "KVR5501",
     5,
     "TabSheet13",
     "AdvSG7",
     Action::Add,
     {{"MaskEdit3", "CI            "}},
     "「原證書號碼」至少輸入13碼!",
     MessageKind::Error,
     "MaskEdit3"},
    {"ConversionNumberShortOnModify",
     "KVR5501",
     5,
     "TabSheet13",
     "AdvSG7",
     Action::Modify,
     {{"MaskEdit3", "CI1A00000000"}},
     "「原證書號碼」為必輸入欄位!",
     MessageKind::Error,
     "MaskEdit3"},
};

// Add and modify buttons of each list.
struct ListButtons {
    // Must be spelled as in RefusalCase, since buttonFor finds the entry by this name.
    const char* grid;
    const char* add;
    const char* modify;
};
// Every grid used in kCases needs an entry here. A new list must be added to this table before its
// cases can press a button.
const ListButtons kButtons[] = {
    {"AdvSG1", "SpeedButton30", "SpeedButton31"},   {"AdvSG2", "SpeedButton9", "SpeedButton10"},
    {"AdvSG2_1", "SpeedButton66", "SpeedButton67"}, {"AdvSG3", "SpeedButton22", "SpeedButton23"},
    {"AdvSG4", "SpeedButton33", "SpeedButton34"},   {"AdvSG5", "SpeedButton41", "SpeedButton42"},
    {"AdvSG6", "SpeedButton49", "SpeedButton51"},   {"AdvSG7", "SpeedButton57", "SpeedButton58"},
};

// Modify and ModifyBlank share the modify button; they differ only in the selected row. The whole
// name is compared, so "AdvSG2" does not pick up the buttons of "AdvSG2_1".
const char* buttonFor(const char* grid, Action action) {
    for (const ListButtons& b : kButtons)
        if (QLatin1StringView(b.grid) == QLatin1StringView(grid))
            return action == Action::Add ? b.add : b.modify;
    // A grid missing from the table yields an empty button name instead of a null pointer, so the
    // caller can still turn it into a string.
    return "";
}

// The parameter is an index into kCases; the case's title appears only in the generated test name.
class DetailListsRefusal : public ::testing::TestWithParam<int> {};

// The state is recorded after the entries are typed and compared after one button press, so
// whatever the refused command altered in the rows, the selection or the fields shows as a
// difference.
TEST_P(DetailListsRefusal, ShowsTheFirstFailureAndChangesNothing) {
    const RefusalCase& c = kCases[GetParam()];
    MainWindowFixture w(QString::fromLatin1(c.startedAs));
    bringForward(w, c.kind, c.sheet, c.grid);
    StringGrid* g = w->grid(name(c.grid));
    // One filler per column makes a complete data row in row 1, which is then the selected row.
    // "x" matches none of the typed entries, so the duplicate check cannot answer before the check
    // under test, and any cell that modify wrote would stand out.
    if (c.action == Action::Modify) {
        QStringList row;
        for (std::size_t i = 0; i < listDef(w.window(), c.grid).columns.size(); ++i)
            row << "x";
        putRows(g, {row});
    }
    fill(w.window(), c.grid, c.entries);
    // Read back from the fields instead of taken from the case, because a field may show its
    // content in another form than it was given.
    const QStringList typed = entryTexts(w.window(), c.grid);
    // Row 1 is the filler row for Modify and the blank row otherwise, which is also where an add
    // to the empty list would write.
    const QStringList cells = rowCells(w.window(), c.grid, 1);
    const int rows = g->RowCount();
    const int selected = g->Row();
    // Taken after filling the fields and just before the press, since setting up may move the
    // focus itself.
    QWidget* focusBefore = QApplication::focusWidget();
    // Drops anything reported while the list was brought forward and filled, so the count below
    // belongs to the press alone.
    w.messages().clear();

    press(w.window(), buttonFor(c.grid, c.action));

    const MessageRecorder& recorder = w.messages();
    // Exactly one box: the command stops at the first failure even when a later field is wrong
    // too. The assertion also has to stop the test here, because last() needs a recorded message.
    ASSERT_EQ(recorder.messages().size(), 1) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(recorder.last().text, QString::fromUtf8(c.message));
    EXPECT_EQ(recorder.last().kind, c.box);
    EXPECT_EQ(recorder.last().beeped, c.box == MessageKind::Error);
    // A named control must have received the focus, ready for the entry to be corrected. Without a
    // name the same widget as before must still have it, as with the duplicate message or a modify
    // on the blank row.
    if (c.focus) {
        EXPECT_TRUE(hasFocus(w->control(name(c.focus))))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "none");
    } else {
        EXPECT_EQ(QApplication::focusWidget(), focusBefore);
    }

    EXPECT_EQ(g->RowCount(), rows);
    // The count leaves out the header and the blank row: 3 rows give "1" for Modify, 2 rows give
    // "0" for the other actions.
    EXPECT_EQ(g->Cells(0, 0), QString::number(rows - 2));
    EXPECT_EQ(g->Row(), selected);
    EXPECT_EQ(rowCells(w.window(), c.grid, 1), cells);
    // The typed entries must survive the refusal, so that the user can correct one field without
    // entering the rest again.
    EXPECT_EQ(entryTexts(w.window(), c.grid), typed);
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, DetailListsRefusal, ::testing::Range(0, int(std::size(kCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Titles serve as test name suffixes, so each must be unique and hold
                             // only letters, digits or underscores; the grid name would not do, as
                             // several cases share one.
                             return std::string(kCases[info.param].title);
                         });

} // namespace
