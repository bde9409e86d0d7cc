// The letter by which the applicant authorises a licensee to clear the registered goods through
// customs: product and certificate, the validity of the authorisation, the two signing parties.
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

const Report::FormDescription& Tkvr5501_r05() {
    static const Report::FormDescription form = [] {
        using Report::Row;
        using Report::text;
        namespace D = DeclarationSlots;
        namespace L = LetterSlots;
        using LetterItems::centredSlot;
        using LetterItems::designedSlot;
        using LetterItems::fixedSlot;
        Report::FormDescription f;
        f.name = u"Tkvr5501_r05"_s;
        f.title = u"商品驗證登錄進口通關授權書"_s;
        // The gaps the centred slots stand over, as the Kai face sets the lines (a Chinese
        // character or U+3000 one em, an ASCII blank half an em):
        // - validity (16 pt at x 10): year from 83.4 to "年" at 115, month from 120.6 to "月" at
        //   140, day from 145.6 to "日止" at 166;
        // - date line (16 pt at x 28): year from 59.0 to 92.9, month from 98.5 to 118.3, day
        //   from 124.0 to 152.2;
        // - the English certificate number: from the line's start at 10 to ")" at 58.
        // A date slot is twice as wide as from its x to the middle of its gap, so its text stands
        // over that middle, or as wide as the widest numeral of its part (一百一十五, 十二, 三十一)
        // where that is wider, so no date is ever cut; the rule under it is the slot's width, as
        // on the declarations.
        // clang-format off
        f.page = Report::block(Report::kPrintableHeight, {
            Row{2.1, {text(47, 20, u"商品驗證登錄進口通關授權書"_s)}},
            Row{10.6, {text(12, 12, u"Letter of Authorization related customs clearance procedures for the Registration of Product Certification"_s)}},
            Row{22.2, {text(21, 16, u"本授權人同意將取得驗證登錄之商品"_s),
                       fixedSlot(L::kProductName, 115, 16, 61, true)}},
            Row{28.6, {text(10, 16, u"(證書號碼：                )，依下列授權範圍，授權予被授權"_s),
                       fixedSlot(L::kCertificateNo, 39, 16, 50, true)}},
            Row{35.2, {text(10, 16, u"人辦理通關。"_s)}},
            Row{42.3, {text(22, 10, u"I (or the Applicant) hereby authorize the designated representative described below to handle related customs "_s)}},
            Row{46.3, {text(10, 10, u"clearance procedures for registered products under the Registration of  Product Certification Scheme (Certificate No.                  "_s)}},
            Row{50.8, {centredSlot(L::kCertificateNoEnglish, 10, 10, 48),
                       text(58, 10, u") subject to the following authorized scope"_s)}},
            Row{60.6, {text(10, 16, u"授權範圍：1.授權有效期限至 \u3000\u3000\u3000\u3000        \u3000\u3000 \u3000"_s),
                       fixedSlot(L::kValidYear, 88, 13, 23, true),
                       text(115, 16, u"年"_s),
                       fixedSlot(L::kValidMonth, 123, 13, 14.6, true),
                       text(140, 16, u"月"_s),
                       fixedSlot(L::kValidDay, 148, 13, 15.6, true),
                       text(166, 16, u"日止"_s)}},
            Row{68.5, {text(11, 10, u"Authorized Scope      The validity of authorization shall be determined to date"_s)}},
            Row{74.1, {text(40, 16, u"2.授權及證書全部型號商品"_s)}},
            Row{80.4, {text(40, 10, u"The authorized scope includes the type and all series of the type of the commodity "_s)}},
            Row{90.5, {text(21, 16, u"若被授權人依本授權書進口之商品，有違反商品檢驗法情事時，"_s)}},
            Row{98.2, {text(9, 16, u"本授權人願承擔法律上一切責任，倘被授權人超越本授權書授權範圍"_s)}},
            Row{105.8, {text(9, 16, u"進口商品時，則由被授權人自負一切法律上責任，為確保雙方責任分"_s)}},
            Row{113.5, {text(9, 16, u"際，共同簽署本授權書。"_s)}},
            Row{121.2, {text(24, 10, u"If the designated representative violates the provisions of Commodity Inspection Act for behavios  specified in"_s)}},
            Row{125.1, {text(11, 10, u"this letter of authorization, I agree to take the legal responsibilities. But if the designated representative's behavior  goes"_s)}},
            Row{129.1, {text(11, 10, u"beyond the scope specified in this letter of authoization, the designated representative will take the legal responsibilities"_s)}},
            Row{133.3, {text(11, 10, u"thereof.  This letter of authorization is signed by the designated representative and me to disinguish the responsibilities"_s)}},
            Row{137.6, {text(11, 10, u"between us."_s)}},
            Row{141.0, {text(51, 16, u"此致"_s)}},
            Row{146.8, {designedSlot(Addressee::kChineseSlot, 11, 16, Institutions::kAuthorityChinese)}},
            Row{153.7, {designedSlot(Addressee::kEnglishSlot, 10, 10, Addressee::kToAuthority)}},
            Row{174.6, {text(11, 14, u"授 權 人："_s),
                        fixedSlot(D::kApplicantName, 40, 14, 150)}},
            Row{179.9, {text(11, 10, u"Applicant"_s)}},
            Row{185.2, {text(11, 14, u"負 責 人："_s),
                        fixedSlot(D::kPersonInCharge, 40, 14, 85),
                        text(127, 14, u"(簽章)"_s)}},
            Row{190.5, {text(11, 10, u"Person in charge"_s),
                        text(127, 10, u"(Signature)"_s)}},
            Row{199.8, {text(11, 14, u"被授權人："_s),
                        fixedSlot(L::kLicenseeName, 40, 14, 150)}},
            Row{205.1, {text(11, 10, u"Designated Attorney"_s)}},
            Row{210.3, {text(11, 14, u"地 址："_s),
                        fixedSlot(L::kLicenseeAddress, 40, 14, 150)}},
            Row{215.6, {text(11, 10, u"Address"_s)}},
            Row{220.9, {text(11, 14, u"負 責 人："_s),
                        fixedSlot(L::kLicenseeManager, 40, 14, 85),
                        text(127, 14, u"(簽章)"_s)}},
            Row{226.2, {text(11, 10, u"Person in charge"_s),
                        text(127, 10, u"(Signature)"_s)}},
            Row{231.5, {text(11, 14, u"統一編號："_s),
                        fixedSlot(L::kLicenseeUniformNo, 40, 14, 85)}},
            Row{236.8, {text(11, 10, u"Uniform No."_s)}},
            Row{242.1, {text(11, 14, u"聯 絡 人："_s),
                        fixedSlot(L::kLicenseeContact, 40, 14, 49.5),
                        text(90, 14, u"電話號碼："_s),
                        fixedSlot(L::kLicenseeTelephone, 120, 14, 70)}},
            Row{247.4, {text(11, 10, u"Contact person"_s),
                        text(91, 10, u"Telephone No."_s)}},
            Row{259.8, {text(28, 16, u"中 華 民 國 \u3000\u3000\u3000\u3000\u3000 年 \u3000 \u3000 月 \u3000 \u3000 \u3000 日"_s),
                        fixedSlot(D::kDateYear, 64, 16, 28.5, true),
                        fixedSlot(D::kDateMonth, 105, 16, 11.5, true),
                        fixedSlot(D::kDateDay, 131, 16, 17, true)}},
            Row{266.7, {text(40, 10, u"DATE"_s),
                        text(93, 10, u"(year)"_s),
                        text(118, 10, u"(month)"_s),
                        text(156, 10, u"(day)"_s)}},
        });
        // clang-format on
        f.beforePrint = beforePrint;
        return f;
    }();
    return form;
}

} // namespace Forms
