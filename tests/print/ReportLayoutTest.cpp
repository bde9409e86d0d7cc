// The report engine on small forms of its own: where texts, slots, boxes, rules and frames land on
// the page, how slots wrap, clip and grow, how lists and a flowing body continue over pages, and
// that a written PDF holds the same words at the same places.

#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"
#include "support/PageRuns.h"
#include "support/PdfText.h"
#include "support/QStringPrinting.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;

constexpr double kTolerance = 0.5; // mm

// A Row starts with its distance from the top of the printable area and its items give x, both in
// mm. The layout adds the 10 mm margin, so x 17 in row 24.9 lands at 27, 34.9 on paper. frame and
// line take two end points and repeat the row's height, which is not added a second time.
FormDescription singlePage() {
    FormDescription form;
    form.name = u"TestPage"_s;
    form.page = block(
        kPrintableHeight,
        {
            Row{1.9, {centredText(18, u"申請書標題"_s)}},
            Row{24.9, {text(17, 8, u"申請日期："_s), text(111, 8, u"受理編號："_s)}},
            Row{35.5, {slot(u"name"_s, 56, 11, {.width = Width::Grows, .w = 30})}},
            Row{56.4, {handBox(112), box(u"ticked"_s, 121), box(u"unticked"_s, 130)}},
            Row{60.0, {slot(u"code"_s, 87, 12, {.width = Width::Fixed, .w = 50, .align = Align::Centre})}},
            Row{80.0, {slot(u"boxed"_s, 20, 14, {.width = Width::Box, .w = 40, .h = 11.9})}},
            Row{100.0, {slot(u"plain"_s, 20, 11)}},
            Row{110.0, {slot(u"gapped"_s, 20, 10, {.w = 48, .align = Align::Centre})}},
            Row{245.3, {frame(9, 245.3, 183, 270.7), line(35, 245.3, 35, 270.7)}},
        });
    return form;
}

TEST(ReportLayout, PlacesTextsAtTheirTablePositionPlusTheMargins) {
    const Page page = printed(singlePage());
    expectTextsAt(page, {{u"申請日期："_s, 17, 24.9, 8}, {u"受理編號："_s, 111, 24.9, 8}}, kTolerance);

    const TextRun* title = findRun(page, u"申請書標題"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->box.center().x(), kPaperWidth / 2, kTolerance);
    EXPECT_NEAR(title->box.top(), 1.9 + kMargin, kTolerance);
}

TEST(ReportLayout, FramesAndRulesKeepTheirCoordinates) {
    const QList<Page> pages = layoutForm(singlePage(), {});
    // 9 and 245.3 in the table plus the margin of 10. The far corner 183, 270.7 becomes 193,
    // 280.7, which shows that frame takes corners and not a width and height.
    const auto frameAt = std::find_if(pages[0].rects.begin(), pages[0].rects.end(), [](const RectRun& r) {
        return std::abs(r.rect.left() - 19) < 0.01 && std::abs(r.rect.top() - 255.3) < 0.01;
    });
    ASSERT_NE(frameAt, pages[0].rects.end());
    EXPECT_NEAR(frameAt->rect.right(), 193, 0.01);
    EXPECT_NEAR(frameAt->rect.bottom(), 280.7, 0.01);
    // 35 + 10 is exact in floating point, so x may be compared with ==; 245.3 has no exact binary
    // form and gets a tolerance.
    const bool rule = std::any_of(pages[0].lines.begin(), pages[0].lines.end(), [](const LineRun& l) {
        return l.line.x1() == 45 && l.line.x2() == 45 && std::abs(l.line.y1() - 255.3) < 0.01;
    });
    EXPECT_TRUE(rule);
}

