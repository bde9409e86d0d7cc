// The attached lists and the filing-reason page on paper: headings on every page, entries in their
// blocks and the premises values in their grid cells, the print-time type sizes as they carry
// over, the flowing reason, and nothing overlapping or leaving the page.

#include "apply/RecordTables.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/ListSlots.h"
#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"
#include "support/PageRuns.h"
#include "support/PdfText.h"
#include "support/QStringPrinting.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;

// Slack for comparing measured positions with the form's nominal ones. Checks that must hold
// almost exactly, such as rules and page bounds, use 0.01 instead.
constexpr double kTolerance = 0.5; // mm

// Builds one list row in the column order of the section's table, so callers name just the stems
// they care about. A column without a cell becomes an empty string, which keeps the row as long as
// the table. The section must exist, as the lookup result is dereferenced unchecked, and a stem
// the table doesn't have is dropped silently.
QStringList row(QLatin1StringView section, const QList<std::pair<QLatin1StringView, QString>>& cells) {
    QStringList out;
    for (const Record::ColumnDef& column : Record::findList(section)->columns) {
        QString value;
        for (const auto& [stem, text] : cells)
            if (stem == column.stem) value = text;
        out << value;
    }
    return out;
}

// An application with `n` entries in every list, and a filing reason of `reasonLines` lines.
ApplyDocument sample(int n, int reasonLines = 3) {
    ApplyDocument doc;
    // Counts from 1 so that the number in a value matches the entry's printed position. With n = 0
    // the lists aren't touched at all, which is what the filing-reason tests use.
    for (int i = 1; i <= n; ++i) {
        doc.lists[u"FACTORY_DATA"_s] << row(
            "FACTORY_DATA"_L1, {{"FACTORY_N"_L1, u"第%1廠台灣精密電子股份有限公司"_s.arg(i)},
                                {"FACTORY_A"_L1, u"新竹縣湖口鄉新竹工業區光復北路一段一百二十三號"_s},
                                {"FACTORY_O"_L1, u"TW-QORN"_s},
                                {"FACTORY_R"_L1, u"QMS-2023-%1"_s.arg(i)}});
        doc.lists[u"CCC_CODE"_s] << row("CCC_CODE"_L1, {{"CCC_CODE"_L1, u"8516.10.00.%1.1-0"_s.arg(i)}});
        doc.lists[u"SERIAL_DATA"_s] << row("SERIAL_DATA"_L1, {{"SERIAL_S"_L1, u"ABC-%1 型"_s.arg(i)}});
        doc.lists[u"REPORT_DATA"_s] << row(
            "REPORT_DATA"_L1, {{"REPORT_L"_L1, u"SL2-IN-E-%1"_s.arg(i)}, {"REPORT_R"_L1, u"TR-%1"_s.arg(i)}});
        doc.lists[u"CERT_DATA"_s] << row("CERT_DATA"_L1, {{"CERT_T"_L1, u"1"_s},
                                                          {"CERT_N"_L1, u"CI%1"_s.arg(4000000 + i)},
                                                          {"CERT_D"_L1, u"112/01/30"_s}});
    }
    // Numbers the lines so that a test can find each one again; with reasonLines = 3 the field
    // holds three lines parted by CRLF and no trailing break.
    QStringList reason;
    for (int i = 1; i <= reasonLines; ++i)
        reason << u"第%1行：因原證書登載之廠場地址變更，特此申請核備。"_s.arg(i);
    doc.fields[u"APPROVE_CASE.APPRVRSP"_s] = reason.join(u"\r\n"_s);
    // The filing-reason test looks for this number in the heading of each page, so the two
    // literals must stay equal.
    doc.fields[u"APPLY_KIND.APPLY_NO"_s] = u"CI401234567890"_s;
    return doc;
}

// Pairs a form's description with the function that fills it. Both are held as function pointers,
// so nothing is built until a test calls them, rather than while the test tables are being
// initialized.
struct FormCase {
    const char* label;
    const FormDescription& (*form)();
    FormContent (*fill)(const ApplyDocument&);
};

