// The institution and authority application forms filled from an application: the applicant's
// name lines, the placeholders, the lists printed inline or as "如附表", and the kind and mode
// boxes for every kind.

#include "base/Big5.h"
#include "print/ApplicationSlots.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/Institutions.h"
#include "support/QStringPrinting.h"

#include <QSet>

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;
namespace S = ApplicationSlots;

const QString kCertificate = u"CI1234567890A"_s;

QStringList premises(const QString& name) {
    // FACTORY_U, _D, _N, _A, _O, _R, _C, _E, _P as the grid shows them
    return {
        u"12345675"_s, u"TW"_s, name,        u"桃園市龜山區文化一路1號"_s, u"TWBSMI"_s, u"QM-2024-000123"_s,
        u"1150630"_s,  u""_s,   u"Factory"_s};
}

// A new application in mode 模式二加五 with one entry in every list.
ApplyDocument application(int kind = 1) {
    ApplyDocument doc;
    doc.kind = kind;
    doc.mode = 3;
    doc.toOrg = Institutions::chineseName(1);
    const auto set = [&doc](const QString& field, const QString& value) { doc.fields.insert(field, value); };
    set(u"APPLY_KIND.FACTURE_CODE"_s, u"1AB23"_s);
    set(u"APPLY_KIND.APPLY_NO"_s, kCertificate);
    set(u"APPLY_DATA.NAMECHINESE"_s, u"台灣測試股份有限公司"_s);
    set(u"APPLY_DATA.ADDRESSCHINESE"_s, u"台北市中正區重慶南路一段122號"_s);
    set(u"APPLY_DATA.COMPANYID"_s, u"12345675"_s);
    set(u"APPLY_DATA.NAMEOFMANAGER"_s, u"王大明"_s);
    set(u"APPLY_DATA.NAMEOFCONTACT"_s, u"李小華"_s);
    set(u"APPLY_DATA.TELOFCONTACT"_s, u"02-23456789"_s);
    set(u"APPLY_DATA.FAXOFCONTACT"_s, u"02-23456780"_s);
    set(u"APPLY_DATA.EMAIL"_s, u"boss@example.com.tw"_s);
    set(u"APPLY_DATA.ContEMAIL"_s, u"li@example.com.tw"_s);
    set(u"PRODUCET_DATA.CNAME"_s, u"電冰箱"_s);
    set(u"PRODUCET_DATA.ENAME"_s, u"Refrigerator"_s);
    set(u"PRODUCET_DATA.TYPE"_s, u"DR-450"_s);
    set(u"DESIGNED_DATA.ADDRESSCHINESE"_s, u"新北市板橋區文化路一段1號"_s);
    doc.lists.insert(u"FACTORY_DATA"_s, {premises(u"桃園廠"_s)});
    doc.lists.insert(u"CCC_CODE"_s, {{u"8418.10.10.00.1-A"_s}});
    doc.lists.insert(u"SERIAL_DATA"_s, {{u"DR-450S"_s}});
    doc.lists.insert(u"REPORT_DATA"_s, {{u"SL2-IN-E-1234"_s, u"RPT-0098765"_s}});
    return doc;
}

QString textOf(const FormContent& content, const QString& slot) {
    EXPECT_TRUE(content.has(slot)) << slot.toStdString();
    return content.values.value(slot).text;
}

// The size a slot prints in: the one the fill set, else the form's design size.
double sizeOf(const FormContent& content, const FormDescription& form, const QString& slot) {
    const double set = content.values.value(slot).size;
    return set > 0 ? set : form.findItem(slot)->size;
}

struct ApplicationForm {
    const char* name;
    std::function<const FormDescription&()> form;
    std::function<FormContent(const ApplyDocument&)> fill;
};

const ApplicationForm kForms[] = {
    {"Institution", Forms::Tkvr5501_r12, Fills::institutionForm},
    {"Authority", Forms::Tkvr5501_r02, Fills::authorityForm},
};

class ApplicationFill : public ::testing::TestWithParam<ApplicationForm> {};

