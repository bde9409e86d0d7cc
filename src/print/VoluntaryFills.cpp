// The voluntary application form filled from the application. It follows the institution form's
// fill (applicant, premises, product, mode, kind) with the voluntary form's own slots: no title and
// no commodity codes, the factory inspection in place of the quality-management certificate, two
// modes and the voluntary change kinds.
#include "apply/RecordTables.h"
#include "print/ApplicationSlots.h"
#include "print/FillRules.h"
#include "print/Fills.h"

using namespace Qt::StringLiterals;

namespace Fills {

namespace {

namespace S = ApplicationSlots;
using FillRules::orBlank;
using Report::kBlank;
using Report::kSeeList;

QString applicant(const ApplyDocument& doc, const char* key) {
    return doc.field(u"APPLY_DATA"_s, QString::fromLatin1(key));
}

void fillApplicant(Report::FormContent& content, const ApplyDocument& doc) {
    content.setText(S::kApplicantName, applicant(doc, "NAMECHINESE"));
    content.setText(S::kApplicantAddress, applicant(doc, "ADDRESSCHINESE"));
    content.setText(S::kUniformNumber, applicant(doc, "COMPANYID"));
    content.setText(S::kPersonInCharge, applicant(doc, "NAMEOFMANAGER"));
    content.setText(S::kApplicantEmail, orBlank(applicant(doc, "EMAIL")));
    content.setText(S::kContactPerson, applicant(doc, "NAMEOFCONTACT"));
    content.setText(S::kTelephone, applicant(doc, "TELOFCONTACT"));
    content.setText(S::kFax, orBlank(applicant(doc, "FAXOFCONTACT")));
}

// In this variant the premises list's last two columns hold the factory inspection body and its
// report number.
void fillPremises(Report::FormContent& content, const ApplyDocument& doc) {
    const auto section = "FACTORY_DATA"_L1;
    const int count = doc.rowCount(section);
    const QString fixed = count >= 2 ? kSeeList : kBlank;
    const QStringList premisesSlots{S::kPremisesName, S::kPremisesAddress, S::kInspectionBody,
                                    S::kInspectionReport};
    for (const QString& name : premisesSlots)
        content.setText(name, fixed);
    if (count != 1) return;
    content.setText(S::kPremisesName, FillRules::cell(doc, section, 0, "FACTORY_N"_L1));
    content.setText(S::kPremisesAddress, FillRules::cell(doc, section, 0, "FACTORY_A"_L1));
    content.setText(S::kInspectionBody, orBlank(FillRules::cell(doc, section, 0, "FACTORY_O"_L1)));
    content.setText(S::kInspectionReport, orBlank(FillRules::cell(doc, section, 0, "FACTORY_R"_L1)));
}

void fillProduct(Report::FormContent& content, const ApplyDocument& doc) {
    const QString product = u"PRODUCET_DATA"_s;
    content.setText(S::kChineseName, doc.field(product, u"CNAME"_s));
    content.setText(S::kEnglishName, doc.field(product, u"ENAME"_s));
    content.setText(S::kMainType, doc.field(product, u"TYPE"_s));

    const auto series = "SERIAL_DATA"_L1;
    content.setText(S::kSeries, FillRules::inlineOrList(doc, series, "SERIAL_S"_L1));

    const auto reports = "REPORT_DATA"_L1;
    const int reportCount = doc.rowCount(reports);
    if (reportCount == 1) {
        content.setText(S::kLaboratoryNumber, FillRules::cell(doc, reports, 0, "REPORT_L"_L1));
        content.setText(S::kTestReportNumber, FillRules::cell(doc, reports, 0, "REPORT_R"_L1));
    } else {
        const QString both = reportCount == 0 ? kBlank : kSeeList;
        content.setText(S::kLaboratoryNumber, both);
        content.setText(S::kTestReportNumber, both);
    }
}

void fillModeAndKind(Report::FormContent& content, const ApplyDocument& doc) {
    for (int i = 0; i < S::kVoluntaryModes; ++i)
        content.tick(S::modeBox(i), false);
    const QStringList kindBoxes{S::kNewBox,       S::kChangeBox,    S::kAddSeriesBox,
                                S::kExtensionBox, S::kNoReissueBox, S::kOtherBox};
    for (const QString& box : kindBoxes)
        content.tick(box, false);
    content.setText(S::kOtherKindText, QString());
    content.setText(S::kApplicantCode, kBlank);
    content.setText(S::kExistingCertificate, u"  "_s);

    // Only a new application and the adding of series models say which mode they are for.
    if ((doc.kind == 1 || doc.kind == 2) && doc.mode >= 0 && doc.mode < S::kVoluntaryModes)
        content.tick(S::modeBox(doc.mode), true);

    const QString kindSection = u"APPLY_KIND"_s;
    const QString certificate = doc.field(kindSection, u"APPLY_NO"_s);
    switch (doc.kind) {
    case 1:
        content.tick(S::kNewBox, true);
        content.setText(S::kApplicantCode, orBlank(doc.field(kindSection, u"FACTURE_CODE"_s)));
        break;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
        content.tick(S::kChangeBox, true);
        content.setText(S::kExistingCertificate, certificate);
        if (doc.kind == 2) content.tick(S::kAddSeriesBox, true);
        // An extension is handed in on this form as a reissue of the certificate.
        if (doc.kind == 3) content.tick(S::kExtensionBox, true);
        if (doc.kind == 6 || doc.kind == 7) content.tick(S::kOtherBox, true);
        if (doc.kind == 7) content.setText(S::kOtherKindText, u"核備案"_s + certificate);
        break;
    case 5:
        // The form has no box for a conversion; the mark stands in the other-kind text.
        content.setText(S::kOtherKindText, Report::kTick);
        break;
    default:
        break;
    }
}

} // namespace

Report::FormContent voluntaryForm(const ApplyDocument& doc) {
    Report::FormContent content;
    fillApplicant(content, doc);
    fillPremises(content, doc);
    fillProduct(content, doc);
    fillModeAndKind(content, doc);
    return content;
}

} // namespace Fills