const FormCase kLists[] = {
    {"Premises", Forms::Tkvr5501_r02_2, Fills::premisesList},
    {"Codes", Forms::Tkvr5501_r02_3, Fills::codeList},
    {"Series", Forms::Tkvr5501_r02_4, Fills::seriesList},
    {"TestReports", Forms::Tkvr5501_r02_5, Fills::testReportList},
    {"Certificates", Forms::Tkvr5501_r02_6, Fills::certificateList},
};

// GoogleTest puts this at the end of the test name, so the labels must be unique and hold nothing
// but letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<FormCase>& info) {
    return info.param.label;
}

// Enough entries for a second page, and two pages of reason.
QList<Page> twoPages(const FormCase& c) {
    return layoutForm(c.form(), c.fill(sample(45, 100)));
}

class ListForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(ListForm, EveryPageBeginsWithTheAttachmentMarkAndTheTitleOverARule) {
    const FormDescription& form = GetParam().form();
    // The premises list has a bilingual heading: its Chinese title sits higher (5.3 instead of 8.5
    // mm below the margin) to make room for an English line at 12.4 mm.
    const bool premises = form.name == u"Tkvr5501_r02_2"_s;
    const QList<Page> pages = twoPages(GetParam());
    // A single page would let the loop pass without showing that the heading is repeated.
    ASSERT_GE(pages.size(), 2);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const TextRun* mark = findRunContaining(pages[p], u"附表："_s);
        const TextRun* title = findRunContaining(pages[p], form.title);
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(title, nullptr);
        // Heading positions are relative to the printable area, so the margin is added to compare
        // them with page coordinates.
        const double y = kMargin + (premises ? 5.3 : 8.5);
        EXPECT_NEAR(mark->box.left(), kMargin + 6, kTolerance);
        EXPECT_NEAR(mark->box.top(), y, kTolerance);
        EXPECT_NEAR(title->box.top(), y, kTolerance);
        EXPECT_NEAR(title->box.center().x(), kPaperWidth / 2, kTolerance);
        EXPECT_EQ(title->size, 18);
        if (premises) {
            ASSERT_NE(findRunContaining(pages[p], u"Attached Form"_s), nullptr);
            const TextRun* english = findRunContaining(pages[p], u"List of Production Premises"_s);
            ASSERT_NE(english, nullptr);
            EXPECT_NEAR(english->box.center().x(), kPaperWidth / 2, kTolerance);
            EXPECT_NEAR(english->box.top(), kMargin + 12.4, kTolerance);
        }
        // The first entry's top edge: a rule across the page right under the heading.
        const double ruleY = kMargin + form.heading.height;
        // Both ends must lie at ruleY, which rules out verticals and slanted lines, and the length
        // must span the printable width, so a shorter rule of a cell at the same height doesn't
        // count.
        EXPECT_TRUE(std::any_of(pages[p].lines.begin(), pages[p].lines.end(), [&](const LineRun& l) {
            return std::abs(l.line.y1() - ruleY) < 0.01 && std::abs(l.line.y2() - ruleY) < 0.01 &&
                   l.line.length() >= kPrintableWidth - 0.01;
        }));
    }
}

TEST_P(ListForm, PrintsEveryEntryOnceInOrderWithTheEndMarkerLast) {
    const FormContent content = GetParam().fill(sample(45));
    const QStringList texts = runTexts(layoutForm(GetParam().form(), content));
    // Each entry's first line, in order, over all pages.
    qsizetype at = 0;
    for (const QString& entry : content.entries) {
        // An entry may hold several lines parted by CRLF. The first one must come out as a run of
        // its own with exactly this text, because the list search below compares whole strings.
        const QString first = entry.split(u"\r\n"_s).first();
        // Searching from just behind the previous hit is what proves the order: an entry found at
        // index 3 moves the start to 4, so the next one can't match anything printed earlier.
        const qsizetype found = texts.indexOf(first, at);
        ASSERT_GE(found, 0) << first.toStdString();
        at = found + 1;
    }
    // The premises list ends without a marker. For the others the marker is itself the last entry,
    // so the loop above has already found it behind all the rest.
    const bool closes = GetParam().form().name != u"Tkvr5501_r02_2"_s;
    EXPECT_EQ(texts.contains(ListSlots::kEndMarker), closes);
    if (closes) {
        EXPECT_EQ(texts.count(ListSlots::kEndMarker), 1);
        EXPECT_EQ(content.entries.last(), ListSlots::kEndMarker);
    }
}

