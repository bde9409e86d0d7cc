// 自行管制聲明書: the declaration of internal control signed for verification mode one.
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

// Runs before the form prints and changes only the content, not the shared layout. The sizes by
// length are set first, so that the fitting to the room on the page works on them and not on the
// untouched design size.
void beforePrint(FormContent& content) {
    // All four product slots share one limit here. The last value, 16, is the size they are drawn
    // in on the page and must follow it if that changes.
    for (const QString& slot : {kChineseName, kEnglishName, kMainType, kSeries})
        sizeByLength(content, slot, 100, 12, 16);
    // The hook asks for the form it belongs to. That works because the description is already
    // built when the hook runs; while it is being built, the hook is only stored.
    const FormDescription& form = Tkvr5501_r03();
    // 12.7 mm is the distance from each of these rows to the next numbered item: 102.1 - 89.4,
    // 114.8 - 102.1 and 127.5 - 114.8. Whoever moves one of the rows has to adjust this value as
    // well, or a long text is fitted to room that is no longer there.
    for (const QString& slot : {kChineseName, kEnglishName, kMainType})
        fitToRoom(content, form, slot, 12.7);
    // The series is the last item and has more room: the paragraph after it starts at 142.9, and
    // 142.9 - 127.5 = 15.4.
    fitToRoom(content, form, kSeries, 15.4);
    // The applicant's name may reach down to the row of the person in charge: 227.0 - 214.6 =
    // 12.4.
    fitToRoom(content, form, kApplicantName, 12.4);
    Addressee::deriveEnglish(content);
}

} // namespace

// Built on the first call and shared afterwards. No kind is set, so the form keeps the default of
// FormDescription, and only `page` is filled. The date slots at 66, 107 and 133 mm lie over the
// blanks of the literal date line; the blanks and the slot positions have to change together, or a
// date prints over the characters for year, month and day.
const FormDescription& Tkvr5501_r03() {
    static const FormDescription form = [] {
        FormDescription f;
        f.name = u"Tkvr5501_r03"_s;
        // The title is set apart from the heading on the page, which repeats the same words at 2.1
        // mm; a new wording has to go into both.
        f.title = u"自行管制聲明書"_s;
        f.beforePrint = beforePrint;
        // clang-format off
        f.page = block(kPrintableHeight, {
            Row{2.1, {text(68, 20, u"自行管制聲明書"_s)}},
            Row{10.6, {text(59, 12, u"Declaration of Internal-Control Module"_s)}},
            Row{22.2, {text(27, 16, u"本申請人切結保證經貴局審查核可之驗證登錄自行管制模式"_s)}},
            Row{28.0, {text(10, 16, u"(模式一)商品，必採各項品質管理措施，並確保所同意登錄之產品"_s)}},
            Row{33.6, {text(10, 16, u"於生產時符合貴局公告指定標準及相關技術規範，絕無不符本保證"_s)}},
            Row{39.7, {text(10, 16, u"事項。商品資料如下："_s)}},
            Row{46.6, {text(22, 10, u"We hereby certify that if our application for Internal-Control Module of Registration of Product"_s)}},
            Row{50.5, {text(10, 10, u"Certification is approved, we will adopt any quality control measure to assure the above product to fulfill designated"_s)}},
            Row{54.5, {text(10, 10, u"standards and relevant technical requirements. The details of commodities are as follows:"_s)}},
            Row{66.1, {text(21, 16, u"一、商品分類號列："_s), slot(kCode1, 72, 16)}},
            Row{72.5, {text(34, 10, u"C.C.C. Code"_s), slot(kCode2, 72, 16)}},
            Row{78.8, {slot(kCode3, 72, 16)}},
            Row{89.4, {text(21, 16, u"二、中文名稱："_s), slot(kChineseName, 62, 16, sized(Width::Grows, 112))}},
            Row{95.8, {text(34, 10, u"Chinese name"_s)}},
            Row{102.1, {text(21, 16, u"三、英文名稱："_s), slot(kEnglishName, 61, 16, sized(Width::Grows, 112))}},
            Row{108.5, {text(34, 10, u"English name"_s)}},
            Row{114.8, {text(21, 16, u"四、型式："_s), slot(kMainType, 51, 16, sized(Width::Grows, 123))}},
            Row{121.2, {text(34, 10, u"Type"_s)}},
            Row{127.5, {text(21, 16, u"五、系列型號："_s), slot(kSeries, 61, 16, sized(Width::Grows, 112))}},
            Row{133.9, {text(34, 10, u"Series Type"_s)}},
            Row{142.9, {text(21, 16, u"倘因違反本聲明書所保證之內容，本申請人願意擔負起所有相"_s)}},
            Row{148.4, {text(11, 16, u"關法律責任，並負責對不符聲明之商品，於貴局通知期限內回收，"_s)}},
            Row{154.0, {text(11, 16, u"逾期未能回收者，同意依商品檢驗法第六十條第一項第一款規定核"_s)}},
            Row{159.5, {text(11, 16, u"處。"_s)}},
            Row{167.2, {text(24, 10, u"If we violate this declaration, we agree to take the legal responsibilities and will recall the said"_s)}},
            Row{170.7, {text(11, 10, u"non-conformity commodity within a givin time limit. If we further failed this recall, we also agree to accept the"_s)}},
            Row{174.6, {text(11, 10, u"penalties in accordance with the provisions of Article 60, Paragraph 1, Item 1 under The Commodity Inspection Act."_s)}},
            Row{185.2, {text(44, 16, u"此致"_s)}},
            Row{193.4, {slot(Addressee::kChineseSlot, 11, 16, designed(Institutions::kAuthorityChinese))}},
            Row{201.9, {slot(Addressee::kEnglishSlot, 11, 10, designed(Addressee::kToAuthority))}},
            Row{214.6, {text(11, 16, u"申 請 人："_s), slot(kApplicantName, 40, 16, sized(Width::Grows, 150))}},
            Row{219.9, {text(11, 10, u"Applicant:"_s)}},
            Row{227.0, {text(11, 16, u"負 責 人："_s), slot(kPersonInCharge, 40, 16), text(132, 14, u"(簽章)"_s)}},
            Row{232.3, {text(11, 10, u"Person in charge"_s), text(132, 10, u"(signature)"_s)}},
            Row{251.4, {text(32, 16, u"中 華 民 國 　　　　　 年 　 　 月 　 　 　 日"_s), slot(kDateYear, 66, 16, dateSlot(28.5)),
                        slot(kDateMonth, 107, 16, dateSlot(11.5)), slot(kDateDay, 133, 16, dateSlot(18.5))}},
            Row{258.2, {text(44, 10, u"DATE"_s), text(95, 10, u"(year)"_s), text(117, 10, u"(month)"_s), text(159, 10, u"(day)"_s)}},
        });
        // clang-format on
        return f;
    }();
    return form;
}

} // namespace Forms
