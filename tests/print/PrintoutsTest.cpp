// The two printouts assembled from applications of every kind, in both variants: which forms, in
// which order, what the assembly itself puts in (addressee lines, one agreement per certificate,
// the day), and how many pages they make.

#include "print/Printouts.h"

#include "print/Addressee.h"
#include "print/DeclarationSlots.h"
#include "print/Forms.h"
#include "print/Numerals.h"
#include "support/PageRuns.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate kToday(2025, 3, 7);
const QString kInstitution = u"財團法人台灣電子檢驗中心"_s;

// Filled by position in the cases below: {1, 3, 1, 1, 1, 0} is one premises, three codes, one each
// of reports, certificates and series, and no conversion. A new member therefore belongs at the
// end.
struct Lists {
    int premises = 1;
    int codes = 1; // commodity codes, or product categories in the voluntary variant
    int reports = 1;
    int certificates = 1;
    int series = 1;
    int conversions = 0;
};

// An application of the kind with `n` entries in each list, each entry telling its list and number.
ApplyDocument application(bool voluntary, int kind, int mode, const Lists& n,
                          const QString& filingReason = {}) {
    ApplyDocument doc;
    doc.voluntary = voluntary;
    doc.kind = kind;
    doc.mode = mode;
    // The voluntary variant starts without an institution; the addressee test overwrites this to
    // check that a filled field is ignored there too.
    doc.toOrg = voluntary ? QString() : kInstitution;
    doc.fields.insert(u"APPLY_DATA.NAMECHINESE"_s, u"台灣許功蓋股份有限公司"_s);
    doc.fields.insert(u"APPLY_KIND.APPLY_NO"_s, voluntary ? u"V123456789012"_s : u"CI12345678901"_s);
    // Inserted even when empty. An empty reason adds no filing form, while a reason of a lone line
    // break does, as the case FilingReasonOfOneEmptyLine expects.
    doc.fields.insert(u"APPROVE_CASE.APPRVRSP"_s, filingReason);
    doc.fields.insert(u"DESIGNED_DATA.CERTDATE"_s, u"1150630"_s);
    // Builds texts that name their own place: rows(2, "premises", 9) runs from premises-1-1 to
    // premises-2-9, counted from 1. A count of 0 gives an empty list, which is still inserted
    // below under its key.
    const auto rows = [](int count, const QString& stem, int columns) {
        QList<QStringList> list;
        for (int i = 1; i <= count; ++i) {
            QStringList row;
            for (int c = 1; c <= columns; ++c)
                row << u"%1-%2-%3"_s.arg(stem).arg(i).arg(c);
            list << row;
        }
        return list;
    };
    doc.lists.insert(u"FACTORY_DATA"_s, rows(n.premises, u"premises"_s, 9));
    doc.lists.insert(voluntary ? u"PROD_KIND"_s : u"CCC_CODE"_s, rows(n.codes, u"code"_s, 1));
    doc.lists.insert(u"REPORT_DATA"_s, rows(n.reports, u"report"_s, 2));
    doc.lists.insert(u"CERT_DATA"_s, rows(n.certificates, u"certificate"_s, 4));
    doc.lists.insert(u"SERIAL_DATA"_s, rows(n.series, u"series"_s, 1));
    QList<QStringList> conversions;
    // The numbers run CI12345678901, CI12345678902 and so on, distinct so that agreements can be
    // told apart. The first equals the APPLY_NO of a commodity application above.
    for (int i = 1; i <= n.conversions; ++i)
        conversions << QStringList{u"CI1234567890%1"_s.arg(i)};
    doc.lists.insert(u"TRANS_DATA_D"_s, conversions);
    return doc;
}

// One line of the table: the application's kind, mode and list sizes, then the forms expected from
// applicationPrintout() and from attachmentsPrintout(), in printed order. An empty list means that
// the printout has no form at all.
struct AssemblyCase {
    const char* name;
    bool voluntary;
    int kind;
    // Counted from 0: 0 is what the case names call mode one, 1 is two plus three. For commodity
    // kinds 1 to 3 the table expects r03 among the attachments at mode 0 and not at the others.
    int mode;
    Lists lists;
    QString filingReason;
    QStringList application;
    QStringList attachments;
};

