// The voluntary application form: what its fill puts into each slot and box for each kind, list
// size and missing field, and where the form prints it, in design and with the longest texts the
// application's fields allow.

#include "base/Big5.h"
#include "print/ApplicationSlots.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/ReportLayout.h"
#include "support/PageRuns.h"
#include "support/QStringPrinting.h"

#include <QSet>

#include <gmock/gmock.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;
namespace S = ApplicationSlots;

// Slack for positions measured from printed runs. Rectangles and rules, whose corners are drawn at
// given coordinates, are compared within 0.01 mm instead.
constexpr double kTolerance = 0.5; // mm
// Stands in APPLY_NO of the sample application, so the certificate slot must give back this same
// text for kinds 2, 3, 6 and 7.
const QString kCertificate = u"V123456789012"_s;

// A premises row in the list's column order: business number, country, name, address,
// inspection body, report number, expiry, English name, English address.
QStringList premises(int n) {
    // Tests overwrite columns by index, row[2] to row[5] being name, address, inspection body and
    // report number. Inserting a column before those would silently redirect their changes. The
    // number n runs through the row, so premises(1) yields 第1廠, ETC1 and FI-1, which the expected
    // values below spell out.
    return {u"12345675"_s,
            u"TW"_s,
            u"第%1廠"_s.arg(n),
            u"桃園市龜山區%1號"_s.arg(n),
            u"ETC%1"_s.arg(n),
            u"FI-%1"_s.arg(n),
            u"1150101"_s,
            u"Plant %1"_s.arg(n),
            u"No. %1, Guishan"_s.arg(n)};
}

// A voluntary application as the window would show it: every field typed, one entry in each list.
ApplyDocument application(int kind = 1, int mode = 0) {
    // The base for nearly every document here: a test changes the one field or list it is about by
    // inserting again under the same key, which replaces the sample value.
    ApplyDocument doc;
    doc.voluntary = true;
    doc.kind = kind;
    doc.mode = mode;
    const QList<std::pair<QString, QString>> fields{
        {u"APPLY_DATA.NAMECHINESE"_s, u"新亞電器股份有限公司"_s},
        {u"APPLY_DATA.ADDRESSCHINESE"_s, u"台北市中正區重慶南路一段一二三號"_s},
        {u"APPLY_DATA.COMPANYID"_s, u"12345675"_s},
        {u"APPLY_DATA.NAMEOFMANAGER"_s, u"王大明"_s},
        {u"APPLY_DATA.NAMEOFCONTACT"_s, u"李小華"_s},
        {u"APPLY_DATA.TELOFCONTACT"_s, u"(02)2345-6789"_s},
        {u"APPLY_DATA.FAXOFCONTACT"_s, u"(02)2345-6790"_s},
        {u"APPLY_DATA.EMAIL"_s, u"service@example.com.tw"_s},
        {u"APPLY_DATA.ContEMAIL"_s, u"li@example.com.tw"_s},
        {u"APPLY_KIND.FACTURE_CODE"_s, u"1AB23"_s},
        {u"APPLY_KIND.APPLY_NO"_s, kCertificate},
        {u"PRODUCET_DATA.CNAME"_s, u"交流馬達電容器"_s},
        {u"PRODUCET_DATA.ENAME"_s, u"AC motor capacitor"_s},
        {u"PRODUCET_DATA.TYPE"_s, u"CBB60-450"_s},
    };
    for (const auto& [key, value] : fields)
        doc.fields.insert(key, value);
    doc.lists.insert(u"FACTORY_DATA"_s, {premises(1)});
    // A list holds rows and a row holds columns, so a series entry is a row of one column and a
    // report entry a row of two, laboratory number first.
    doc.lists.insert(u"SERIAL_DATA"_s, {{u"CBB60-500"_s}});
    doc.lists.insert(u"REPORT_DATA"_s, {{u"SL2-IN-E-0001"_s, u"R-1001"_s}});
    return doc;
}

// The slots and boxes a content sets, sorted so that a difference prints readably.
QStringList contentNames(const FormContent& content) {
    QStringList names = content.values.keys();
    names.sort();
    return names;
}

// The boxes are read from the form description, not listed by hand, so a box added to the form is
// checked in each kind case at once. The item needs no null check because its name comes from the
// same form.
QSet<QString> boxNames(const FormDescription& form) {
    QSet<QString> names;
    for (const QString& name : form.slotNames())
        if (form.findItem(name)->kind == ItemKind::Box) names.insert(name);
    return names;
}