// Where a part of a run's text stands on the page.
QRectF boxOf(const TextRun& run, const QString& part) {
    // The part must occur in the run. The first occurrence counts, and if there is none the index
    // is -1, for which left() returns the whole text and the box would land behind the run.
    const qsizetype at = run.text.indexOf(part);
    // The text before the part is measured in the run's own size and face; its width is the
    // distance from the run's left edge to the part.
    const double left = run.box.left() + textWidth(run.text.left(at), run.size, run.family);
    return QRectF(left, run.box.top(), textWidth(part, run.size, run.family), run.box.height());
}

// What of a run carries ink: its words without the blanks that put them in place, each box
// shrunk by the face's leading, which may reach into the next line's box without anything touching.
QList<QRectF> inkOf(const TextRun& run) {
    constexpr double kLeading = 0.5;
    QList<QRectF> words;
    qsizetype i = 0;
    while (i < run.text.size()) {
        // isSpace() also accepts the full-width ideographic space, so padding in either width is
        // left out of the boxes.
        while (i < run.text.size() && run.text[i].isSpace())
            ++i;
        qsizetype end = i;
        while (end < run.text.size() && !run.text[end].isSpace())
            ++end;
        // Fails just for blanks at the end of the run, where both indexes have reached the end and
        // the outer loop stops.
        if (end > i) {
            const double left = run.box.left() + textWidth(run.text.left(i), run.size, run.family);
            const double width = textWidth(run.text.mid(i, end - i), run.size, run.family);
            // Takes 0.1 mm off each side and the leading off top and bottom: a word 10 mm wide and
            // 5 mm high leaves a box of 9.8 by 4.
            words << QRectF(left + 0.1, run.box.top() + kLeading, width - 0.2,
                            run.box.height() - 2 * kLeading);
        }
        i = end;
    }
    return words;
}

// Tells whether a rule passes through the inside of a box. The ends are sorted first, as a line
// may be drawn in either direction. The comparisons are strict, so a rule along the box's edge
// doesn't cross it: for a box from y 18 to 22, a long enough horizontal rule at 20 crosses and one
// at 18 does not. Slanted lines are not examined and give false.
bool crosses(const LineRun& line, const QRectF& r) {
    const double x1 = std::min(line.line.x1(), line.line.x2()), x2 = std::max(line.line.x1(), line.line.x2());
    const double y1 = std::min(line.line.y1(), line.line.y2()), y2 = std::max(line.line.y1(), line.line.y2());
    if (y2 - y1 < 0.01) return y1 > r.top() && y1 < r.bottom() && x1 < r.right() && x2 > r.left();
    if (x2 - x1 < 0.01) return x1 > r.left() && x1 < r.right() && y1 < r.bottom() && y2 > r.top();
    return false;
}