// These strings must stay above kCases: within a file, such globals are initialised from top to
// bottom, and the table copies their values.
const QString r12 = u"Tkvr5501_r12"_s, r02 = u"Tkvr5501_r02"_s, rV2 = u"Tkvr5501_rV2"_s;
// The attached lists. The table expects one as soon as its list has two entries, while a single
// entry attaches nothing: compare the cases with kTwoEach and kOneEach.
const QString premises = u"Tkvr5501_r02_2"_s, codes = u"Tkvr5501_r02_3"_s, series = u"Tkvr5501_r02_4"_s,
              reports = u"Tkvr5501_r02_5"_s, certificates = u"Tkvr5501_r02_6"_s, filing = u"TQuickReport1"_s;
const QString r01 = u"Tkvr5501_r01"_s, r03 = u"Tkvr5501_r03"_s, r04 = u"Tkvr5501_r04"_s,
              r05 = u"Tkvr5501_r05"_s, r06 = u"Tkvr5501_r06"_s, rV1 = u"Tkvr5501_rV1"_s,
              rV4 = u"Tkvr5501_rV4"_s;

const Lists kOneEach{};
const Lists kTwoEach{2, 2, 2, 2, 2, 0};
const Lists kNone{0, 0, 0, 0, 0, 0};

// The rows fix the order as well as the choice: attached lists follow the main form as premises,
// codes, reports, certificates, series. Under kind 4, r02 and r05 come after them; under kind 5,
// one r06 for each conversion. The voluntary rows hold no code list, even with two categories.
const AssemblyCase kCases[] = {
    // commodity
    {"NewApplicationOneOfEachModeOne", false, 1, 0, kOneEach, {}, {r12}, {r01, r03, r04}},
    {"NewApplicationThreeCodesAttachesTheCodeList",
     false,
     1,
     0,
     {1, 3, 1, 1, 1, 0},
     {},
     {r12, codes},
     {r01, r03, r04}},
    {"NewApplicationTwoPremisesModeTwoPlusThree",
     false,
     1,
     1,
     {2, 1, 1, 1, 1, 0},
     {},
     {r12, premises},
     {r01, r04}},
    {"EveryListTwiceInThePrintedOrder",
     false,
     1,
     6,
     kTwoEach,
     {},
     {r12, premises, codes, reports, certificates, series},
     {r01, r04}},
    {"AddingSeriesModels", false, 2, 0, {1, 1, 1, 1, 5, 0}, {}, {r12, series}, {r01, r03, r04}},
    {"ExtensionWithNoLists", false, 3, 0, kNone, {}, {r12}, {r01, r03, r04}},
    {"CertificateDataChange", false, 6, 3, kOneEach, {}, {r12}, {r01, r04}},
    {"FilingWithItsReason", false, 7, 1, kOneEach, u"工廠遷移\r\n第二行"_s, {r12, filing}, {r01, r04}},
    {"FilingReasonOfOneEmptyLine", false, 7, 1, kOneEach, u"\r\n"_s, {r12, filing}, {r01, r04}},
    {"FilingReasonKeptUnderANewApplication", false, 1, 1, kOneEach, u"原因"_s, {r12, filing}, {r01, r04}},
    {"Authorisation",
     false,
     4,
     0,
     kTwoEach,
     {},
     {r12, premises, codes, reports, certificates, series, r02, r05},
     {r05}},
    {"ConversionOneAgreementPerCertificate", false, 5, 0, {0, 0, 0, 0, 0, 3}, {}, {r12, r06, r06, r06}, {}},
    {"ConversionWithHiddenListsStillAttached", false, 5, 0, {2, 1, 1, 1, 1, 1}, {}, {r12, premises, r06}, {}},
    {"NoKindChosen", false, 0, 0, kOneEach, {}, {r12}, {}},
    // voluntary: no code list, no authorisation
    {"VoluntaryNewApplication", true, 1, 0, kOneEach, {}, {rV2}, {rV1, rV4}},
    {"VoluntaryCategoriesAreNeverAttached",
     true,
     1,
     1,
     kTwoEach,
     {},
     {rV2, premises, reports, certificates, series},
     {rV1, rV4}},
    {"VoluntaryExtension", true, 3, 0, kNone, {}, {rV2}, {rV1, rV4}},
    {"VoluntaryFiling", true, 7, 0, kOneEach, u"原因"_s, {rV2, filing}, {rV1, rV4}},
    {"VoluntaryConversion", true, 5, 0, {0, 0, 0, 0, 0, 2}, {}, {rV2, r06, r06}, {}},
};

