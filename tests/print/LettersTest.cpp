// The authorisation letter and the transfer agreement: what their fills put into each slot, the
// print-time sizes and addressee lines, and where the filled slots land on the page.

#include "base/Big5.h"
#include "print/Addressee.h"
#include "print/DeclarationSlots.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/Institutions.h"
#include "print/LetterSlots.h"
#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"
#include "support/PageRuns.h"
#include "support/PdfText.h"
#include "support/QStringPrinting.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;
namespace D = DeclarationSlots;
namespace L = LetterSlots;

// Allowed difference between a designed position and the laid out one, for edges and centres
// alike.
constexpr double kTolerance = 0.3; // mm
// The ROC year is the Gregorian one less 1911: 2026 - 1911 = 115. The date is fixed and passed to
// the fills, so the expected numerals do not depend on the day the tests run.
const QDate kToday(2026, 3, 7);    // ROC 115, printed 一百一十五 年 三 月 七 日

// An authorisation application with a licensee, and a conversion of three certificates.
ApplyDocument application() {
    // Field keys are "TABLE.COLUMN". Tests take a fresh copy and overwrite single fields, so a
    // value changed here must be changed in the row tables and in the expectations of the tests
    // below as well.
    ApplyDocument doc;
    doc.kind = 4;
    const auto set = [&doc](const QString& field, const QString& value) { doc.fields.insert(field, value); };
    set(u"APPLY_KIND.APPLY_NO"_s, u"CI1234567890A"_s);
    set(u"APPLY_DATA.NAMECHINESE"_s, u"台灣測試股份有限公司"_s);
    set(u"APPLY_DATA.NAMEOFMANAGER"_s, u"王大明"_s);
    set(u"APPLY_DATA.ADDRESSCHINESE"_s, u"台北市中正區重慶南路一段122號"_s);
    set(u"APPLY_DATA.TELOFCONTACT"_s, u"02-23456789"_s);
    set(u"APPLY_DATA.COMPANYID"_s, u"12345675"_s);
    set(u"DESIGNED_DATA.NAMECHINESE"_s, u"進口代理有限公司"_s);
    set(u"DESIGNED_DATA.ADDRESSCHINESE"_s, u"新北市板橋區文化路一段1號"_s);
    set(u"DESIGNED_DATA.NAMEOFMANAGER"_s, u"李小華"_s);
    set(u"DESIGNED_DATA.COMPANYUID"_s, u"87654321"_s);
    set(u"DESIGNED_DATA.NAMEOFCONTACT"_s, u"陳先生"_s);
    set(u"DESIGNED_DATA.TELOFCONTACT"_s, u"02-29876543"_s);
    set(u"DESIGNED_DATA.CERTDATE"_s, u"1150630"_s);
    set(u"DESIGNED_DATA.PRODNAME"_s, u"  電冰箱 "_s);
    set(u"TRANS_DATA_M.NAMECHINESE"_s, u"原登錄股份有限公司"_s);
    set(u"TRANS_DATA_M.NAMEOFMANAGER"_s, u"張三"_s);
    set(u"TRANS_DATA_M.ADDRESSCHINESE"_s, u"台中市西屯區工業區一路2號"_s);
    // Three rows of one cell each. The transfer agreement picks its certificate by row index, so
    // the numbers differ in their letter and last digit to show which row was taken.
    doc.lists.insert(u"TRANS_DATA_D"_s,
                     {{u"CI0A1234567890"_s}, {u"CI0B1234567891"_s}, {u"CI0C1234567892"_s}});
    return doc;
}

// A slot that is not in the content gives an empty text, just like one set to empty. Where the
// difference matters a test has to ask content.has() too.
QString slotText(const FormContent& content, const QString& slot) {
    return content.values.value(slot).text;
}
double slotSize(const FormContent& content, const QString& slot) {
    return content.values.value(slot).size;
}

// ---- Every fill sets every slot --------------------------------------------------------------

// Where the filled application's texts and the fixed ones print on each letter.
const QList<TextAt> kAuthorisationRows{
    {u"商品驗證登錄進口通關授權書"_s, 47, 2.1, 20},
    {u"日止"_s, 166, 60.6, 16},
    {u"此致"_s, 51, 141.0, 16},
    {u"台灣測試股份有限公司"_s, 40, 174.6, 14},
    {u"(Signature)"_s, 127, 190.5, 10},
    {u"87654321"_s, 40, 231.5, 14},
    {u"電話號碼："_s, 90, 242.1, 14},
    {u"02-29876543"_s, 120, 242.1, 14},
    {u"中 華 民 國 \u3000\u3000\u3000\u3000\u3000 年 \u3000 \u3000 月 \u3000 \u3000 \u3000 日"_s, 28, 259.8,
     16},
    {u"(day)"_s, 156, 266.7, 10},
};

