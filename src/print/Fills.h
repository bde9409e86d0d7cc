#pragma once
// What each form's slots and entries receive from the application as the window shows it. Pure:
// every fill starts from the form as designed and sets its slots from the snapshot, so nothing of
// an earlier printout can survive into the next.

#include "apply/ApplyDocument.h"
#include "print/ReportForm.h"

#include <QDate>

namespace Fills {

// Application forms.
Report::FormContent institutionForm(const ApplyDocument& doc); // Tkvr5501_r12, titled by doc.toOrg
Report::FormContent authorityForm(const ApplyDocument& doc);   // Tkvr5501_r02
Report::FormContent voluntaryForm(const ApplyDocument& doc);   // Tkvr5501_rV2

// Attached lists and the filing reason.
Report::FormContent premisesList(const ApplyDocument& doc);    // Tkvr5501_r02_2
Report::FormContent codeList(const ApplyDocument& doc);        // Tkvr5501_r02_3
Report::FormContent seriesList(const ApplyDocument& doc);      // Tkvr5501_r02_4
Report::FormContent testReportList(const ApplyDocument& doc);  // Tkvr5501_r02_5
Report::FormContent certificateList(const ApplyDocument& doc); // Tkvr5501_r02_6
Report::FormContent filingReason(const ApplyDocument& doc);    // TQuickReport1

// Declarations and letters; `today` is the day the printout is built.
Report::FormContent internalControlDeclaration(const ApplyDocument& doc, QDate today); // Tkvr5501_r03
Report::FormContent conformityDeclaration(const ApplyDocument& doc);                   // Tkvr5501_r04
Report::FormContent voluntaryDeclaration(const ApplyDocument& doc, QDate today);       // Tkvr5501_rV4
Report::FormContent authorisationLetter(const ApplyDocument& doc, QDate today);        // Tkvr5501_r05
// One agreement for entry `entry` (0-based) of the conversion list.
Report::FormContent transferAgreement(const ApplyDocument& doc, int entry, QDate today); // Tkvr5501_r06

} // namespace Fills