TEST(ReportLayout, AnUnfilledSlotPrintsItsDesignTextAndABoxPrintsAnEmptySquare) {
    FormContent content;
    // Ticked or not, a box prints its square; the value decides about the mark inside.
    content.tick(u"ticked"_s, true);
    content.tick(u"unticked"_s, false);
    // A print-time rule may size a slot no fill has set: it keeps its design text.
    content.setSize(u"plain"_s, 8);
    const QList<Page> pages = layoutForm(singlePage(), content);
    const QStringList texts = runTexts(pages[0]);
    EXPECT_EQ(texts.count(kBlank), 5) << texts.join(u'|').toStdString(); // name, code, boxed, plain, gapped
    EXPECT_EQ(texts.count(kTick), 1);

    // Three squares: the one left for the pen, the ticked and the unticked box.
    int squares = 0;
    for (const RectRun& r : pages[0].rects)
        if (std::abs(r.rect.width() - r.rect.height()) < 0.01 && r.rect.width() < 6) ++squares;
    EXPECT_EQ(squares, 3);
    const TextRun* tick = findRun(pages[0], kTick);
    ASSERT_NE(tick, nullptr);
    EXPECT_NEAR(tick->box.left(), 121 + kMargin, 2);
}

TEST(ReportLayout, SlotsAreUnderlinedOverTheirWidth) {
    FormContent content;
    // code has a fixed width of 50 at x 87, so its rule runs from 97 to 147 however short the text
    // is. plain has no width given, so its rule starts at 30 and ends with the text.
    content.setText(u"code"_s, u"CI12345"_s);
    content.setText(u"plain"_s, u"張三"_s);
    const QList<Page> pages = layoutForm(singlePage(), content);
    const TextRun* code = findRun(pages[0], u"CI12345"_s);
    ASSERT_NE(code, nullptr);
    // Centred in its 50 mm gap, underlined over the whole gap.
    EXPECT_NEAR(code->box.center().x(), 87 + 25 + kMargin, kTolerance);
    const auto under = [&](double x1, double x2) {
        return std::any_of(pages[0].lines.begin(), pages[0].lines.end(), [&](const LineRun& l) {
            return std::abs(l.line.x1() - x1) < 0.01 && std::abs(l.line.x2() - x2) < 0.01 &&
                   l.line.y1() == l.line.y2();
        });
    };
    EXPECT_TRUE(under(97, 147));
    const TextRun* plain = findRun(pages[0], u"張三"_s);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(under(30, 30 + plain->box.width()));
    // As wide as its text and centred in its gap: the rule stands under the text, not at x.
    content.setText(u"gapped"_s, u"CI0001"_s);
    const QList<Page> again = layoutForm(singlePage(), content);
    const TextRun* gapped = findRun(again[0], u"CI0001"_s);
    ASSERT_NE(gapped, nullptr);
    EXPECT_NEAR(gapped->box.center().x(), 30 + 24, kTolerance);
    EXPECT_TRUE(std::any_of(again[0].lines.begin(), again[0].lines.end(), [&](const LineRun& l) {
        return std::abs(l.line.x1() - gapped->box.left()) < 0.01 &&
               std::abs(l.line.x2() - gapped->box.right()) < 0.01;
    }));
}

TEST(ReportLayout, AGrowingSlotWrapsWithinItsWidthAndBreaksAtCrLf) {
    FormContent content;
    content.setText(u"name"_s, u"台灣測試股份有限公司台灣測試股份有限公司\r\n第二行"_s);
    // A size that the form's other texts and slots do not use, so the filter below can pick this
    // slot's lines by it.
    content.setSize(u"name"_s, 9);
    const QList<Page> pages = layoutForm(singlePage(), content);
    QList<const TextRun*> lines;
    for (const TextRun& run : pages[0].texts)
        if (run.box.left() >= 66 - 0.01 && run.box.top() >= 45 - 0.01 && run.box.top() < 70 && run.size == 9)
            lines << &run;
    // Twenty characters of 9 pt, about 3.2 mm each, need some 63 mm and so at least three lines of
    // 30 mm; the CR LF then starts another.
    ASSERT_GE(lines.size(), 3);
    for (const TextRun* run : lines)
        EXPECT_LE(run->box.right(), 66 + 30 + 0.01) << run->text.toStdString();
    EXPECT_EQ(lines.last()->text, u"第二行"_s);
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_GT(lines[i]->box.top(), lines[i - 1]->box.top());
    // It pushes nothing: the box row below stays where the table puts it.
    EXPECT_NEAR(findRun(pages[0], u"申請日期："_s)->box.top(), 34.9, 0.01);
}