// --- the fill

struct KindCase {
    // One kind and mode with what the fill must make of them. The list ticked is complete: a box
    // of the form that is absent from it is expected to hold kNoTick.
    const char* name;
    int kind;
    int mode;
    QStringList ticked;
    QString otherText;
    QString existingCertificate;
    QString applicantCode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class VoluntaryFormKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(VoluntaryFormKinds, TicksTheKindsBoxesAndModeAndWritesTheKindsTexts) {
    const KindCase& c = GetParam();
    const FormContent content = Fills::voluntaryForm(application(c.kind, c.mode));
    // Goes over the form's boxes rather than the ticked ones, so a wrongly ticked box fails as
    // well. A box the fill leaves out reads "unset", which equals neither mark.
    for (const QString& box : boxNames(Forms::Tkvr5501_rV2()))
        EXPECT_EQ(content.textOr(box, u"unset"_s), c.ticked.contains(box) ? kTick : kNoTick)
            << box.toStdString();
    // The fallback "unset" separates a slot that was never set from one set to an empty text,
    // which is what most kinds expect here.
    EXPECT_EQ(content.textOr(S::kOtherKindText, u"unset"_s), c.otherText);
    EXPECT_EQ(content.textOr(S::kExistingCertificate, u"unset"_s), c.existingCertificate);
    EXPECT_EQ(content.textOr(S::kApplicantCode, u"unset"_s), c.applicantCode);
}

// Kind 1 alone prints the typed applicant code, and only kinds 1 and 2 tick a mode box: kinds 3
// and 5 are given mode 1 to show that it is ignored. Kinds 6 and 7 tick the same boxes and differ
// in the text beside them. Kind 5 ticks no box and puts the tick mark into the other-kind text
// instead. Kinds without an existing certificate expect two blanks, not the blank mark.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, VoluntaryFormKinds,
    ::testing::Values(
        KindCase{"NewApplicationFirstMode", 1, 0, {S::kNewBox, S::modeBox(0)}, u""_s, u"  "_s, u"1AB23"_s},
        KindCase{"NewApplicationSecondMode", 1, 1, {S::kNewBox, S::modeBox(1)}, u""_s, u"  "_s, u"1AB23"_s},
        KindCase{"AddingSeries",
                 2,
                 1,
                 {S::kChangeBox, S::kAddSeriesBox, S::modeBox(1)},
                 u""_s,
                 kCertificate,
                 kBlank},
        // An extension is asked for as a reissue on this form, and names no mode.
        KindCase{"Extension", 3, 1, {S::kChangeBox, S::kExtensionBox}, u""_s, kCertificate, kBlank},
        KindCase{"CertificateDataChange", 6, 0, {S::kChangeBox, S::kOtherBox}, u""_s, kCertificate, kBlank},
        KindCase{
            "Filing", 7, 0, {S::kChangeBox, S::kOtherBox}, u"核備案"_s + kCertificate, kCertificate, kBlank},
        KindCase{"Conversion", 5, 1, {}, kTick, u"  "_s, kBlank}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(VoluntaryFormFill, SetsEverySlotAndBoxOfTheFormAndNoOther) {
    // slotNames() covers boxes as well as text slots. Both sides are sorted because list equality
    // depends on order, so a missing name and a surplus one both fail.
    QStringList expected = Forms::Tkvr5501_rV2().slotNames();
    expected.sort();
    for (int kind : {1, 2, 3, 5, 6, 7}) {
        ApplyDocument doc = application(kind);
        // With the lists empty, the slots fed from them must still be set, so this also covers an
        // application without premises, series or reports.
        doc.lists.clear();
        EXPECT_EQ(contentNames(Fills::voluntaryForm(doc)), expected) << "kind " << kind;
    }
    // The commodity forms' slots that this form lacks.
    for (const QString& absent : {S::kTitleChinese, S::kContactEmail, S::kQmsIssuer, S::codeSlot(0),
                                  S::kAuthorisationBox, S::kReissueBox, S::kLicenseeAddress})
        EXPECT_EQ(Forms::Tkvr5501_rV2().findItem(absent), nullptr) << absent.toStdString();
}

TEST(VoluntaryFormFill, ApplicantCodeOfBlanksPrintsTheBlankMark) {
    // Kind 1 is needed here, as the other kinds tested print the blank mark whatever code is
    // typed.
    ApplyDocument doc = application(1);
    // Five blanks, as long as the sample code 1AB23, so a test for emptiness alone would take them
    // for a code.
    doc.fields.insert(u"APPLY_KIND.FACTURE_CODE"_s, u"     "_s);
    EXPECT_EQ(Fills::voluntaryForm(doc).textOr(S::kApplicantCode, u"unset"_s), kBlank);
}

TEST(VoluntaryFormFill, ApplicantNameGoesWholeAndFaxAndEmailFallBackToTheBlankMark) {
    ApplyDocument doc = application();
    // 60 bytes: the institution form would break it into lines of 25 bytes.
    const QString longName = u"新亞電器股份有限公司新亞電器股份有限公司新亞電器股份有限公司"_s;
    // Three times ten characters at two bytes each in Big5. Stopping here if that fails keeps the
    // checks below from passing on a name too short to be broken.
    ASSERT_EQ(Big5::byteLength(longName), 60);
    doc.fields.insert(u"APPLY_DATA.NAMECHINESE"_s, longName);
    FormContent content = Fills::voluntaryForm(doc);
    EXPECT_EQ(content.values.value(S::kApplicantName).text, longName);
    // The fill itself chooses no size. Smaller print for long names comes later, from the form's
    // beforePrint, which the size cases further down call directly.
    EXPECT_EQ(content.values.value(S::kApplicantName).size, 0);
    EXPECT_EQ(content.values.value(S::kFax).text, u"(02)2345-6790"_s);
    EXPECT_EQ(content.values.value(S::kApplicantEmail).text, u"service@example.com.tw"_s);
    EXPECT_EQ(content.values.value(S::kTelephone).text, u"(02)2345-6789"_s);

    // One field is empty and the other holds only blanks, since both have to lead to the blank
    // mark.
    doc.fields.insert(u"APPLY_DATA.FAXOFCONTACT"_s, QString());
    doc.fields.insert(u"APPLY_DATA.EMAIL"_s, u"  "_s);
    doc.fields.insert(u"APPLY_DATA.NAMEOFMANAGER"_s, QString());
    content = Fills::voluntaryForm(doc);
    EXPECT_EQ(content.values.value(S::kFax).text, kBlank);
    EXPECT_EQ(content.values.value(S::kApplicantEmail).text, kBlank);
    // Fields without a fallback print as typed, even empty.
    EXPECT_EQ(content.values.value(S::kPersonInCharge).text, QString());
}

// The same number of entries goes into the premises, series and report lists, and each slot is
// then expected to show the blank mark, the entry itself or the reference to the attached list.
struct ListCase {
    const char* name;
    int entries;
    QStringList premisesSlots; // name, address, inspection body, report number
    QString series;
    QString laboratory;
    QString report;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class VoluntaryFormLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(VoluntaryFormLists, PrintsOneEntryInlineAndMoreAsTheAttachedList) {
    const ListCase& c = GetParam();
    ApplyDocument doc = application();
    QList<QStringList> premisesRows, seriesRows, reportRows;
    // Counting from 1 makes the single entry match the texts of premises(1). With no entries the
    // loop is skipped and empty lists replace the sample's one-entry lists.
    for (int i = 1; i <= c.entries; ++i) {
        premisesRows << premises(i);
        seriesRows << QStringList{u"CBB60-%1"_s.arg(i)};
        reportRows << QStringList{u"LAB-%1"_s.arg(i), u"R-%1"_s.arg(i)};
    }
    doc.lists.insert(u"FACTORY_DATA"_s, premisesRows);
    doc.lists.insert(u"SERIAL_DATA"_s, seriesRows);
    doc.lists.insert(u"REPORT_DATA"_s, reportRows);
    const FormContent content = Fills::voluntaryForm(doc);
    // This order must match premisesSlots in ListCase, because one index walks both lists.
    const QStringList premisesSlots{S::kPremisesName, S::kPremisesAddress, S::kInspectionBody,
                                    S::kInspectionReport};
    for (qsizetype i = 0; i < premisesSlots.size(); ++i)
        EXPECT_EQ(content.values.value(premisesSlots[i]).text, c.premisesSlots[i])
            << premisesSlots[i].toStdString();
    EXPECT_EQ(content.values.value(S::kSeries).text, c.series);
    EXPECT_EQ(content.values.value(S::kLaboratoryNumber).text, c.laboratory);
    EXPECT_EQ(content.values.value(S::kTestReportNumber).text, c.report);
}

// Two entries are the smallest number that must switch the slots to kSeeList. From then on no
// entry is printed inline, not even the first.
INSTANTIATE_TEST_SUITE_P(
    NoneOneOrTwo, VoluntaryFormLists,
    ::testing::Values(
        ListCase{"NoEntry", 0, {kBlank, kBlank, kBlank, kBlank}, kBlank, kBlank, kBlank},
        ListCase{"OneEntry",
                 1,
                 {u"第1廠"_s, u"桃園市龜山區1號"_s, u"ETC1"_s, u"FI-1"_s},
                 u"CBB60-1"_s,
                 u"LAB-1"_s,
                 u"R-1"_s},
        ListCase{"TwoEntries", 2, {kSeeList, kSeeList, kSeeList, kSeeList}, kSeeList, kSeeList, kSeeList}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(VoluntaryFormFill, PremisesWithoutFactoryInspectionPrintTheBlankMarkForIt) {
    ApplyDocument doc = application();
    QStringList row = premises(1);
    // The body is empty and the report number a single blank, so both forms of a missing value are
    // tried. The name checked at the end shows that the row itself was still used.
    row[4].clear();
    row[5] = u" "_s;
    doc.lists.insert(u"FACTORY_DATA"_s, {row});
    const FormContent content = Fills::voluntaryForm(doc);
    EXPECT_EQ(content.values.value(S::kInspectionBody).text, kBlank);
    EXPECT_EQ(content.values.value(S::kInspectionReport).text, kBlank);
    EXPECT_EQ(content.values.value(S::kPremisesName).text, u"第1廠"_s);
}

// --- the form on paper

class VoluntaryFormRows : public ::testing::TestWithParam<TextAt> {};

// Filled, so that slots show their values where they print.
TEST_P(VoluntaryFormRows, PrintAtTheirPosition) {
    // Kind 7 fills both the certificate slot and the other-kind text. Each expected text is a test
    // of its own, so a row that has moved is reported without hiding the others.
    expectTextsAt(printed(Forms::Tkvr5501_rV2(), Fills::voluntaryForm(application(7))), {GetParam()},
                  kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    SectionBySection, VoluntaryFormRows,
    ::testing::Values(
        TextAt{u"申請日期："_s, 17, 20.4, 8}, TextAt{u"一、申請人"_s, 10, 27.8, 12},
        TextAt{u"新亞電器股份有限公司"_s, 56, 31.0, 11}, TextAt{u"電子郵件："_s, 112, 51.9, 11},
        TextAt{u"service@example.com.tw"_s, 134, 51.9, 10}, TextAt{u"傳真號碼："_s, 140, 60.6, 11},
        TextAt{u"二、生產廠場"_s, 10, 69.6, 12}, TextAt{u"桃園市龜山區1號"_s, 41, 84.1, 11},
        TextAt{u"空白"_s, 41, 88.6, 11}, TextAt{u"工廠檢查機構："_s, 17, 94.5, 11},
        TextAt{u"FI-1"_s, 142, 94.5, 11}, TextAt{u"三、產品名稱"_s, 10, 108.2, 12},
        TextAt{u"(四)系列產品："_s, 17, 140.8, 11}, TextAt{u"產品試驗加工廠檢查模式"_s, 140, 161.6, 10},
        TextAt{u"四、申請類別"_s, 10, 171.5, 12}, TextAt{u"3.無需換發證書(原因："_s, 40, 205.1, 11},
        TextAt{u"五、申請人願遵守商品驗證相關規範並配合提供驗證評估所須之任何資訊"_s, 10, 226.5, 11},
        TextAt{u"六、應繳費用"_s, 10, 236.0, 12}, TextAt{u"工廠檢查評鑑費"_s, 125, 242.1, 11},
        TextAt{u"經辦人:"_s, 13, 268.3, 11}));

TEST(VoluntaryFormPaper, CentresItsTitleAndTheSlotsInTheGapsOfTheirLines) {
    const Page page = printed(Forms::Tkvr5501_rV2(), Fills::voluntaryForm(application(7)));
    // Each entry gives a text, its height on the page, and the left edge and width of its gap, in
    // millimetres from the margin. The certificate's gap starts at 87 and is 50 wide, so its
    // middle must lie at 87 + 25 = 112 plus the margin.
    for (const auto& [text, y, gapLeft, gapWidth] :
         {std::tuple{u"自　願　性　產　品　驗　證　申　請　書"_s, 2.1, 0.0, kPrintableWidth},
          std::tuple{u"Application Form for the Voluntary Product Certification"_s, 9.5, 0.0,
                     kPrintableWidth},
          std::tuple{kCertificate, 187.1, 87.0, 50.0},
          std::tuple{u"核備案"_s + kCertificate, 213.0, 56.0, 93.0}}) {
        const TextRun* run = findRunAt(page, text, y, kTolerance);
        // The assertion must come before the run is used, as a text that is not found gives a null
        // pointer.
        ASSERT_NE(run, nullptr) << text.toStdString();
        EXPECT_NEAR(run->box.center().x(), kMargin + gapLeft + gapWidth / 2, kTolerance)
            << text.toStdString();
    }
}

TEST(VoluntaryFormPaper, DrawsTwoModeBoxesInTheirFrameAndAFeeTableOfSixColumns) {
    const Page page = printed(Forms::Tkvr5501_rV2());
    // Counts the rectangles whose top left corner lies at the given point, whatever their size.
    // Coordinates are those of the printable area, so the margin is added to compare them with
    // positions on the paper.
    const auto rectAt = [&](double x, double y, double tolerance) {
        return std::count_if(page.rects.begin(), page.rects.end(), [&](const RectRun& r) {
            return std::abs(r.rect.left() - (x + kMargin)) < tolerance &&
                   std::abs(r.rect.top() - (y + kMargin)) < tolerance;
        });
    };
    const QRectF modeFrame(QPointF(133 + kMargin, 140.2 + kMargin), QPointF(189 + kMargin, 170.0 + kMargin));
    const qsizetype modeBoxes = std::count_if(page.rects.begin(), page.rects.end(), [&](const RectRun& r) {
        // A rectangle contains itself in Qt, so without the width limit the frame, 189 - 133 = 56
        // mm wide, would be counted along with the boxes inside it.
        return r.rect.width() < 5 && modeFrame.contains(r.rect);
    });
    EXPECT_EQ(modeBoxes, 2);
    EXPECT_EQ(rectAt(133, 140.2, 0.01), 1);
    EXPECT_EQ(rectAt(9, 242.1, 0.01), 1);

    QList<double> feeColumns;
    // A column divider is a vertical line whose first point lies on the table's top edge at 242.1.
    // Drawing the dividers from the bottom up would make this find none.
    for (const LineRun& l : page.lines)
        if (l.line.x1() == l.line.x2() && std::abs(l.line.y1() - (242.1 + kMargin)) < 0.01)
            feeColumns << l.line.x1() - kMargin;
    // The order of drawing is not relied on: the positions must ascend to serve as column edges
    // below.
    std::sort(feeColumns.begin(), feeColumns.end());
    EXPECT_EQ(feeColumns.size(), 5);
    // Each column's heading stands inside it.
    const QList<double> edges = QList<double>{9} + feeColumns + QList<double>{183};
    const QStringList headings{u"收費類別"_s, u"審查費"_s,         u"補換發證書費"_s,
                               u"年費"_s,     u"工廠檢查評鑑費"_s, u"其它"_s};
    // Five dividers between the outer edges 9 and 183 give seven edges, hence six columns, and
    // heading i belongs between edges i and i + 1 with at least 1 mm clear on each side. The count
    // above does not stop the test, so value() is used, which returns 0 for a missing edge instead
    // of reading past the end.
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const TextRun* run = findRun(page, headings[i]);
        ASSERT_NE(run, nullptr);
        EXPECT_GT(run->box.left(), edges.value(i) + kMargin + 1) << headings[i].toStdString();
        EXPECT_LT(run->box.right(), edges.value(i + 1) + kMargin - 1) << headings[i].toStdString();
    }
}

// A slot prints its text at its x, or within its width when centred in a gap.
bool printsIn(const Page& page, const Item& slot, const QString& text) {
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const TextRun& r) {
        const double left = r.box.left() - kMargin;
        // A centred slot only has to keep its text between x and x + w here; that the text stands
        // in the middle is tested separately with the titles. Other slots must start at their x
        // within the tolerance.
        const bool across = slot.align == Align::Centre
                                ? left >= slot.x && r.box.right() - kMargin <= slot.x + slot.w
                                : std::abs(left - slot.x) < kTolerance;
        return r.text == text && across && std::abs(r.box.top() - (slot.y + kMargin)) < kTolerance;
    });
}

TEST(VoluntaryFormPaper, UnfilledSlotsShowTheBlankMarkAndBoxesPrintEmpty) {
    const FormDescription& form = Forms::Tkvr5501_rV2();
    const Page page = printed(form);
    for (const QString& name : form.slotNames()) {
        const Item* item = form.findItem(name);
        // Boxes are passed over, as they have no blank mark to look for. The search for a tick
        // anywhere on the page covers them after the loop.
        if (item->kind == ItemKind::Slot) {
            EXPECT_TRUE(printsIn(page, *item, kBlank)) << name.toStdString();
        }
    }
    EXPECT_EQ(findRun(page, kTick), nullptr);
}

// The longest text each field takes, so that the form's sizes and widths are tried at their limit.
QString filled(int bytes, const QString& pattern) {
    // Repeats the pattern until it reaches the limit, then cuts the excess. For 20 bytes of
    // "FI-2024-", three repeats make 24 bytes and the cut leaves "FI-2024-FI-2024-FI-2". The
    // pattern must not be empty, or the loop would never end.
    QString text;
    while (Big5::byteLength(text) < bytes)
        text += pattern;
    return Big5::leftBytes(text, bytes);
}

ApplyDocument longestApplication() {
    // Kind 7 also puts text into the other-kind slot and the certificate slot, so those are on the
    // page when the long fields are tested for overlaps.
    ApplyDocument doc = application(7, 1);
    const QList<std::tuple<QString, int, QString>> fields{
        {u"APPLY_DATA.NAMECHINESE"_s, 150, u"財團法人台灣電子檢驗中心股份有限公司"_s},
        {u"APPLY_DATA.ADDRESSCHINESE"_s, 200, u"台北市中正區重慶南路一段一二三號"_s},
        {u"APPLY_DATA.COMPANYID"_s, 10, u"1234567890"_s},
        {u"APPLY_DATA.NAMEOFMANAGER"_s, 20, u"歐陽大明"_s},
        {u"APPLY_DATA.NAMEOFCONTACT"_s, 20, u"司馬小華"_s},
        {u"APPLY_DATA.TELOFCONTACT"_s, 30, u"(02)2345-6789#"_s},
        {u"APPLY_DATA.FAXOFCONTACT"_s, 30, u"(02)2345-6789#"_s},
        {u"APPLY_DATA.EMAIL"_s, 60, u"someone.name@example.com.tw"_s},
        {u"PRODUCET_DATA.CNAME"_s, 150, u"交流馬達電容器"_s},
        {u"PRODUCET_DATA.ENAME"_s, 150, u"AC motor capacitor "_s},
        {u"PRODUCET_DATA.TYPE"_s, 255, u"CBB60-450 "_s},
    };
    for (const auto& [key, bytes, pattern] : fields)
        doc.fields.insert(key, filled(bytes, pattern));
    // Columns that are not overwritten keep their short sample values, among them the inspection
    // body. One row per list is essential: with two, the slots would print the reference to the
    // list instead of the long texts.
    QStringList row = premises(1);
    row[2] = filled(150, u"台灣電子工廠"_s);
    row[3] = filled(200, u"桃園市龜山區文化一路"_s);
    row[5] = filled(20, u"FI-2024-"_s);
    doc.lists.insert(u"FACTORY_DATA"_s, {row});
    doc.lists.insert(u"SERIAL_DATA"_s, {{filled(200, u"CBB60型"_s)}});
    doc.lists.insert(u"REPORT_DATA"_s, {{filled(30, u"SL2-IN-"_s), filled(30, u"R-1001-"_s)}});
    return doc;
}

// What of a run can be seen: its box within its clip, without the line box's leading above and
// below the glyphs, where the rows of the paper form touch by design.
QRectF inked(const TextRun& run) {
    // A null clip means the run is not clipped, and intersecting with it would leave nothing
    // visible. A fifth of the full line height is taken off at top and bottom, so a box 5 mm high
    // counts as 3 mm of ink.
    const QRectF box = run.clip.isNull() ? run.box : run.box.intersected(run.clip);
    return box.adjusted(0, run.box.height() * 0.2, 0, -run.box.height() * 0.2);
}

TEST(VoluntaryFormPaper, LongestFieldsStayOnThePageAndClearOfEachOther) {
    const Page page = printed(Forms::Tkvr5501_rV2(), Fills::voluntaryForm(longestApplication()));
    // The applicant code and the certificate number stand in the gap their line leaves for them.
    const auto gapLine = [](const TextRun& r) {
        // These lines are recognised by their labels. They are left out of the overlap comparison
        // only; their left and right edges are still held to the margins.
        return r.text.contains(u"代碼："_s) || r.text.contains(u"號碼："_s);
    };
    for (qsizetype i = 0; i < page.texts.size(); ++i) {
        const TextRun& a = page.texts[i];
        const QRectF visible = inked(a);
        EXPECT_GE(visible.left(), kMargin - 0.01) << a.text.toStdString();
        EXPECT_LE(visible.right(), kPaperWidth - kMargin + 0.01) << a.text.toStdString();
        // Starting after i compares each pair once and never a run with itself.
        for (qsizetype j = i + 1; j < page.texts.size(); ++j) {
            const TextRun& b = page.texts[j];
            if (gapLine(a) || gapLine(b)) continue;
            const QRectF both = visible.intersected(inked(b));
            // Two runs collide only if they share more than 0.2 mm in both directions, so
            // neighbours that merely touch or graze along one edge pass.
            EXPECT_FALSE(both.width() > 0.2 && both.height() > 0.2)
                << a.text.toStdString() << " / " << b.text.toStdString();
        }
    }
}

// A text length in Big5 bytes and the size the form must give it in that slot. The lengths are
// even because the filling character takes two bytes.
struct SizeCase {
    const char* name;
    QString slot;
    int bytes;
    double size;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class VoluntaryFormSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(VoluntaryFormSizes, LongTextsPrintSmaller) {
    const SizeCase& c = GetParam();
    FormContent content;
    // Only the slot under test is set, so the size follows from its own length and no fill is
    // involved. A case of 56 bytes is 28 characters.
    content.setText(c.slot, filled(c.bytes, u"長"_s));
    // The hook is optional in a form description, so its presence is asserted before it is called.
    ASSERT_NE(Forms::Tkvr5501_rV2().beforePrint, nullptr);
    Forms::Tkvr5501_rV2().beforePrint(content);
    EXPECT_DOUBLE_EQ(content.values.value(c.slot).size, c.size);
}

// Where two cases of a slot differ by two bytes, they enclose a threshold: a name keeps size 11 at
// 56 bytes and drops to 8 at 58, so moving the limit by one character fails a case. The lengths
// 150 and 200 are the limits longestApplication() fills these fields to; change them together.
INSTANTIATE_TEST_SUITE_P(
    AtEachThreshold, VoluntaryFormSizes,
    ::testing::Values(SizeCase{"NameOfTwoLines", S::kApplicantName, 56, 11},
                      SizeCase{"NameBeyondTwoLines", S::kApplicantName, 58, 8},
                      SizeCase{"NameBeyondThreeSmallLines", S::kApplicantName, 116, 7},
                      SizeCase{"NameOfTheFieldsLimit", S::kApplicantName, 150, 6},
                      SizeCase{"AddressOfTwoLines", S::kApplicantAddress, 80, 11},
                      SizeCase{"AddressBeyondTwoLines", S::kApplicantAddress, 82, 8},
                      SizeCase{"AddressOfTheFieldsLimit", S::kApplicantAddress, 200, 6.5},
                      SizeCase{"PremisesNameOfOneLine", S::kPremisesName, 72, 11},
                      SizeCase{"PremisesNameOfTwoLines", S::kPremisesName, 74, 8},
                      SizeCase{"PremisesAddressOf66Bytes", S::kPremisesAddress, 66, 11},
                      SizeCase{"PremisesAddressOf68Bytes", S::kPremisesAddress, 68, 8},
                      SizeCase{"ChineseNameOf30Bytes", S::kChineseName, 30, 11},
                      SizeCase{"ChineseNameOf32Bytes", S::kChineseName, 32, 8},
                      SizeCase{"MainTypeOf32Bytes", S::kMainType, 32, 8},
                      SizeCase{"EmailOf24Bytes", S::kApplicantEmail, 24, 10},
                      SizeCase{"EmailOf26Bytes", S::kApplicantEmail, 26, 9}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

} // namespace
