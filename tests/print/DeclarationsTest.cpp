// The three declarations: what their fills put into every slot, the sizes and the addressee line
// they decide as they print, and where their rows land on the page.

#include "print/Addressee.h"
#include "print/DeclarationSlots.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/Institutions.h"
#include "print/ReportLayout.h"
#include "support/PageRuns.h"
#include "support/QStringPrinting.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace DeclarationSlots;
using Report::FormContent;
using Report::FormDescription;

// Allowance in millimetres for the row positions checked with expectTextsAt.
constexpr double kTolerance = 0.5; // mm

// A fixed day handed to the dated fills, so the expected numerals don't depend on the clock. In
// the Republic of China calendar its year is 2025 - 1911 = 114.
const QDate kToday(2025, 3, 7);

// An application whose every field the declarations print holds a text of its own.
ApplyDocument application() {
    // Because the values differ from one another, a fill that mixes up two fields puts a visibly
    // wrong text into a slot. There is one code and one series model, so both print as themselves
    // and not as a pointer to the attached list. Tests that need other amounts replace the lists
    // on their own copy.
    ApplyDocument doc;
    doc.fields[u"PRODUCET_DATA.CNAME"_s] = u"電冰箱"_s;
    doc.fields[u"PRODUCET_DATA.ENAME"_s] = u"Refrigerator"_s;
    doc.fields[u"PRODUCET_DATA.TYPE"_s] = u"R-123"_s;
    doc.fields[u"APPLY_DATA.NAMECHINESE"_s] = u"大同股份有限公司"_s;
    doc.fields[u"APPLY_DATA.NAMEOFMANAGER"_s] = u"王大明"_s;
    doc.lists[u"CCC_CODE"_s] = {{u"8418.10.10.00.1-A"_s}};
    doc.lists[u"SERIAL_DATA"_s] = {{u"R-124"_s}};
    doc.toOrg = Institutions::chineseName(5);
    return doc;
}

// Gives the shape that doc.lists holds, a list of rows that are lists of cells. The codes A and B
// become two rows of one cell; no cells give no rows.
QList<QStringList> rowsOf(const QStringList& cells) {
    QList<QStringList> rows;
    for (const QString& cell : cells)
        rows.append({cell});
    return rows;
}

// The three fills by the form they fill.
struct Declaration {
    const char* name;
    const FormDescription& (*form)();
    // A common signature for all three fills. Two of them also need a date, which the lambdas in
    // the table below supply.
    std::function<FormContent(const ApplyDocument&)> fill;
    // True where the fill sets the year, month and day slots.
    bool dated;
    bool commodity; // codes and an addressee slot
};

// The tests that loop over this table cover a new declaration as soon as it has a row here, so its
// two flags must agree with its fill and its slots.
const Declaration kDeclarations[] = {
    {"Tkvr5501_r03", Forms::Tkvr5501_r03,
     [](const ApplyDocument& d) { return Fills::internalControlDeclaration(d, kToday); }, true, true},
    {"Tkvr5501_r04", Forms::Tkvr5501_r04,
     [](const ApplyDocument& d) { return Fills::conformityDeclaration(d); }, false, true},
    {"Tkvr5501_rV4", Forms::Tkvr5501_rV4,
     [](const ApplyDocument& d) { return Fills::voluntaryDeclaration(d, kToday); }, true, false},
};

// What a slot prints once the form's print-time rules have run.
FormContent afterPrintRules(const FormDescription& form, FormContent content) {
    // A form may have no such rule, hence the check. The rule changes the content in place; since
    // the parameter is a copy, the caller's content stays as the fill left it.
    if (form.beforePrint) form.beforePrint(content);
    return content;
}

