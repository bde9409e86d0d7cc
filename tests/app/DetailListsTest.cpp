// One run through the list machinery for each of the eight lists: walks on an empty and a filled
// list, add, the walk limits, copy back by walk and by click, modify, duplicates, delete in its
// three situations, and delete all.

#include "app/DetailListsTest.h"

#include <gtest/gtest.h>

using namespace DetailListsTest;

namespace {

enum Button { First, Prior, Next, Last, DeleteAll, Add, Modify, Delete };

struct ListCase {
    const char* grid;
    const char* startedAs;
    int kind;
    const char* sheet;
    const char* buttons[8]; // in the order of Button
    Row a, b, c;            // three valid rows, by entry field
    QStringList cellsA, cellsB, cellsC;
    QStringList shownA, shownB; // the entry fields once the row is copied back
    const char* duplicateLabel; // nullptr: the list takes repeats
    const char* firstField;     // where the focus goes after a row was written
    QStringList cleared;        // the entry fields once emptied after add or delete all; empty: all empty
};

const ListCase kCases[] = {
    {"AdvSG1",
     "KVR5501",
     1,
     "TabSheet5",
     {"SpeedButton15", "SpeedButton16", "SpeedButton17", "SpeedButton18", "SpeedButton19", "SpeedButton30",
      "SpeedButton31", "SpeedButton32"},
     {{"Edit42", "12345675"},
      {"HCodeBox3", "TW"},
      {"Edit8", "甲廠"},
      {"Edit9", "台北市中正區"},
      {"HCodeBox2", "TW-SGS"},
      {"Edit10", "Q-001"},
      {"MaskEdit5", "1200101"},
      {"Edit_factoryename", "Jia Factory"},
      {"Edit_facaddename", "Taipei"}},
     // The same business number again: premises have no duplicate rule.
     {{"Edit42", "12345675"}, {"HCodeBox3", "JP"}, {"Edit8", "乙廠"}, {"Edit9", "東京都"}},
     {{"Edit42", "04595257"},
      {"HCodeBox3", "KR"},
      {"Edit8", "丙廠"},
      {"Edit9", "首爾"},
      {"HCodeBox2", "KR-KFQ"},
      {"Edit10", "K-9"},
      {"MaskEdit5", "1150630"},
      {"Edit_factoryename", "Bing"},
      {"Edit_facaddename", "Seoul"}},
     {"12345675", "TW", "甲廠", "台北市中正區", "TW-SGS", "Q-001", "1200101", "Jia Factory", "Taipei"},
     {"12345675", "JP", "乙廠", "東京都", "", "", "", "", ""},
     {"04595257", "KR", "丙廠", "首爾", "KR-KFQ", "K-9", "1150630", "Bing", "Seoul"},
     {"12345675", "TW", "甲廠", "台北市中正區", "TW-SGS", "Q-001", "1200101", "Jia Factory", "Taipei"},
     {"12345675", "JP", "乙廠", "東京都", "", "", "", "", ""},
     nullptr,
     "Edit42",
     {}},
    {"AdvSG2",
     "KVR5501",
     1,
     "TabSheet7",
     {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton7", "SpeedButton8", "SpeedButton9",
      "SpeedButton10", "SpeedButton11"},
     {{"MaskEdit12", "850440301000"}},
     {{"MaskEdit12", "85044030100"}},
     {{"MaskEdit12", "850440302000"}},
     {"8504.40.30.10.0-0"},
     {"8504.40.30.10.0-"},
     {"8504.40.30.20.0-0"},
     {"850440301000"},
     {"85044030100"},
     "商品號列",
     "MaskEdit12",
     {}},
    {"AdvSG2_1",
     "KVR5502",
     1,
     "TabSheet4",
     {"SpeedButton65", "SpeedButton64", "SpeedButton63", "SpeedButton62", "SpeedButton61", "SpeedButton66",
      "SpeedButton67", "SpeedButton68"},
     {{"HCodeBox5", "1.交流馬達電容器"}},
     {{"HCodeBox5", "2.電氣電驛"}},
     {{"HCodeBox5", "3.冷媒壓縮機"}},
     {"1.交流馬達電容器"},
     {"2.電氣電驛"},
     {"3.冷媒壓縮機"},
     {"1.交流馬達電容器"},
     {"2.電氣電驛"},
     "產品類別",
     "HCodeBox5",
     {}},
    {"AdvSG3",
     "KVR5501",
     1,
     "TabSheet8",
     {"SpeedButton12", "SpeedButton13", "SpeedButton14", "SpeedButton20", "SpeedButton21", "SpeedButton22",
      "SpeedButton23", "SpeedButton24"},
     {{"Edit14", " M-100 "}},
     {{"Edit14", "M-200"}},
     {{"Edit14", "M-300"}},
     {"M-100"},
     {"M-200"},
     {"M-300"},
     {"M-100"},
     {"M-200"},
     "系列型號",
     "Edit14",
     {}},
    {"AdvSG4",
     "KVR5501",
     1,
     "TabSheet9",
     {"SpeedButton25", "SpeedButton26", "SpeedButton27", "SpeedButton28", "SpeedButton29", "SpeedButton33",
      "SpeedButton34", "SpeedButton35"},
     {{"Edit15", "L-1"}, {"Edit16", "R-1"}},
     {{"Edit15", "L-2"}, {"Edit16", "R-2"}},
     {{"Edit15", "L-3"}, {"Edit16", "R-3"}},
     {"L-1", "R-1"},
     {"L-2", "R-2"},
     {"L-3", "R-3"},
     {"L-1", "R-1"},
     {"L-2", "R-2"},
     "試驗報告",
     "Edit15",
     {}},
    {"AdvSG5",
     "KVR5501",
     1,
     "TabSheet10",
     {"SpeedButton36", "SpeedButton37", "SpeedButton38", "SpeedButton39", "SpeedButton40", "SpeedButton41",
      "SpeedButton42", "SpeedButton43"},
     {{"HCodeBox1", "1"}, {"Edit17", "C-1"}, {"MaskEdit6", "0950130"}, {"MaskEdit4", "1000130"}},
     {{"HCodeBox1", "2"}, {"Edit17", "C-2"}},
     {{"HCodeBox1", "7"}, {"Edit17", "C-3"}, {"MaskEdit6", "1010229"}, {"MaskEdit4", "1100228"}},
     {"1", "C-1", "0950130", "1000130"},
     {"2", "C-2", "", ""},
     {"7", "C-3", "1010229", "1100228"},
     {"1", "C-1", "0950130", "1000130"},
     {"2", "C-2", "", ""},
     "相關證書",
     "HCodeBox1",
     {}},
    {"AdvSG6",
     "KVR5501",
     6,
     "TabSheet3",
     {"SpeedButton44", "SpeedButton45", "SpeedButton46", "SpeedButton47", "SpeedButton48", "SpeedButton49",
      "SpeedButton51", "SpeedButton50"},
     {{"HCodeBox4", "01"}, {"Edit19", "舊公司"}, {"Edit20", "新公司"}},
     {{"HCodeBox4", "16"}, {"Edit19", "增列系列型號"}, {"Edit20", "M-9"}},
     {{"HCodeBox4", "03"}, {"Edit19", "舊址"}, {"Edit20", "新址"}},
     {"01", "舊公司", "新公司"},
     {"16", "增列系列型號", "M-9"},
     {"03", "舊址", "新址"},
     {"01", "舊公司", "新公司"},
     {"16", "增列系列型號", "M-9"},
     nullptr,
     "HCodeBox4",
     {}},
    {"AdvSG7",
     "KVR5501",
     5,
     "TabSheet13",
     {"SpeedButton52", "SpeedButton53", "SpeedButton54", "SpeedButton55", "SpeedButton56", "SpeedButton57",
      "SpeedButton58", "SpeedButton59"},
     {{"MaskEdit3", "CI1A0000000001"}},
     {{"MaskEdit3", "CI2B0000000002"}},
     {{"MaskEdit3", "CI3C0000000003"}},
     {"CI1A0000000001"},
     {"CI2B0000000002"},
     {"CI3C0000000003"},
     {"CI1A0000000001"},
     {"CI2B0000000002"},
     nullptr,
     "MaskEdit3",
     {"CI"}},
};

class DetailListsMachinery : public ::testing::TestWithParam<int> {};

QStringList infoAndErrorTexts(const MessageRecorder& recorder, MessageKind kind) {
    QStringList texts;
    for (const RecordedMessage& m : recorder.messages())
        if (m.kind == kind) texts << m.text;
    return texts;
}

TEST_P(DetailListsMachinery, AddWalkModifyDeleteAndClear) {
    const ListCase& c = kCases[GetParam()];
    MainWindowFixture w(QString::fromLatin1(c.startedAs));
    bringForward(w, c.kind, c.sheet, c.grid);
    StringGrid* g = w->grid(name(c.grid));
    ASSERT_EQ(w->GetCurrentAdvSG(), g);
    const int columns = static_cast<int>(listDef(w.window(), c.grid).columns.size());
    const QStringList cleared = c.cleared.isEmpty() ? QStringList(columns, QString()) : c.cleared;
    const QStringList blankCells(columns, QString());
    // Copying the blank row back empties every field, the certificate prefix included.
    const QStringList blankFields(columns, QString());
    auto pressed = [&](Button b) {
        w.messages().clear();
        press(w.window(), c.buttons[b]);
    };
    auto count = [&] { return g->Cells(0, 0); };
    const auto& recorder = w.messages();

    // An empty list: the walks land on the blank row or report the limit; delete says nothing.
    fill(w.window(), c.grid, c.a);
    pressed(First);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(entryTexts(w.window(), c.grid), blankFields);
    EXPECT_TRUE(recorder.empty());
    pressed(Prior);
    EXPECT_EQ(infoAndErrorTexts(recorder, MessageKind::Information), QStringList{"已至最首筆!"});
    pressed(Next);
    EXPECT_EQ(infoAndErrorTexts(recorder, MessageKind::Information), QStringList{"已至最末筆!"});
    fill(w.window(), c.grid, c.a);
    pressed(Last);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(entryTexts(w.window(), c.grid), blankFields);
    pressed(Delete);
    EXPECT_TRUE(recorder.empty());
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(g->RowCount(), 2);

    // Add: the row goes in, the blank row after it is selected, the entry fields are emptied.
    fill(w.window(), c.grid, c.a);
    pressed(Add);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(rowCells(w.window(), c.grid, 1), c.cellsA);
    EXPECT_EQ(rowCells(w.window(), c.grid, 2), blankCells);
    EXPECT_EQ(entryTexts(w.window(), c.grid), cleared);
    EXPECT_TRUE(hasFocus(w->control(name(c.firstField))));
    pressed(Next);
    EXPECT_EQ(infoAndErrorTexts(recorder, MessageKind::Information), QStringList{"已至最末筆!"});
    EXPECT_EQ(g->Row(), 2);

    fill(w.window(), c.grid, c.b);
    pressed(Add);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(rowCells(w.window(), c.grid, 2), c.cellsB);

    // Walks copy the selected row back; the blank row empties the fields.
    pressed(First);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(entryTexts(w.window(), c.grid), c.shownA);
    pressed(Next);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(entryTexts(w.window(), c.grid), c.shownB);
    pressed(Next);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(entryTexts(w.window(), c.grid), blankFields);
    pressed(Prior);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(entryTexts(w.window(), c.grid), c.shownB);
    pressed(Last);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(entryTexts(w.window(), c.grid), blankFields);
    pressed(First);
    pressed(Prior);
    EXPECT_EQ(infoAndErrorTexts(recorder, MessageKind::Information), QStringList{"已至最首筆!"});
    EXPECT_EQ(g->Row(), 1);
    EXPECT_TRUE(recorder.messages().size() == 1) << recorder.texts().join(u'|').toStdString();

    // A click selects the row and copies it back; a click on the header copies the selection
    // again.
    w.messages().clear();
    clickCell(g, 1, 2);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(entryTexts(w.window(), c.grid), c.shownB);
    fill(w.window(), c.grid, c.c);
    clickCell(g, 1, 0);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(entryTexts(w.window(), c.grid), c.shownB);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(u'|').toStdString();

    // Modify writes into the selected row; N, the selection and the entry fields stay.
    pressed(First);
    fill(w.window(), c.grid, c.c);
    const QStringList typed = entryTexts(w.window(), c.grid);
    pressed(Modify);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(rowCells(w.window(), c.grid, 1), c.cellsC);
    EXPECT_EQ(rowCells(w.window(), c.grid, 2), c.cellsB);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(entryTexts(w.window(), c.grid), typed);
    EXPECT_TRUE(hasFocus(w->control(name(c.firstField))));

    if (c.duplicateLabel) {
        // A value already in the list is refused by add and by modify, with a plain box.
        const QString duplicate = QString::fromUtf8(c.duplicateLabel) + "資料重複輸入!!";
        fill(w.window(), c.grid, c.b);
        pressed(Add);
        ASSERT_EQ(recorder.messages().size(), 1);
        EXPECT_EQ(recorder.last().kind, MessageKind::Plain);
        EXPECT_EQ(recorder.last().text, duplicate);
        EXPECT_EQ(count(), "2");
        EXPECT_EQ(g->RowCount(), 4);
        pressed(Modify);
        ASSERT_EQ(recorder.messages().size(), 1);
        EXPECT_EQ(recorder.last().text, duplicate);
        EXPECT_EQ(rowCells(w.window(), c.grid, 1), c.cellsC);
        // Modify that leaves the compared value unchanged meets the row itself.
        fill(w.window(), c.grid, c.c);
        pressed(Modify);
        ASSERT_EQ(recorder.messages().size(), 1);
        EXPECT_EQ(recorder.last().text, duplicate);
    }

    // Delete: the rows below move up and the selection keeps its number.
    pressed(First);
    pressed(Delete);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(rowCells(w.window(), c.grid, 1), c.cellsB);
    EXPECT_EQ(entryTexts(w.window(), c.grid), c.shownB);

    pressed(Last);
    pressed(Delete);
    ASSERT_EQ(recorder.messages().size(), 1);
    EXPECT_EQ(recorder.last().kind, MessageKind::Error);
    EXPECT_TRUE(recorder.last().beeped);
    EXPECT_EQ(recorder.last().text, "請選擇欲刪除之資料列!");
    EXPECT_EQ(count(), "1");

    // Deleting the last data row leaves the blank row selected and the fields empty.
    pressed(First);
    pressed(Delete);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(entryTexts(w.window(), c.grid), blankFields);

    // Delete all, without a question.
    fill(w.window(), c.grid, c.a);
    pressed(Add);
    fill(w.window(), c.grid, c.b);
    pressed(Add);
    ASSERT_EQ(count(), "2");
    pressed(First);
    pressed(DeleteAll);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(rowCells(w.window(), c.grid, 1), blankCells);
    EXPECT_EQ(entryTexts(w.window(), c.grid), cleared);
}

INSTANTIATE_TEST_SUITE_P(EveryList, DetailListsMachinery, ::testing::Range(0, int(std::size(kCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kCases[info.param].grid);
                         });

} // namespace