// Checks every page on its own: whole run boxes against the printable area, then the smaller ink
// boxes against one another and against the rules. It uses EXPECT throughout, so one call reports
// all offending words and not just the first.
void expectNothingOverlapsOrLeavesThePage(const QList<Page>& pages) {
    // Grown by 0.01 mm so that a run or rule lying exactly on the margin doesn't fail through
    // rounding.
    const QRectF printable =
        QRectF(kMargin, kMargin, kPrintableWidth, kPrintableHeight).adjusted(-0.01, -0.01, 0.01, 0.01);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        // Keeps the full text of the run beside each word's box, for the failure messages.
        QList<std::pair<QRectF, QString>> words;
        for (const TextRun& run : page.texts) {
            EXPECT_TRUE(printable.contains(run.box)) << "page " << p + 1 << ": " << run.text.toStdString();
            for (const QRectF& word : inkOf(run))
                words.append({word, run.text});
        }
        for (qsizetype i = 0; i < words.size(); ++i) {
            const auto& [box, text] = words[i];
            // Starting at i + 1 compares each pair once and never a word with itself. Words of the
            // same run are compared too. Boxes that merely touch don't intersect.
            for (qsizetype j = i + 1; j < words.size(); ++j)
                EXPECT_FALSE(box.intersects(words[j].first)) << "page " << p + 1 << ": " << text.toStdString()
                                                             << " | " << words[j].second.toStdString();
            for (const LineRun& line : page.lines)
                EXPECT_FALSE(crosses(line, box)) << "page " << p + 1 << ": " << text.toStdString()
                                                 << " crosses " << line.line.x1() << "," << line.line.y1();
        }
        // The area is a rectangle, so a straight line with both ends inside lies inside as a
        // whole.
        for (const LineRun& line : page.lines)
            EXPECT_TRUE(printable.contains(line.line.p1()) && printable.contains(line.line.p2()));
    }
}