// Parameterised tests register under KindTable/Assembly, so the plain TEST(Assembly, …) cases
// further down form a separate suite and need no parameter.
class Assembly : public ::testing::TestWithParam<AssemblyCase> {};

} // namespace

TEST_P(Assembly, PrintsTheFormsOfTheKindInOrderOnAPageEach) {
    const AssemblyCase& c = GetParam();
    const ApplyDocument doc = application(c.voluntary, c.kind, c.mode, c.lists, c.filingReason);
    const Report::Printout forms = Printouts::applicationPrintout(doc, kToday);
    const Report::Printout attached = Printouts::attachmentsPrintout(doc, kToday);
    // formNames shows what was assembled, pageForms what the layout made of it. Checking both
    // tells a wrong choice of forms from a form that spilled onto a second page.
    EXPECT_EQ(formNames(forms), c.application);
    EXPECT_EQ(formNames(attached), c.attachments);
    // Every list of the table fits one page: one page per form, in the same order.
    EXPECT_EQ(pageForms(forms), c.application);
    EXPECT_EQ(pageForms(attached), c.attachments);
}

INSTANTIATE_TEST_SUITE_P(KindTable, Assembly, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AssemblyCase>& info) {
                             // GoogleTest accepts just letters, digits and underscores here and
                             // needs the names to be unique within the table.
                             return std::string(info.param.name);
                         });

TEST(Assembly, EachAgreementIsFilledForItsOwnCertificate) {
    const ApplyDocument doc = application(false, 5, 0, {0, 0, 0, 0, 0, 3});
    const Report::Printout printout = Printouts::applicationPrintout(doc, kToday);
    // The main form and three agreements. This must hold before the loop, which reads the printout
    // at i + 1 to skip the main form.
    ASSERT_EQ(printout.size(), 4);
    for (int i = 0; i < 3; ++i) {
        const QString number = doc.rows(u"TRANS_DATA_D"_s).at(i).first();
        // The number may sit in any slot, so the values are searched instead of one slot being
        // named. A number that fills no slot leaves the list empty.
        QStringList holding;
        for (const Report::SlotContent& value : printout.at(i + 1).content.values)
            if (value.text == number) holding << value.text;
        EXPECT_FALSE(holding.isEmpty()) << "agreement " << i + 1 << " lacks " << number.toStdString();
        // No agreement carries another entry's number.
        for (int other = 0; other < 3; ++other) {
            if (other == i) continue;
            for (const Report::SlotContent& value : printout.at(i + 1).content.values)
                EXPECT_NE(value.text, doc.rows(u"TRANS_DATA_D"_s).at(other).first());
        }
    }
}

TEST(Assembly, TheDeclarationsLettersAndAgreementsAreAddressedToTheInstitutionChosen) {
    struct Case {
        bool voluntary;
        int kind;
        int conversions;
        QString toOrg;
        QString addressee;
    };
    const Case cases[] = {
        {false, 1, 0, kInstitution, kInstitution},
        {false, 4, 0, u"財團法人工業技術研究院"_s, u"財團法人工業技術研究院"_s},
        {false, 5, 2, u"財團法人金屬工業研究發展中心"_s, u"財團法人金屬工業研究發展中心"_s},
        {false, 1, 0, QString(), QString()},
        // The voluntary program has no institution choice, whatever its hidden field holds.
        {true, 5, 2, kInstitution, QString()},
    };
    // The forms with an addressee line. In both printouts a form outside this list must not have
    // the slot at all.
    const QStringList addressed{r03, r04, r05, r06};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " to " << c.toOrg.toStdString());
        ApplyDocument doc = application(c.voluntary, c.kind, 0, {1, 1, 1, 1, 1, c.conversions});
        // Set after application(), which picks its own institution by variant; this is how the
        // last case gets a filled field into a voluntary document.
        doc.toOrg = c.toOrg;
        int seen = 0;
        for (const Report::Printout& printout :
             {Printouts::applicationPrintout(doc, kToday), Printouts::attachmentsPrintout(doc, kToday)}) {
            for (const Report::PrintoutForm& f : printout) {
                if (!addressed.contains(f.form->name)) {
                    EXPECT_FALSE(f.content.has(Addressee::kChineseSlot)) << f.form->name.toStdString();
                    continue;
                }
                ++seen;
                // The slot must be set even when no institution was chosen: has() tells a slot
                // filled with empty text from one left unfilled, which would print its design
                // text.
                ASSERT_TRUE(f.content.has(Addressee::kChineseSlot)) << f.form->name.toStdString();
                EXPECT_EQ(f.content.values.value(Addressee::kChineseSlot).text, c.addressee)
                    << f.form->name.toStdString();
            }
        }
        // Without an addressed form the checks above would pass unrun.
        EXPECT_GT(seen, 0);
    }
}

