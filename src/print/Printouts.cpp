#include "print/Printouts.h"

#include "files/ApplicationFile.h"
#include "print/Addressee.h"
#include "print/Fills.h"
#include "print/Forms.h"

namespace Printouts {

namespace {

using Report::FormContent;
using Report::Printout;

// A list prints inline on the application form up to one entry and is attached from two. The
// form holds three codes inline, yet the code list is attached from two codes all the same.
constexpr int kAttachedFrom = 2;

bool attached(const ApplyDocument& doc, const char* section) {
    return doc.rowCount(QString::fromLatin1(section)) >= kAttachedFrom;
}

bool shown(Record::Tab tab, const ApplyDocument& doc) {
    return ApplicationFile::shownForKind(tab, doc.kind);
}

// A memo holds at least one line exactly when it holds any text: a lone line break is one
// empty line.
bool hasFilingReason(const ApplyDocument& doc) {
    return !doc.field(QStringLiteral("APPROVE_CASE"), QStringLiteral("APPRVRSP")).isEmpty();
}

FormContent addressed(FormContent content, const ApplyDocument& doc) {
    content.setText(Addressee::kChineseSlot, addressee(doc));
    return content;
}

} // namespace

QString addressee(const ApplyDocument& doc) {
    return doc.voluntary ? QString() : doc.toOrg;
}

QString applicationTitle() {
    return QStringLiteral("申請書");
}
QString attachmentsTitle() {
    return QStringLiteral("相關附件");
}

Printout applicationPrintout(const ApplyDocument& doc, QDate today) {
    Printout printout;
    if (doc.voluntary)
        printout.append({&Forms::Tkvr5501_rV2(), Fills::voluntaryForm(doc)});
    else
        printout.append({&Forms::Tkvr5501_r12(), Fills::institutionForm(doc)});

    // The lists go by their contents whatever the kind: a hidden section keeps its rows.
    if (attached(doc, "FACTORY_DATA")) printout.append({&Forms::Tkvr5501_r02_2(), Fills::premisesList(doc)});
    if (!doc.voluntary && attached(doc, "CCC_CODE"))
        printout.append({&Forms::Tkvr5501_r02_3(), Fills::codeList(doc)});
    if (attached(doc, "REPORT_DATA")) printout.append({&Forms::Tkvr5501_r02_5(), Fills::testReportList(doc)});
    if (attached(doc, "CERT_DATA")) printout.append({&Forms::Tkvr5501_r02_6(), Fills::certificateList(doc)});
    if (attached(doc, "SERIAL_DATA")) printout.append({&Forms::Tkvr5501_r02_4(), Fills::seriesList(doc)});
    if (hasFilingReason(doc)) printout.append({&Forms::TQuickReport1(), Fills::filingReason(doc)});

    if (shown(Record::Tab::Licensee, doc)) {
        printout.append({&Forms::Tkvr5501_r02(), Fills::authorityForm(doc)});
        printout.append({&Forms::Tkvr5501_r05(), addressed(Fills::authorisationLetter(doc, today), doc)});
    }
    if (shown(Record::Tab::Conversion, doc)) {
        const int entries = doc.rowCount(QStringLiteral("TRANS_DATA_D"));
        for (int i = 0; i < entries; ++i)
            printout.append(
                {&Forms::Tkvr5501_r06(), addressed(Fills::transferAgreement(doc, i, today), doc)});
    }
    return printout;
}

Printout attachmentsPrintout(const ApplyDocument& doc, QDate today) {
    Printout printout;
    if (shown(Record::Tab::Licensee, doc)) {
        printout.append({&Forms::Tkvr5501_r05(), addressed(Fills::authorisationLetter(doc, today), doc)});
        return printout;
    }
    if (!shown(Record::Tab::ApplicationData, doc)) return printout;
    if (doc.voluntary) {
        printout.append({&Forms::Tkvr5501_rV1(), FormContent()});
        printout.append({&Forms::Tkvr5501_rV4(), Fills::voluntaryDeclaration(doc, today)});
        return printout;
    }
    printout.append({&Forms::Tkvr5501_r01(), FormContent()});
    // The internal-control declaration belongs to 模式一 alone.
    if (doc.mode == 0)
        printout.append(
            {&Forms::Tkvr5501_r03(), addressed(Fills::internalControlDeclaration(doc, today), doc)});
    printout.append({&Forms::Tkvr5501_r04(), addressed(Fills::conformityDeclaration(doc), doc)});
    return printout;
}

} // namespace Printouts
