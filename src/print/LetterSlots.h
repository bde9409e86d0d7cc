#pragma once
// Slot names of the authorisation letter and the transfer agreement that the declarations do not
// share, used by the two descriptions, their fills and the tests alike. The signing applicant, its
// person in charge and the date line take their names from DeclarationSlots, the addressee lines
// from Addressee.

#include <QString>

namespace LetterSlots {

// Both letters: the certificate concerned, in the Chinese sentence and again in the English one.
inline const QString kCertificateNo = QStringLiteral("certificateNo");
inline const QString kCertificateNoEnglish = QStringLiteral("certificateNoEnglish");

// The authorisation letter.
inline const QString kProductName = QStringLiteral("productName");
inline const QString kValidYear = QStringLiteral("validYear");
inline const QString kValidMonth = QStringLiteral("validMonth");
inline const QString kValidDay = QStringLiteral("validDay");
inline const QString kLicenseeName = QStringLiteral("licenseeName");
inline const QString kLicenseeAddress = QStringLiteral("licenseeAddress");
inline const QString kLicenseeManager = QStringLiteral("licenseeManager");
inline const QString kLicenseeUniformNo = QStringLiteral("licenseeUniformNo");
inline const QString kLicenseeContact = QStringLiteral("licenseeContact");
inline const QString kLicenseeTelephone = QStringLiteral("licenseeTelephone");

// The transfer agreement: the transferor, and the applicant's rows beyond name and person in
// charge.
inline const QString kTransferorName = QStringLiteral("transferorName");
inline const QString kTransferorManager = QStringLiteral("transferorManager");
inline const QString kTransferorAddress = QStringLiteral("transferorAddress");
inline const QString kApplicantAddress = QStringLiteral("applicantAddress");
inline const QString kApplicantTelephone = QStringLiteral("applicantTelephone");
inline const QString kApplicantUniformNo = QStringLiteral("applicantUniformNo");

} // namespace LetterSlots
