// The authorisation letter and the transfer agreement filled from the application.
#include "apply/FieldRules.h"
#include "base/Big5.h"
#include "print/Addressee.h"
#include "print/DeclarationSlots.h"
#include "print/Fills.h"
#include "print/LetterSlots.h"
#include "print/Numerals.h"

namespace Fills {

using namespace Qt::Literals::StringLiterals;

namespace {

namespace D = DeclarationSlots;
namespace L = LetterSlots;

void setDate(Report::FormContent& content, const Numerals::RocParts& parts, const QString& yearSlot,
             const QString& monthSlot, const QString& daySlot) {
    content.setText(yearSlot, parts.year);
    content.setText(monthSlot, parts.month);
    content.setText(daySlot, parts.day);
}

void setToday(Report::FormContent& content, QDate today) {
    setDate(content, Numerals::TodayRocParts(today), D::kDateYear, D::kDateMonth, D::kDateDay);
}

// The Chinese line is the institution chosen for this printout (empty when none is); the English
// line is derived from it here as the letter derives it again when it prints, so the content
// holds every slot.
void setAddressee(Report::FormContent& content, const ApplyDocument& doc) {
    content.setText(Addressee::kChineseSlot, doc.toOrg);
    Addressee::deriveEnglish(content);
}

// The transfer agreement's long texts step down in size so that they keep to their line.
double sizeForLength(const QString& text) {
    const int bytes = Big5::byteLength(text);
    if (bytes <= 38) return 16;
    if (bytes <= 46) return 12;
    if (bytes <= 52) return 10;
    return 8;
}

void setSized(Report::FormContent& content, const QString& slot, const QString& text) {
    content.setText(slot, text);
    content.setSize(slot, sizeForLength(text));
}

} // namespace

Report::FormContent authorisationLetter(const ApplyDocument& doc, QDate today) {
    const auto applicant = [&doc](const char* key) {
        return doc.field(u"APPLY_DATA"_s, QString::fromLatin1(key));
    };
    const auto licensee = [&doc](const char* key) {
        return doc.field(u"DESIGNED_DATA"_s, QString::fromLatin1(key));
    };

    Report::FormContent content;
    content.setText(L::kProductName, FieldRules::trimBlanks(licensee("PRODNAME")).toString());
    const QString certificate = doc.field(u"APPLY_KIND"_s, u"APPLY_NO"_s);
    content.setText(L::kCertificateNo, certificate);
    content.setText(L::kCertificateNoEnglish, certificate);
    setDate(content, Numerals::StoredRocParts(licensee("CERTDATE")), L::kValidYear, L::kValidMonth,
            L::kValidDay);

    content.setText(D::kApplicantName, applicant("NAMECHINESE"));
    content.setText(D::kPersonInCharge, applicant("NAMEOFMANAGER"));
    content.setText(L::kLicenseeName, licensee("NAMECHINESE"));
    content.setText(L::kLicenseeAddress, licensee("ADDRESSCHINESE"));
    content.setText(L::kLicenseeManager, licensee("NAMEOFMANAGER"));
    content.setText(L::kLicenseeUniformNo, licensee("COMPANYUID"));
    content.setText(L::kLicenseeContact, licensee("NAMEOFCONTACT"));
    content.setText(L::kLicenseeTelephone, licensee("TELOFCONTACT"));

    setAddressee(content, doc);
    setToday(content, today);
    return content;
}

Report::FormContent transferAgreement(const ApplyDocument& doc, int entry, QDate today) {
    const auto applicant = [&doc](const char* key) {
        return doc.field(u"APPLY_DATA"_s, QString::fromLatin1(key));
    };
    const auto transferor = [&doc](const char* key) {
        return doc.field(u"TRANS_DATA_M"_s, QString::fromLatin1(key));
    };

    Report::FormContent content;
    // An entry the list does not hold gives an agreement without a certificate number rather
    // than another entry's.
    const QString certificate = doc.rows(u"TRANS_DATA_D"_s).value(entry).value(0);
    setSized(content, L::kCertificateNo, certificate);
    content.setText(L::kCertificateNoEnglish, certificate);

    content.setText(L::kTransferorName, transferor("NAMECHINESE"));
    content.setText(L::kTransferorManager, transferor("NAMEOFMANAGER"));
    content.setText(L::kTransferorAddress, transferor("ADDRESSCHINESE"));

    setSized(content, D::kApplicantName, applicant("NAMECHINESE"));
    content.setText(D::kPersonInCharge, applicant("NAMEOFMANAGER"));
    content.setText(L::kApplicantAddress, applicant("ADDRESSCHINESE"));
    content.setText(L::kApplicantTelephone, applicant("TELOFCONTACT"));
    content.setText(L::kApplicantUniformNo, applicant("COMPANYID"));

    setAddressee(content, doc);
    setToday(content, today);
    return content;
}

} // namespace Fills