TEST(ReportLayout, AFixedBoxClipsWhatDoesNotFit) {
    FormContent content;
    // 84 characters of 14 pt are about 415 mm long, roughly eleven lines of the 40 mm box.
    QString longText;
    for (int i = 0; i < 12; ++i)
        longText += u"認可試驗室編號"_s;
    content.setText(u"boxed"_s, longText);
    const QList<Page> pages = layoutForm(singlePage(), content);
    const QRectF box(30, 90, 40, 11.9);
    int inBox = 0;
    for (const TextRun& run : pages[0].texts) {
        // Runs carry the clip of their slot, which identifies them here. QRectF compares with a
        // small tolerance, so the layout's sums need not match to the last bit. Lines that do not
        // fit make no run at all, which is why counting runs counts the visible lines.
        if (run.clip != box) continue;
        ++inBox;
        EXPECT_LE(run.box.bottom(), box.bottom() + 0.01);
        EXPECT_LE(run.box.right(), box.right() + 0.01);
    }
    // 14 pt lines are about 5 mm apart: two fit into 11.9 mm, the rest is cut off.
    EXPECT_EQ(inBox, 2);
}

TEST(ReportLayout, ASinglePageFormNeverFlowsToASecondPage) {
    FormContent content;
    // At 11 pt a 30 mm line holds about seven of these, so the text needs far more lines than the
    // page has room for; the lines past the bottom margin are dropped.
    content.setText(u"name"_s, QString(2000, QChar(u'字')));
    const QList<Page> pages = layoutForm(singlePage(), content);
    ASSERT_EQ(pages.size(), 1);
    for (const TextRun& run : pages[0].texts)
        EXPECT_LE(run.box.bottom(), kPaperHeight - kMargin + 0.01);
}

// An entry takes 7.9 mm unless its text wraps. Under the 17.7 mm heading about 32 fit a page, so
// the 60 entries used below need a second one. beforeEntry is a plain function pointer, so a
// lambda with captures does not fit, and null means no rule.
FormDescription listForm(void (*beforeEntry)(SlotContent&) = nullptr) {
    FormDescription form;
    form.name = u"TestList"_s;
    form.kind = FormKind::List;
    form.heading = block(17.7, {Row{8.5, {text(6, 18, u"附表："_s), centredText(18, u"系列型號清單"_s)}}});
    form.entry = block(
        7.9, {Row{1.0, {slot(kEntrySlot, 4, 14, {.width = Width::Grows, .w = 185, .underline = false})}}},
        Edges{.left = true, .right = true, .bottom = true});
    form.closing.height = 2;
    form.ruleUnderHeading = true;
    form.beforeEntry = beforeEntry;
    return form;
}

TEST(ReportLayout, AListRepeatsItsHeadingOnEveryPageAndKeepsEveryEntryInOrder) {
    const FormDescription form = listForm();
    FormContent content;
    for (int i = 1; i <= 60; ++i)
        content.entries << QString::number(i) + u".RF-"_s + QString::number(100 + i);
    const QList<Page> pages = layoutForm(form, content);
    ASSERT_GE(pages.size(), 2);
    QStringList printed;
    for (const Page& page : pages) {
        EXPECT_EQ(page.form, u"TestList"_s);
        const TextRun* head = findRun(page, u"附表："_s);
        ASSERT_NE(head, nullptr);
        EXPECT_NEAR(head->box.top(), 8.5 + kMargin, kTolerance);
        ASSERT_NE(findRun(page, u"系列型號清單"_s), nullptr);
        // Starts again with each page, since positions are counted per page; the order across
        // pages is left to the final comparison of printed.
        double lastTop = 0;
        for (const TextRun& run : page.texts) {
            if (!run.text.contains(u".RF-"_s)) continue;
            printed << run.text;
            EXPECT_GT(run.box.top(), lastTop);
            EXPECT_GE(run.box.top(), 17.7 + kMargin);
            EXPECT_LE(run.box.bottom(), kPaperHeight - kMargin + 0.01);
            lastTop = run.box.top();
        }
    }
    EXPECT_EQ(printed, content.entries);
}