// A fill starts from nothing, so every slot it leaves out would print its design text whatever the
// application holds; and a name the form lacks would be a value printed nowhere.
TEST_P(ApplicationFill, SetsEverySlotAndBoxOfItsFormAndNoOther) {
    const QStringList names = GetParam().form().slotNames();
    ASSERT_FALSE(names.isEmpty());
    const QSet<QString> expected(names.begin(), names.end());
    for (int kind = 1; kind <= 7; ++kind)
        for (int entries : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", entries " << entries);
            ApplyDocument doc = application(kind);
            for (const QString& list : {u"FACTORY_DATA"_s, u"CCC_CODE"_s, u"SERIAL_DATA"_s, u"REPORT_DATA"_s})
                doc.lists[list] = QList<QStringList>(entries, doc.rows(list).value(0, {u"x"_s, u"y"_s}));
            const FormContent content = GetParam().fill(doc);
            const QList<QString> keys = content.values.keys();
            EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), expected);
        }
}

TEST_P(ApplicationFill, BlankFaxAndEmailsPrintTheBlankPlaceholder) {
    const bool institution = GetParam().form().name == u"Tkvr5501_r12"_s;
    for (const QString& blank : {u""_s, u"   "_s}) {
        ApplyDocument doc = application();
        for (const char* field : {"APPLY_DATA.FAXOFCONTACT", "APPLY_DATA.EMAIL", "APPLY_DATA.ContEMAIL"})
            doc.fields.insert(QString::fromLatin1(field), blank);
        const FormContent content = GetParam().fill(doc);
        EXPECT_EQ(textOf(content, S::kContactEmail), kBlank);
        EXPECT_EQ(textOf(content, institution ? S::kFax : S::kApplicantEmail), kBlank);
    }
    const FormContent content = GetParam().fill(application());
    EXPECT_EQ(textOf(content, S::kContactEmail), u"li@example.com.tw"_s);
    if (institution) {
        EXPECT_EQ(textOf(content, S::kFax), u"02-23456780"_s);
    } else {
        EXPECT_EQ(textOf(content, S::kApplicantEmail), u"boss@example.com.tw"_s);
    }
    // The applicant's own e-mail has no slot on the institution's form, the fax none on the authority's.
    EXPECT_FALSE(content.has(institution ? S::kApplicantEmail : S::kFax));
}

TEST_P(ApplicationFill, ApplicantCodeOfANewApplicationIsTheBlankPlaceholderWhenBlank) {
    ApplyDocument doc = application(1);
    doc.fields.insert(u"APPLY_KIND.FACTURE_CODE"_s, u"  "_s);
    EXPECT_EQ(textOf(GetParam().fill(doc), S::kApplicantCode), kBlank);
}

INSTANTIATE_TEST_SUITE_P(Forms, ApplicationFill, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<ApplicationForm>& info) {
                             return std::string(info.param.name);
                         });

// Kinds and modes: which boxes each kind ticks on each form, and what goes into the kind
// section's slots.
struct KindCase {
    const char* name;
    bool institution;
    int kind;
    QStringList ticked;
    QString otherText;
    bool applicantCode;
    bool certificate;
    bool licensee;
};

const QString kTick = Report::kTick;

