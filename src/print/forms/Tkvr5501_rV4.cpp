// 符合型式聲明書: the declaration of conformity to type of the voluntary variant. It is addressed
// to whichever certification body the applicant writes on the rule, so its English addressee line
// is fixed text with nothing to derive; its type and series follow the commodity declaration's
// sizes, the same slots at the same size in the same width.
#include "print/Forms.h"

#include "print/DeclarationSlots.h"
#include "print/forms/DeclarationForm.h"

namespace Forms {

using namespace Report;
using namespace DeclarationSlots;
using namespace Forms::Declaration;
using namespace Qt::Literals::StringLiterals;

namespace {

// Sets the text sizes for one print. They go into the content, while the form is only read,
// because a single FormDescription serves every print. The person in charge and the date slots are
// not touched here.
void beforePrint(FormContent& content) {
    // The 16 is also the size the page below gives both slots, so the two places have to change
    // together. The length rules run before the fitting calls, which then have the last word on
    // the same slots.
    sizeByLength(content, kMainType, 45, 11, 16);
    sizeByLength(content, kSeries, 40, 11, 16);
    // Asking for the form inside its own hook relies on the form being complete by then: building
    // it only stores this function and does not call it.
    const FormDescription& form = Tkvr5501_rV4();
    // Each height is the distance in mm from the slot's row to the next row that a long text would
    // run into: 76.7 - 61.9 = 14.8 here, and 91.5 - 76.7 = 14.8 for the English name. If a row
    // moves, its height must be worked out again.
    fitToRoom(content, form, kChineseName, 14.8);
    fitToRoom(content, form, kEnglishName, 14.8);
    fitToRoom(content, form, kMainType, 14.9);
    // The series has the most room, as the next row in its way is the paragraph at 130.2: 130.2 -
    // 106.4 = 23.8.
    fitToRoom(content, form, kSeries, 23.8);
    // From this row at 210.3 to the person in charge at 222.8.
    fitToRoom(content, form, kApplicantName, 12.5);
}

} // namespace

// Builds the description on the first call and returns that same object from then on, so the
// reference stays good until the program ends.
const FormDescription& Tkvr5501_rV4() {
    static const FormDescription form = [] {
        FormDescription f;
        f.name = u"Tkvr5501_rV4"_s;
        // The page draws its own heading from a separate literal, so changing this title leaves
        // the printed heading as it is.
        f.title = u"符合型式聲明書"_s;
        // Only stored here. Running it inside this initialiser would enter the same static again
        // before it is complete.
        f.beforePrint = beforePrint;
        // clang-format off
        f.page = block(kPrintableHeight, {
            Row{2.1, {text(68, 20, u"符合型式聲明書"_s)}},
            Row{10.6, {text(62, 12, u"Declaration of Conformity to Type"_s)}},
            Row{22.2, {text(19, 16, u"本申請人切結保證經貴機關（構）審查核可符合登錄模式之自願"_s)}},
            Row{28.0, {text(7, 16, u"性驗證產品，必採各項品質管理措施，並確保所同意登錄之商品，於"_s)}},
            Row{33.6, {text(7, 16, u"生產時與型式試驗報告之原型式一致。商品資料如下："_s)}},
            Row{42.3, {text(20, 10, u"I hereby declares that the products described below registered under the QORN's Voluntary Product "_s)}},
            Row{46.3, {text(8, 10, u"Certification Scheme by following the appropriate modules are subject to the necessary quality management measures "_s)}},
            Row{50.3, {text(8, 10, u"and assure that they are identical to the prototype which is the subject of the test report. "_s)}},
            Row{61.9, {text(15, 16, u"一、中文名稱："_s), slot(kChineseName, 55, 16, sized(Width::Grows, 112))}},
            Row{68.3, {text(27, 10, u"Chinese name"_s)}},
            Row{76.7, {text(15, 16, u"二、英文名稱："_s), slot(kEnglishName, 55, 16, sized(Width::Grows, 112))}},
            Row{83.1, {text(27, 10, u"English name"_s)}},
            Row{91.5, {text(15, 16, u"三、型式："_s), slot(kMainType, 44, 16, sized(Width::Grows, 123))}},
            Row{97.9, {text(27, 10, u"Type"_s)}},
            Row{106.4, {text(15, 16, u"四、系列型號："_s), slot(kSeries, 55, 16, sized(Width::Grows, 112))}},
            Row{112.7, {text(27, 10, u"Series of the type"_s)}},
            Row{130.2, {text(19, 16, u"倘因違反本聲明書所保證之內容，經貴機關（構）通知限期改正"_s)}},
            Row{135.7, {text(8, 16, u"，逾期未能改正者，或違規使用自願性產品驗證標誌者，除同意依自"_s)}},
            Row{141.3, {text(8, 16, u"願性產品驗證實施辦法核處外；本申請人願意擔負起所有相關法律責"_s)}},
            Row{146.8, {text(8, 16, u"任。"_s)}},
            Row{154.5, {text(21, 10, u"Where violations of this declaration occur, I agree to correct non-conformity products within a given time "_s)}},
            Row{158.0, {text(9, 10, u"limit. If I further failed to correct the products in question or contrary use the Certification Mark of WDX, I do not have "_s)}},
            Row{161.9, {text(9, 10, u"the objection to take the legal responsibilities and agree to accept the penalties imposed in accordance with the "_s)}},
            Row{166.2, {text(9, 10, u"Voluntary Product Certification."_s)}},
            Row{178.9, {text(8, 16, u"此致"_s)}},
            Row{191.3, {text(19, 16, u"驗證機關（構）："_s), line(68, 197.4, 156, 197.4)}},
            Row{199.8, {text(19, 10, u"To: Certification Body:"_s)}},
            Row{210.3, {text(19, 16, u"申 請 人："_s), slot(kApplicantName, 49, 16, sized(Width::Grows, 141))}},
            Row{215.6, {text(19, 10, u"Applicant:"_s)}},
            Row{222.8, {text(19, 16, u"負 責 人："_s), slot(kPersonInCharge, 49, 16), text(140, 14, u"(簽章)"_s)}},
            Row{228.1, {text(19, 10, u"Person in charge"_s), text(140, 10, u"(signature)"_s)}},
            Row{249.2, {text(25, 16, u"中 華 民 國 　　　　　 年 　 　 月 　 　 　 日"_s), slot(kDateYear, 60, 16, dateSlot(28.5)),
                        slot(kDateMonth, 101, 16, dateSlot(11.5)), slot(kDateDay, 127, 16, dateSlot(17.5))}},
            Row{256.1, {text(38, 10, u"DATE"_s), text(88, 10, u"(year)"_s), text(111, 10, u"(month)"_s), text(152, 10, u"(day)"_s)}},
        });
        // clang-format on
        return f;
    }();
    return form;
}

} // namespace Forms