void switchToTenPoint(SlotContent& slot) {
    if (slot.text.size() > 25) slot.size = 10;
}

TEST(ReportLayout, AnEntryRuleSeesTheSizeTheEntriesBeforeItLeft) {
    const FormDescription form = listForm(switchToTenPoint);
    FormContent content;
    content.entries = {u"1.A"_s, u"2.a model name that is longer than 25"_s, u"3.B"_s};
    // The second entry has more than 25 characters and switches to 10 pt. The rule leaves the
    // short third one alone, yet it prints at 10 too, because the slot's size carries over from
    // entry to entry.
    const QList<Page> first = layoutForm(form, content);
    EXPECT_EQ(findRun(first[0], u"1.A"_s)->size, 14);
    EXPECT_EQ(findRun(first[0], u"3.B"_s)->size, 10);
    // A new printout starts again from the design size.
    content.entries = {u"1.A"_s};
    EXPECT_EQ(findRun(layoutForm(form, content)[0], u"1.A"_s)->size, 14);
}

TEST(ReportLayout, AListEntryThatWrapsStretchesItsBlock) {
    const FormDescription form = listForm();
    FormContent content;
    // Sixty characters of 14 pt come to nearly 300 mm, more than the 185 mm of the slot, so the
    // first entry takes two lines.
    content.entries = {QString(60, QChar(u'型')), u"2.next"_s};
    const QList<Page> pages = layoutForm(form, content);
    double lastBottom = 0;
    for (const TextRun& run : pages[0].texts)
        if (run.text.startsWith(u'型')) lastBottom = std::max(lastBottom, run.box.bottom());
    ASSERT_GT(lastBottom, 0);
    EXPECT_GE(findRun(pages[0], u"2.next"_s)->box.top(), lastBottom);
}

TEST(ReportLayout, AnEmptyListPrintsItsHeadingAlone) {
    // Default content has no entries: no blank entry is printed in their place, and the heading
    // still makes one page.
    const QList<Page> pages = layoutForm(listForm(), {});
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(runTexts(pages[0]), (QStringList{u"附表："_s, u"系列型號清單"_s}));
}

// Unlike the list, this form has a single body slot that is divided between its lines where a page
// ends. The heading holds a slot too, so its filled value has to be repeated along with the fixed
// text.
FormDescription flowForm() {
    FormDescription form;
    form.name = u"TestFlow"_s;
    form.kind = FormKind::Flow;
    form.heading = block(19, {Row{1.1, {centredText(18, u"核備原因"_s)}},
                              Row{10.8,
                                  {text(1, 14, u"證書號碼："_s),
                                   slot(u"certificate"_s, 29, 14, {.width = Width::Fixed, .w = 41})}}});
    form.entry = block(
        10, {Row{2.1, {slot(u"body"_s, 2, 14, {.width = Width::Grows, .w = 186, .underline = false})}}});
    return form;
}