// Columns are text, x, y and point size, with positions as the form's design has them, before the
// margin is added. The rows mix fixed texts with filled ones, so a fill that moved its neighbours
// would show up as well.
const QList<TextAt> kTransferRows{
    {u"商品驗證登錄移轉登錄同意書"_s, 46, 2.1, 20},
    {u"此致"_s, 56, 128.1, 16},
    {u"原登錄股份有限公司"_s, 89, 159.5, 14},
    {u"(簽章)"_s, 157, 169.9, 14},
    {u"台灣測試股份有限公司"_s, 74, 197.6, 16},
    {u"(Signature)"_s, 157, 215.4, 10},
    {u"統一編號："_s, 104, 229.4, 14},
    {u"12345675"_s, 134, 229.4, 14},
    {u"中 華 民 國 \u3000\u3000\u3000\u3000\u3000 年 \u3000 \u3000 月 \u3000 \u3000 \u3000 日"_s, 32, 251.4,
     16},
    {u"(month)"_s, 117, 258.2, 10},
};

// One letter as the parameterised tests see it. `form` is a function to call, not a description,
// and `fill` hides the differing arguments of the fills behind a single document parameter.
struct FilledForm {
    const char* name;
    const FormDescription& (*form)();
    std::function<FormContent(const ApplyDocument&)> fill;
    QList<TextAt> rows;
};

// The transfer agreement is bound to row 0 of the certificate list here; other rows have tests of
// their own further down.
const FilledForm kFilledForms[] = {
    {"AuthorisationLetter", Forms::Tkvr5501_r05,
     [](const ApplyDocument& doc) { return Fills::authorisationLetter(doc, kToday); }, kAuthorisationRows},
    {"TransferAgreement", Forms::Tkvr5501_r06,
     [](const ApplyDocument& doc) { return Fills::transferAgreement(doc, 0, kToday); }, kTransferRows},
};

// GoogleTest finds this by argument type when it prints a parameter; without it the struct would
// be shown as a dump of its bytes.
void PrintTo(const FilledForm& form, std::ostream* os) {
    *os << form.name;
}

class LetterFill : public ::testing::TestWithParam<FilledForm> {};

// Compares the two sets of names in both directions: a slot left unset would print its design text
// on a real letter, and a misspelt one would be lost.
TEST_P(LetterFill, SetsEverySlotOfItsForm) {
    const FormContent content = GetParam().fill(application());
    const QStringList names = GetParam().form().slotNames();
    // Guards the loop below: with an empty list of names it would pass without checking a single
    // slot.
    EXPECT_GE(names.size(), 15);
    for (const QString& name : names)
        EXPECT_TRUE(content.has(name)) << name.toStdString();
    // And nothing else: a name the form does not know would print nowhere.
    for (auto it = content.values.cbegin(); it != content.values.cend(); ++it)
        EXPECT_TRUE(names.contains(it.key())) << it.key().toStdString();
}

// The document carries only the Chinese name of the institution. The English line has to be
// derived from it by the fill, so both are looked for on the laid out page.
TEST_P(LetterFill, AddressesTheChosenInstitutionInChineseAndEnglish) {
    ApplyDocument doc = application();
    doc.toOrg = Institutions::chineseName(7);
    const Page page = printed(GetParam().form(), GetParam().fill(doc));
    EXPECT_NE(findRun(page, u"財團法人工業技術研究院"_s), nullptr);
    EXPECT_NE(findRun(page, u"Industrial Technology Research Institute"_s), nullptr);
}

// The two addressee lines behave differently without a choice: the Chinese one is set empty, so
// the authority's name from the design must not come back, while the English one falls back to a
// fixed text.
TEST_P(LetterFill, WithNoInstitutionChosenLeavesTheChineseLineEmptyAndPrintsToQorn) {
    ApplyDocument doc = application();
    doc.toOrg.clear();
    const FormContent content = GetParam().fill(doc);
    EXPECT_EQ(slotText(content, Addressee::kChineseSlot), QString());
    const Page page = printed(GetParam().form(), content);
    EXPECT_EQ(findRun(page, Institutions::kAuthorityChinese), nullptr);
    EXPECT_NE(findRun(page, u"To:QORN"_s), nullptr);
}

