#pragma once
// The two printouts of the print commands: which forms, in which order, each filled from the
// application as the window shows it. Pure: the window checks the application first and shows
// the result; kvr-tool writes it to a file.

#include "apply/ApplyDocument.h"
#include "print/ReportLayout.h"

#include <QDate>
#include <QString>

namespace Printouts {

// The application form of the variant (the institution's or the voluntary one), the attached
// lists that have two entries or more, the filing reason when there is one, then the authority
// form and the authorisation letter for an authorisation, or one transfer agreement per
// converted certificate for a conversion. `today` dates the letter and the agreements.
Report::Printout applicationPrintout(const ApplyDocument& doc, QDate today);

// The authorisation letter alone for an authorisation; the checklist and the declarations for
// the other kinds that have application data; nothing for a certificate conversion.
Report::Printout attachmentsPrintout(const ApplyDocument& doc, QDate today);

// The Chinese addressee line of the declarations, the letter and the agreements: the accepting
// institution as chosen, empty when there is none (the voluntary program has no choice).
QString addressee(const ApplyDocument& doc);

// The titles of the two printouts' preview windows.
QString applicationTitle();
QString attachmentsTitle();

} // namespace Printouts
