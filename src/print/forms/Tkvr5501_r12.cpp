// The application form addressed to the accepting institution, titled with its names.
#include "base/Big5.h"
#include "print/ApplicationSlots.h"
#include "print/Forms.h"
#include "print/forms/ApplicationFit.h"

namespace Forms {

namespace {

using namespace Qt::Literals::StringLiterals;
namespace S = ApplicationSlots;

// Packs the layout choices a slot needs beyond its x and text size, so a row can state them
// inline. `w` is in millimetres and counts from the slot's x: the main type slot at x 48 with 89
// ends at 137, 5 mm before the frame whose left edge is at 142. The left alignment is the default;
// the applicant code, the old certificate number and the text for other kinds pass Centre, because
// they stand in the middle of a wide gap.
Report::SlotOptions sized(Report::Width width, double w, Report::Align align = Report::Align::Left) {
    Report::SlotOptions options;
    options.width = width;
    // A slot's x plus this width should stay short of what is printed to its right. The series
    // slot runs from 48 to 127 and the licensee address from 96 to 183, so moving a slot means
    // working out its width again.
    options.w = w;
    options.align = align;
    return options;
}

// Options for the two title slots, whose text differs from one institution to the next. The text
// is centred on the page and no room is reserved for it, hence the width of 0.
Report::SlotOptions pageCentred() {
    return sized(Report::Width::OwnText, 0, Report::Align::PageCentre);
}

// A literal text cut at the right edge of `w` mm.
Report::Item clipped(double x, double size, const QString& text, double w) {
    // The item starts as an ordinary text and is then given a fixed width, the same width mode the
    // fixed slots use. `w` counts from x and not from the page edge, so a caller who wants to
    // reach the right margin has to subtract x, as the row of hyphens does: x 2 and a width of
    // kPrintableWidth - 2 end exactly at kPrintableWidth.
    Report::Item item = Report::text(x, size, text);
    item.width = Report::Width::Fixed;
    item.w = w;
    return item;
}

// A long address would run off the page in the design size. A slot no fill set prints its short
// design text in its design size.
void fitPremisesAddress(Report::FormContent& content) {
    // Returning here leaves the size of an unfilled slot untouched. Without the check the slot
    // would get a size worked out from the blank fallback text instead of from an address.
    if (!content.has(S::kPremisesAddress)) return;
    const QString address = content.textOr(S::kPremisesAddress, Report::kBlank);
    // The length is counted in Big5 bytes, two for a Chinese character and one for an ASCII
    // character, which follows the printed width better than a character count. 33 Chinese
    // characters and one digit make 67 bytes and stay at 11 pt; 34 Chinese characters make 68 and
    // drop to 8 pt. At one em a character, those 34 would take about 132 of the slot's 141 mm at
    // 11 pt and 96 mm at 8 pt. The 11 repeats the size in the page row at 88.6, so change both
    // together.
    content.setSize(S::kPremisesAddress, Big5::byteLength(address) < 68 ? 11 : 8);
}

// Hooked in as the form's beforePrint. It changes only the content of the printout at hand; the
// form description is shared and const, so sizes chosen for one application never carry over to
// the next through it.
void fitLongTexts(Report::FormContent& content) {
    // The address size is settled first, so the general fitting below receives content that
    // already carries it.
    fitPremisesAddress(content);
    // Asking for the form here is possible because the hook is only stored while the description
    // is built. If it were called from inside that building, the static in Tkvr5501_r12 would be
    // entered again before it is complete, which C++ leaves undefined.
    ApplicationFit::fitToRoom(content, Tkvr5501_r12());
}

} // namespace

// Builds the description on the first call and hands out the same object on later calls.
const Report::FormDescription& Tkvr5501_r12() {
    // The lambda runs once, and C++ makes other threads that arrive meanwhile wait for it. Nothing
    // that differs between applications may be read inside it, since the first value would stay
    // for the rest of the run; such values go through slots or the beforePrint hook.
    static const Report::FormDescription form = [] {
        using Report::box;
        using Report::centredText;
        using Report::frame;
        using Report::handBox;
        using Report::line;
        using Report::Row;
        using Report::slot;
        using Report::text;
        using Report::Width;
        using Report::Align;
        // Rows run down the page by their y in millimetres, but frames and lines carry page
        // positions of their own: the fee table in the row at 245.3 is drawn from 245.3 to 270.7.
        // Moving such a row means changing those numbers too. Boxes made with handBox name no slot
        // and so stay empty for the pen, while those made with box are tied to one. The premises
        // address and the main type have rows of their own, 2.2 and 2.7 mm above their labels, and
        // should move with them.
        Report::FormDescription f;
        f.name = u"Tkvr5501_r12"_s;
        // The heading in the row at 13.5 is a separate literal with the same words; changing one
        // does not change the other.
        f.title = u"商品驗證登錄申請書"_s;
        f.kind = Report::FormKind::SinglePage;
        // clang-format off
        f.page = Report::block(Report::kPrintableHeight, {
            Row{1.9, {slot(S::kTitleChinese, 57, 18, pageCentred())}},
            Row{8.7, {slot(S::kTitleEnglish, 61, 10, pageCentred())}},
            Row{13.5, {centredText(18, u"商品驗證登錄申請書"_s)}},
            Row{20.4, {text(54, 10, u"Application for the Registration of Product Certification"_s)}},
            Row{24.9, {text(17, 8, u"申請日期："_s), text(111, 8, u"受理編號："_s)}},
            Row{28.0, {text(17, 8, u"Date of Application"_s), text(111, 8, u"Application No."_s)}},
            Row{32.3, {text(10, 12, u"一、申請人"_s)}},
            Row{35.5, {text(17, 8, u"Applicant"_s), slot(S::kApplicantName, 56, 11, sized(Width::Grows, 55))}},
            Row{40.7, {text(17, 11, u"公司或營業所名稱："_s), text(112, 11, u"(簽章)"_s)}},
            Row{44.7, {text(20, 8, u"Name of Company/Business"_s), text(112, 8, u"(Signature)"_s)}},
            Row{48.4, {text(17, 11, u"地址："_s), slot(S::kApplicantAddress, 30, 11),
                       text(112, 11, u"統一編號："_s), slot(S::kUniformNumber, 134, 11)}},
            Row{52.7, {text(20, 8, u"Address"_s), text(113, 8, u"Uniform No."_s)}},
            Row{56.4, {text(17, 11, u"負責人："_s), slot(S::kPersonInCharge, 34, 11), text(50, 11, u"電子郵件："_s),
                       handBox(112, 9), text(117, 9, u"是"_s), handBox(121, 9), text(126, 9, u"否"_s),
                       text(131, 9, u"願意收到本局相關檢驗資訊"_s)}},
            Row{60.9, {text(20, 8, u"Person in charge"_s), text(51, 8, u"E-mail address"_s), text(117, 8, u"yes"_s),
                       text(124, 8, u"no"_s), text(128, 8, u"Receipt of related inspection information"_s)}},
            Row{65.1, {text(17, 11, u"聯絡人："_s), slot(S::kContactPerson, 37, 11), text(49, 11, u"電子郵件："_s),
                       slot(S::kContactEmail, 72, 11), text(102, 11, u"電話號碼："_s), slot(S::kTelephone, 125, 11),
                       text(147, 11, u"傳真號碼："_s), slot(S::kFax, 171, 11)}},
            Row{69.6, {text(20, 8, u"Contact person"_s), text(50, 8, u"E-mail address"_s),
                       text(103, 8, u"Telephone No."_s), text(146, 8, u"Fax No."_s)}},
            Row{74.1, {text(10, 12, u"二、生產廠場"_s), text(42, 12, u"（生產廠場若超過一家，請另外以附表AP-02-2敘述）"_s)}},
            Row{78.6, {text(17, 8, u"Factory (Where there are more than one factories, please specify by using the attached AP-02-2 form.)"_s)}},
            Row{82.5, {text(17, 11, u"廠場名稱："_s), slot(S::kPremisesName, 41, 11)}},
            Row{86.5, {text(17, 8, u"Factory name"_s)}},
            Row{88.6, {slot(S::kPremisesAddress, 41, 11, sized(Width::Grows, 141))}},
            Row{90.8, {text(17, 11, u"廠    址："_s)}},
            Row{95.2, {text(17, 8, u"Factory address"_s)}},
            Row{99.0, {text(17, 11, u"品管證書核發驗證機構："_s), slot(S::kQmsIssuer, 66, 11),
                       text(115, 11, u"品管證書/工廠檢查報告編號："_s), slot(S::kQmsNumber, 174, 11)}},
            Row{103.7, {text(18, 8, u"Quality management system certificate/ Factory inspection report issued by"_s),
                        text(115, 8, u"Certificate No./Factory inspection report No."_s)}},
            Row{106.9, {text(10, 12, u"三、產品名稱"_s)}},
            Row{111.1, {text(17, 8, u"Name of Products"_s)}},
            Row{114.6, {text(17, 11, u"(一)商品分類號列："_s), slot(S::codeSlot(0), 58, 11), slot(S::codeSlot(1), 95, 11),
                        slot(S::codeSlot(2), 136, 11)}},
            Row{118.3, {text(25, 8, u"C.C.C. Code"_s)}},
            Row{121.7, {text(17, 11, u"(二)中文名稱："_s), slot(S::kChineseName, 49, 11), frame(142, 121.7, 182, 180.4),
                        text(145, 10, u"驗證登錄申請模式"_s)}},
            Row{125.9, {text(25, 8, u"Chinese Name"_s)}},
            Row{129.1, {text(17, 11, u"(三)英文名稱："_s), slot(S::kEnglishName, 49, 11), box(S::modeBox(0), 146, 10),
                        text(152, 10, u"模式一"_s)}},
            Row{132.3, {text(25, 8, u"English Name"_s), text(151, 8, u"ModuleⅠ:"_s)}},
            Row{135.7, {slot(S::kMainType, 48, 10, sized(Width::Grows, 89)), box(S::modeBox(1), 146, 10),
                        text(152, 10, u"模式二加三"_s)}},
            Row{138.4, {text(17, 11, u"(四)型    式："_s), text(151, 8, u"ModuleⅡ+Ⅲ:"_s)}},
            Row{142.3, {text(25, 8, u"Type"_s), box(S::modeBox(2), 146, 10), text(152, 10, u"模式二加四"_s)}},
            Row{146.6, {text(17, 11, u"(五)系列型式："_s), slot(S::kSeries, 48, 11, sized(Width::Fixed, 79)),
                        text(151, 8, u"ModuleⅡ+Ⅳ:"_s)}},
            Row{150.3, {text(25, 8, u"Series of the type"_s), box(S::modeBox(3), 146, 10), text(152, 10, u"模式二加五"_s)}},
            Row{153.7, {text(17, 11, u"(六)認可試驗室編號："_s), slot(S::kLaboratoryNumber, 62, 11),
                        text(151, 8, u"ModuleⅡ+Ⅴ:"_s)}},
            Row{157.2, {text(25, 8, u"Designated Laboratory No"_s), box(S::modeBox(4), 146, 10),
                        text(152, 10, u"模式二加六"_s)}},
            Row{160.9, {text(151, 8, u"ModuleⅡ+Ⅵ:"_s)}},
            Row{163.0, {text(17, 11, u"(七)試驗報告編號："_s), slot(S::kTestReportNumber, 58, 11),
                        box(S::modeBox(5), 146, 10), text(152, 10, u"模式二加七"_s)}},
            Row{166.7, {text(25, 8, u"Test Report No."_s), text(151, 8, u"ModuleⅡ+Ⅶ:"_s)}},
            Row{170.7, {text(10, 12, u"四、申請類別"_s), box(S::modeBox(6), 146, 10), text(152, 10, u"模式二加四五七"_s)}},
            Row{175.2, {text(17, 8, u"Types of Application"_s), text(151, 8, u"ModuleⅡ+Ⅳ+Ⅴ+Ⅶ:"_s)}},
            Row{179.1, {box(S::kNewBox, 17, 12), text(24, 12, u" (一)新申請案：(申請人代碼：                          )"_s),
                        slot(S::kApplicantCode, 87, 12, sized(Width::Fixed, 50, Align::Centre))}},
            Row{183.4, {text(34, 8, u"New application  (code of the applicant)"_s)}},
            Row{186.3, {handBox(30), text(35, 11, u"1.一般申請案"_s), handBox(66),
                        text(72, 11, u"2.相互承認申請案  (證書有效期依原證明登錄)"_s)}},
            Row{190.8, {text(37, 8, u"General application"_s),
                        text(75, 8, u"Application for Mutual Recognition  (The validate of Certificate as original Cerificate)"_s)}},
            Row{195.0, {box(S::kChangeBox, 17, 12), text(24, 12, u" (二)變更申請案：(原證書號碼：                        )"_s),
                        slot(S::kExistingCertificate, 87, 12, sized(Width::Fixed, 50, Align::Centre))}},
            Row{200.6, {text(34, 8, u"Application for changes (Original Certificate No.)"_s)}},
            Row{204.0, {box(S::kAddSeriesBox, 34), text(40, 11, u"1.增列系列型式"_s), box(S::kExtensionBox, 83),
                        text(88, 11, u"2.延展申請案"_s), box(S::kReissueBox, 130), text(136, 11, u"3.補換或加發證書"_s)}},
            Row{208.8, {text(40, 8, u"Addition of series of the type"_s), text(88, 8, u"Extension of the validity period"_s),
                        text(136, 8, u"Reissue of the certificate"_s)}},
            Row{213.0, {box(S::kAuthorisationBox, 34),
                        text(40, 11, u"4.授權申請案(被授權人地址:                                           )"_s),
                        slot(S::kLicenseeAddress, 96, 9, sized(Width::Fixed, 87))}},
            Row{218.3, {text(40, 8, u"Application for authorization(Address of Designated representative)"_s)}},
            Row{220.9, {box(S::kOtherBox, 34), text(40, 11, u"5.其他"_s),
                        slot(S::kOtherKindText, 56, 12, sized(Width::Fixed, 93, Align::Centre))}},
            Row{225.4, {text(41, 8, u"Others"_s)}},
            Row{228.3, {text(10, 11, u"五、申請人願遵守商品驗證相關規範並配合提供驗證評估所需之任何資訊"_s)}},
            Row{231.8, {text(8, 8, u"The applicant agrees to comply with the requirements for certification and supply information needed for evaluation of products to be certified."_s)}},
            // 176 hyphens are wider than the page; the row is cut at the right margin.
            Row{235.2, {clipped(2, 10, QString(176, u'-'), Report::kPrintableWidth - 2)}},
            Row{238.1, {text(10, 12, u"六、應繳費用"_s), text(137, 10, u"以下各欄位由受理單位填寫"_s)}},
            Row{241.6, {text(122, 8, u"The following table will be filled by the authority"_s)}},
            Row{245.3, {frame(9, 245.3, 183, 270.7),
                        line(35, 245.3, 35, 270.7), line(62, 245.3, 62, 270.7), line(110, 245.3, 110, 270.7),
                        line(156, 245.3, 156, 270.7),
                        line(9, 250.8, 183, 250.8), line(9, 256.9, 183, 256.9), line(9, 263.3, 183, 263.3),
                        text(13, 11, u"收費類別"_s), text(41, 11, u"審查費"_s), text(73, 11, u"補換發證書費"_s),
                        text(129, 11, u"年費"_s), text(164, 11, u"其它"_s)}},
            Row{252.4, {text(16, 11, u"金  額"_s)}},
            Row{258.5, {text(11, 11, u"收款單號碼"_s)}},
            Row{265.4, {text(13, 11, u"收 費 章"_s)}},
            Row{271.5, {text(13, 11, u"經辦人："_s), text(93, 11, u"科（課）長："_s)}},
        });
        // clang-format on
        f.beforePrint = fitLongTexts;
        return f;
    }();
    // The reference stays valid until the program ends its statics, so callers need no copy.
    return form;
}

} // namespace Forms