// Compares slots in both directions: those of the form that stayed unset, and those of the content
// that the form doesn't know.
TEST(DeclarationFills, EveryFillSetsEverySlotButTheUndatedDeclarationsDate) {
    for (const Declaration& d : kDeclarations) {
        SCOPED_TRACE(d.name);
        // The English addressee line is no fill's: the form derives it as it prints.
        const FormContent content = afterPrintRules(d.form(), d.fill(application()));
        QStringList unset;
        // A slot set to an empty text counts as set. The application has one code, so the second
        // and third code slots hold empty texts and still must not turn up in this list. The names
        // are collected in the order of slotNames(), which for the undated form has to give year,
        // month, day.
        for (const QString& slot : d.form().slotNames())
            if (!content.has(slot)) unset << slot;
        // The conformity declaration goes out undated; its date slots print their empty design text.
        const QStringList expected = d.dated ? QStringList() : QStringList{kDateYear, kDateMonth, kDateDay};
        EXPECT_EQ(unset, expected);
        // A fill names no slot its form lacks.
        for (auto it = content.values.cbegin(); it != content.values.cend(); ++it)
            EXPECT_NE(d.form().findItem(it.key()), nullptr) << it.key().toStdString();
    }
}

TEST(DeclarationFills, ProductAndSigningPartyComeFromTheApplication) {
    for (const Declaration& d : kDeclarations) {
        SCOPED_TRACE(d.name);
        // Print rules are left out here, so these texts must come from the fill itself.
        const FormContent content = d.fill(application());
        EXPECT_EQ(content.values[kChineseName].text, u"電冰箱"_s);
        EXPECT_EQ(content.values[kEnglishName].text, u"Refrigerator"_s);
        EXPECT_EQ(content.values[kMainType].text, u"R-123"_s);
        EXPECT_EQ(content.values[kApplicantName].text, u"大同股份有限公司"_s);
        EXPECT_EQ(content.values[kPersonInCharge].text, u"王大明"_s);
    }
}

// With up to three codes, code n stands in slot n and the remaining slots are empty. A fourth code
// changes the whole block: the first slot then refers to the attached list and the other two are
// emptied, so A, B, C, D leaves none of the four codes on the page.
TEST(DeclarationFills, CodesStandOnTheirLinesUpToThreeAndGoToTheListBeyond) {
    struct Case {
        QStringList codes;
        QStringList slotTexts;
    };
    const Case cases[] = {
        {{}, {u""_s, u""_s, u""_s}},
        {{u"A"_s}, {u"A"_s, u""_s, u""_s}},
        {{u"A"_s, u"B"_s}, {u"A"_s, u"B"_s, u""_s}},
        {{u"A"_s, u"B"_s, u"C"_s}, {u"A"_s, u"B"_s, u"C"_s}},
        {{u"A"_s, u"B"_s, u"C"_s, u"D"_s}, {u"如附表"_s, u""_s, u""_s}},
    };
    for (const Declaration& d : kDeclarations) {
        // The voluntary declaration has no code slots.
        if (!d.commodity) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << d.name << " with " << c.codes.size() << " codes");
            ApplyDocument doc = application();
            doc.lists[u"CCC_CODE"_s] = rowsOf(c.codes);
            const FormContent content = d.fill(doc);
            // The parentheses around the QStringList keep the macro from splitting its arguments
            // at the commas inside the braces.
            EXPECT_EQ((QStringList{content.values[kCode1].text, content.values[kCode2].text,
                                   content.values[kCode3].text}),
                      c.slotTexts);
        }
    }
}

// The series has a single slot, so it switches to the attached list at the second model, where the
// codes hold out until the fourth. No model at all prints a word for blank and not an empty text.
// The case of three models shows that the switch holds beyond two.
TEST(DeclarationFills, SeriesIsBlankTheOneModelOrSeeTheList) {
    struct Case {
        QStringList models;
        QString series;
    };
    const Case cases[] = {
        {{}, u"空白"_s},
        {{u"R-124"_s}, u"R-124"_s},
        {{u"R-124"_s, u"R-125"_s}, u"如附表"_s},
        {{u"R-124"_s, u"R-125"_s, u"R-126"_s}, u"如附表"_s},
    };
    for (const Declaration& d : kDeclarations)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << d.name << " with " << c.models.size() << " models");
            ApplyDocument doc = application();
            doc.lists[u"SERIAL_DATA"_s] = rowsOf(c.models);
            EXPECT_EQ(d.fill(doc).values[kSeries].text, c.series);
        }
}

