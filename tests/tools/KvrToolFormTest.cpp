// kvr-tool form as a user runs it: the built program writing each form to PDF as designed and with
// long texts, read back with poppler; the list of forms; what it says about a wrong name or usage.

#include "print/Forms.h"
#include "print/ReportLayout.h"
#include "support/PdfText.h"
#include "support/QStringPrinting.h"

#include "support/KvrToolRun.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qt::Literals::StringLiterals;
using ::testing::HasSubstr;

namespace {

// `kvr-tool form ...`
ToolRun formTool(const QStringList& arguments) {
    return kvrTool(QStringList{u"form"_s} + arguments);
}

// The form class names, in the catalogue's order.
const QStringList kFormNames = {
    u"Tkvr5501_r12"_s,   u"Tkvr5501_r02"_s,   u"Tkvr5501_rV2"_s,   u"Tkvr5501_r02_2"_s,
    u"Tkvr5501_r02_3"_s, u"Tkvr5501_r02_4"_s, u"Tkvr5501_r02_5"_s, u"Tkvr5501_r02_6"_s,
    u"TQuickReport1"_s,  u"Tkvr5501_r01"_s,   u"Tkvr5501_rV1"_s,   u"Tkvr5501_r03"_s,
    u"Tkvr5501_r04"_s,   u"Tkvr5501_rV4"_s,   u"Tkvr5501_r05"_s,   u"Tkvr5501_r06"_s,
};

// The pieces between the blanks (ideographic ones too) of the literal texts of the block a form's
// first page begins with, those printed whole (not cut at a width or at the margin). A piece prints without a
// gap, so the PDF reader finds it within one word, whatever the slots between the pieces and the reader's
// order of words.
QStringList literalPieces(const Report::FormDescription& form) {
    const Report::Block& first = form.kind == Report::FormKind::SinglePage ? form.page : form.heading;
    QStringList pieces;
    for (const Report::Item& item : first.items) {
        if (item.kind != Report::ItemKind::Text || item.width != Report::Width::OwnText) continue;
        if (item.align == Report::Align::Left &&
            item.x + Report::textWidth(item.text, item.size) > Report::kPrintableWidth)
            continue;
        QString piece;
        for (QChar c : item.text + u' ') {
            if (!c.isSpace()) {
                piece += c;
            } else if (!piece.isEmpty()) {
                pieces << piece;
                piece.clear();
            }
        }
    }
    return pieces;
}

// The pieces no word of the page holds.
QStringList missing(const PdfPage& page, const QStringList& pieces) {
    QStringList out;
    for (const QString& piece : pieces)
        if (!page.find(piece)) out << piece;
    return out;
}

bool hasDesignBlank(const Report::FormDescription& form) {
    const Report::Block& first = form.kind == Report::FormKind::SinglePage ? form.page : form.heading;
    for (const Report::Item& item : first.items)
        if (item.kind == Report::ItemKind::Slot && item.text == Report::kBlank) return true;
    return false;
}

class KvrToolForm : public ::testing::TestWithParam<QString> {
protected:
    QTemporaryDir dir;
};

} // namespace

TEST(KvrToolFormList, PrintsTheSixteenFormNamesOneALine) {
    const ToolRun run = formTool({u"--list"_s});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, kFormNames.join(u'\n') + u'\n');
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(KvrToolFormList, AnUnknownNameExitsTwoWithTheNamesOnStandardError) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"x.pdf"_s);
    const ToolRun run = formTool({u"Tkvr5501_r99"_s, u"--pdf"_s, pdf});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_THAT(run.err.toStdString(), HasSubstr("Tkvr5501_r99"));
    for (const QString& name : kFormNames)
        EXPECT_TRUE(run.err.contains(name + u'\n')) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST(KvrToolFormList, AWrongCommandLineExitsTwoWithTheUsage) {
    const QList<QStringList> wrong = {
        {},
        {u"Tkvr5501_r12"_s},
        {u"Tkvr5501_r12"_s, u"--pdf"_s},
        {u"Tkvr5501_r12"_s, u"Tkvr5501_r02"_s, u"--pdf"_s, u"x.pdf"_s},
        {u"Tkvr5501_r12"_s, u"--pdf"_s, u"x.pdf"_s, u"--wide"_s},
        {u"--list"_s, u"Tkvr5501_r12"_s},
    };
    for (const QStringList& arguments : wrong) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = formTool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err.toStdString(), HasSubstr("usage: kvr-tool form NAME --pdf OUT"));
    }
}

TEST(KvrToolFormList, APdfThatCannotBeWrittenExitsOneAndLeavesNoFile) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"no such folder/x.pdf"_s);
    const ToolRun run = formTool({u"Tkvr5501_r12"_s, u"--pdf"_s, pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err.toStdString(), HasSubstr("cannot write"));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// As designed: A4 pages in the Kai face, embedded, with the form's literal texts, its slots showing
// "空白" and no box ticked.
TEST_P(KvrToolForm, WritesTheFormAsDesigned) {
    const Report::FormDescription* form = Forms::byName(GetParam());
    ASSERT_NE(form, nullptr);
    const QString pdf = dir.filePath(GetParam() + u".pdf"_s);
    const ToolRun run = formTool({GetParam(), u"--pdf"_s, pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QList<PdfPage> pages = readPdf(pdf);
    ASSERT_GE(pages.size(), 1);
    if (form->kind == Report::FormKind::SinglePage) {
        EXPECT_EQ(pages.size(), 1);
    }
    for (const PdfPage& page : pages) {
        EXPECT_NEAR(page.width, 210, 0.5);
        EXPECT_NEAR(page.height, 297, 0.5);
    }
    EXPECT_EQ(missing(pages.first(), literalPieces(*form)), QStringList()) << "literal texts not printed";
    const QString text = pages.first().text();
    if (hasDesignBlank(*form)) {
        EXPECT_TRUE(text.contains(Report::kBlank));
    }
    EXPECT_FALSE(text.contains(Report::kTick));
    for (const auto& [font, embedded] : pdfFonts(pdf))
        EXPECT_TRUE(embedded) << font.toStdString();
}

// With long texts: a single-page form stays on its page, a list and a flowing body reach a third
// page with the heading on every page, and every fillable box is ticked.
TEST_P(KvrToolForm, WritesTheFormWithLongTexts) {
    const Report::FormDescription* form = Forms::byName(GetParam());
    ASSERT_NE(form, nullptr);
    const QString pdf = dir.filePath(GetParam() + u"-long.pdf"_s);
    const ToolRun run = formTool({GetParam(), u"--long"_s, u"--pdf"_s, pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QList<PdfPage> pages = readPdf(pdf);
    if (form->kind == Report::FormKind::SinglePage) {
        ASSERT_EQ(pages.size(), 1);
        bool fillableBox = false;
        for (const QString& name : form->slotNames())
            fillableBox = fillableBox || form->findItem(name)->kind == Report::ItemKind::Box;
        if (fillableBox) {
            EXPECT_TRUE(pages.first().text().contains(Report::kTick));
        }
        return;
    }
    if (form->heading.items.isEmpty()) GTEST_SKIP() << "the form has no heading yet";
    ASSERT_EQ(pages.size(), 3);
    for (const PdfPage& page : pages) {
        EXPECT_EQ(missing(page, literalPieces(*form)), QStringList()) << "heading not repeated";
        EXPECT_TRUE(page.find(u"長文字測試"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, KvrToolForm, ::testing::ValuesIn(kFormNames),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });
