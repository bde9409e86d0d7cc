// The whole-application check before saving and printing: the window gathers what it shows, the
// rule finds the first failure, and the window shows it.

#include "app/TfmBase1.h"

#include "apply/WholeCheck.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/THCodeBox.h"

#include <QApplication>
#include <QDate>

namespace {

// The must-fill colour; for the single-line edits of the sweeps it is the required marking itself.
const QColor kAqua(0, 255, 255);

} // namespace

bool TfmBase1::checkData() {
    ShowMsg(QString());

    WholeCheck::Input input;
    input.document = snapshot();
    for (QLatin1StringView name : WholeCheck::sweptControls()) {
        auto* edit = qobject_cast<LineEdit*>(control(name));
        if (edit && edit->color() == kAqua) input.required.insert(QString(name));
    }
    input.premisesExpiry = MaskEdit5->Text();
    input.issuerCountry = IssuerCountry();
    input.premisesCountry = HCodeBox3->CodeText();
    input.today = QDate::currentDate();

    // A date with a letter where a number is read raises here; the application's handler shows
    // the conversion error and the calling command ends with it.
    const WholeCheck::Result result = WholeCheck::run(input);

    for (const QString& warning : result.warnings)
        ErrorMsg(warning);
    if (result.passed()) return true;

    const WholeCheck::Failure& failure = *result.failure;
    if (failure.box == WholeCheck::Box::Error)
        ErrorMsg(failure.message);
    else
        InfoMsg(failure.message);
    if (!failure.sheet.isEmpty()) {
        if (QWidget* sheet = m_content->findChild<QWidget*>(failure.sheet)) {
            // Hiding the page that holds the focus would hand the focus on to the next field of the
            // tab order, which the focus would then leave at once, running its leave check on the
            // way. The tab row takes the focus instead, as when the user clicks a tab.
            QWidget* focused = QApplication::focusWidget();
            if (focused && m_content->isAncestorOf(focused) && !sheet->isAncestorOf(focused))
                PageControl1->setFocus(Qt::OtherFocusReason);
            showSheet(sheet);
        }
    }
    if (!failure.focus.isEmpty()) {
        if (QWidget* target = m_content->findChild<QWidget*>(failure.focus))
            target->setFocus(Qt::OtherFocusReason);
    }
    return false;
}