const KindCase kKindCases[] = {
    {"InstitutionNew", true, 1, {S::kNewBox, S::modeBox(3)}, u""_s, true, false, false},
    {"InstitutionAddSeries",
     true,
     2,
     {S::kChangeBox, S::kAddSeriesBox, S::modeBox(3)},
     u""_s,
     false,
     true,
     false},
    {"InstitutionExtension", true, 3, {S::kChangeBox, S::kExtensionBox}, u""_s, false, true, false},
    {"InstitutionAuthorisation", true, 4, {S::kChangeBox, S::kAuthorisationBox}, u""_s, false, true, true},
    {"InstitutionConversion", true, 5, {}, kTick, false, false, false},
    {"InstitutionCertificateChange", true, 6, {S::kChangeBox, S::kOtherBox}, u""_s, false, true, false},
    {"InstitutionFiling",
     true,
     7,
     {S::kChangeBox, S::kOtherBox},
     u"核備案"_s + kCertificate,
     false,
     true,
     false},
    {"AuthorityNew", false, 1, {S::kNewBox, S::modeBox(3)}, u""_s, true, false, false},
    {"AuthorityAddSeries", false, 2, {S::kChangeBox, S::kAddSeriesBox}, u""_s, false, true, false},
    {"AuthorityExtension", false, 3, {S::kChangeBox, S::kExtensionBox}, u""_s, false, true, false},
    {"AuthorityAuthorisation", false, 4, {S::kChangeBox, S::kAuthorisationBox}, u""_s, false, true, true},
    {"AuthorityConversion", false, 5, {}, kTick, false, false, false},
    {"AuthorityCertificateChange", false, 6, {S::kChangeBox, S::kOtherBox}, u""_s, false, true, false},
    {"AuthorityFiling",
     false,
     7,
     {S::kChangeBox, S::kOtherBox},
     u"核備案:"_s + kCertificate,
     false,
     true,
     false},
};

class KindFill : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindFill, TicksTheKindsBoxesAndFillsItsSlots) {
    const KindCase& c = GetParam();
    const FormDescription& form = c.institution ? Forms::Tkvr5501_r12() : Forms::Tkvr5501_r02();
    const FormContent content =
        (c.institution ? Fills::institutionForm : Fills::authorityForm)(application(c.kind));
    for (const QString& name : form.slotNames()) {
        if (form.findItem(name)->kind != ItemKind::Box) continue;
        EXPECT_EQ(textOf(content, name), c.ticked.contains(name) ? kTick : kNoTick) << name.toStdString();
    }
    EXPECT_EQ(textOf(content, S::kOtherKindText), c.otherText);
    EXPECT_EQ(textOf(content, S::kApplicantCode), c.applicantCode ? u"1AB23"_s : kBlank);
    EXPECT_EQ(textOf(content, S::kExistingCertificate), c.certificate ? kCertificate : kBlank);
    EXPECT_EQ(textOf(content, S::kLicenseeAddress), c.licensee ? u"新北市板橋區文化路一段1號"_s : kBlank);
    if (!c.institution) {
        EXPECT_EQ(textOf(content, S::kTransferCode), kBlank);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindFill, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InstitutionFill, TicksTheChosenModeAtEachOfTheSevenPositions) {
    for (int mode = 0; mode < S::kCommodityModes; ++mode) {
        ApplyDocument doc = application(1);
        doc.mode = mode;
        const FormContent content = Fills::institutionForm(doc);
        for (int i = 0; i < S::kCommodityModes; ++i)
            EXPECT_EQ(textOf(content, S::modeBox(i)), i == mode ? kTick : kNoTick) << mode << " " << i;
    }
}

// The applicant's name, by its length in bytes: up to 49 bytes whole in the design size, from 50
// bytes cut every 25 bytes into lines in 9 pt.
struct NameCase {
    const char* name;
    QString applicant;
    QList<int> lineBytes;
    double size;
};

const NameCase kNameCases[] = {
    {"FortyNineBytesOneLine", QString(24, u'測') + u"A"_s, {49}, 11},
    {"FiftyBytesTwoLines", (u"A"_s + QString(12, u'測')).repeated(2), {25, 25}, 9},
    {"SixtyBytesThreeLines", (u"A"_s + QString(12, u'測')).repeated(2) + QString(5, u'測'), {25, 25, 10}, 9},
    // A character whose bytes straddle a cut starts the next line.
    {"StraddlingCharacterStartsTheNextLine", u"AB"_s + QString(29, u'測'), {24, 26, 10}, 9},
    {"ChineseOnlyFiftyBytes", QString(25, u'測'), {24, 26}, 9},
};

class ApplicantName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ApplicantName, InstitutionFormCutsLongNamesInto25ByteLines) {
    ApplyDocument doc = application();
    doc.fields.insert(u"APPLY_DATA.NAMECHINESE"_s, GetParam().applicant);
    const FormContent content = Fills::institutionForm(doc);
    const QStringList lines = textOf(content, S::kApplicantName).split(u"\r\n"_s);
    QList<int> bytes;
    for (const QString& line : lines)
        bytes << Big5::byteLength(line);
    EXPECT_EQ(bytes, GetParam().lineBytes);
    EXPECT_EQ(lines.join(QString()), GetParam().applicant);
    EXPECT_DOUBLE_EQ(sizeOf(content, Forms::Tkvr5501_r12(), S::kApplicantName), GetParam().size);
}

