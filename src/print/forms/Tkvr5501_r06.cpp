// The agreement by which a certificate holder transfers one certificate to the applicant; the
// printout holds one page per certificate of the conversion list.
#include "print/Addressee.h"
#include "print/DeclarationSlots.h"
#include "print/Forms.h"
#include "print/Institutions.h"
#include "print/LetterSlots.h"
#include "print/forms/LetterItems.h"

namespace Forms {

using namespace Qt::Literals::StringLiterals;

namespace {

// The English addressee line follows the Chinese one as it stands when the letter prints.
void beforePrint(Report::FormContent& content) {
    Addressee::deriveEnglish(content);
}

} // namespace

const Report::FormDescription& Tkvr5501_r06() {
    static const Report::FormDescription form = [] {
        using Report::Row;
        using Report::text;
        namespace D = DeclarationSlots;
        namespace L = LetterSlots;
        using LetterItems::designedSlot;
        using LetterItems::fixedSlot;
        Report::FormDescription f;
        f.name = u"Tkvr5501_r06"_s;
        f.title = u"商品驗證登錄移轉登錄同意書"_s;
        // The date line (16 pt at x 32) as the Kai face sets it (a Chinese character or U+3000
        // one em, an ASCII blank half an em) has its year gap from 63.0 to 96.9, the month gap
        // from 102.5 to 122.3 and the day gap from 128.0 to 156.2. A date slot is twice as wide
        // as from its x to the middle of its gap, or as wide as the widest numeral of its part
        // (一百一十五, 十二, 三十一) where that is wider, so no date is ever cut.
        // clang-format off
        f.page = Report::block(Report::kPrintableHeight, {
            Row{2.1, {text(46, 20, u"商品驗證登錄移轉登錄同意書"_s)}},
            Row{10.6, {text(41, 12, u"Transfer Agreement for the Registration of Product Certification"_s)}},
            Row{26.5, {text(36, 16, u"本驗證登錄名義人同意將取得之商品驗證登錄證書"_s)}},
            Row{32.8, {text(21, 16, u"(證書號碼：                     )，於證書有效期間"_s),
                       fixedSlot(L::kCertificateNo, 56, 16, 54, true)}},
            Row{39.4, {text(22, 16, u"內移轉於申請人(即受讓人)。"_s)}},
            Row{48.7, {text(35, 10, u"I (or the Transferrer), a registrant under the Registration of Product Certification Scheme, "_s)}},
            Row{52.9, {text(22, 10, u"hereby agree to transfer the Certificate of the Registration of Product Certification ( Certificate number"_s)}},
            Row{57.4, {text(22, 10, u":                                     ) to the applicant ( or the Transferee) specified below in the validity period of the"_s),
                       fixedSlot(L::kCertificateNoEnglish, 24, 10, 26, true)}},
            Row{62.7, {text(22, 10, u"Certificate."_s)}},
            Row{79.4, {text(34, 16, u"若申請人(即受讓人)依本同意書取得新商品驗證登錄"_s)}},
            Row{84.9, {text(21, 16, u"證書並進口該驗證登錄商品，有違反商品檢驗法情事時，"_s)}},
            Row{90.8, {text(21, 16, u"本申請人願承擔法律上一切責任。"_s)}},
            Row{103.7, {text(34, 10, u"If the applicant ( or the Transferee ) importing the certified and registered products specified in "_s)}},
            Row{108.2, {text(21, 10, u"the Certificate of the Registration of Product Certification based on this Transfer Agreement violates"_s)}},
            Row{112.7, {text(21, 10, u"the provisions of Commodity Inspection Act, this applicant agrees to take the legal responsibilities."_s)}},
            Row{128.1, {text(56, 16, u"此致"_s)}},
            Row{136.3, {designedSlot(Addressee::kChineseSlot, 21, 16, Institutions::kAuthorityChinese)}},
            Row{144.7, {designedSlot(Addressee::kEnglishSlot, 21, 10, Addressee::kToAuthority)}},
            Row{159.5, {text(30, 14, u"原驗證登錄人(讓與人)："_s),
                        fixedSlot(L::kTransferorName, 89, 14, 101)}},
            Row{164.8, {text(30, 10, u"The Registrant ( or the Transferrer ):"_s)}},
            Row{169.9, {text(30, 14, u"負 責 人："_s),
                        fixedSlot(L::kTransferorManager, 60, 14, 95),
                        text(157, 14, u"(簽章)"_s)}},
            Row{175.2, {text(30, 10, u"Person in charge"_s),
                        text(157, 10, u"(Signature)"_s)}},
            Row{180.7, {text(30, 14, u"地    址："_s),
                        fixedSlot(L::kTransferorAddress, 60, 14, 130)}},
            Row{185.7, {text(30, 10, u"Address"_s)}},
            Row{197.6, {text(30, 14, u"申請人(受讓人)："_s),
                        fixedSlot(D::kApplicantName, 74, 14, 116)}},
            Row{204.0, {text(30, 10, u"The Applicant( or the Transferee)"_s)}},
            Row{208.0, {text(30, 14, u"負 責 人："_s),
                        fixedSlot(D::kPersonInCharge, 60, 14, 95),
                        text(157, 14, u"(簽章)"_s)}},
            Row{213.3, {text(30, 10, u"Person in charge"_s)}},
            Row{215.4, {text(157, 10, u"(Signature)"_s)}},
            Row{218.8, {text(30, 14, u"地    址："_s),
                        fixedSlot(L::kApplicantAddress, 60, 14, 130)}},
            Row{224.1, {text(30, 10, u"Address:"_s)}},
            Row{229.4, {text(30, 14, u"電    話："_s),
                        fixedSlot(L::kApplicantTelephone, 60, 14, 42),
                        text(104, 14, u"統一編號："_s),
                        fixedSlot(L::kApplicantUniformNo, 134, 14, 56)}},
            Row{234.7, {text(30, 10, u"Telephone No.:"_s),
                        text(104, 10, u"Uniform No.:"_s)}},
            Row{251.4, {text(32, 16, u"中 華 民 國 \u3000\u3000\u3000\u3000\u3000 年 \u3000 \u3000 月 \u3000 \u3000 \u3000 日"_s),
                        fixedSlot(D::kDateYear, 66, 16, 28.5, true),
                        fixedSlot(D::kDateMonth, 107, 16, 11.5, true),
                        fixedSlot(D::kDateDay, 133, 16, 18.5, true)}},
            Row{258.2, {text(44, 10, u"DATE"_s),
                        text(95, 10, u"(year)"_s),
                        text(117, 10, u"(month)"_s),
                        text(159, 10, u"(day)"_s)}},
        });
        // clang-format on
        f.beforePrint = beforePrint;
        return f;
    }();
    return form;
}

} // namespace Forms
