// The two document checklists on paper: rows where their tables put them, the "□" printed as a
// character the applicant ticks by hand, and one page that no application can change.

#include "print/Fills.h"
#include "print/Forms.h"
#include "print/ReportLayout.h"
#include "support/PageRuns.h"
#include "support/QStringPrinting.h"

#include <gmock/gmock.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;

// Allowance in millimetres handed to expectTextsAt along with the expected position of a row.
constexpr double kTolerance = 0.5; // mm

// One row of a checklist as its table gives it. The form name is read as Latin-1 and the text as
// UTF-8, so Chinese literals can be written out directly.
struct RowCase {
    const char* form;
    const char* text;
    double x;
    double y;
    double size;
};

// GoogleTest picks this operator up to describe the parameter when a case fails. Without it the
// struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const RowCase& c) {
    return os << c.form << " \"" << c.text << "\"";
}

class ChecklistRows : public ::testing::TestWithParam<RowCase> {};

// The form name has to be one that Forms::byName finds, because its result is dereferenced at
// once.
TEST_P(ChecklistRows, StandsAtItsTablePosition) {
    const RowCase& c = GetParam();
    expectTextsAt(printed(*Forms::byName(QString::fromLatin1(c.form))),
                  {{QString::fromUtf8(c.text), c.x, c.y, c.size}}, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    BothChecklists, ChecklistRows,
    ::testing::Values(RowCase{"Tkvr5501_r01", "申請商品驗證登錄應檢附文件", 47, 1.3, 20},
                      RowCase{"Tkvr5501_r01", "□2.申請人：", 14, 31.8, 12},
                      RowCase{"Tkvr5501_r01", "或□工廠登記證明文件", 137, 31.8, 12},
                      RowCase{"Tkvr5501_r01", "ModuleⅡ+Ⅳ:", 31, 90.8, 8},
                      RowCase{"Tkvr5501_r01", "系列，具設計、開發、生產及製造功能者)", 69, 98.2, 11},
                      RowCase{"Tkvr5501_r01",
                              "/ISO9001series of standards covering the scopes of final inspection and "
                              "testing of the products",
                              67, 182.0, 8},
                      RowCase{"Tkvr5501_r01", "三、其他文件", 5, 226.0, 14},
                      RowCase{"Tkvr5501_r01", "□其他相關資料", 148, 236.5, 10},
                      RowCase{"Tkvr5501_r01",
                              "Whether the application is approved or not, the documents will not be "
                              "returned.",
                              20, 271.7, 8},
                      RowCase{"Tkvr5501_rV1", "申請自願性產品驗證應檢附文件", 43, 1.3, 20},
                      RowCase{"Tkvr5501_rV1", "□公司登記證明      或", 41, 40.7, 12},
                      RowCase{"Tkvr5501_rV1", "(皆為影本)", 149, 53.4, 12},
                      RowCase{"Tkvr5501_rV1", "□（二）產品試驗加工廠檢查模式：", 14, 126.2, 12},
                      RowCase{"Tkvr5501_rV1", "Factory inspection report", 40, 160.3, 8},
                      RowCase{"Tkvr5501_rV1", "□其他相關資料。", 105, 225.2, 11},
                      RowCase{"Tkvr5501_rV1", "2.無論通過與否，繳驗之文件概不退還。", 17, 261.7, 10}));

// What a page draws, as text, so that two pages compare whole and a difference prints readably.
QStringList drawn(const Page& page) {
    // The lists compare element by element, so two pages match only if their runs also come in the
    // same order: texts first, then lines, then rectangles.
    QStringList out;
    for (const TextRun& r : page.texts)
        out << u"text %1 %2 %3 %4 %5"_s.arg(r.text)
                   .arg(r.size)
                   .arg(r.box.left())
                   .arg(r.box.top())
                   .arg(r.box.width());
    for (const LineRun& l : page.lines)
        out << u"line %1 %2 %3 %4"_s.arg(l.line.x1()).arg(l.line.y1()).arg(l.line.x2()).arg(l.line.y2());
    for (const RectRun& r : page.rects)
        out << u"rect %1 %2 %3 %4"_s.arg(r.rect.left())
                   .arg(r.rect.top())
                   .arg(r.rect.right())
                   .arg(r.rect.bottom());
    return out;
}

// Runs its tests once per checklist, whereas ChecklistRows runs once per table row.
class Checklist : public ::testing::TestWithParam<const char*> {
protected:
    const FormDescription& form() const { return *Forms::byName(QString::fromLatin1(GetParam())); }
};

TEST_P(Checklist, PrintsTheSamePageWhateverTheApplication) {
    // The rest of the test rests on this: with no slot names in the form, a text set by name has
    // no item to land on.
    ASSERT_TRUE(form().slotNames().isEmpty());
    const QStringList designed = drawn(printed(form()));

    // Whatever a printout hands the form (an application form's fill, stray slot names, list
    // entries), the checklist has nothing that takes it.
    ApplyDocument doc;
    doc.voluntary = true;
    doc.kind = 7;
    doc.mode = 1;
    doc.fields.insert(u"APPLY_DATA.NAMECHINESE"_s, u"財團法人台灣電子檢驗中心"_s);
    doc.fields.insert(u"APPLY_KIND.APPLY_NO"_s, u"V123456789012"_s);
    // This fill belongs to the application form, so its slot names are foreign to a checklist.
    FormContent content = Fills::voluntaryForm(doc);
    content.setText(u"entry"_s, u"第一筆"_s);
    content.setSize(u"title"_s, 30);
    content.entries = {u"一"_s, u"二"_s};

    // layoutForm is called directly because it returns the page list, which shows that the two
    // list entries add no second page. The size is asserted before pages[0] is read.
    const QList<Page> pages = layoutForm(form(), content);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(drawn(pages[0]), designed);
}

TEST_P(Checklist, DrawsItsCheckBoxesAsCharactersNotFrames) {
    const Page page = printed(form());
    EXPECT_TRUE(page.rects.isEmpty());
    // Ten is a lower bound, so a checklist may gain boxes without a change here.
    EXPECT_GE(runsContaining(page, u"\u25A1"_s).size(), 10);
}

INSTANTIATE_TEST_SUITE_P(BothChecklists, Checklist, ::testing::Values("Tkvr5501_r01", "Tkvr5501_rV1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Uses the form name as the test name's suffix in place of an index.
                             // GoogleTest accepts just letters, digits and underscores there, and
                             // the suffixes must differ.
                             return std::string(info.param);
                         });

// The rule runs level from x 77 to 148 at y 58.2 in form coordinates, ending 1 mm left of the row
// that starts at x 149, y 53.4. LineRun holds page coordinates, hence the added kMargin.
TEST(VoluntaryChecklist, RulesTheLineAfterTheOtherProofOnly) {
    const Page page = printed(Forms::Tkvr5501_rV1());
    // Stops the test before lines[0] is read from an empty list.
    ASSERT_EQ(page.lines.size(), 1);
    EXPECT_NEAR(page.lines[0].line.x1(), 77 + kMargin, 0.01);
    EXPECT_NEAR(page.lines[0].line.x2(), 148 + kMargin, 0.01);
    EXPECT_NEAR(page.lines[0].line.y1(), 58.2 + kMargin, 0.01);
    EXPECT_NEAR(page.lines[0].line.y2(), 58.2 + kMargin, 0.01);
    EXPECT_TRUE(printed(Forms::Tkvr5501_r01()).lines.isEmpty());
}

} // namespace