TEST_P(ApplicantName, AuthorityFormPrintsTheNameWhole) {
    ApplyDocument doc = application();
    doc.fields.insert(u"APPLY_DATA.NAMECHINESE"_s, GetParam().applicant);
    const FormContent content = Fills::authorityForm(doc);
    EXPECT_EQ(textOf(content, S::kApplicantName), GetParam().applicant);
    EXPECT_DOUBLE_EQ(sizeOf(content, Forms::Tkvr5501_r02(), S::kApplicantName), 11);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ApplicantName, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             return std::string(info.param.name);
                         });

// The lists printed inline on the institution form, or "如附表" when the list is attached.
TEST(InstitutionFill, PremisesInlineForOneEntryOtherwisePlaceholderOrSeeList) {
    const QStringList slots4 = {S::kPremisesName, S::kPremisesAddress, S::kQmsIssuer, S::kQmsNumber};
    struct Case {
        int entries;
        QStringList expected;
    };
    const Case cases[] = {
        {0, {kBlank, kBlank, kBlank, kBlank}},
        {1, {u"桃園廠"_s, u"桃園市龜山區文化一路1號"_s, u"TWBSMI"_s, u"QM-2024-000123"_s}},
        {2, {kSeeList, kSeeList, kSeeList, kSeeList}},
    };
    for (const Case& c : cases) {
        ApplyDocument doc = application();
        doc.lists[u"FACTORY_DATA"_s] = QList<QStringList>(c.entries, premises(u"桃園廠"_s));
        const FormContent content = Fills::institutionForm(doc);
        for (qsizetype i = 0; i < slots4.size(); ++i)
            EXPECT_EQ(textOf(content, slots4[i]), c.expected[i])
                << c.entries << " " << slots4[i].toStdString();
    }
}

TEST(InstitutionFill, PremisesWithoutQualityCertificatePrintThePlaceholder) {
    ApplyDocument doc = application();
    QStringList row = premises(u"桃園廠"_s);
    row[4] = QString();
    row[5] = u" "_s;
    doc.lists[u"FACTORY_DATA"_s] = {row};
    const FormContent content = Fills::institutionForm(doc);
    EXPECT_EQ(textOf(content, S::kQmsIssuer), kBlank);
    EXPECT_EQ(textOf(content, S::kQmsNumber), kBlank);
    EXPECT_EQ(textOf(content, S::kPremisesName), u"桃園廠"_s);
}

TEST(InstitutionFill, UpToThreeCodesSideBySideMoreAsSeeListInTheFirstSlot) {
    const QStringList codes = {u"8418.10.10.00.1-A"_s, u"8418.10.20.00.2-B"_s, u"8418.21.00.00.3-C"_s,
                               u"8418.29.00.00.4-D"_s};
    struct Case {
        int count;
        QStringList expected;
    };
    const Case cases[] = {
        {0, {u""_s, u""_s, u""_s}},
        {1, {codes[0], u""_s, u""_s}},
        {3, {codes[0], codes[1], codes[2]}},
        {4, {kSeeList, u""_s, u""_s}},
    };
    for (const Case& c : cases) {
        ApplyDocument doc = application();
        QList<QStringList> rows;
        for (int i = 0; i < c.count; ++i)
            rows << QStringList{codes[i]};
        doc.lists[u"CCC_CODE"_s] = rows;
        const FormContent content = Fills::institutionForm(doc);
        for (int i = 0; i < S::kCodeSlots; ++i)
            EXPECT_EQ(textOf(content, S::codeSlot(i)), c.expected[i]) << c.count << " codes, slot " << i;
    }
}

