// The two commodity application forms filled from the application: the one addressed to the
// accepting institution and the one addressed to the authority for an authorisation.
#include "apply/RecordTables.h"
#include "base/Big5.h"
#include "print/ApplicationSlots.h"
#include "print/FillRules.h"
#include "print/Fills.h"
#include "print/Institutions.h"

using namespace Qt::StringLiterals;

namespace Fills {

namespace {

namespace S = ApplicationSlots;
using FillRules::cell;
using FillRules::inlineOrList;
using FillRules::orBlank;
using Report::kBlank;
using Report::kSeeList;

// Tells the shared fills which of the two forms they are working on, since the forms differ in
// some slots and in when a mode is ticked.
enum class Addressee { Institution, Authority };

const QString kCrLf = u"\r\n"_s;
// Counted in Big5 bytes, where a Chinese character takes two: a line holds twelve of them with one
// byte to spare.
constexpr int kNameLineBytes = 25;

QString applicant(const ApplyDocument& doc, const char* key) {
    return doc.field(u"APPLY_DATA"_s, QString::fromLatin1(key));
}

// A long name is broken every 25 bytes and printed smaller, so that it stays within its slot's
// width; a character whose bytes straddle a cut starts the next line.
void fillApplicantName(Report::FormContent& content, const QString& name) {
    const int bytes = Big5::byteLength(name);
    // Integer division makes 50 bytes the threshold: 49 / 25 is 1 and the name stays on one line,
    // 50 / 25 is 2 and it is broken up.
    if (bytes / kNameLineBytes < 2) {
        content.setText(S::kApplicantName, name);
        return;
    }
    QStringList lines;
    // A name of 60 bytes is cut at 0, 25 and 50, giving up to three lines.
    for (int start = 0; start < bytes; start += kNameLineBytes) {
        const QString piece = Big5::midBytes(name, start, kNameLineBytes);
        if (!piece.isEmpty()) lines << piece;
    }
    content.setText(S::kApplicantName, lines.join(kCrLf));
    content.setSize(S::kApplicantName, 9);
}

// Both forms share most applicant slots. Only the institution's form breaks a long name and prints
// the fax number; the authority's form prints the applicant's own e-mail address in addition to
// the contact's.
void fillApplicant(Report::FormContent& content, const ApplyDocument& doc, Addressee to) {
    if (to == Addressee::Institution)
        fillApplicantName(content, applicant(doc, "NAMECHINESE"));
    else
        content.setText(S::kApplicantName, applicant(doc, "NAMECHINESE"));
    content.setText(S::kApplicantAddress, applicant(doc, "ADDRESSCHINESE"));
    content.setText(S::kUniformNumber, applicant(doc, "COMPANYID"));
    content.setText(S::kPersonInCharge, applicant(doc, "NAMEOFMANAGER"));
    content.setText(S::kContactPerson, applicant(doc, "NAMEOFCONTACT"));
    content.setText(S::kTelephone, applicant(doc, "TELOFCONTACT"));
    content.setText(S::kContactEmail, orBlank(applicant(doc, "ContEMAIL")));
    if (to == Addressee::Institution)
        content.setText(S::kFax, orBlank(applicant(doc, "FAXOFCONTACT")));
    else
        content.setText(S::kApplicantEmail, orBlank(applicant(doc, "EMAIL")));
}

void fillPremises(Report::FormContent& content, const ApplyDocument& doc) {
    const auto section = "FACTORY_DATA"_L1;
    const int count = doc.rowCount(section);
    // The form has room for one factory. Two or more refer the reader to the list in all four
    // slots, none leaves them blank, and only a count of exactly one goes on to read row 0.
    const QString fixed = count >= 2 ? kSeeList : kBlank;
    if (count != 1) {
        for (const QString& slot : {S::kPremisesName, S::kPremisesAddress, S::kQmsIssuer, S::kQmsNumber})
            content.setText(slot, fixed);
        return;
    }
    // Name and address are printed as they stand, while the certificate's issuer and number pass
    // through orBlank.
    content.setText(S::kPremisesName, cell(doc, section, 0, "FACTORY_N"_L1));
    content.setText(S::kPremisesAddress, cell(doc, section, 0, "FACTORY_A"_L1));
    content.setText(S::kQmsIssuer, orBlank(cell(doc, section, 0, "FACTORY_O"_L1)));
    content.setText(S::kQmsNumber, orBlank(cell(doc, section, 0, "FACTORY_R"_L1)));
}

void fillCodes(Report::FormContent& content, const ApplyDocument& doc) {
    const QStringList lines = FillRules::codeLines(doc);
    // value() returns an empty string past the end of the list, so with one code line the second
    // and third slots are set empty instead of reading out of range.
    for (int i = 0; i < S::kCodeSlots; ++i)
        content.setText(S::codeSlot(i), lines.value(i));
}

void fillProduct(Report::FormContent& content, const ApplyDocument& doc) {
    content.setText(S::kChineseName, doc.field(u"PRODUCET_DATA"_s, u"CNAME"_s));
    content.setText(S::kEnglishName, doc.field(u"PRODUCET_DATA"_s, u"ENAME"_s));
    content.setText(S::kMainType, doc.field(u"PRODUCET_DATA"_s, u"TYPE"_s));
    content.setText(S::kSeries, inlineOrList(doc, "SERIAL_DATA"_L1, "SERIAL_S"_L1));
    content.setText(S::kLaboratoryNumber, inlineOrList(doc, "REPORT_DATA"_L1, "REPORT_L"_L1));
    content.setText(S::kTestReportNumber, inlineOrList(doc, "REPORT_DATA"_L1, "REPORT_R"_L1));
}

// The authority's form leaves the application data to the institution's form.
void leaveProductBlank(Report::FormContent& content) {
    // These are the slots fillPremises() and fillProduct() write for the other form; a slot added
    // there needs a matching entry here.
    for (const QString& slot :
         {S::kPremisesName, S::kPremisesAddress, S::kQmsIssuer, S::kQmsNumber, S::kChineseName,
          S::kEnglishName, S::kMainType, S::kSeries, S::kLaboratoryNumber, S::kTestReportNumber})
        content.setText(slot, kBlank);
    for (int i = 0; i < S::kCodeSlots; ++i)
        content.setText(S::codeSlot(i), kBlank);
}

void fillMode(Report::FormContent& content, const ApplyDocument& doc, Addressee to) {
    // All boxes are cleared first, so at most one is ticked afterwards.
    for (int i = 0; i < S::kCommodityModes; ++i)
        content.tick(S::modeBox(i), false);
    // Only the kinds that (re)register a product choose a mode for it.
    const bool choosesMode = doc.kind == 1 || (to == Addressee::Institution && doc.kind == 2);
    // The mode is a 0-based position: 0 to 6 tick modeBox1 to modeBox7, and a value outside that
    // range leaves every box empty.
    if (choosesMode && doc.mode >= 0 && doc.mode < S::kCommodityModes)
        content.tick(S::modeBox(doc.mode), true);
}

// Works in three steps: reset every box and text of the section, settle the kinds that are no
// change to a certificate, then handle the change kinds. Kind 3, for example, ends with the change
// box and the extension box ticked and the existing certificate's number filled in.
void fillKind(Report::FormContent& content, const ApplyDocument& doc, Addressee to) {
    for (const QString& box : {S::kNewBox, S::kChangeBox, S::kAddSeriesBox, S::kExtensionBox, S::kReissueBox,
                               S::kAuthorisationBox, S::kOtherBox})
        content.tick(box, false);
    content.setText(S::kOtherKindText, QString());
    content.setText(S::kApplicantCode, kBlank);
    content.setText(S::kExistingCertificate, kBlank);
    content.setText(S::kLicenseeAddress, kBlank);
    // The transfer box and code belong to the authority's form alone, so they are reset only
    // there.
    if (to == Addressee::Authority) {
        content.tick(S::kTransferBox, false);
        content.setText(S::kTransferCode, kBlank);
    }

    // Printed for kinds 2, 3, 4, 6 and 7 only; kinds 1 and 5 return before it is used.
    const QString certificate = doc.field(u"APPLY_KIND"_s, u"APPLY_NO"_s);
    switch (doc.kind) {
    case 1:
        content.tick(S::kNewBox, true);
        content.setText(S::kApplicantCode, orBlank(doc.field(u"APPLY_KIND"_s, u"FACTURE_CODE"_s)));
        return;
    case 5:
        // Neither form has a box of its own for a conversion.
        content.setText(S::kOtherKindText, Report::kTick);
        return;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
        break;
    // An unknown kind leaves the section as the reset above made it, with no box ticked.
    default:
        return;
    }
    content.tick(S::kChangeBox, true);
    content.setText(S::kExistingCertificate, certificate);
    // Only kinds 2, 3, 4, 6 and 7 get this far, so no default is needed. A new change kind must be
    // added to both switches.
    switch (doc.kind) {
    case 2:
        content.tick(S::kAddSeriesBox, true);
        break;
    case 3:
        content.tick(S::kExtensionBox, true);
        break;
    case 4:
        content.tick(S::kAuthorisationBox, true);
        // The address is the licensee's, from DESIGNED_DATA, not the applicant's field of the same
        // name in APPLY_DATA.
        content.setText(S::kLicenseeAddress, doc.field(u"DESIGNED_DATA"_s, u"ADDRESSCHINESE"_s));
        break;
    case 6:
        content.tick(S::kOtherBox, true);
        break;
    case 7:
        content.tick(S::kOtherBox, true);
        // Kind 7 shares the other box with kind 6 but also gets a text ending in the certificate
        // number, which therefore appears twice on the form.
        content.setText(S::kOtherKindText,
                        (to == Addressee::Institution ? u"核備案"_s : u"核備案:"_s) + certificate);
        break;
    }
}

} // namespace

Report::FormContent institutionForm(const ApplyDocument& doc) {
    Report::FormContent content;
    // A name typed instead of chosen has no English name to go with it; it heads the form as typed.
    const int entry = Institutions::entryOf(doc.toOrg);
    // Entry 0 means the name is not a known institution; the typed text is then used with its
    // outer spaces removed.
    content.setText(S::kTitleChinese, entry ? Institutions::chineseName(entry) : doc.toOrg.trimmed());
    content.setText(S::kTitleEnglish, Institutions::englishName(entry));
    fillApplicant(content, doc, Addressee::Institution);
    fillPremises(content, doc);
    fillCodes(content, doc);
    fillProduct(content, doc);
    fillMode(content, doc, Addressee::Institution);
    fillKind(content, doc, Addressee::Institution);
    return content;
}

// Sets no title slots and puts leaveProductBlank() in place of the premises, code and product
// fills. The applicant, mode and kind sections use the same code as the institution's form, so a
// change there affects both.
Report::FormContent authorityForm(const ApplyDocument& doc) {
    Report::FormContent content;
    fillApplicant(content, doc, Addressee::Authority);
    leaveProductBlank(content);
    fillMode(content, doc, Addressee::Authority);
    fillKind(content, doc, Addressee::Authority);
    return content;
}

} // namespace Fills
