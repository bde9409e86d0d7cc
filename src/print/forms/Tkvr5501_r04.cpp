// 符合型式聲明書: the declaration of conformity to type of the commodity variant.
#include "print/Forms.h"

#include "print/Addressee.h"
#include "print/DeclarationSlots.h"
#include "print/Institutions.h"
#include "print/forms/DeclarationForm.h"

namespace Forms {

using namespace Report;
using namespace DeclarationSlots;
using namespace Forms::Declaration;
using namespace Qt::Literals::StringLiterals;

namespace {

// Only type and series get a size by length here; the Chinese and English names go straight to the
// fitting below. The type has the higher limit, 45 against 40, and also the wider slot, 123 mm
// against 112.
void beforePrint(FormContent& content) {
    sizeByLength(content, kMainType, 45, 11, 16);
    sizeByLength(content, kSeries, 40, 11, 16);
    // A reference to the finished description; the fitting needs it to know the layout the slots
    // stand in.
    const FormDescription& form = Tkvr5501_r04();
    // The room of each is the distance to the next numbered item: 97.9 - 85.2, 110.6 - 97.9 and
    // 123.3 - 110.6 are all 12.7 mm. The rows stand at other heights than on the declaration of
    // internal control, but with the same spacing.
    for (const QString& slot : {kChineseName, kEnglishName, kMainType})
        fitToRoom(content, form, slot, 12.7);
    // Below the series comes the liability paragraph at 138.6, so the room is 138.6 - 123.3 =
    // 15.3, a tenth less than on the declaration of internal control.
    fitToRoom(content, form, kSeries, 15.3);
    // From the applicant's row to that of the person in charge: 224.9 - 212.5 = 12.4.
    fitToRoom(content, form, kApplicantName, 12.4);
    // The extra argument sets this call apart from the one of the declaration of internal control,
    // although both pages have the same two addressee slots with the same design texts.
    Addressee::deriveEnglish(content, true);
}

// The declaration goes out undated: no fill sets the date slots and they print nothing, neither
// text nor rule, so the applicant dates it by hand in the blanks of the date line. Had it a date,
// it would stand centred over the blanks as on the other declarations.
SlotOptions undatedSlot(double w) {
    // `w` is the gap a date would be centred over, counted from the slot's x: 79 to 81 mm for the
    // year, 113 to 118 for the month and 144 to 149 for the day.
    SlotOptions options = designed(QString(), sized(Width::OwnText, w));
    // Alignment and underline are set after the helpers have run, so these values hold whatever
    // the helpers put there.
    options.align = Align::Centre;
    options.underline = false;
    return options;
}

} // namespace

// Built on the first call and shared afterwards; as only `page` is filled, the form keeps the
// default kind. The room values in beforePrint are differences between the row heights given here,
// so moving a product row, the paragraph under the series or one of the two signature rows means
// working them out again.
const FormDescription& Tkvr5501_r04() {
    static const FormDescription form = [] {
        FormDescription f;
        f.name = u"Tkvr5501_r04"_s;
        f.title = u"符合型式聲明書"_s;
        // Only the function's address is stored. Calling it here would enter this initialiser a
        // second time, because it asks for this very form.
        f.beforePrint = beforePrint;
        // clang-format off
        f.page = block(kPrintableHeight, {
            Row{2.1, {text(68, 20, u"符合型式聲明書"_s)}},
            Row{10.6, {text(62, 12, u"Declaration of Conformity to Type"_s)}},
            Row{22.2, {text(21, 16, u"本申請人切結保證經貴局審查核可符合登錄模式之驗證登錄商"_s)}},
            Row{28.0, {text(10, 16, u"品，必採各項品質管理措施，並確保所同意登錄之產品，於生產時"_s)}},
            Row{33.6, {text(10, 16, u"與型式試驗報告之原型式一致。"_s), text(91, 16, u"商品資料如下："_s)}},
            Row{42.3, {text(10, 10, u"I hereby declare that the products described below registered under the QORN's Registration of Product Certification Scheme"_s)}},
            Row{46.3, {text(10, 10, u"by following the appropriate modules are subject to the necessary quality management measures and assure that they are "_s)}},
            Row{50.3, {text(10, 10, u"identical to the prototype which is the subject of the test report."_s)}},
            Row{61.9, {text(21, 16, u"一、商品分類號列："_s), slot(kCode1, 72, 16)}},
            Row{68.3, {text(34, 10, u"C.C.C. Code"_s), slot(kCode2, 72, 16)}},
            Row{74.6, {slot(kCode3, 72, 16)}},
            Row{85.2, {text(21, 16, u"二、中文名稱："_s), slot(kChineseName, 61, 16, sized(Width::Grows, 112))}},
            Row{91.5, {text(34, 10, u"Chinese name"_s)}},
            Row{97.9, {text(21, 16, u"三、英文名稱："_s), slot(kEnglishName, 61, 16, sized(Width::Grows, 112))}},
            Row{104.2, {text(34, 10, u"English name"_s)}},
            Row{110.6, {text(21, 16, u"四、型式："_s), slot(kMainType, 51, 16, sized(Width::Grows, 123))}},
            Row{116.9, {text(34, 10, u"Type"_s)}},
            Row{123.3, {text(21, 16, u"五、系列型號："_s), slot(kSeries, 61, 16, sized(Width::Grows, 112))}},
            Row{129.6, {text(34, 10, u"Series of the Type"_s)}},
            Row{138.6, {text(11, 16, u"倘因違反本聲明書所保證之內容，本申請人願意擔負起所有相"_s)}},
            Row{144.2, {text(11, 16, u"關法律責任。"_s)}},
            Row{154.5, {text(11, 10, u"Where violations of this declaration occur, I agree to take the legal responsibilities"_s)}},
            Row{183.1, {text(44, 16, u"此致"_s)}},
            Row{191.3, {slot(Addressee::kChineseSlot, 11, 16, designed(Institutions::kAuthorityChinese))}},
            Row{199.8, {slot(Addressee::kEnglishSlot, 11, 10, designed(Addressee::kToAuthority))}},
            Row{212.5, {text(11, 16, u"申 請 人："_s), slot(kApplicantName, 40, 16, sized(Width::Grows, 150))}},
            Row{217.8, {text(11, 10, u"Applicant:"_s)}},
            Row{224.9, {text(11, 16, u"負 責 人："_s), slot(kPersonInCharge, 40, 16), text(132, 14, u"(簽章)"_s)}},
            Row{230.2, {text(11, 10, u"Person in charge"_s), text(132, 10, u"(signature)"_s)}},
            Row{249.2, {text(32, 16, u"中 華 民 國 　　　　　 年 　 　   月 　 　 　日"_s), slot(kDateYear, 79, 16, undatedSlot(2)),
                        slot(kDateMonth, 113, 16, undatedSlot(5)), slot(kDateDay, 144, 16, undatedSlot(5))}},
            Row{256.1, {text(44, 10, u"DATE"_s), text(95, 10, u"(year)"_s), text(125, 10, u"(month)"_s), text(161, 10, u"(day)"_s)}},
        });
        // clang-format on
        return f;
    }();
    // Each caller gets the same object, const, so a size for one print goes into its content and
    // not into the layout.
    return form;
}

} // namespace Forms
