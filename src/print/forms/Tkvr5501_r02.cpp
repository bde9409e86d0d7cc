// The application form addressed to the authority itself, printed for an authorisation. It has
// the institution form's sections, each moved to where this form's headings stand; within a
// section every row keeps its distance from the heading, except where noted below.
#include "base/Big5.h"
#include "print/ApplicationSlots.h"
#include "print/Forms.h"
#include "print/Institutions.h"
#include "print/forms/ApplicationFit.h"

#include <QStringList>

namespace Forms {

namespace {

using namespace Qt::Literals::StringLiterals;
namespace S = ApplicationSlots;

// Only these four settings are chosen; the design text and the underline keep the defaults of
// SlotOptions. Three of the fixed slots lie over blanks typed into a literal: the applicant code,
// at 87 mm and 50 mm wide, covers 87 to 137 mm between the brackets of its row. Changing the
// blanks or the slot's place alone could put the value over printed words. `h` matters for the
// boxed transfer code, 15 mm wide and 4.5 mm high; the other callers leave it at 0.
Report::SlotOptions sized(Report::Width width, double w, Report::Align align = Report::Align::Left,
                          double h = 0) {
    Report::SlotOptions options;
    options.width = width;
    options.w = w;
    options.h = h;
    options.align = align;
    return options;
}

// A literal text cut at the right edge of `w` mm.
Report::Item clipped(double x, double size, const QString& text, double w) {
    // An ordinary text item is turned into one of fixed width. The dashed rule above the fees
    // relies on this: it starts at 2 mm and is kPrintableWidth - 2 wide, so it ends exactly at
    // kPrintableWidth. The cut, not the number of hyphens, decides where the rule ends, as long as
    // there are enough hyphens to reach that edge.
    Report::Item item = Report::text(x, size, text);
    item.width = Report::Width::Fixed;
    item.w = w;
    return item;
}

// The authority's English name over the title's two small lines, broken at the space nearest
// its middle; a name of one word leaves the second line empty.
QString englishTitleLine(int line) {
    // The two title rows call this separately, with 0 and 1. Each call finds the cut afresh in the
    // same constant, so the halves agree without shared state.
    const QString& name = Institutions::kAuthorityEnglish;
    // -1 stands for "no space found yet"; 0 could not, because it is a valid position in the name.
    qsizetype cut = -1;
    // The middle is size / 2, rounded down, and the space with the smallest distance from it wins.
    // "AB CD EF" has 8 characters and spaces at 2 and 5, which are 2 and 1 away from 4, so the cut
    // is 5. The comparison is strict, so of two equally near spaces the earlier one stays: "AB C
    // DE", with spaces at 2 and 4 around 3, is cut at 2.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name.at(i) == u' ' && (cut < 0 || qAbs(i - name.size() / 2) < qAbs(cut - name.size() / 2)))
            cut = i;
    // Without a space the whole name goes to the first line; an empty name ends here too and gives
    // two empty lines.
    if (cut < 0) return line == 0 ? name : QString();
    // The space at the cut belongs to neither half: "AB CD EF" cut at 5 gives "AB CD" and "EF".
    // Any `line` other than 0 gets the second half.
    return line == 0 ? name.left(cut) : name.mid(cut + 1);
}

// A slot no fill set prints its design text, which is short, in its design size.
void sizeBy(Report::FormContent& content, const QString& slot, bool small, double smallSize,
            double designSize) {
    // Both outcomes set a size, so the result does not depend on the size the slot had before.
    // `designSize` has to match the size given to the slot in the page below; if one is changed
    // without the other, short texts print in a different size from the one the layout was drawn
    // for.
    if (content.has(slot)) content.setSize(slot, small ? smallSize : designSize);
}

// Big5 takes two bytes for a Chinese character and one for an ASCII letter, so the count follows
// the printed width more closely than the number of characters does: 15 Chinese characters and 30
// letters both give 30. The blank used for an unset slot has no effect on the print, as sizeBy
// leaves such a slot alone.
int bytesOf(const Report::FormContent& content, const QString& slot) {
    return Big5::byteLength(content.textOr(slot, Report::kBlank));
}

// Long product data, a long premises address and a long e-mail address would run into their
// neighbours in the design size.
void fitLongTexts(Report::FormContent& content) {
    // The limit itself still fits: 15 Chinese characters are 30 bytes and stay in 11 pt, while 16
    // are 32 bytes and drop to 8 pt.
    sizeBy(content, S::kChineseName, bytesOf(content, S::kChineseName) > 30, 8, 11);
    sizeBy(content, S::kEnglishName, bytesOf(content, S::kEnglishName) > 30, 8, 11);
    // This slot is drawn in 10 pt, not 11, hence the other design size. It is 89 mm wide from 48
    // mm and so ends at 137 mm, 9 mm short of the mode frame at 146.
    sizeBy(content, S::kMainType, bytesOf(content, S::kMainType) > 30, 8, 10);
    // The series slot has a fixed width, from 48 to 127 mm, and is cut there. Going from 11 to 8
    // pt lets 11 / 8 = 1.375 times as much text show before the cut.
    sizeBy(content, S::kSeries, bytesOf(content, S::kSeries) > 30, 8, 11);
    // Unlike the other limits, this one includes its own value: 33 Chinese characters, 66 bytes,
    // stay in 11 pt, but 34, exactly 68 bytes, already print in 8 pt.
    sizeBy(content, S::kPremisesAddress, bytesOf(content, S::kPremisesAddress) >= 68, 8, 11);
    // The address starts at 71 mm and the first hand box of the same row stands at 112, which
    // leaves 41 mm. From 26 bytes on it gives up a single point, 10 to 9.
    sizeBy(content, S::kApplicantEmail, bytesOf(content, S::kApplicantEmail) > 25, 9, 10);
    // This comes last, so that the fitting works on a content that already carries the sizes
    // chosen above. Asking for the form here is possible because its description is complete by
    // the time the hook runs.
    ApplicationFit::fitToRoom(content, Tkvr5501_r02());
}

} // namespace

// The description is built once, on the first call, and later calls return the same object. It
// holds the layout only; the values come with the FormContent, matched by slot and box names. The
// hand boxes have no name, so no fill can tick them and they stay for the pen. Frames and lines
// carry their own y values beside that of their row: moving the fee table at 242.1 means shifting
// its frame, four upright and three level rules by the same amount, and the label rows below it.
const Report::FormDescription& Tkvr5501_r02() {
    // The initialiser must not ask for this form itself, directly or through the hook: entering a
    // static's initialisation again from within it is undefined behaviour.
    static const Report::FormDescription form = [] {
        using Report::Align;
        using Report::box;
        using Report::centredText;
        using Report::frame;
        using Report::handBox;
        using Report::line;
        using Report::Row;
        using Report::slot;
        using Report::text;
        using Report::Width;
        Report::FormDescription f;
        f.name = u"Tkvr5501_r02"_s;
        f.title = u"商品驗證登錄申請書"_s;
        // A single page needs `page` alone; heading, entry and closing blocks belong to the list
        // and flow forms and stay unset.
        f.kind = Report::FormKind::SinglePage;
        // Section headings stand at 一 33.6, 二 75.4, 三 108.2, 四 171.5, 五 226.5 and 六 236.0.
        //
        // The mode frame's heading has two English lines under it that the institution form
        // lacks: the seven modes stand one 8-pt line (3.1 mm) lower than there, and so does the
        // frame's bottom.
        //
        // Section 四 is 2.6 mm shorter than on the institution form: the two widest gaps (before
        // the change application and before the authorisation) close from 4.2 to 2.9 mm, the
        // narrowest gap the section already has.
        //
        // The fee table's rules and labels keep their distance from the frame's top.
        // clang-format off
        f.page = Report::block(Report::kPrintableHeight, {
            Row{0.3, {centredText(18, Institutions::kAuthorityChinese)}},
            Row{7.7, {centredText(8, englishTitleLine(0))}},
            Row{11.6, {centredText(8, englishTitleLine(1))}},
            Row{16.1, {centredText(18, u"商品驗證登錄申請書"_s)}},
            Row{22.5, {centredText(10, u"Application form for the Registration of Product Certification"_s)}},
            Row{26.2, {text(17, 8, u"申請日期："_s), text(111, 8, u"受理編號："_s)}},
            Row{29.3, {text(17, 8, u"Date of Application"_s), text(111, 8, u"Application No."_s)}},
            Row{33.6, {text(10, 12, u"一、申請人"_s)}},
            Row{36.8, {text(17, 8, u"Applicant"_s), slot(S::kApplicantName, 56, 11, sized(Width::Grows, 55))}},
            Row{42.0, {text(17, 11, u"公司或營業所名稱："_s), text(112, 11, u"(簽章)"_s)}},
            Row{46.0, {text(20, 8, u"Name of Company/Business/Factory"_s), text(112, 8, u"(Signature)"_s)}},
            Row{49.7, {text(17, 11, u"地址："_s), slot(S::kApplicantAddress, 30, 11),
                       text(112, 11, u"統一編號："_s), slot(S::kUniformNumber, 134, 11)}},
            Row{54.0, {text(20, 8, u"Address"_s), text(113, 8, u"Uniform No."_s)}},
            Row{57.7, {text(17, 11, u"負責人："_s), slot(S::kPersonInCharge, 34, 11), text(50, 11, u"電子郵件："_s),
                       slot(S::kApplicantEmail, 71, 10), handBox(112, 9), text(117, 9, u"是"_s), handBox(121, 9),
                       text(126, 9, u"否"_s), text(131, 9, u"願意收到本局相關檢驗資訊"_s)}},
            Row{62.2, {text(20, 8, u"Person in charge"_s), text(51, 8, u"E-mail address"_s), text(117, 8, u"yes"_s),
                       text(124, 8, u"no"_s), text(128, 8, u"Receipt of related inspection information"_s)}},
            Row{66.4, {text(17, 11, u"聯絡人："_s), slot(S::kContactPerson, 37, 11), text(49, 11, u"電子郵件："_s),
                       slot(S::kContactEmail, 72, 11), text(102, 11, u"電話號碼："_s), slot(S::kTelephone, 125, 11)}},
            Row{70.9, {text(20, 8, u"Contact person"_s), text(50, 8, u"E-mail address"_s),
                       text(103, 8, u"Telephone No."_s)}},
            Row{75.4, {text(10, 12, u"二、生產廠場"_s), text(42, 12, u"（生產廠場若超過一家，請另外以附表AP-02-2敘述）"_s)}},
            Row{79.9, {text(17, 8, u"Factory (Where there are more than one factories, please specify by using the attached AP-02-2 form.)"_s)}},
            Row{83.8, {text(17, 11, u"廠場名稱："_s), slot(S::kPremisesName, 41, 11)}},
            Row{87.8, {text(17, 8, u"Factory name"_s)}},
            Row{89.9, {slot(S::kPremisesAddress, 41, 11, sized(Width::Grows, 141))}},
            Row{92.1, {text(17, 11, u"廠    址："_s)}},
            Row{96.5, {text(17, 8, u"Factory address"_s)}},
            Row{100.3, {text(17, 11, u"品管證書核發驗證機構："_s), slot(S::kQmsIssuer, 66, 11),
                        text(115, 11, u"品管證書/工廠檢查報告編號："_s), slot(S::kQmsNumber, 174, 11)}},
            Row{105.0, {text(18, 8, u"Quality management system certificate/ Factory inspection report issued by"_s),
                        text(115, 8, u"Certificate No./Factory inspection report No."_s)}},
            Row{108.2, {text(10, 12, u"三、商品名稱"_s)}},
            Row{112.4, {text(17, 8, u"Name of Products"_s)}},
            Row{115.9, {text(17, 11, u"(一)商品分類號列："_s), slot(S::codeSlot(0), 58, 11), slot(S::codeSlot(1), 95, 11),
                        slot(S::codeSlot(2), 136, 11)}},
            Row{119.6, {text(25, 8, u"C.C.C. Code"_s)}},
            Row{123.0, {text(17, 11, u"(二)中文名稱："_s), slot(S::kChineseName, 49, 11), frame(146, 123.0, 187, 184.3),
                        text(149, 10, u"驗證登錄申請模式"_s)}},
            Row{126.9, {text(149, 8, u"Modules selected for"_s)}},
            Row{127.2, {text(25, 8, u"Chinese Name"_s)}},
            Row{130.0, {text(149, 8, u"registration"_s)}},
            Row{130.4, {text(17, 11, u"(三)英文名稱："_s), slot(S::kEnglishName, 49, 11)}},
            Row{133.5, {box(S::modeBox(0), 150, 10), text(156, 10, u"模式一"_s)}},
            Row{133.6, {text(25, 8, u"English Name"_s)}},
            Row{136.7, {text(155, 8, u"ModuleⅠ:"_s)}},
            Row{137.0, {slot(S::kMainType, 48, 10, sized(Width::Grows, 89))}},
            Row{139.7, {text(17, 11, u"(四)型    式："_s)}},
            Row{140.1, {box(S::modeBox(1), 150, 10), text(156, 10, u"模式二加三"_s)}},
            Row{142.8, {text(155, 8, u"ModuleⅡ+Ⅲ:"_s)}},
            Row{143.6, {text(25, 8, u"Type"_s)}},
            Row{146.7, {box(S::modeBox(2), 150, 10), text(156, 10, u"模式二加四"_s)}},
            Row{147.9, {text(17, 11, u"(五)系列型式："_s), slot(S::kSeries, 48, 11, sized(Width::Fixed, 79))}},
            Row{151.0, {text(155, 8, u"ModuleⅡ+Ⅳ:"_s)}},
            Row{151.6, {text(25, 8, u"Series of the type"_s)}},
            Row{154.7, {box(S::modeBox(3), 150, 10), text(156, 10, u"模式二加五"_s)}},
            Row{155.0, {text(17, 11, u"(六)認可試驗室/國外驗證機構編號："_s), slot(S::kLaboratoryNumber, 87, 11)}},
            Row{158.1, {text(155, 8, u"ModuleⅡ+Ⅴ:"_s)}},
            Row{158.5, {text(25, 8, u"Designated Laboratory/Certification Body Code"_s)}},
            Row{161.6, {box(S::modeBox(4), 150, 10), text(156, 10, u"模式二加六"_s)}},
            Row{164.3, {text(17, 11, u"(七)試驗報告/證明書編號："_s), slot(S::kTestReportNumber, 71, 11)}},
            Row{165.3, {text(155, 8, u"ModuleⅡ+Ⅵ:"_s)}},
            Row{167.4, {box(S::modeBox(5), 150, 10), text(156, 10, u"模式二加七"_s)}},
            Row{168.0, {text(25, 8, u"Test Report/certificate No."_s)}},
            Row{171.1, {text(155, 8, u"ModuleⅡ+Ⅶ:"_s)}},
            Row{171.5, {text(10, 12, u"四、申請類別"_s)}},
            Row{174.6, {box(S::modeBox(6), 150, 10), text(156, 10, u"模式二加四五七"_s)}},
            Row{176.0, {text(17, 8, u"Types of Application"_s)}},
            Row{179.1, {text(155, 8, u"ModuleⅡ+Ⅳ+Ⅴ+Ⅶ:"_s)}},
            Row{179.9, {box(S::kNewBox, 17, 12), text(24, 12, u" (一)新申請案：(申請人代碼：                          )"_s),
                        slot(S::kApplicantCode, 87, 12, sized(Width::Fixed, 50, Align::Centre))}},
            Row{184.2, {text(34, 8, u"New application  (code of the applicant)"_s)}},
            Row{187.1, {handBox(30), text(35, 11, u"1.一般申請案"_s), handBox(66),
                        text(72, 11, u"2.相互承認申請案  (證書有效期依原證明登錄)"_s)}},
            Row{191.6, {text(37, 8, u"General application"_s),
                        text(75, 8, u"Application for Mutual Recognition  (The validate of Certificate as original Cerificate)"_s)}},
            Row{194.5, {box(S::kChangeBox, 17, 12), text(24, 12, u" (二)變更申請案：(原證書號碼：                        )"_s),
                        slot(S::kExistingCertificate, 87, 12, sized(Width::Fixed, 50, Align::Centre))}},
            Row{199.4, {text(34, 8, u"Application for changes (Original Certificate No.)"_s)}},
            Row{202.8, {box(S::kAddSeriesBox, 34), text(40, 11, u"1.增列系列型式"_s), box(S::kExtensionBox, 83),
                        text(88, 11, u"2.延展申請案"_s), box(S::kReissueBox, 130), text(136, 11, u"3.補發或加發證書"_s)}},
            Row{207.6, {text(40, 8, u"Addition of series of the type"_s), text(88, 8, u"Extension of the validity period"_s),
                        text(136, 8, u"Reissue of the certificate"_s)}},
            Row{210.5, {box(S::kAuthorisationBox, 34),
                        text(40, 11, u"4.授權申請案(被授權人地址:                                           )"_s),
                        slot(S::kLicenseeAddress, 96, 9, sized(Width::Fixed, 87))}},
            Row{215.8, {text(40, 8, u"Application for authorization(Address of Designated representative)"_s)}},
            // The transfer's English line is long: "6.其他" stands right of its end.
            Row{218.4, {box(S::kTransferBox, 34), text(40, 11, u"5.移轉案(原證書名義人代碼:"_s),
                        slot(S::kTransferCode, 91, 11, sized(Width::Box, 15, Align::Centre, 4.5)),
                        box(S::kOtherBox, 122), text(128, 11, u"6.其他"_s),
                        slot(S::kOtherKindText, 142, 12, sized(Width::Fixed, 48, Align::Centre))}},
            Row{222.9, {text(41, 8, u"Certificate transfer (code of the original cetificate holder)"_s),
                        text(129, 8, u"Others"_s)}},
            Row{226.5, {text(10, 11, u"五、申請人願遵守商品驗證相關規範並配合提供驗證評估所須之任何資訊"_s)}},
            Row{230.0, {text(8, 8, u"The applicant agrees to comply with the requirements for certification and supply information needed for evaluation of products to be certified."_s)}},
            Row{233.4, {clipped(2, 10, QString(176, u'-'), Report::kPrintableWidth - 2)}},
            Row{236.0, {text(10, 12, u"六、應繳費用"_s), text(137, 10, u"以下各欄位由受理單位填寫"_s)}},
            Row{242.1, {frame(9, 242.1, 183, 267.5),
                        line(35, 242.1, 35, 267.5), line(62, 242.1, 62, 267.5), line(108, 242.1, 108, 267.5),
                        line(156, 242.1, 156, 267.5),
                        line(9, 247.6, 183, 247.6), line(9, 253.7, 183, 253.7), line(9, 260.1, 183, 260.1),
                        text(13, 11, u"收費類別"_s), text(41, 11, u"審查費"_s), text(73, 11, u"補換發證書費"_s),
                        text(129, 11, u"年費"_s), text(164, 11, u"其它"_s)}},
            Row{249.2, {text(16, 11, u"金  額"_s)}},
            Row{255.3, {text(11, 11, u"收款單號碼"_s)}},
            Row{262.2, {text(13, 11, u"收 費 章"_s)}},
            Row{268.3, {text(13, 11, u"經辦人:"_s), text(93, 11, u"科(課)長:"_s)}},
        });
        // clang-format on
        f.beforePrint = fitLongTexts;
        // The hook has only been stored, not called. It may therefore ask for the finished form
        // later, which it does to pass the layout on to the fitting.
        return f;
    }();
    // The reference stays valid until the program ends, so a caller may keep it.
    return form;
}

} // namespace Forms