// Years count from 1911, so 2025 becomes 114. An undated fill has to leave the three slots unset,
// not set them to empty texts.
TEST(DeclarationFills, DatedDeclarationsCarryTheDayOfThePrintoutInNumerals) {
    for (const Declaration& d : kDeclarations) {
        SCOPED_TRACE(d.name);
        const FormContent content = d.fill(application());
        if (!d.dated) {
            EXPECT_FALSE(content.has(kDateYear) || content.has(kDateMonth) || content.has(kDateDay));
            continue;
        }
        EXPECT_EQ(content.values[kDateYear].text, u"一百一十四"_s);
        EXPECT_EQ(content.values[kDateMonth].text, u"三"_s);
        EXPECT_EQ(content.values[kDateDay].text, u"七"_s);
    }
    // Covers a year below one hundred, 2006 - 1911 = 95, and a month and day of two digits, which
    // kToday lacks.
    const FormContent lateInYear = Fills::internalControlDeclaration(application(), QDate(2006, 12, 31));
    EXPECT_EQ(lateInYear.values[kDateYear].text, u"九十五"_s);
    EXPECT_EQ(lateInYear.values[kDateMonth].text, u"十二"_s);
    EXPECT_EQ(lateInYear.values[kDateDay].text, u"三十一"_s);
}

// The first fill is run just for what it might leave behind, and its result is dropped. Three
// codes are used because they put B into the second slot; with four that slot would be empty
// anyway and a leftover could not be noticed. The second fill gets no lists, so a leftover would
// show as B or as the reference to the attached list.
TEST(DeclarationFills, AFillStartsFromTheFormAsDesignedWhateverWasPrintedBefore) {
    ApplyDocument many = application();
    many.lists[u"CCC_CODE"_s] = rowsOf({u"A"_s, u"B"_s, u"C"_s});
    many.lists[u"SERIAL_DATA"_s] = rowsOf({u"R-124"_s, u"R-125"_s});
    Fills::internalControlDeclaration(many, kToday);
    ApplyDocument none = application();
    none.lists.clear();
    const FormContent content = Fills::internalControlDeclaration(none, kToday);
    EXPECT_EQ(content.values[kCode2].text, u""_s);
    EXPECT_EQ(content.values[kSeries].text, u"空白"_s);
}

// Type sizes by byte length, decided as the form prints. A Chinese character counts two bytes.
struct SizeCase {
    const char* form;
    QString slot;
    int bytes;
    // Point size the print rule sets, or 0 where it leaves the size alone.
    double size;
};

// GoogleTest finds this by the argument's namespace and uses it to describe a failing case, so it
// must stay in the namespace of SizeCase.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.form << ' ' << c.slot.toStdString() << ' ' << c.bytes << " bytes";
}

class DeclarationSizes : public testing::TestWithParam<SizeCase> {};

