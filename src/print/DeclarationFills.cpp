// The declarations' slots from the application: product data, the signing party, the addressee and
// the day of the printout.
#include "print/Addressee.h"
#include "print/DeclarationSlots.h"
#include "print/FillRules.h"
#include "print/Fills.h"
#include "print/Numerals.h"

namespace Fills {

using namespace DeclarationSlots;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kCodeSlots = FillRules::kCodeLines;

// More codes than the declaration has lines for go on the attached code list instead.
void fillCodes(Report::FormContent& content, const ApplyDocument& doc) {
    const QStringList lines = FillRules::codeLines(doc);
    const QString slotsOfCodes[kCodeSlots] = {kCode1, kCode2, kCode3};
    for (int i = 0; i < kCodeSlots; ++i)
        content.setText(slotsOfCodes[i], lines.value(i));
}

void fillProduct(Report::FormContent& content, const ApplyDocument& doc) {
    content.setText(kChineseName, doc.field(u"PRODUCET_DATA"_s, u"CNAME"_s));
    content.setText(kEnglishName, doc.field(u"PRODUCET_DATA"_s, u"ENAME"_s));
    content.setText(kMainType, doc.field(u"PRODUCET_DATA"_s, u"TYPE"_s));
    content.setText(kSeries, FillRules::inlineOrList(doc, "SERIAL_DATA"_L1, "SERIAL_S"_L1));
}

void fillApplicant(Report::FormContent& content, const ApplyDocument& doc) {
    content.setText(kApplicantName, doc.field(u"APPLY_DATA"_s, u"NAMECHINESE"_s));
    content.setText(kPersonInCharge, doc.field(u"APPLY_DATA"_s, u"NAMEOFMANAGER"_s));
}

void fillDate(Report::FormContent& content, QDate today) {
    const Numerals::RocParts parts = Numerals::TodayRocParts(today);
    content.setText(kDateYear, parts.year);
    content.setText(kDateMonth, parts.month);
    content.setText(kDateDay, parts.day);
}

// The commodity declarations: codes, product, signing party and the accepting institution, whose
// English line the form derives as it prints.
Report::FormContent commodityDeclaration(const ApplyDocument& doc) {
    Report::FormContent content;
    fillCodes(content, doc);
    fillProduct(content, doc);
    fillApplicant(content, doc);
    content.setText(Addressee::kChineseSlot, doc.toOrg);
    return content;
}

} // namespace

Report::FormContent internalControlDeclaration(const ApplyDocument& doc, QDate today) {
    Report::FormContent content = commodityDeclaration(doc);
    fillDate(content, today);
    return content;
}

Report::FormContent conformityDeclaration(const ApplyDocument& doc) {
    return commodityDeclaration(doc);
}

Report::FormContent voluntaryDeclaration(const ApplyDocument& doc, QDate today) {
    Report::FormContent content;
    fillProduct(content, doc);
    fillApplicant(content, doc);
    fillDate(content, today);
    return content;
}

} // namespace Fills