TEST(ReportLayout, AFlowingBodyContinuesUnderTheRepeatedHeading) {
    FormContent content;
    content.setText(u"certificate"_s, u"CI12345678"_s);
    QStringList lines;
    // 80 lines about 5 mm apart come to 400 mm, more than one page holds.
    for (int i = 1; i <= 80; ++i)
        lines << u"第"_s + QString::number(i) + u"行"_s;
    content.setText(u"body"_s, lines.join(u"\r\n"_s));
    const QList<Page> pages = layoutForm(flowForm(), content);
    ASSERT_GE(pages.size(), 2);
    QStringList printed;
    for (const Page& page : pages) {
        ASSERT_NE(findRun(page, u"核備原因"_s), nullptr);
        ASSERT_NE(findRun(page, u"CI12345678"_s), nullptr);
        for (const TextRun& run : page.texts)
            if (run.text.startsWith(u'第')) {
                printed << run.text;
                // Continued lines start no higher than those of the first page: heading 19, row
                // 2.1 and margin 10 make 31.1.
                EXPECT_GE(run.box.top(), 19 + 2.1 + kMargin - 0.01);
                EXPECT_LE(run.box.bottom(), kPaperHeight - kMargin + 0.01);
            }
    }
    EXPECT_EQ(printed, lines);
}

TEST(ReportLayout, APrintoutPutsEachFormOnPagesOfItsOwnInOrder) {
    const FormDescription page = singlePage();
    const FormDescription list = listForm();
    FormContent entries;
    for (int i = 0; i < 60; ++i)
        entries.entries << u"model"_s;
    // The printout is given pointers to the forms, so page and list must outlive the call. The
    // same form may appear twice, each time with its own content.
    const QList<Page> pages = layoutPrintout({{&page, {}}, {&list, entries}, {&page, {}}});
    const qsizetype listPages = layoutForm(list, entries).size();
    ASSERT_EQ(pages.size(), 2 + listPages);
    EXPECT_EQ(pages.first().form, u"TestPage"_s);
    for (qsizetype i = 1; i <= listPages; ++i)
        EXPECT_EQ(pages[i].form, u"TestList"_s);
    EXPECT_EQ(pages.last().form, u"TestPage"_s);
    EXPECT_TRUE(layoutPrintout({}).isEmpty());
}

TEST(ReportLayout, APdfHoldsTheWordsWhereTheLayoutPutThemInTheKaiFace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.pdf"_s);
    FormContent content;
    content.setText(u"plain"_s, u"台灣測試股份有限公司"_s);
    const FormDescription page = singlePage();
    const FormDescription list = listForm();
    const QList<Page> pages = layoutPrintout({{&page, content}, {&list, {}}});
    QString error;
    ASSERT_TRUE(writePdf(pages, path, &error)) << error.toStdString();
    const QList<PdfPage> read = readPdf(path);
    ASSERT_EQ(read.size(), 2);
    EXPECT_NEAR(read[0].width, kPaperWidth, 0.5);
    EXPECT_NEAR(read[0].height, kPaperHeight, 0.5);
    for (const QString& word : {u"申請日期："_s, u"台灣測試股份有限公司"_s}) {
        const PdfWord* found = read[0].find(word);
        ASSERT_NE(found, nullptr) << word.toStdString() << " in " << read[0].text().toStdString();
        const TextRun* run = findRun(pages[0], word);
        EXPECT_NEAR(found->box.left(), run->box.left(), kTolerance) << word.toStdString();
        EXPECT_NEAR(found->box.center().y(), run->box.center().y(), 1.5) << word.toStdString();
    }
    EXPECT_NE(read[1].find(u"系列型號清單"_s), nullptr);
    const auto fonts = pdfFonts(path);
    ASSERT_FALSE(fonts.isEmpty());
    bool kai = false;
    for (const auto& [name, embedded] : fonts) {
        EXPECT_TRUE(embedded) << name.toStdString();
        // The names of embedded fonts often carry a subset prefix, so the face is looked for
        // inside the name.
        kai = kai || name.contains(u"UKai"_s, Qt::CaseInsensitive);
    }
    EXPECT_TRUE(kai);
}

