// The voluntary variant's application form. It has the sections of the authority form, with two
// modes, the voluntary change kinds and a factory-inspection line for the premises.
//
// Where the rows stand: the title block is two lines only, so the applicant and premises sections
// sit 4.5 mm above their place on the institution form; that puts the premises address at 84.1
// and leaves the line under it (88.6) to the unfilled second address slot, as the paper form has
// them. From section 三 on the headings stand where the authority form has them (三 108.2, 四
// 171.5, 五 226.5, 六 236.0, fee table from 242.1). Within a section each row keeps its distance
// from the heading as on the institution form, except that rows below a line this form lacks (the
// commodity codes, the by-hand general / mutual-recognition boxes) move up by that line's pitch.
#include "base/Big5.h"
#include "print/ApplicationSlots.h"
#include "print/Forms.h"

#include <initializer_list>

namespace Forms {

namespace {

using namespace Qt::Literals::StringLiterals;
namespace S = ApplicationSlots;

Report::SlotOptions sized(Report::Width width, double w, Report::Align align = Report::Align::Left) {
    Report::SlotOptions options;
    options.width = width;
    options.w = w;
    options.align = align;
    return options;
}

// A literal text that wraps at `w` mm: the mode frame is narrower than the modes' English lines.
Report::Item wrapped(double x, double size, const QString& text, double w) {
    Report::Item item = Report::text(x, size, text);
    item.width = Report::Width::Grows;
    item.w = w;
    return item;
}

// The second address line under the premises address: a slot of the paper form that nothing
// fills, so it always shows its design text.
Report::Item unfilledSlot(double x, double size) {
    return Report::slot(QString(), x, size);
}

int bytesOf(const Report::FormContent& content, const QString& slot) {
    return Big5::byteLength(content.textOr(slot, Report::kBlank));
}

// Sets a slot's size without losing its text: a slot no fill has set must go on showing its design
// text, which for every slot sized here is the blank mark.
void resize(Report::FormContent& content, const QString& slot, double size) {
    if (!content.has(slot)) content.setText(slot, Report::kBlank);
    content.setSize(slot, size);
}

void sizeBy(Report::FormContent& content, const QString& slot, bool small, double smallSize,
            double designSize) {
    resize(content, slot, small ? smallSize : designSize);
}

// The size for a text of `bytes` bytes: the first step it fits, else the last step's size. In the
// Kai face a byte is half an em wide, so a byte count tells how many lines a text needs.
struct Step {
    int maxBytes;
    double size;
};

double sizeFor(int bytes, std::initializer_list<Step> steps, double smallest) {
    for (const Step& step : steps)
        if (bytes <= step.maxBytes) return step.size;
    return smallest;
}

// Long texts print smaller so that they stay clear of their neighbours. The product data, the
// premises address and the e-mail address follow the authority form's rules. The rest are this
// form's own: the applicant name (printed whole, never broken by the fill) has room for two 11-pt
// lines of its 55 mm before the English line under its label, or three smaller ones; the applicant
// address for two lines of its 80 mm before the person-in-charge row, or three below 8 pt; the
// premises name for one 11-pt line of 141 mm, or two 8-pt lines above the address.
void fitLongTexts(Report::FormContent& content) {
    resize(content, S::kApplicantName,
           sizeFor(bytesOf(content, S::kApplicantName), {{56, 11}, {114, 8}, {132, 7}}, 6));
    resize(content, S::kApplicantAddress,
           sizeFor(bytesOf(content, S::kApplicantAddress), {{80, 11}, {112, 8}, {192, 7}}, 6.5));
    resize(content, S::kPremisesName, sizeFor(bytesOf(content, S::kPremisesName), {{72, 11}}, 8));
    sizeBy(content, S::kChineseName, bytesOf(content, S::kChineseName) > 30, 8, 11);
    sizeBy(content, S::kEnglishName, bytesOf(content, S::kEnglishName) > 30, 8, 11);
    sizeBy(content, S::kMainType, bytesOf(content, S::kMainType) > 30, 8, 10);
    sizeBy(content, S::kSeries, bytesOf(content, S::kSeries) > 30, 8, 11);
    sizeBy(content, S::kPremisesAddress, bytesOf(content, S::kPremisesAddress) >= 68, 8, 11);
    sizeBy(content, S::kApplicantEmail, bytesOf(content, S::kApplicantEmail) > 25, 9, 10);
}

} // namespace

const Report::FormDescription& Tkvr5501_rV2() {
    static const Report::FormDescription form = [] {
        using Report::Align;
        using Report::box;
        using Report::centredText;
        using Report::frame;
        using Report::line;
        using Report::Row;
        using Report::slot;
        using Report::text;
        using Report::Width;
        Report::FormDescription f;
        f.name = u"Tkvr5501_rV2"_s;
        f.title = u"自　願　性　產　品　驗　證　申　請　書"_s;
        f.kind = Report::FormKind::SinglePage;
        // With two modes the mode frame is short: it stands right of the series, laboratory and
        // test report rows (x 133 to 189), whose texts end well before it, and leaves the full
        // width to the product names and the main type, which are long.
        //
        // The fee table has one column more than the authority form's; its rules stand at x 35,
        // 62, 96, 122 and 156 so that each heading fits its column with room on either side.
        // clang-format off
        f.page = Report::block(Report::kPrintableHeight, {
            Row{2.1, {centredText(18, u"自　願　性　產　品　驗　證　申　請　書"_s)}},
            Row{9.5, {centredText(10, u"Application Form for the Voluntary Product Certification"_s)}},
            Row{20.4, {text(17, 8, u"申請日期："_s), text(111, 8, u"受理編號："_s)}},
            Row{23.5, {text(17, 8, u"Date of Application"_s), text(111, 8, u"Application No."_s)}},
            Row{27.8, {text(10, 12, u"一、申請人"_s)}},
            Row{31.0, {text(17, 8, u"Applicant"_s), slot(S::kApplicantName, 56, 11, sized(Width::Grows, 55))}},
            Row{36.2, {text(17, 11, u"公司或營業所名稱："_s), text(112, 11, u"(簽章)"_s)}},
            Row{40.2, {text(20, 8, u"Name of Company/Business/Factory"_s), text(112, 8, u"(Signature)"_s)}},
            Row{43.9, {text(17, 11, u"地址："_s), slot(S::kApplicantAddress, 30, 11, sized(Width::Grows, 80)),
                       text(112, 11, u"統一編號："_s), slot(S::kUniformNumber, 134, 11)}},
            Row{48.2, {text(20, 8, u"Address"_s), text(113, 8, u"Uniform No."_s)}},
            Row{51.9, {text(17, 11, u"負責人："_s), slot(S::kPersonInCharge, 34, 11),
                       text(112, 11, u"電子郵件："_s), slot(S::kApplicantEmail, 134, 10, sized(Width::Grows, 56))}},
            Row{56.4, {text(20, 8, u"Person in charge"_s), text(113, 8, u"E-mail address"_s)}},
            Row{60.6, {text(17, 11, u"聯絡人："_s), slot(S::kContactPerson, 37, 11),
                       text(80, 11, u"電話號碼："_s), slot(S::kTelephone, 100, 11, sized(Width::Grows, 38)),
                       text(140, 11, u"傳真號碼："_s), slot(S::kFax, 160, 11, sized(Width::Grows, 30))}},
            Row{65.1, {text(20, 8, u"Contact person"_s), text(81, 8, u"Telephone No."_s), text(141, 8, u"Fax No."_s)}},
            Row{69.6, {text(10, 12, u"二、生產廠場"_s), text(42, 12, u"(生產廠場若超過一家，請另外以附表WDX-02-1敘述)"_s)}},
            Row{74.1, {text(17, 8, u"Factory (Where there are more than one factories, please specify by using the attached WDX-02-1 form.)"_s)}},
            Row{78.0, {text(17, 11, u"廠場名稱："_s), slot(S::kPremisesName, 41, 11, sized(Width::Grows, 141))}},
            Row{82.0, {text(17, 8, u"Factory name"_s)}},
            // One line: the second address slot stands right under it.
            Row{84.1, {slot(S::kPremisesAddress, 41, 11, sized(Width::Fixed, 141))}},
            Row{86.3, {text(17, 11, u"廠    址："_s)}},
            Row{88.6, {unfilledSlot(41, 11)}},
            Row{90.7, {text(17, 8, u"Factory address"_s)}},
            Row{94.5, {text(17, 11, u"工廠檢查機構："_s), slot(S::kInspectionBody, 46, 11, sized(Width::Fixed, 57)),
                       text(105, 11, u"工廠檢查報告編號："_s), slot(S::kInspectionReport, 142, 11)}},
            Row{99.2, {text(17, 8, u"Factory-inspection body:"_s), text(105, 8, u"Factory-inspection report No. "_s)}},
            Row{108.2, {text(10, 12, u"三、產品名稱"_s)}},
            Row{112.4, {text(17, 8, u"Name of Products"_s)}},
            Row{115.9, {text(17, 11, u"(一)中文名稱："_s), slot(S::kChineseName, 49, 11, sized(Width::Grows, 141))}},
            Row{120.1, {text(25, 8, u"Chinese Name"_s)}},
            Row{123.3, {text(17, 11, u"(二)英文名稱："_s), slot(S::kEnglishName, 49, 11, sized(Width::Grows, 141))}},
            Row{126.5, {text(25, 8, u"English Name"_s)}},
            Row{129.9, {slot(S::kMainType, 48, 10, sized(Width::Grows, 141))}},
            Row{132.6, {text(17, 11, u"(三)型    式："_s)}},
            Row{136.5, {text(25, 8, u"Type"_s)}},
            Row{140.8, {text(17, 11, u"(四)系列產品："_s), slot(S::kSeries, 48, 11, sized(Width::Fixed, 79)),
                        frame(133, 140.2, 189, 170.0), text(136, 10, u"產品驗證申請模式"_s)}},
            Row{144.5, {text(25, 8, u"Series of the type"_s)}},
            Row{144.6, {text(136, 8, u"Modules selected for "_s)}},
            Row{147.6, {text(136, 8, u"certification"_s)}},
            Row{147.9, {text(17, 11, u"(五)認可試驗室編號："_s), slot(S::kLaboratoryNumber, 62, 11, sized(Width::Fixed, 70))}},
            Row{151.0, {box(S::modeBox(0), 135, 10), text(140, 10, u"產品試驗加符合型式聲明模式"_s)}},
            Row{151.4, {text(25, 8, u"Designated Laboratory No"_s)}},
            Row{154.9, {wrapped(139, 8, u"Product-test and Declaration of conformity-to-type Module"_s, 49.5)}},
            Row{157.2, {text(17, 11, u"(六)試驗報告編號："_s), slot(S::kTestReportNumber, 58, 11, sized(Width::Fixed, 74))}},
            Row{160.9, {text(25, 8, u"Test Report No."_s)}},
            Row{161.6, {box(S::modeBox(1), 135, 10), text(140, 10, u"產品試驗加工廠檢查模式"_s)}},
            Row{165.5, {wrapped(139, 8, u"Product-test and Factory inspection Module"_s, 49.5)}},
            Row{171.5, {text(10, 12, u"四、申請類別"_s)}},
            Row{176.0, {text(17, 8, u"Types of Application"_s)}},
            Row{179.9, {box(S::kNewBox, 17, 12), text(24, 12, u" (一)新申請案：(申請人代碼：                          )"_s),
                        slot(S::kApplicantCode, 87, 12, sized(Width::Fixed, 50, Align::Centre))}},
            Row{184.2, {text(34, 8, u"New application  (code of the applicant)"_s)}},
            Row{187.1, {box(S::kChangeBox, 17, 12), text(24, 12, u" (二)變更申請案：(原證書號碼：                        )"_s),
                        slot(S::kExistingCertificate, 87, 12, sized(Width::Fixed, 50, Align::Centre))}},
            Row{192.7, {text(34, 8, u"Application for changes (Original Certificate No.)"_s)}},
            Row{196.1, {box(S::kAddSeriesBox, 34), text(40, 11, u"1.增列系列產品"_s),
                        box(S::kExtensionBox, 83), text(88, 11, u"2.補換或加發證書"_s)}},
            Row{200.9, {text(40, 8, u"Addition of series of the type"_s), text(88, 8, u"Reissue of the certificate"_s)}},
            Row{205.1, {box(S::kNoReissueBox, 34), text(40, 11, u"3.無需換發證書(原因："_s), text(172, 11, u")"_s)}},
            Row{213.0, {box(S::kOtherBox, 34), text(40, 11, u"4.其他"_s),
                        slot(S::kOtherKindText, 56, 12, sized(Width::Fixed, 93, Align::Centre))}},
            Row{217.5, {text(41, 8, u"Others"_s)}},
            Row{226.5, {text(10, 11, u"五、申請人願遵守商品驗證相關規範並配合提供驗證評估所須之任何資訊"_s)}},
            Row{230.0, {text(8, 8, u"The applicant agrees to comply with the requirements for certification and supply information needed for evaluation of products to be certified."_s)}},
            // A row of 176 hyphens is wider than the paper; it is cut at the margin.
            Row{233.4, {text(2, 10, QString(176, u'-'))}},
            Row{236.0, {text(10, 12, u"六、應繳費用"_s), text(137, 10, u"以下各欄位由受理單位填寫"_s)}},
            Row{242.1, {frame(9, 242.1, 183, 267.5),
                        line(35, 242.1, 35, 267.5), line(62, 242.1, 62, 267.5), line(96, 242.1, 96, 267.5),
                        line(122, 242.1, 122, 267.5), line(156, 242.1, 156, 267.5),
                        line(9, 247.6, 183, 247.6), line(9, 253.7, 183, 253.7), line(9, 260.1, 183, 260.1),
                        text(13, 11, u"收費類別"_s), text(41, 11, u"審查費"_s), text(67, 11, u"補換發證書費"_s),
                        text(105, 11, u"年費"_s), text(125, 11, u"工廠檢查評鑑費"_s), text(164, 11, u"其它"_s)}},
            Row{249.2, {text(16, 11, u"金  額"_s)}},
            Row{255.3, {text(11, 11, u"收款單號碼"_s)}},
            Row{262.2, {text(13, 11, u"收 費 章"_s)}},
            Row{268.3, {text(13, 11, u"經辦人:"_s), text(93, 11, u"科(課)長:"_s)}},
        });
        // clang-format on
        f.beforePrint = fitLongTexts;
        return f;
    }();
    return form;
}

} // namespace Forms
