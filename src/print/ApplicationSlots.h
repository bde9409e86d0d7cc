#pragma once
// Slot and box names of the three application forms (Tkvr5501_r12, Tkvr5501_r02, Tkvr5501_rV2).
// A slot that stands on more than one form has the same name on each, so the fills and the tests
// of all three share one vocabulary. A form simply lacks the names it has no slot for.

#include <QString>

namespace ApplicationSlots {

// Title of the institution form: the accepting institution's names.
inline const QString kTitleChinese = QStringLiteral("titleChinese");
inline const QString kTitleEnglish = QStringLiteral("titleEnglish");

// Applicant.
inline const QString kApplicantName = QStringLiteral("applicantName");
inline const QString kApplicantAddress = QStringLiteral("applicantAddress");
inline const QString kUniformNumber = QStringLiteral("uniformNumber");
inline const QString kPersonInCharge = QStringLiteral("personInCharge");
inline const QString kApplicantEmail = QStringLiteral("applicantEmail");
inline const QString kContactPerson = QStringLiteral("contactPerson");
inline const QString kContactEmail = QStringLiteral("contactEmail");
inline const QString kTelephone = QStringLiteral("telephone");
inline const QString kFax = QStringLiteral("fax");

// Production premises. The commodity forms print the quality-management certificate's issuer and
// number; the voluntary form prints the factory inspection body and report number in their place.
inline const QString kPremisesName = QStringLiteral("premisesName");
inline const QString kPremisesAddress = QStringLiteral("premisesAddress");
inline const QString kQmsIssuer = QStringLiteral("qmsIssuer");
inline const QString kQmsNumber = QStringLiteral("qmsNumber");
inline const QString kInspectionBody = QStringLiteral("inspectionBody");
inline const QString kInspectionReport = QStringLiteral("inspectionReport");

// Product.
inline constexpr int kCodeSlots = 3;
// Commodity code slot i, 0-based: "code1" to "code3".
inline QString codeSlot(int i) {
    return QStringLiteral("code%1").arg(i + 1);
}
inline const QString kChineseName = QStringLiteral("productChineseName");
inline const QString kEnglishName = QStringLiteral("productEnglishName");
inline const QString kMainType = QStringLiteral("mainType");
inline const QString kSeries = QStringLiteral("series");
inline const QString kLaboratoryNumber = QStringLiteral("laboratoryNumber");
inline const QString kTestReportNumber = QStringLiteral("testReportNumber");

// Verification mode: one box per position of the mode choice (0-based), "modeBox1" upwards.
inline constexpr int kCommodityModes = 7;
inline constexpr int kVoluntaryModes = 2;
inline QString modeBox(int position) {
    return QStringLiteral("modeBox%1").arg(position + 1);
}

// Kind of application.
inline const QString kNewBox = QStringLiteral("newApplicationBox");
inline const QString kApplicantCode = QStringLiteral("applicantCode");
inline const QString kChangeBox = QStringLiteral("changeApplicationBox");
inline const QString kExistingCertificate = QStringLiteral("existingCertificate");
// Change kinds, named by the kind that ticks them: on the voluntary form extension ticks
// "2.補換或加發證書", so that box is kExtensionBox there.
inline const QString kAddSeriesBox = QStringLiteral("addSeriesBox");
inline const QString kExtensionBox = QStringLiteral("extensionBox");
inline const QString kReissueBox = QStringLiteral("reissueBox"); // never ticked
inline const QString kAuthorisationBox = QStringLiteral("authorisationBox");
inline const QString kLicenseeAddress = QStringLiteral("licenseeAddress");
inline const QString kTransferBox = QStringLiteral("transferBox");   // authority form, never ticked
inline const QString kTransferCode = QStringLiteral("transferCode"); // authority form, never filled
inline const QString kNoReissueBox = QStringLiteral("noReissueBox"); // voluntary form, never ticked
inline const QString kOtherBox = QStringLiteral("otherKindBox");
inline const QString kOtherKindText = QStringLiteral("otherKindText");

} // namespace ApplicationSlots