TEST_P(LetterFill, PrintsItsRowsWhereTheFormHasThem) {
    expectTextsAt(printed(GetParam().form(), GetParam().fill(application())), GetParam().rows, kTolerance);
}

// Empty content leaves every slot at its design text. "To:QORN" must be missing here, which shows
// that the line in the test above comes from the fill and not from the design.
TEST_P(LetterFill, AsDesignedIsAddressedToTheAuthorityOnBothLines) {
    const Page page = printed(GetParam().form(), {});
    EXPECT_EQ(findRuns(page, u"QORN"_s).size(), 2);
    EXPECT_EQ(findRun(page, u"To:QORN"_s), nullptr);
}

TEST_P(LetterFill, DatesTheFormToday) {
    const FormContent content = GetParam().fill(application());
    EXPECT_EQ(slotText(content, D::kDateYear), u"一百一十五"_s);
    EXPECT_EQ(slotText(content, D::kDateMonth), u"三"_s);
    EXPECT_EQ(slotText(content, D::kDateDay), u"七"_s);
    // A five-numeral year prints whole, however narrow the middle of its gap.
    int years = 0;
    // The authorisation letter prints the same year twice, as its validity of 1150630 also falls
    // in 115. That one stands at y 60.6, the date rows at 259.8 and 251.4, so a limit of 250 keeps
    // only the date at the foot.
    for (const TextRun& run : printed(GetParam().form(), content).texts)
        if (run.text == u"一百一十五"_s && run.box.top() > 250) {
            ++years;
            EXPECT_GE(run.clip.right(), run.box.right() - 0.01);
        }
    EXPECT_EQ(years, 1);
}

// The longest values the fields take (Chinese throughout, the widest text there is) stay on their
// line: no slot runs into the next item of its row or off the paper.
TEST_P(LetterFill, LongestValuesRunIntoNothingAndStayOnThePaper) {
    // A Chinese character takes two bytes in Big5, so 150 bytes are 75 characters. Field lengths
    // are counted in bytes, and filling them with Chinese gives the widest text on paper.
    const auto chinese = [](int bytes) { return QString(bytes / 2, u'測'); };
    ApplyDocument doc = application();
    for (const char* field : {"APPLY_DATA.NAMECHINESE", "DESIGNED_DATA.NAMECHINESE", "DESIGNED_DATA.PRODNAME",
                              "TRANS_DATA_M.NAMECHINESE"})
        doc.fields.insert(QString::fromLatin1(field), chinese(150));
    for (const char* field :
         {"APPLY_DATA.ADDRESSCHINESE", "DESIGNED_DATA.ADDRESSCHINESE", "TRANS_DATA_M.ADDRESSCHINESE"})
        doc.fields.insert(QString::fromLatin1(field), chinese(200));
    for (const char* field : {"DESIGNED_DATA.NAMEOFMANAGER", "TRANS_DATA_M.NAMEOFMANAGER"})
        doc.fields.insert(QString::fromLatin1(field), chinese(60));
    for (const char* field : {"APPLY_DATA.NAMEOFMANAGER", "DESIGNED_DATA.NAMEOFCONTACT"})
        doc.fields.insert(QString::fromLatin1(field), chinese(20));
    // The telephone numbers are filled with digits, one byte each, so here 30 bytes are 30
    // characters.
    for (const char* field : {"APPLY_DATA.TELOFCONTACT", "DESIGNED_DATA.TELOFCONTACT"})
        doc.fields.insert(QString::fromLatin1(field), QString(30, u'8'));
    doc.fields.insert(u"DESIGNED_DATA.CERTDATE"_s, u"1271228"_s); // 一百二十七 年 十二 月 二十八 日
    doc.toOrg = Institutions::chineseName(3);
    const Page page = printed(GetParam().form(), GetParam().fill(doc));

    // What a reader sees of a run: its stretches of ink between blanks, inside its clip.
    static const QRegularExpression inked(u"[^ \u3000]+"_s);
    // One stretch of visible text with the rectangle it covers on the page, already cut to the
    // clip of its run.
    struct Ink {
        QString text;
        QRectF rect;
    };
    // Runs are split at blanks because the fixed texts hold wide gaps in which filled slots are
    // meant to stand. Comparing whole run boxes would report the year in "國 … 年" as a collision.
    QList<Ink> inks;
    for (const TextRun& run : page.texts) {
        for (auto m = inked.globalMatch(run.text); m.hasNext();) {
            const auto match = m.next();
            // The stretch starts where the text before it ends, so that prefix is measured in the
            // run's own size and face, then narrowed or widened by the same scaleX as the run
            // itself.
            const double left = run.box.left() + run.scaleX * textWidth(run.text.left(match.capturedStart()),
                                                                        run.size, run.family);
            QRectF rect(left, run.box.top(), run.scaleX * textWidth(match.captured(), run.size, run.family),
                        run.box.height());
            // A clipped text counts only as far as it is seen; a stretch wholly outside its clip
            // comes out empty and is left out by the next line.
            if (!run.clip.isNull()) rect = rect.intersected(run.clip);
            if (!rect.isEmpty()) inks.append({match.captured(), rect});
        }
    }
    for (const Ink& ink : inks) {
        // Only the right and bottom limits are checked, the sides towards which a text that is too
        // long grows.
        EXPECT_LE(ink.rect.right(), kPaperWidth - kMargin + 0.01) << ink.text.toStdString();
        EXPECT_LE(ink.rect.bottom(), kPaperHeight - kMargin + 0.01) << ink.text.toStdString();
    }
    // Line boxes of neighbouring rows share some of their leading where the form sets its rows
    // closer than the face's line height; a text running into another shares most of its height.
    for (qsizetype i = 0; i < inks.size(); ++i)
        for (qsizetype j = i + 1; j < inks.size(); ++j) {
            // Rectangles that do not touch give an empty intersection, whose width and height of 0
            // pass the check below.
            const QRectF both = inks[i].rect.intersected(inks[j].rect);
            const double lower = std::min(inks[i].rect.height(), inks[j].rect.height());
            // Both conditions are needed for a collision. With line boxes 6 and 4 high the shared
            // height may reach 1, a quarter of the lower one; beyond that, more than 0.5 of common
            // width fails.
            EXPECT_FALSE(both.width() > 0.5 && both.height() > lower / 4)
                << inks[i].text.toStdString() << " runs into " << inks[j].text.toStdString();
        }
}

