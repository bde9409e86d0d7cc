// Every form of the catalogue written to PDF as designed and read back as a reader of the paper
// would: its fixed texts are there, at their places, and nothing stands outside the printable area.

#include "print/Forms.h"
#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"
#include "support/PdfText.h"
#include "support/QStringPrinting.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;

class FormsPdf : public ::testing::TestWithParam<QString> {
protected:
    // The name is looked up again for each call and the result is dereferenced unchecked, so a
    // parameter must be a name that byName() finds. The suite takes its parameters from
    // Forms::all().
    const FormDescription& form() const { return *Forms::byName(GetParam()); }
};

// A single-page form keeps its items in `page`; for the other kinds the block that opens the first
// page is `heading`.
const Block& firstPageBlock(const FormDescription& form) {
    return form.kind == FormKind::SinglePage ? form.page : form.heading;
}

// The first word poppler will see of a literal text: texts split at blanks, ideographic ones too.
QString firstWord(const QString& text) {
    // U+3000 is listed by itself because \s matches only ASCII blanks unless the expression is
    // given the Unicode properties option.
    static const QRegularExpression blanks(u"[\\s\u3000]+"_s);
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

// Keeps the order of Forms::all(), which the catalogue test compares as well as the names.
QStringList catalogueNames() {
    QStringList names;
    for (const FormDescription* form : Forms::all())
        names << form->name;
    return names;
}

TEST(FormsCatalogue, HoldsTheSixteenFormsByTheirClassNames) {
    const QStringList expected{
        u"Tkvr5501_r12"_s,   u"Tkvr5501_r02"_s,   u"Tkvr5501_rV2"_s,   u"Tkvr5501_r02_2"_s,
        u"Tkvr5501_r02_3"_s, u"Tkvr5501_r02_4"_s, u"Tkvr5501_r02_5"_s, u"Tkvr5501_r02_6"_s,
        u"TQuickReport1"_s,  u"Tkvr5501_r01"_s,   u"Tkvr5501_rV1"_s,   u"Tkvr5501_r03"_s,
        u"Tkvr5501_r04"_s,   u"Tkvr5501_rV4"_s,   u"Tkvr5501_r05"_s,   u"Tkvr5501_r06"_s};
    EXPECT_EQ(catalogueNames(), expected);
    EXPECT_EQ(Forms::byName(u"Tkvr5501_r99"_s), nullptr);
}

TEST_P(FormsPdf, PrintsItsFixedTextsWhereItsTableSaysInTheWrittenPdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(GetParam() + u".pdf"_s);
    const QList<Page> pages = layoutForm(form(), {});
    ASSERT_FALSE(pages.isEmpty());
    ASSERT_TRUE(writePdf(pages, path));
    const QList<PdfPage> read = readPdf(path);
    // With the check for an empty layout above, equal counts also guarantee that read[0] exists
    // for the loop below.
    ASSERT_EQ(read.size(), pages.size());

    int checked = 0;
    for (const Item& item : firstPageBlock(form()).items) {
        // Only for a left-aligned text is the item's x the left edge of its first word.
        if (item.kind != ItemKind::Text || item.align != Align::Left) continue;
        const QString word = firstWord(item.text);
        // A text that starts with blanks lands right of its x; a row of rule characters is no word.
        if (word.isEmpty() || item.text.at(0).isSpace() || item.text.at(0) == u'\u3000' ||
            word.count(u'-') > 10)
            continue;
        // Item positions count from the corner of the printable area, word boxes from the corner
        // of the paper, hence the margin on both axes.
        const double x = item.x + kMargin;
        const double y = item.y + kMargin;
        // Four characters are enough to recognise the word, as its place must match too: within 1
        // to the side and 2.5 in height, where the font's ascent shifts the box.
        const auto at = std::find_if(read[0].words.begin(), read[0].words.end(), [&](const PdfWord& w) {
            return w.text.startsWith(word.left(4)) && std::abs(w.box.left() - x) < 1.0 &&
                   std::abs(w.box.top() - y) < 2.5;
        });
        EXPECT_NE(at, read[0].words.end()) << GetParam().toStdString() << ": \"" << item.text.toStdString()
                                           << "\" not found at x " << x << ", y " << y;
        ++checked;
    }
    // Without this a form whose items were all skipped above would pass with nothing compared.
    EXPECT_GE(checked, 1);
}

TEST_P(FormsPdf, KeepsEveryTextInsideThePrintableArea) {
    for (const Page& page : layoutForm(form(), {}))
        for (const TextRun& run : page.texts) {
            // A null clip means the run is not clipped, so its whole box counts; otherwise only
            // the part inside the clip is seen.
            const QRectF visible = run.clip.isNull() ? run.box : run.box.intersected(run.clip);
            EXPECT_GE(visible.left(), kMargin - 0.01) << run.text.toStdString();
            EXPECT_LE(visible.right(), kPaperWidth - kMargin + 0.01) << run.text.toStdString();
            EXPECT_GE(visible.top(), kMargin - 0.01) << run.text.toStdString();
            EXPECT_LE(visible.bottom(), kPaperHeight - kMargin + 0.01) << run.text.toStdString();
        }
}

// The parameter doubles as the test name, which GoogleTest accepts only if made of ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryForm, FormsPdf, ::testing::ValuesIn(catalogueNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

} // namespace