TEST_P(ListForm, NothingOverlapsCrossesARuleOrLeavesThePage) {
    // One entry covers the sparsely filled page, and 45 cover full pages and the break between
    // them.
    for (int n : {1, 45}) {
        SCOPED_TRACE(n);
        expectNothingOverlapsOrLeavesThePage(layoutForm(GetParam().form(), GetParam().fill(sample(n))));
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListForm, ::testing::ValuesIn(kLists), caseName);

TEST(SeriesListForm, ContinuesOnFurtherPagesEachUnderItsHeading) {
    const QList<Page> pages = layoutForm(Forms::Tkvr5501_r02_4(), Fills::seriesList(sample(40)));
    // Must stop the test on failure, since pages[1] is read below.
    ASSERT_EQ(pages.size(), 2);
    for (const Page& page : pages) {
        ASSERT_FALSE(page.texts.isEmpty());
        // The heading comes first on the page, above every entry.
        const TextRun* mark = findRunContaining(page, u"附表："_s);
        const TextRun* title = findRunContaining(page, u"系列型號清單"_s);
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(title, nullptr);
        // The heading runs are recognised by address, not by text. This works because the loop
        // takes references into the same page.texts that the two pointers point into; iterating
        // over copies would break it.
        for (const TextRun& run : page.texts)
            if (&run != mark && &run != title) {
                EXPECT_GT(run.box.top(), title->box.bottom());
            }
    }
    // The fill puts the entry's number and a dot before the model, so the fortieth "ABC-40 型"
    // prints as "40.ABC-40 型".
    EXPECT_NE(findRunContaining(pages[1], u"40.ABC-40 型"_s), nullptr);
    EXPECT_NE(findRunContaining(pages[1], ListSlots::kEndMarker), nullptr);
}

TEST(SeriesListForm, TenPointOnceALongModelPrintedAndFourteenAgainInTheNextPrintout) {
    FormContent content;
    content.entries = {u"1.ABC"_s, u"2.ABCDEFGHIJKLMNOPQRSTUVWX"_s, u"3.ABC"_s, ListSlots::kEndMarker};
    // Collects the type sizes of the first page's entries in print order, leaving out the heading.
    // value(0) gives an empty page when there is none, so the matcher fails on an empty list
    // instead of reading out of range. The loop binds to a member of that temporary, which keeps
    // it alive until the loop ends.
    auto sizes = [](const QList<Page>& pages) {
        QList<double> out;
        for (const TextRun& run : pages.value(0).texts)
            if (run.text != u"附表："_s && run.text != u"系列型號清單"_s) out << run.size;
        return out;
    };
    // The first entry is laid out before the long one and keeps 14. The long entry drops to 10,
    // and the short entry and the marker after it stay there, so the size isn't reset per entry.
    EXPECT_THAT(sizes(layoutForm(Forms::Tkvr5501_r02_4(), content)), ::testing::ElementsAre(14, 10, 10, 10));
    content.entries = {u"1.ABC"_s, ListSlots::kEndMarker};
    // A new call to layoutForm starts from 14 again: the reduced size belongs to one printout and
    // must not be kept in shared state.
    EXPECT_THAT(sizes(layoutForm(Forms::Tkvr5501_r02_4(), content)), ::testing::ElementsAre(14, 14));
}

TEST(TestReportListForm, ALongEntryIsClippedToItsBoxAndLeavesTheNextEntryAlone) {
    FormContent content;
    // Sixty wide letters can't fit on the first line, so the number wraps and pushes the report
    // number's line out of the box.
    content.entries = {u" 1.認可試驗室編號："_s + QString(60, u'Q') + u"\r\n   試驗報告編號：TR-1"_s,
                       ListSlots::kEndMarker};
    const QList<Page> pages = layoutForm(Forms::Tkvr5501_r02_5(), content);
    ASSERT_EQ(pages.size(), 1);
    const double top = kMargin + 17.7;
    // The text box starts 1.0 mm below the entry's top edge and is 11.9 mm high, so it ends 12.9
    // mm down.
    const double boxBottom = top + 1.0 + 11.9;
    for (const TextRun& run : pages[0].texts) {
        if (run.box.top() < top) continue; // the heading
        if (run.text == ListSlots::kEndMarker) {
            // Entries repeat every 14.6 mm and the text starts 1.0 mm into its entry, so the
            // marker belongs at 15.6 mm whatever the long entry above it needed.
            EXPECT_NEAR(run.box.top(), top + 14.6 + 1.0, kTolerance);
            continue;
        }
        EXPECT_LE(run.box.bottom(), boxBottom + 0.01) << run.text.toStdString();
    }
    // The wrapped laboratory number took the room of the report number's line.
    EXPECT_EQ(findRunContaining(pages[0], u"試驗報告編號"_s), nullptr);
}

// Where the premises values land in the entry's grid (block coordinates).
struct Cell {
    // Left and right count from the left margin, top and bottom from the top edge of the entry, so
    // the same cell serves for any entry on the page.
    double left, right, top, bottom;
};
constexpr Cell kNameCell{35.5, kPrintableWidth, 0, 16.7};
constexpr Cell kAddressCell{35.5, kPrintableWidth, 16.7, 40.2};
// Issuer and number share the third row. The strip from 114 to 142.6 belongs to neither, so a
// value running into it fails.
constexpr Cell kIssuerCell{35.5, 114, 40.2, 51.1};
constexpr Cell kNumberCell{142.6, kPrintableWidth, 40.2, 51.1};

struct PremisesCase {
    const char* label;
    QString name, address, issuer, number;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in its messages instead
// of a dump of the struct.
void PrintTo(const PremisesCase& c, std::ostream* os) {
    *os << c.label;
}

class PremisesListForm : public ::testing::TestWithParam<PremisesCase> {};

TEST_P(PremisesListForm, EachValueLandsInTheCellRightOfItsRowHeading) {
    const PremisesCase& c = GetParam();
    ApplyDocument doc;
    // Two identical entries, so that the second one shows whether the grid repeats at the right
    // distance.
    for (int i = 0; i < 2; ++i)
        doc.lists[u"FACTORY_DATA"_s] << row("FACTORY_DATA"_L1, {{"FACTORY_N"_L1, c.name},
                                                                {"FACTORY_A"_L1, c.address},
                                                                {"FACTORY_O"_L1, c.issuer},
                                                                {"FACTORY_R"_L1, c.number}});
    const QList<Page> pages = layoutForm(Forms::Tkvr5501_r02_2(), Fills::premisesList(doc));
    ASSERT_EQ(pages.size(), 1);
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry + 1);
        // The first entry starts below the 17.7 mm heading and each entry is 63.5 mm high, which
        // puts the second one 81.2 mm below the margin.
        const double top = kMargin + 17.7 + entry * 63.5;
        auto expectIn = [&](const QString& text, const Cell& cell) {
            const QList<const TextRun*> runs = runsContaining(pages[0], text);
            // One run per entry, so the value must stand unbroken on a single line, and
            // runs[entry] is then the one of this entry. Inside the lambda a failed ASSERT leaves
            // just the lambda, so the remaining values are still checked.
            ASSERT_EQ(runs.size(), 2) << text.toStdString();
            // Measures the value alone, since its run may also hold the spaces and other text of
            // the same printed line.
            const QRectF box = boxOf(*runs[entry], text);
            EXPECT_GT(box.left(), kMargin + cell.left) << text.toStdString();
            EXPECT_LT(box.right(), kMargin + cell.right) << text.toStdString();
            EXPECT_GT(box.top(), top + cell.top) << text.toStdString();
            EXPECT_LT(box.bottom(), top + cell.bottom) << text.toStdString();
            EXPECT_EQ(runs[entry]->size, 12);
        };
        expectIn(c.name, kNameCell);
        expectIn(c.address, kAddressCell);
        expectIn(c.issuer, kIssuerCell);
        expectIn(c.number, kNumberCell);
    }
    expectNothingOverlapsOrLeavesThePage(pages);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PremisesListForm,
    ::testing::Values(PremisesCase{"Chinese", u"台灣精密電子股份有限公司新竹廠"_s,
                                   u"新竹縣湖口鄉新竹工業區光復北路一段一百二十三號"_s, u"TW-QORN"_s,
                                   u"QMS-2023-001"_s},
                      // Latin letters alone must keep the half-width columns the spaces make.
                      PremisesCase{"LatinOnly", u"ACME PRECISION CO., LTD."_s,
                                   u"1234 Industrial Parkway, Springfield"_s, u"US-UL"_s, u"UL-A-12345"_s},
                      // The longest values that still fit one line each.
                      PremisesCase{"Longest", QString(34, u'廠') + u"A"_s, QString(34, u'址') + u"B"_s,
                                   u"ISSUER-OF-THIRTY-BYTES-PADDED"_s, u"N-0123456789"_s}),
    [](const ::testing::TestParamInfo<PremisesCase>& info) { return std::string(info.param.label); });