// The parameter's own name becomes the end of the test name, so a failure tells which of the
// letters it belongs to.
INSTANTIATE_TEST_SUITE_P(Letters, LetterFill, ::testing::ValuesIn(kFilledForms),
                         [](const ::testing::TestParamInfo<FilledForm>& info) {
                             return std::string(info.param.name);
                         });

// ---- The authorisation letter ----------------------------------------------------------------

TEST(AuthorisationLetter, TakesProductCertificateAndBothPartiesFromTheApplication) {
    const FormContent content = Fills::authorisationLetter(application(), kToday);
    // Only the blanks around the name go; an ideographic space would be part of it.
    EXPECT_EQ(slotText(content, L::kProductName), u"電冰箱"_s);
    // The number goes into two slots, one for the Chinese sentence and one for the English, and
    // each must be filled from the same field.
    EXPECT_EQ(slotText(content, L::kCertificateNo), u"CI1234567890A"_s);
    EXPECT_EQ(slotText(content, L::kCertificateNoEnglish), u"CI1234567890A"_s);
    EXPECT_EQ(slotText(content, D::kApplicantName), u"台灣測試股份有限公司"_s);
    EXPECT_EQ(slotText(content, D::kPersonInCharge), u"王大明"_s);
    EXPECT_EQ(slotText(content, L::kLicenseeName), u"進口代理有限公司"_s);
    EXPECT_EQ(slotText(content, L::kLicenseeAddress), u"新北市板橋區文化路一段1號"_s);
    EXPECT_EQ(slotText(content, L::kLicenseeManager), u"李小華"_s);
    EXPECT_EQ(slotText(content, L::kLicenseeUniformNo), u"87654321"_s);
    EXPECT_EQ(slotText(content, L::kLicenseeContact), u"陳先生"_s);
    EXPECT_EQ(slotText(content, L::kLicenseeTelephone), u"02-29876543"_s);
}