TEST(ReportLayout, MeasuresAKaiLineAsTheFaceShapesIt) {
    // The layout adds up the characters' advances of a Kai line instead of shaping it; the face
    // must agree, or lines would wrap and centre differently from how they print.
    QFont font(kaiFamily());
    font.setPointSizeF(12);
    // Hinting could round advances to whole pixels, and kerning would move characters by their
    // neighbours; a plain sum of advances knows neither.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // Nothing is drawn on the image; it gives QFontMetricsF a resolution, 1200 / 0.0254 = 47244
    // dots per metre. Widths then come in dots, and dividing by 1200 / 25.4 turns them into mm.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(47244); // 1200 dpi
    device.setDotsPerMeterY(47244);
    const QFontMetricsF metrics(font, &device);
    // Samples where shaping could depart from the sum: fi and fl may join into ligatures, and one
    // line mixes a run of leading blanks with a wide space.
    for (const QString& text : {u"財團法人台灣電子檢驗中心"_s, u"RF-101 型電冰箱 (ABC) fi fl"_s,
                                u"                    第1廠　台灣精密"_s, u"ModuleⅡ+Ⅳ+Ⅴ+Ⅶ:"_s}) {
        const double shaped = metrics.horizontalAdvance(text) / (1200 / 25.4);
        EXPECT_NEAR(textWidth(text, 12, kaiFamily()), shaped, 0.01) << text.toStdString();
    }
}

TEST(ReportLayout, EnglishLinesPrintInTheLatinFaceAndEverythingElseInKai) {
    // The face is chosen for a whole line: one character outside the Latin face, such as the Ⅱ in
    // ModuleⅡ+Ⅳ:, puts the Latin letters beside it in Kai as well. An empty text counts as Kai.
    const struct {
        QString text;
        bool latin;
    } cases[] = {
        {u"Application for the Registration of Product Certification"_s, true},
        {u"sales@example.com.tw"_s, true},
        {u"CI12345678 (Signature)"_s, true},
        {u"ModuleⅡ+Ⅳ:"_s, false}, // the Roman numerals are the Kai face's
        {u"申請日期："_s, false},
        {u"□1.商品驗證登錄申請書"_s, false},
        {u"　"_s, false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(familyFor(c.text), c.latin ? latinFamily() : kaiFamily()) << c.text.toStdString();
}

TEST(ReportLayout, AFixedTextLongerThanThePrintableWidthIsSetNarrowerAndASlotIsCut) {
    FormDescription form;
    // 176 dashes are wider than the space from x 2 to the right margin, so the line is narrowed to
    // end exactly at the margin and needs no clip.
    form.page =
        block(kPrintableHeight, {Row{235.2, {text(2, 10, QString(176, u'-'))}},
                                 Row{240, {text(2, 10, u"short"_s)}}, Row{250, {slot(u"long"_s, 150, 10)}}});
    FormContent content;
    content.setText(u"long"_s, QString(40, u'x'));
    const QList<Page> pages = layoutForm(form, content);
    // The runs come in the order of the rows, which the indexes below depend on.
    ASSERT_EQ(pages[0].texts.size(), 3);
    const TextRun& dashes = pages[0].texts[0];
    EXPECT_LT(dashes.scaleX, 1);
    EXPECT_NEAR(dashes.box.right(), kPaperWidth - kMargin, 0.01);
    EXPECT_TRUE(dashes.clip.isNull());
    EXPECT_EQ(pages[0].texts[1].scaleX, 1);
    const TextRun& slotText = pages[0].texts[2];
    EXPECT_EQ(slotText.scaleX, 1);
    // A slot's text keeps its shape and is cut at the edge of the printable area instead of being
    // narrowed.
    EXPECT_EQ(slotText.clip, QRectF(kMargin, kMargin, kPrintableWidth, kPrintableHeight));
}

TEST(ReportLayout, WritingAPdfThatCannotBeWrittenLeavesNoFile) {
    QTemporaryDir dir;
    QString error;
    const QList<Page> pages = layoutForm(singlePage(), {});
    // A missing folder reports its reason through error. A printout of no pages is refused as
    // well, and no empty file is left behind.
    EXPECT_FALSE(writePdf(pages, dir.filePath(u"missing/folder/page.pdf"_s), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writePdf({}, dir.filePath(u"empty.pdf"_s), &error));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"empty.pdf"_s)));
}

} // namespace