TEST(PremisesListFormLong, AnEntryOf460BytesOrMorePrintsIn11PtInsideItsGrid) {
    ApplyDocument doc;
    doc.lists[u"FACTORY_DATA"_s] << row("FACTORY_DATA"_L1, {{"FACTORY_N"_L1, QString(100, u'廠')},
                                                            {"FACTORY_A"_L1, QString(110, u'址')},
                                                            {"FACTORY_O"_L1, u"TW-QORN"_s},
                                                            {"FACTORY_R"_L1, u"QMS-1"_s}});
    const QList<Page> pages = layoutForm(Forms::Tkvr5501_r02_2(), Fills::premisesList(doc));
    ASSERT_EQ(pages.size(), 1);
    const double top = kMargin + 17.7;
    int entryRuns = 0;
    for (const TextRun& run : pages[0].texts) {
        if (!run.text.contains(u'廠') && !run.text.contains(u'址')) continue;
        // The row headings contain the same characters as the values. Length tells them apart, so
        // a wrapped remainder of fewer than 10 characters is passed over as well.
        if (run.text.size() < 10) continue; // the row headings
        ++entryRuns;
        EXPECT_EQ(run.size, 11);
        // The entry's text box starts 0.8 mm down and is 48.2 mm high, so wrapped lines must end
        // within 49 mm of the entry's top.
        EXPECT_LE(run.box.bottom(), top + 0.8 + 48.2 + 0.01);
    }
    // Without this the test would pass if the filters above let no run through.
    EXPECT_GT(entryRuns, 0);
}