// The blank and the tab at the ends go, the U+3000 stays. QString::trimmed() would take it as
// well, since it counts as a space in Unicode, so the fill cannot simply be changed to that.
TEST(AuthorisationLetter, KeepsAnIdeographicSpaceAroundTheProductName) {
    ApplyDocument doc = application();
    doc.fields.insert(u"DESIGNED_DATA.PRODNAME"_s, u" \u3000電冰箱\t"_s);
    EXPECT_EQ(slotText(Fills::authorisationLetter(doc, kToday), L::kProductName), u"\u3000電冰箱"_s);
}

// A stored validity date and the numerals expected for its three parts. The strings are UTF-8 and
// have to go through QString::fromUtf8.
struct ValidityCase {
    const char* certDate;
    const char* year;
    const char* month;
    const char* day;
};

class AuthorisationValidity : public ::testing::TestWithParam<ValidityCase> {};

// The date is cut by position into three digits of year, two of month and two of day. "0950105"
// gives 095, 01, 05 and loses its leading zeros: 九十五, 一, 五. "11506" ends after the month, so the
// day is empty.
TEST_P(AuthorisationValidity, WritesTheStoredDateInNumeralsAndLeavesMissingPartsEmpty) {
    ApplyDocument doc = application();
    doc.fields.insert(u"DESIGNED_DATA.CERTDATE"_s, QString::fromUtf8(GetParam().certDate));
    const FormContent content = Fills::authorisationLetter(doc, kToday);
    EXPECT_EQ(slotText(content, L::kValidYear), QString::fromUtf8(GetParam().year));
    EXPECT_EQ(slotText(content, L::kValidMonth), QString::fromUtf8(GetParam().month));
    EXPECT_EQ(slotText(content, L::kValidDay), QString::fromUtf8(GetParam().day));
    // A slot set empty prints nothing, not its design text.
    EXPECT_TRUE(content.has(L::kValidDay));
}

INSTANTIATE_TEST_SUITE_P(CertDates, AuthorisationValidity,
                         ::testing::Values(ValidityCase{"1150630", "一百一十五", "六", "三十"},
                                           ValidityCase{"0950105", "九十五", "一", "五"},
                                           ValidityCase{"", "", "", ""},
                                           ValidityCase{"11506", "一百一十五", "六", ""}));

TEST(AuthorisationLetter, CentresCertificateNumbersAndValidityInTheirGaps) {
    const Page page = printed(Forms::Tkvr5501_r05(), Fills::authorisationLetter(application(), kToday));
    // Returns 0.0 after reporting a missing text, so the expectation on the centre fails too
    // instead of following a null pointer. ADD_FAILURE is used because an ASSERT macro cannot
    // stand in a function that returns a value.
    const auto centreOf = [&](const QString& text, double y) {
        const TextRun* run = findRunAt(page, text, y, kTolerance);
        if (!run) ADD_FAILURE() << text.toStdString() << " not at y " << y;
        return run ? run->box.center().x() : 0.0;
    };
    // The first number is the left edge of the slot, the second half its width: 39 + 25 = 64. The
    // English copy below is given by its two edges instead, (10 + 58) / 2 = 34.
    EXPECT_NEAR(centreOf(u"CI1234567890A"_s, 28.6), 39 + 25 + kMargin, kTolerance);
    EXPECT_NEAR(centreOf(u"CI1234567890A"_s, 50.8), (10 + 58) / 2.0 + kMargin, kTolerance);
    EXPECT_NEAR(centreOf(u"電冰箱"_s, 22.2), 115 + 30.5 + kMargin, kTolerance);
    // 六 and 三十 stand midway between the end of the text before them and 月, 日止.
    EXPECT_NEAR(centreOf(u"六"_s, 60.6), (120.6 + 140) / 2 + kMargin, kTolerance);
    // Worked out, 六 is centred at (120.6 + 140) / 2 = 130.3 and 三十 at (145.6 + 166) / 2 = 155.8,
    // each before the margin. 166 is the x of 日止 in the row table above.
    EXPECT_NEAR(centreOf(u"三十"_s, 60.6), (145.6 + 166) / 2 + kMargin, kTolerance);
    // The widest year there is prints whole in its slot, before 年.
    const TextRun* year = findRunAt(page, u"一百一十五"_s, 60.6, kTolerance);
    ASSERT_NE(year, nullptr);
    EXPECT_DOUBLE_EQ(year->size, 13);
    EXPECT_LT(year->box.right(), 115 + kMargin);
    // The clip has to reach the end of the text, or the last numeral would be cut although its box
    // is in the right place.
    EXPECT_GE(year->clip.right(), year->box.right() - 0.01);
}

