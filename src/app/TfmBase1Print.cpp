// The two print commands: check the application, build its printout, show it in the preview.
// The preview does not hold the window: the user may go on editing while it is open.

#include "app/TfmBase1.h"

#include "print/PreviewProvider.h"
#include "print/Printouts.h"

namespace {

// Brings a preview still on screen to the front; false when there is none.
bool bringForward(QWidget* preview) {
    if (!preview || !preview->isVisible()) return false;
    if (preview->isMinimized()) preview->setWindowState(preview->windowState() & ~Qt::WindowMinimized);
    preview->raise();
    preview->activateWindow();
    return true;
}

} // namespace

QDate TfmBase1::printDay() const {
    return printingDay.isValid() ? printingDay : QDate::currentDate();
}

void TfmBase1::PrintApplicationCommand() {
    // A printout on screen is never rebuilt under the user's eyes: the same command shows it again.
    if (bringForward(m_applicationPreview)) return;
    if (!checkData()) return;
    const Report::Printout printout = Printouts::applicationPrintout(snapshot(), printDay());
    m_applicationPreview = PreviewProvider::current().show(printout, Printouts::applicationTitle(), this);
}

void TfmBase1::PrintAttachmentsCommand() {
    if (bringForward(m_attachmentsPreview)) return;
    // The addressee lines take the institution choice as it stands before the check runs.
    const ApplyDocument doc = snapshot();
    if (!checkData()) return;
    const Report::Printout printout = Printouts::attachmentsPrintout(doc, printDay());
    m_attachmentsPreview = PreviewProvider::current().show(printout, Printouts::attachmentsTitle(), this);
}