TEST(FilingReasonForm, ManyLinesContinueUnderTheRepeatedHeadingWithTheCertificateNumber) {
    // No list entries are needed here; 100 lines of reason are enough to force a second page.
    const FormContent content = Fills::filingReason(sample(0, 100));
    const QList<Page> pages = layoutForm(Forms::TQuickReport1(), content);
    ASSERT_GE(pages.size(), 2);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const TextRun* title = findRunContaining(pages[p], u"核備原因"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->box.center().x(), kPaperWidth / 2, kTolerance);
        EXPECT_NEAR(title->box.top(), kMargin + 1.1, kTolerance);
        const TextRun* label = findRunContaining(pages[p], u"證書號碼："_s);
        const TextRun* number = findRunContaining(pages[p], u"CI401234567890"_s);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(number, nullptr);
        EXPECT_NEAR(label->box.top(), kMargin + 10.8, kTolerance);
        EXPECT_NEAR(number->box.left(), kMargin + 29, kTolerance);
        // The body starts under the heading block on every page.
        const QList<const TextRun*> body = runsContaining(pages[p], u"行："_s);
        // Every sample line contains "行：", so these runs are the body without the heading. The
        // list must not be empty, as first() is called on it next.
        ASSERT_FALSE(body.isEmpty());
        // The heading block is 19 mm high and the text starts 2.1 mm below it, so the first line
        // of any page stands 21.1 mm under the margin.
        EXPECT_NEAR(body.first()->box.top(), kMargin + 19 + 2.1, kTolerance);
        EXPECT_NEAR(body.first()->box.left(), kMargin + 2, kTolerance);
    }
    // Every line once, in order, and the end marker last on the last page.
    const QStringList texts = runTexts(pages);
    qsizetype at = 0;
    for (int i = 1; i <= 100; ++i) {
        const qsizetype found =
            texts.indexOf(u"第%1行：因原證書登載之廠場地址變更，特此申請核備。"_s.arg(i), at);
        // A missing line gives -1, which is below any start index, so this one check covers it.
        ASSERT_GE(found, at) << i;
        at = found + 1;
    }
    EXPECT_EQ(pages.last().texts.last().text, ListSlots::kEndMarker);
    expectNothingOverlapsOrLeavesThePage(pages);
}

TEST(FilingReasonForm, AShortReasonIsOnePageEndingInTheMarker) {
    // A single line of reason, the counterpart to the 100 lines above: no second page may appear
    // just for the marker.
    const QList<Page> pages = layoutForm(Forms::TQuickReport1(), Fills::filingReason(sample(0, 1)));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].texts.last().text, ListSlots::kEndMarker);
    expectNothingOverlapsOrLeavesThePage(pages);
}

TEST(PremisesListPdf, ValuesReadBackInTheirCellsInTheKaiFace) {
    // Deletes the directory together with the PDF when the test ends, also after a failed ASSERT.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"premises.pdf"_s);
    ASSERT_TRUE(writePdf(layoutForm(Forms::Tkvr5501_r02_2(), Fills::premisesList(sample(1))), path));
    // Reads the written file back, so this covers the renderer as well as the layout. The word
    // pointers taken below point into this list, which has to outlive them.
    const QList<PdfPage> read = readPdf(path);
    ASSERT_EQ(read.size(), 1);
    const PdfWord* heading = read[0].find(u"品管驗證機構"_s);
    const PdfWord* issuer = read[0].find(u"TW-QORN"_s);
    const PdfWord* number = read[0].find(u"QMS-2023-1"_s);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(issuer, nullptr);
    ASSERT_NE(number, nullptr);
    const double top = kMargin + 17.7;
    EXPECT_GT(issuer->box.left(), kMargin + 35.5);
    EXPECT_LT(issuer->box.right(), kMargin + 114);
    EXPECT_GT(number->box.left(), kMargin + 142.6);
    for (const PdfWord* word : {issuer, number}) {
        // Vertical bounds get the tolerance here, unlike in the layout test, because the word
        // boxes come from the PDF and not from the layout's own measurements.
        EXPECT_GT(word->box.top(), top + 40.2 - kTolerance);
        EXPECT_LT(word->box.bottom(), top + 51.1 + kTolerance);
    }
    bool kaiEmbedded = false;
    // The name and the embedded flag must hold for the same font. The name is searched and not
    // compared, as PDF puts a tag such as "ABCDEF+" before the name of an embedded subset.
    for (const auto& [font, embedded] : pdfFonts(path))
        if (font.contains(u"Kai"_s, Qt::CaseInsensitive) && embedded) kaiEmbedded = true;
    EXPECT_TRUE(kaiEmbedded);
}

} // namespace