// ---- The transfer agreement ------------------------------------------------------------------

TEST(TransferAgreement, TakesTransferorAndApplicantFromTheApplication) {
    // Row 0 of the list, so the first certificate. The transferor comes from the TRANS_DATA_M
    // fields and the applicant from APPLY_DATA; swapping the two would put the wrong party under
    // each signature.
    const FormContent content = Fills::transferAgreement(application(), 0, kToday);
    EXPECT_EQ(slotText(content, L::kCertificateNo), u"CI0A1234567890"_s);
    EXPECT_EQ(slotText(content, L::kCertificateNoEnglish), u"CI0A1234567890"_s);
    EXPECT_EQ(slotText(content, L::kTransferorName), u"原登錄股份有限公司"_s);
    EXPECT_EQ(slotText(content, L::kTransferorManager), u"張三"_s);
    EXPECT_EQ(slotText(content, L::kTransferorAddress), u"台中市西屯區工業區一路2號"_s);
    EXPECT_EQ(slotText(content, D::kApplicantName), u"台灣測試股份有限公司"_s);
    EXPECT_EQ(slotText(content, D::kPersonInCharge), u"王大明"_s);
    EXPECT_EQ(slotText(content, L::kApplicantAddress), u"台北市中正區重慶南路一段122號"_s);
    EXPECT_EQ(slotText(content, L::kApplicantTelephone), u"02-23456789"_s);
    EXPECT_EQ(slotText(content, L::kApplicantUniformNo), u"12345675"_s);
}

TEST(TransferAgreement, GivesEachAgreementItsOwnCertificateOfTheList) {
    const ApplyDocument doc = application();
    // A printout is a list of a form and its content, laid out in that order, so page i must show
    // row i of the certificate list.
    Printout printout;
    for (int i = 0; i < doc.rowCount(u"TRANS_DATA_D"_s); ++i)
        printout.append({&Forms::Tkvr5501_r06(), Fills::transferAgreement(doc, i, kToday)});
    const QList<Page> pages = layoutPrintout(printout);
    ASSERT_EQ(pages.size(), 3);
    const QStringList numbers{u"CI0A1234567890"_s, u"CI0B1234567891"_s, u"CI0C1234567892"_s};
    for (int i = 0; i < 3; ++i)
        for (const QString& number : numbers) {
            // The Chinese sentence and the English one.
            EXPECT_EQ(findRuns(pages[i], number).size(), number == numbers[i] ? 2 : 0)
                << "page " << i + 1 << ": " << number.toStdString();
        }
}

// The rows are 0 to 2, so 3 is the first index past the end. The fill gives empty texts for it,
// which keeps the design text off the page.
TEST(TransferAgreement, AnEntryBeyondTheListHasNoCertificateNumber) {
    const FormContent content = Fills::transferAgreement(application(), 3, kToday);
    EXPECT_EQ(slotText(content, L::kCertificateNo), QString());
    EXPECT_EQ(slotText(content, L::kCertificateNoEnglish), QString());
}

// A text length in Big5 bytes and the point size expected for it.
struct SizeStep {
    int bytes;
    double size;
};

class TransferSizes : public ::testing::TestWithParam<SizeStep> {};

// A text of exactly `bytes` bytes, Chinese with an ASCII letter to make an odd count, so a rule
// that counted characters instead of bytes would fall on the wrong side of every step.
QString textOfBytes(int bytes) {
    // For 39 bytes this gives 19 Chinese characters and an A, which is 20 characters.
    return QString(bytes / 2, u'測') + (bytes % 2 ? u"A"_s : QString());
}

TEST_P(TransferSizes, CertificateNumberAndApplicantNameStepDownByTheirByteLength) {
    const QString text = textOfBytes(GetParam().bytes);
    // Checks the helper itself: if the length were off, the sizes below would be tested on the
    // wrong side of a step.
    ASSERT_EQ(Big5::byteLength(text), GetParam().bytes);
    ApplyDocument doc = application();
    // Replaces the whole list by a single row, so index 0 below is the text under test.
    doc.lists[u"TRANS_DATA_D"_s] = {{text}};
    doc.fields.insert(u"APPLY_DATA.NAMECHINESE"_s, text);
    const FormContent content = Fills::transferAgreement(doc, 0, kToday);
    EXPECT_DOUBLE_EQ(slotSize(content, L::kCertificateNo), GetParam().size);
    EXPECT_DOUBLE_EQ(slotSize(content, D::kApplicantName), GetParam().size);
    // The English copy keeps its design size whatever its length.
    EXPECT_DOUBLE_EQ(slotSize(content, L::kCertificateNoEnglish), 0);

    const TextRun* name = findRunAt(printed(Forms::Tkvr5501_r06(), content), text, 197.6, kTolerance);
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->size, GetParam().size);
}

