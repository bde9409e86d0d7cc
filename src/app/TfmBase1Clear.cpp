// Clearing the screen, and offering the applicant as the first production premises.

#include "app/TfmBase1.h"

#include "apply/ProgramVariant.h"
#include "controls/ControlUtils.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MemoEdit.h"
#include "controls/StringGrid.h"

#include <QApplication>

namespace {

// The plain text fields placed directly on a page or group, as the layout holds them.
void clearPlainEdits(QWidget* area) {
    // The search is recursive, so edits inside nested groups are cleared too, not just those
    // sitting directly on `area`.
    for (LineEdit* edit : area->findChildren<LineEdit*>()) {
        // Edits inside composite controls (a code box's code field) are not the page's own.
        if (qobject_cast<LineEdit*>(edit) && edit->parentWidget() && edit->parentWidget()->inherits("THCodeBox"))
            continue;
        if (edit->parentWidget() && edit->parentWidget()->inherits("QComboBox")) continue;
        edit->clear();
    }
}

} // namespace

// Leaving the tab is detected from the application-wide focus signal. Moves to or from another
// window, such as a message box, and moves where either side is null do not count.
void TfmBase1::wireClearing() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!old || !now || old->window() != this || now->window() != this) return;
        // A field that refused to be left is getting the focus back: nobody left the tab.
        if (ControlUtils::focusReturnPending()) return;
        if (TabSheet14->isAncestorOf(old) && !TabSheet14->isAncestorOf(now)) TabSheet14Exit(TabSheet14);
    });
}

void TfmBase1::clearFirstTab() {
    MaskEdit1->clear();
    // The length limit is set before the text, so that the placeholder is measured against the
    // current variant's limit and not one left from earlier.
    MaskEdit2->setMaxLength(Program::certificateMaxLength());
    MaskEdit2->setText(Program::certificatePlaceholder());
}

// Clears the first tab and TabSheet14 unconditionally, the other tabs only while they are shown; a
// hidden tab keeps its contents. Reading a file starts with this too, before any value is
// restored.
void TfmBase1::ClearScreen() {
    clearFirstTab();
    clearPlainEdits(TabSheet14);
    if (isTabShown(TabSheet2)) {
        Edit41->clear();
        ClearGrid(AdvSG1);
        Edit11->clear();
        EDIT12->clear();
        Edit13->clear();
        for (StringGrid* g : {AdvSG2, AdvSG2_1, AdvSG3, AdvSG4, AdvSG5}) ClearGrid(g);
    }
    if (isTabShown(TabSheet3)) {
        ClearGrid(AdvSG6);
        Edit31->clear();
        Edit39->clear();
        Edit40->clear();
    }
    if (isTabShown(TabSheet11)) {
        Memo1->clear();
        Edit21->clear();
        Edit22->clear();
        Edit30->clear();
    }
    if (isTabShown(TabSheet12)) {
        clearPlainEdits(TabSheet12);
        Edit43->clear();
        MaskEdit8->clear();
    }
    if (isTabShown(TabSheet13)) {
        clearPlainEdits(GroupBox4);
        Edit44->clear();
        MaskEdit10->clear();
        ClearGrid(AdvSG7);
    }
}

void TfmBase1::ClearCommand() {
    // The fields are emptied first, then the kind and mode handlers run again on the choices still
    // set, since ClearScreen does not touch those.
    ClearScreen();
    radBtn();
    RadioGroup2Click(nullptr);
    ShowMsg(QString());
    HiComboBox1->setCurrentIndex(1);
}

// Asks only when the number is filled in and no premises row already holds it, so a repeated exit
// after a yes does not add the applicant twice.
void TfmBase1::TabSheet14Exit(QObject*) {
    if (!isTabShown(TabSheet2)) return;
    const QString number = Edit41->text().trimmed();
    if (number.isEmpty()) return;
    bool ok = false;
    // Cell (0, 0) holds the number of filled rows as text. If it is not a number, the duplicate
    // search is skipped and the question is still asked.
    const int n = AdvSG1->Cells(0, 0).toInt(&ok);
    for (int r = 1; ok && r <= n; ++r)
        if (AdvSG1->Cells(1, r).trimmed() == number) return;

    MessageRequest question;
    question.kind = MessageKind::Warning;
    question.caption = QStringLiteral("警告");
    question.text = QStringLiteral("是否要在生產廠場新增一筆申請人基本資料(Y/N)?");
    question.customButtons = {QStringLiteral("是"), QStringLiteral("否")};
    // The result is the index of the button: 0 is 是, and anything else leaves the list as it is.
    if (MessageProvider::current().show(this, question) != 0) return;

    // The last grid row is the blank one. With two premises, RowCount is 4 (header, two rows,
    // blank), so the applicant goes into row 3; RowCount becomes 5, row 4 is selected as the new
    // blank, and the stored count is 5 - 2 = 3.
    const int blank = AdvSG1->RowCount() - 1;
    AdvSG1->setCells(1, blank, number);
    AdvSG1->setCells(3, blank, Edit1->text().trimmed());
    AdvSG1->setCells(4, blank, Edit2->text().trimmed());
    AdvSG1->setRowCount(AdvSG1->RowCount() + 1);
    AdvSG1->setRow(AdvSG1->RowCount() - 1);
    AdvSG1->setCells(0, 0, QString::number(AdvSG1->RowCount() - 2));
    ClearFac(AdvSG1);
}