// The cases come in pairs around a limit. For 101 bytes the text is 25 Chinese characters (50
// bytes) and 51 letters, 76 characters in all, so a rule that counted characters would stay below
// the limit of 100 and keep 16 pt. For 100 bytes, UTF-8 at three bytes a character would give 125
// and shrink the text too early.
TEST_P(DeclarationSizes, ALongTextPrintsSmaller) {
    const SizeCase& c = GetParam();
    const FormDescription* form = Forms::byName(QString::fromLatin1(c.form));
    ASSERT_NE(form, nullptr);
    // Half in Chinese, so the rule counts bytes rather than characters.
    const QString text =
        QString(u"型"_s).repeated(c.bytes / 4) + QString(u"x"_s).repeated(c.bytes - c.bytes / 4 * 2);
    FormContent content;
    content.setText(c.slot, text);
    EXPECT_DOUBLE_EQ(afterPrintRules(*form, content).values[c.slot].size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, DeclarationSizes,
    testing::Values(
        SizeCase{"Tkvr5501_r03", kChineseName, 100, 16}, SizeCase{"Tkvr5501_r03", kChineseName, 101, 12},
        SizeCase{"Tkvr5501_r03", kEnglishName, 100, 16}, SizeCase{"Tkvr5501_r03", kEnglishName, 101, 12},
        SizeCase{"Tkvr5501_r03", kMainType, 100, 16}, SizeCase{"Tkvr5501_r03", kMainType, 101, 12},
        SizeCase{"Tkvr5501_r03", kSeries, 100, 16}, SizeCase{"Tkvr5501_r03", kSeries, 101, 12},
        SizeCase{"Tkvr5501_r04", kMainType, 45, 16}, SizeCase{"Tkvr5501_r04", kMainType, 46, 11},
        SizeCase{"Tkvr5501_r04", kSeries, 40, 16}, SizeCase{"Tkvr5501_r04", kSeries, 41, 11},
        SizeCase{"Tkvr5501_rV4", kMainType, 45, 16}, SizeCase{"Tkvr5501_rV4", kMainType, 46, 11},
        SizeCase{"Tkvr5501_rV4", kSeries, 40, 16}, SizeCase{"Tkvr5501_rV4", kSeries, 41, 11},
        // The conformity declarations keep their names in the design size, however long.
        SizeCase{"Tkvr5501_r04", kChineseName, 150, 0}, SizeCase{"Tkvr5501_rV4", kEnglishName, 150, 0}));

TEST(DeclarationSizes, ASlotNoFillSetKeepsItsDesignText) {
    for (const FormDescription* form :
         {&Forms::Tkvr5501_r03(), &Forms::Tkvr5501_r04(), &Forms::Tkvr5501_rV4()}) {
        SCOPED_TRACE(form->name.toStdString());
        // Starts from empty content. A rule that set a size without checking for the slot would
        // create an entry for it, and the slot would then count as filled.
        const FormContent content = afterPrintRules(*form, {});
        for (const QString& slot : {kChineseName, kEnglishName, kMainType, kSeries})
            EXPECT_FALSE(content.has(slot)) << slot.toStdString();
    }
}

// The addressee lines as the commodity declarations print them, from what the fill put into the
// Chinese line.
struct AddresseeCase {
    const char* label;
    // An empty string is a different case from nullopt: the fill does run, and puts an empty text
    // into the Chinese line.
    std::optional<QString> toOrg; // nullopt: the form as designed, no fill
    QString chinese;
    QString englishOnR03;
    // Kept apart from the r03 text because the two forms differ when the Chinese line names the
    // authority: this one keeps the "To:" in front.
    QString englishOnR04;
};

// Three outcomes are covered. An institution from the list gives its English name on both forms.
// The authority, whether filled in or left as designed, gives each form's own wording. An empty or
// unknown text falls back to the line with "To:" on both, so an unrecognised body never has a
// wrong English name printed under it.
TEST(DeclarationAddressee, TheEnglishLineFollowsTheChineseLine) {
    const AddresseeCase cases[] = {
        {"entry 5", Institutions::chineseName(5), u"財團法人金屬工業研究發展中心"_s,
         u"Metal Industries Research & Development Centre"_s,
         u"Metal Industries Research & Development Centre"_s},
        {"entry 7", Institutions::chineseName(7), u"財團法人工業技術研究院"_s,
         u"Industrial Technology Research Institute"_s, u"Industrial Technology Research Institute"_s},
        {"as designed", std::nullopt, u"QORN"_s, u"QORN"_s, u"To:QORN"_s},
        {"none chosen", u""_s, u""_s, u"To:QORN"_s, u"To:QORN"_s},
        {"the authority", u"QORN"_s, u"QORN"_s, u"QORN"_s, u"To:QORN"_s},
        {"unknown text", u"某某檢驗中心"_s, u"某某檢驗中心"_s, u"To:QORN"_s, u"To:QORN"_s},
    };
    for (const AddresseeCase& c : cases) {
        SCOPED_TRACE(c.label);
        ApplyDocument doc = application();
        // Replaces the institution that application() chose. Without a value the document goes
        // unused, as both forms then start from empty content.
        if (c.toOrg) doc.toOrg = *c.toOrg;
        const FormContent r03 = afterPrintRules(
            Forms::Tkvr5501_r03(), c.toOrg ? Fills::internalControlDeclaration(doc, kToday) : FormContent());
        const FormContent r04 = afterPrintRules(Forms::Tkvr5501_r04(),
                                                c.toOrg ? Fills::conformityDeclaration(doc) : FormContent());
        // The second argument is the fallback for an unset slot, which the case without a fill
        // relies on. Where no institution is chosen the slot is set but empty, and the empty text
        // must come back instead of the fallback.
        EXPECT_EQ(r03.textOr(Addressee::kChineseSlot, u"QORN"_s), c.chinese);
        EXPECT_EQ(r03.values[Addressee::kEnglishSlot].text, c.englishOnR03);
        EXPECT_EQ(r04.values[Addressee::kEnglishSlot].text, c.englishOnR04);
    }
}

// The application does name an institution, yet the fill must not pass it on, since the form has
// no slot to take it. The layout test below checks for the rule on which the body is written.
TEST(DeclarationAddressee, TheVoluntaryDeclarationIsAddressedToTheBodyWrittenOnItsRule) {
    const FormDescription& form = Forms::Tkvr5501_rV4();
    EXPECT_EQ(form.findItem(Addressee::kChineseSlot), nullptr);
    EXPECT_EQ(form.findItem(Addressee::kEnglishSlot), nullptr);
    EXPECT_FALSE(Fills::voluntaryDeclaration(application(), kToday).has(Addressee::kChineseSlot));
}

// Layout: the rows at their table positions (the printable area starts 10 mm into the paper).
TEST(DeclarationLayout, RowsStandWhereTheFormPutsThem) {
    // The numbers are x, y and type size. The fill doesn't set the English addressee line, so
    // finding it here also shows that the form's print rules run on the way to the page.
    expectTextsAt(printed(Forms::Tkvr5501_r03(), Fills::internalControlDeclaration(application(), kToday)),
                  {{u"自行管制聲明書"_s, 68, 2.1, 20},
                   {u"五、系列型號："_s, 21, 127.5, 16},
                   {u"R-124"_s, 61, 127.5, 16},
                   {u"8418.10.10.00.1-A"_s, 72, 66.1, 16},
                   {u"此致"_s, 44, 185.2, 16},
                   {u"財團法人金屬工業研究發展中心"_s, 11, 193.4, 16},
                   {u"Metal Industries Research & Development Centre"_s, 11, 201.9, 10},
                   {u"大同股份有限公司"_s, 40, 214.6, 16},
                   {u"(簽章)"_s, 132, 227.0, 14},
                   {u"中 華 民 國 　　　　　 年 　 　 月 　 　 　 日"_s, 32, 251.4, 16},
                   {u"(day)"_s, 159, 258.2, 10}},
                  kTolerance);

    // The same kinds of row stand at heights of their own on this form: the addressee, for one, is
    // at 191.3 and not 193.4.
    expectTextsAt(printed(Forms::Tkvr5501_r04(), Fills::conformityDeclaration(application())),
                  {{u"符合型式聲明書"_s, 68, 2.1, 20},
                   {u"商品資料如下："_s, 91, 33.6, 16},
                   {u"電冰箱"_s, 61, 85.2, 16},
                   {u"Series of the Type"_s, 34, 129.6, 10},
                   {u"財團法人金屬工業研究發展中心"_s, 11, 191.3, 16},
                   {u"王大明"_s, 40, 224.9, 16},
                   {u"中 華 民 國 　　　　　 年 　 　   月 　 　 　日"_s, 32, 249.2, 16},
                   {u"(month)"_s, 125, 256.1, 10}},
                  kTolerance);

    // The page is kept because its lines are examined after its texts.
    const Report::Page rV4 =
        printed(Forms::Tkvr5501_rV4(), Fills::voluntaryDeclaration(application(), kToday));
    expectTextsAt(rV4,
                  {{u"一、中文名稱："_s, 15, 61.9, 16},
                   {u"R-123"_s, 44, 91.5, 16},
                   {u"此致"_s, 8, 178.9, 16},
                   {u"驗證機關（構）："_s, 19, 191.3, 16},
                   {u"To: Certification Body:"_s, 19, 199.8, 10},
                   {u"(簽章)"_s, 140, 222.8, 14},
                   {u"(year)"_s, 88, 256.1, 10}},
                  kTolerance);
    // These are page coordinates with the margin already in them, unlike the rows above. With a
    // margin of 10 mm, y 207.4 is 197.4 on the form, between the Chinese label at 191.3 and the
    // English one at 199.8.
    const bool bodyRule = std::any_of(rV4.lines.begin(), rV4.lines.end(), [](const Report::LineRun& l) {
        return std::abs(l.line.x1() - 78) < 0.01 && std::abs(l.line.x2() - 166) < 0.01 &&
               std::abs(l.line.y1() - 207.4) < 0.01 && std::abs(l.line.y2() - 207.4) < 0.01;
    });
    EXPECT_TRUE(bodyRule);
}

// The blank between two characters of a printed date line, from the end of one to the start of
// the other, in page coordinates.
std::pair<double, double> blank(const Report::TextRun& line, QChar before, QChar after) {
    // Each end is found by measuring the text in front of it in the line's own size and family.
    // For the blank after 國, which is character 6 counting from 0, the first seven characters are
    // measured. Both characters must occur in the line, and the one in front is left out of the
    // blank.
    const qsizetype from = line.text.indexOf(before) + 1;
    const qsizetype to = line.text.indexOf(after);
    return {line.box.left() + Report::textWidth(line.text.left(from), line.size, line.family),
            line.box.left() + Report::textWidth(line.text.left(to), line.size, line.family)};
}

// The tolerance loosens just the centring; the edges must lie within the blank regardless. In a
// blank from 60 to 80 with a tolerance of 1, the centre may be anywhere from 69 to 71.
void expectCentredIn(const Report::TextRun& part, std::pair<double, double> blank, double tolerance) {
    SCOPED_TRACE(part.text.toStdString());
    EXPECT_NEAR(part.box.center().x(), (blank.first + blank.second) / 2, tolerance);
    EXPECT_GE(part.box.left(), blank.first);
    EXPECT_LE(part.box.right(), blank.second);
}

TEST(DeclarationLayout, DatePartsStandCentredOverTheBlanksOfTheDateLine) {
    // Gives long numerals, two characters for the month and three for the day, so the narrow
    // blanks are put to the test.
    const QDate today(2025, 12, 31);
    struct Case {
        const char* form;
        Report::Page page;
        QString line;
        double tolerance; // the voluntary form's slots sit a little right of its blanks
    };
    const Case cases[] = {
        {"Tkvr5501_r03",
         printed(Forms::Tkvr5501_r03(), Fills::internalControlDeclaration(application(), today)),
         u"中 華 民 國 　　　　　 年 　 　 月 　 　 　 日"_s, 1.0},
        {"Tkvr5501_rV4", printed(Forms::Tkvr5501_rV4(), Fills::voluntaryDeclaration(application(), today)),
         u"中 華 民 國 　　　　　 年 　 　 月 　 　 　 日"_s, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The pointers refer to runs inside c.page, which the cases array keeps alive for the
        // whole loop.
        const Report::TextRun* line = findRun(c.page, c.line);
        const Report::TextRun* year = findRun(c.page, u"一百一十四"_s);
        const Report::TextRun* month = findRun(c.page, u"十二"_s);
        const Report::TextRun* day = findRun(c.page, u"三十一"_s);
        // A text that isn't found gives a null pointer, so the test has to stop before the
        // dereferences below.
        ASSERT_TRUE(line && year && month && day);
        expectCentredIn(*year, blank(*line, u'國', u'年'), c.tolerance);
        expectCentredIn(*month, blank(*line, u'年', u'月'), c.tolerance);
        expectCentredIn(*day, blank(*line, u'月', u'日'), c.tolerance);
        for (const Report::TextRun* part : {year, month, day}) {
            EXPECT_NEAR(part->box.top(), line->box.top(), 0.01);
            // A null clip means that the run isn't clipped. Otherwise the whole box must lie
            // inside it, or part of a numeral would be cut off.
            EXPECT_TRUE(part->clip.isNull() || part->clip.contains(part->box)) << part->text.toStdString();
        }
    }
}

TEST(DeclarationLayout, TheUndatedDeclarationPrintsNothingInItsDateBlanks) {
    const Report::Page page = printed(Forms::Tkvr5501_r04(), Fills::conformityDeclaration(application()));
    // Page height of the date line, from its place at 249.2 on the form.
    const double top = 249.2 + Report::kMargin;
    for (const Report::TextRun& run : page.texts)
        if (std::abs(run.box.top() - top) < 0.01) {
            // A date part would share the top of the line, as on the dated forms, so any other
            // text at this height is a failure.
            EXPECT_EQ(run.text, u"中 華 民 國 　　　　　 年 　 　   月 　 　 　日"_s);
        }
    // No rule may be drawn beneath the blanks either. The band of 7 mm reaches down to about the
    // row of English labels at 256.1, which is 6.9 mm lower.
    for (const Report::LineRun& rule : page.lines)
        EXPECT_FALSE(rule.line.y1() > top && rule.line.y1() < top + 7) << rule.line.y1();
}

// The lines of one slot's text as printed, top to bottom, at its x on the page.
QStringList linesAt(const Report::Page& page, double x, double from, double to) {
    // The arguments are form coordinates, and the margin is added here. A line starting at "from"
    // is taken and one starting at "to" is not, so the next row's top can serve as the end.
    // Nothing is sorted: the lines come in the order in which the page holds them.
    QStringList lines;
    for (const Report::TextRun& run : page.texts)
        if (std::abs(run.box.left() - (x + Report::kMargin)) < 0.01 &&
            run.box.top() >= from + Report::kMargin - 0.01 && run.box.top() < to + Report::kMargin)
            lines << run.text;
    return lines;
}

// The row is 102.1 - 89.4 = 12.7 mm high, and a point is about 0.353 mm. By type size alone, two
// lines of 16 pt take 11.3 mm and three of 12 pt take 12.7 mm, so both fit, while three of 16 pt
// would need 16.9 mm. The 96-byte name is the awkward one: too short for the switch to 12 pt above
// 100 bytes, too long for two lines.
TEST(DeclarationLayout, ANameKeepsTheLinesItsRowHoldsAndLosesOnlyWhatWouldRunIntoTheNext) {
    struct Case {
        const char* label;
        QString name;
        bool whole;
    };
    const Case cases[] = {
        {"two lines in 16 pt", QString(u"電冰箱"_s).repeated(10), true},    // 60 bytes
        {"three lines in 12 pt", QString(u"電冰箱"_s).repeated(25), true},  // 150 bytes
        {"three lines in 16 pt", QString(u"電冰箱"_s).repeated(16), false}, // 96 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplyDocument doc = application();
        doc.fields[u"PRODUCET_DATA.CNAME"_s] = c.name;
        const Report::Page page =
            printed(Forms::Tkvr5501_r03(), Fills::internalControlDeclaration(doc, kToday));
        const QString printedName = linesAt(page, 62, 89.4, 102.1).join(QString());
        if (c.whole) {
            EXPECT_EQ(printedName, c.name);
        } else {
            // What is left must be the beginning of the name, with the loss at its end. Of 48
            // characters, between 25 and 47 have to remain.
            EXPECT_TRUE(c.name.startsWith(printedName)) << printedName.toStdString();
            EXPECT_GT(printedName.size(), c.name.size() / 2);
            EXPECT_LT(printedName.size(), c.name.size());
        }
        // Whatever is kept, the row below starts clear of it.
        for (const Report::TextRun& run : page.texts)
            if (run.text.startsWith(u"電"_s) || run.text.startsWith(u"箱"_s) ||
                run.text.startsWith(u"冰"_s)) {
                // A wrapped line may begin with any of the three characters of the repeated word,
                // hence the three tests. The allowance lets a box reach about 0.1 mm into the row
                // below.
                EXPECT_LE(run.box.bottom(), 102.1 + Report::kMargin + 0.11);
            }
    }
}

// Every text the application can hold at its longest: nothing of one row may run into another.
ApplyDocument longestApplication() {
    // Each long text is repeated past its limit and then cut to the exact length: 8 characters ten
    // times make 80, cut to 75. Codes and models stop at the largest number that still prints in
    // full, three and one, because one more would put the short reference to the attached list in
    // their place and make the test easier.
    ApplyDocument doc = application();
    doc.fields[u"PRODUCET_DATA.CNAME"_s] = QString(u"家用電冰箱冷凍櫃"_s).repeated(10).left(75);
    doc.fields[u"PRODUCET_DATA.ENAME"_s] =
        QString(u"Household refrigerator freezer "_s).repeated(5).left(150);
    doc.fields[u"PRODUCET_DATA.TYPE"_s] = QString(u"ABC-1234XYZ/"_s).repeated(22).left(255);
    doc.fields[u"APPLY_DATA.NAMECHINESE"_s] = QString(u"台灣電子工業股份有限公司"_s).repeated(7).left(75);
    doc.fields[u"APPLY_DATA.NAMEOFMANAGER"_s] = QString(u"王"_s).repeated(10);
    doc.lists[u"CCC_CODE"_s] =
        rowsOf({u"8418.10.10.00.1-A"_s, u"8418.21.00.00.2-B"_s, u"8418.30.00.00.3-C"_s});
    // A series model of 40 bytes: the longest that still prints in 16 pt on every declaration.
    doc.lists[u"SERIAL_DATA"_s] = rowsOf({QString(u"系列型號"_s).repeated(5)});
    doc.toOrg = Institutions::chineseName(3);
    return doc;
}

TEST(DeclarationLayout, LongestTextsStayClearOfTheRowsBelowAndInsideTheMargins) {
    for (const Declaration& d : kDeclarations) {
        SCOPED_TRACE(d.name);
        // The date parts stand in the blanks of their line on purpose (the test above).
        QList<Report::TextRun> texts = printed(d.form(), d.fill(longestApplication())).texts;
        // Takes out the line with the blanks but leaves the date parts in, so they are still
        // checked against all other texts.
        texts.removeIf([](const Report::TextRun& run) { return run.text.startsWith(u"中 華 民 國"_s); });
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Measures what is visible: a run with a clip counts just as far as the clip lets it
            // show.
            const QRectF a = texts[i].clip.isNull() ? texts[i].box : texts[i].box.intersected(texts[i].clip);
            EXPECT_GE(a.left(), Report::kMargin - 0.01) << texts[i].text.toStdString();
            EXPECT_LE(a.right(), Report::kPaperWidth - Report::kMargin + 0.01) << texts[i].text.toStdString();
            // Starting at i + 1 compares each pair once and keeps a run from being compared with
            // itself.
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const QRectF b =
                    texts[j].clip.isNull() ? texts[j].box : texts[j].box.intersected(texts[j].clip);
                // Boxes that don't meet give an empty rectangle, which passes. An overlap must
                // exceed 0.5 mm in both directions to fail, so rows sharing 0.3 mm of height over
                // a width of 60 mm are accepted.
                const QRectF both = a.intersected(b);
                // Line boxes of neighbouring rows may touch; glyphs only meet where boxes share more.
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                    << texts[i].text.toStdString() << " | " << texts[j].text.toStdString();
            }
        }
    }
}

} // namespace