// Both sides of each step are covered: 16 pt up to 38 bytes, 12 pt up to 46, 10 pt up to 52 and 8
// pt from 53 on. 150 bytes is the length the longest-values test gives the name.
INSTANTIATE_TEST_SUITE_P(Steps, TransferSizes,
                         ::testing::Values(SizeStep{14, 16}, SizeStep{38, 16}, SizeStep{39, 12},
                                           SizeStep{46, 12}, SizeStep{47, 10}, SizeStep{52, 10},
                                           SizeStep{53, 8}, SizeStep{150, 8}),
                         [](const ::testing::TestParamInfo<SizeStep>& info) {
                             return std::to_string(info.param.bytes) + "Bytes";
                         });

TEST(TransferAgreement, CentresTheCertificateNumberInItsGapAndTheEnglishCopyInItsSlot) {
    const Page page = printed(Forms::Tkvr5501_r06(), Fills::transferAgreement(application(), 1, kToday));
    // The pointers lead into `page`, which therefore has to be kept in a variable for as long as
    // they are used.
    const QList<const TextRun*> runs = findRuns(page, u"CI0B1234567891"_s);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_NEAR(runs[0]->box.top(), 32.8 + kMargin, kTolerance);
    // Left edge plus half the width again: 56 + 27 = 83 for the Chinese sentence, 24 + 13 = 37 for
    // the English copy. The checks rely on the upper run coming first in the list.
    EXPECT_NEAR(runs[0]->box.center().x(), 56 + 27 + kMargin, kTolerance);
    EXPECT_DOUBLE_EQ(runs[0]->size, 16);
    EXPECT_NEAR(runs[1]->box.top(), 57.4 + kMargin, kTolerance);
    EXPECT_NEAR(runs[1]->box.center().x(), 24 + 13 + kMargin, kTolerance);
    EXPECT_DOUBLE_EQ(runs[1]->size, 10);
}

// ---- On paper ----------------------------------------------------------------------------------

TEST(Letters, ReadBackFromTheirPdfWithTheFilledTextsInTheKaiFace) {
    ApplyDocument doc = application();
    doc.toOrg = Institutions::chineseName(7);
    // Index 2 is the last of the three certificates, CI0C1234567892, which is looked for on the
    // second page below.
    Printout printout{{&Forms::Tkvr5501_r05(), Fills::authorisationLetter(doc, kToday)},
                      {&Forms::Tkvr5501_r06(), Fills::transferAgreement(doc, 2, kToday)}};
    // The directory is deleted with everything in it when `dir` goes out of scope, so the file
    // must be read before the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"letters.pdf"_s);
    ASSERT_TRUE(writePdf(layoutPrintout(printout), path));
    const QList<PdfPage> pages = readPdf(path);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& word :
         {u"進口代理有限公司"_s, u"CI1234567890A"_s, u"財團法人工業技術研究院"_s, u"一百一十五"_s})
        EXPECT_NE(pages[0].find(word), nullptr) << word.toStdString();
    // Only the first word of the English name is searched, because the PDF reader splits texts at
    // blanks.
    for (const QString& word : {u"原登錄股份有限公司"_s, u"CI0C1234567892"_s, u"Industrial"_s})
        EXPECT_NE(pages[1].find(word), nullptr) << word.toStdString();
    // Font names in a PDF may carry a subset prefix and have no blanks, hence contains() and the
    // removal of blanks from the family name. One embedded Kai font is enough; a font merely
    // referred to would not show on other machines.
    bool kai = false;
    for (const auto& [font, embedded] : pdfFonts(path))
        if (font.contains(u"UKai"_s, Qt::CaseInsensitive) || font.contains(kaiFamily().remove(u' ')))
            kai = kai || embedded;
    EXPECT_TRUE(kai);
}

} // namespace