TEST(Assembly, TheLetterAndTheDeclarationsCarryTheDayThePrintoutIsBuilt) {
    const Numerals::RocParts day = Numerals::TodayRocParts(kToday);
    // A slot that was not filled reads as empty text here and so fails the comparison with day.
    const auto dateOf = [](const Report::PrintoutForm& f) {
        return Numerals::RocParts{f.content.values.value(DeclarationSlots::kDateYear).text,
                                  f.content.values.value(DeclarationSlots::kDateMonth).text,
                                  f.content.values.value(DeclarationSlots::kDateDay).text};
    };
    const Report::Printout authorisation =
        Printouts::attachmentsPrintout(application(false, 4, 0, kOneEach), kToday);
    ASSERT_EQ(authorisation.size(), 1);
    EXPECT_EQ(dateOf(authorisation.first()), day);
    const Report::Printout modeOne =
        Printouts::attachmentsPrintout(application(false, 1, 0, kOneEach), kToday);
    ASSERT_EQ(formNames(modeOne), (QStringList{r01, r03, r04}));
    EXPECT_EQ(dateOf(modeOne.at(1)), day);
    const Report::Printout conversion =
        Printouts::applicationPrintout(application(false, 5, 0, {0, 0, 0, 0, 0, 1}), kToday);
    EXPECT_EQ(dateOf(conversion.last()), day);
}

// Page counts of the laid-out printouts: one page per single-page form, the lists as long as
// their entries make them.
TEST(AssemblyPages, ANewApplicationWithThreeCodesPrintsTheFormAndAOnePageCodeList) {
    const ApplyDocument doc = application(false, 1, 0, {1, 3, 1, 1, 1, 0});
    EXPECT_EQ(pageForms(Printouts::applicationPrintout(doc, kToday)), (QStringList{r12, codes}));
}

TEST(AssemblyPages, ALongListRunsOverPagesOfItsOwnAndTheNextFormStartsOnANewPage) {
    // 300 series entries need more than one page. Kind 4 puts r02 and r05 behind the list, so the
    // test can see where the next form starts.
    const ApplyDocument doc = application(false, 4, 0, {1, 1, 1, 1, 300, 0});
    const QStringList pages = pageForms(Printouts::applicationPrintout(doc, kToday));
    ASSERT_GE(pages.size(), 5);
    EXPECT_EQ(pages.first(), r12);
    EXPECT_EQ(pages.mid(pages.size() - 2), (QStringList{r02, r05}));
    // Drops the first page and the last two: of 9 pages, mid(1, 6) keeps the second to the
    // seventh. The count then shows that no page in between belongs to another form.
    const QStringList middle = pages.mid(1, pages.size() - 3);
    EXPECT_GT(middle.size(), 1);
    EXPECT_EQ(middle.count(series), middle.size());
}

TEST(AssemblyPages, AttachmentsAndAgreementsTakeOnePageEach) {
    struct Case {
        const char* name;
        ApplyDocument doc;
        bool attachments;
        QStringList pages;
    };
    const Case cases[] = {
        {"mode 模式二加三", application(false, 1, 1, kOneEach), true, {r01, r04}},
        {"mode 模式一", application(false, 1, 0, kOneEach), true, {r01, r03, r04}},
        {"authorisation", application(false, 4, 0, kOneEach), true, {r05}},
        {"voluntary", application(true, 2, 1, kOneEach), true, {rV1, rV4}},
        {"conversion", application(false, 5, 0, {0, 0, 0, 0, 0, 3}), false, {r12, r06, r06, r06}},
        {"conversion attachments", application(false, 5, 0, {0, 0, 0, 0, 0, 3}), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The attachments flag picks the printout. A conversion has agreements but nothing to
        // attach, so the last case expects no page.
        const Report::Printout printout = c.attachments ? Printouts::attachmentsPrintout(c.doc, kToday)
                                                        : Printouts::applicationPrintout(c.doc, kToday);
        EXPECT_EQ(pageForms(printout), c.pages);
    }
}