TEST(InstitutionFill, SeriesAndTestReportsInlineForOneEntryOnly) {
    struct Case {
        int entries;
        QString series;
        QString laboratory;
        QString report;
    };
    const Case cases[] = {
        {0, kBlank, kBlank, kBlank},
        {1, u"DR-450S"_s, u"SL2-IN-E-1234"_s, u"RPT-0098765"_s},
        {2, kSeeList, kSeeList, kSeeList},
    };
    for (const Case& c : cases) {
        ApplyDocument doc = application();
        doc.lists[u"SERIAL_DATA"_s] = QList<QStringList>(c.entries, {u"DR-450S"_s});
        doc.lists[u"REPORT_DATA"_s] = QList<QStringList>(c.entries, {u"SL2-IN-E-1234"_s, u"RPT-0098765"_s});
        const FormContent content = Fills::institutionForm(doc);
        EXPECT_EQ(textOf(content, S::kSeries), c.series) << c.entries;
        EXPECT_EQ(textOf(content, S::kLaboratoryNumber), c.laboratory) << c.entries;
        EXPECT_EQ(textOf(content, S::kTestReportNumber), c.report) << c.entries;
    }
}

TEST(InstitutionFill, ApplicantAndProductGoIntoTheirSlotsAsTyped) {
    const FormContent content = Fills::institutionForm(application());
    EXPECT_EQ(textOf(content, S::kApplicantAddress), u"台北市中正區重慶南路一段122號"_s);
    EXPECT_EQ(textOf(content, S::kUniformNumber), u"12345675"_s);
    EXPECT_EQ(textOf(content, S::kPersonInCharge), u"王大明"_s);
    EXPECT_EQ(textOf(content, S::kContactPerson), u"李小華"_s);
    EXPECT_EQ(textOf(content, S::kTelephone), u"02-23456789"_s);
    EXPECT_EQ(textOf(content, S::kChineseName), u"電冰箱"_s);
    EXPECT_EQ(textOf(content, S::kEnglishName), u"Refrigerator"_s);
    EXPECT_EQ(textOf(content, S::kMainType), u"DR-450"_s);
}

TEST(InstitutionFill, TitledWithTheAcceptingInstitutionsNames) {
    for (int entry = 1; entry <= 7; ++entry) {
        ApplyDocument doc = application();
        doc.toOrg = Institutions::chineseName(entry);
        const FormContent content = Fills::institutionForm(doc);
        EXPECT_EQ(textOf(content, S::kTitleChinese), Institutions::chineseName(entry));
        EXPECT_EQ(textOf(content, S::kTitleEnglish), Institutions::englishName(entry));
    }
    // A name typed into the choice instead of chosen from it heads the form as typed.
    ApplyDocument doc = application();
    doc.toOrg = u" 某某檢驗中心 "_s;
    const FormContent content = Fills::institutionForm(doc);
    EXPECT_EQ(textOf(content, S::kTitleChinese), u"某某檢驗中心"_s);
    EXPECT_EQ(textOf(content, S::kTitleEnglish), QString());
}

// The authority's form carries the applicant and the kind; the application data is on the
// institution's form.
TEST(AuthorityFill, LeavesPremisesCodesAndProductDataBlank) {
    ApplyDocument doc = application(4);
    doc.lists[u"CCC_CODE"_s] = {{u"8418.10.10.00.1-A"_s}, {u"8418.10.20.00.2-B"_s}};
    const FormContent content = Fills::authorityForm(doc);
    for (const QString& slot :
         {S::kPremisesName, S::kPremisesAddress, S::kQmsIssuer, S::kQmsNumber, S::kChineseName,
          S::kEnglishName, S::kMainType, S::kSeries, S::kLaboratoryNumber, S::kTestReportNumber,
          S::codeSlot(0), S::codeSlot(1), S::codeSlot(2)})
        EXPECT_EQ(textOf(content, slot), kBlank) << slot.toStdString();
    EXPECT_EQ(textOf(content, S::kApplicantAddress), u"台北市中正區重慶南路一段122號"_s);
    EXPECT_EQ(textOf(content, S::kTelephone), u"02-23456789"_s);
}

} // namespace
