// Kinds, modes and the sections they show.

#include "app/TfmBase1.h"

#include "apply/ProgramVariant.h"
#include "controls/MaskedEdit.h"
#include "controls/RadioGroup.h"
#include "controls/THCodeBox.h"
#include "controls/TStyleSet.h"

#include <QApplication>
#include <QRadioButton>

namespace {
const QColor kAqua(0, 255, 255);
}

void TfmBase1::wireKinds() {
    // A kind button runs its handler when it becomes the chosen one, by a click or by program; a
    // click on the button already chosen changes nothing.
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            // The signal toggled also fires for the button that loses its check, so without this
            // test one switch would run the handler twice.
            if (checked) RadioButton1Click(button);
        });
    RadioGroup1->OnClick = [this](QObject* sender) { RadioGroup1Click(sender); };
    RadioGroup2->OnClick = [this](QObject* sender) { RadioGroup2Click(sender); };
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabSheet1) TabSheet1Show(TabSheet1);
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl2->currentWidget() == TabSheet6) TabSheet6Show(TabSheet6);
    });
    HCodeBox4->OnChange = [this](QObject* sender) { HCodeBox4Change(sender); };
}

// Derives the enabled fields and the visible tabs from the checked button and, for RadioButton2,
// from the item of RadioGroup1. It reads only the controls' current state, so the click handlers
// can call it again at any time.
void TfmBase1::radBtn() {
    const bool change = RadioButton2->isChecked();
    MaskEdit2->setEnabled(change);
    RadioGroup1->setEnabled(change);
    if (RadioButton1->isChecked()) {
        MaskEdit1->setEnabled(true);
        SpeedButton0->setEnabled(true);
    } else {
        MaskEdit1->setEnabled(false);
    }

    if (RadioButton1->isChecked()) {
        TabShow(true, false, false, false, false);
    } else if (change) {
        switch (RadioGroup1->ItemIndex()) {
        case 0:
        case 1: TabShow(true, false, false, false, false); break;
        case 2: TabShow(true, true, false, false, false); break;
        case 3: TabShow(true, false, true, false, false); break;
        case 4: TabShow(true, false, false, true, false); break;
        // With no item chosen (index -1) the tabs and SpeedButton0 stay as they were.
        default: return;
        }
        SpeedButton0->setEnabled(true);
    } else if (RadioButton3->isChecked()) {
        TabShow(false, false, false, false, true);
        SpeedButton0->setEnabled(true);
    }
}

void TfmBase1::RadioButton1Click(QObject*) {
    // This has to run before the code below, which overrides what it did to SpeedButton0. With
    // RadioButton2 checked and item 2 chosen, radBtn enables the button and the switch then
    // disables it.
    radBtn();
    if (RadioButton1->isChecked()) {
        RadioGroup2->setVisible(true);
        SpeedButton0->setEnabled(true);
        return;
    }
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        SpeedButton0->setEnabled(true);
        RadioGroup2->setVisible(true);
        break;
    case 1:
    case 2:
    case 3:
        SpeedButton0->setEnabled(false);
        RadioGroup2->setVisible(false);
        break;
    case 4:
        SpeedButton0->setEnabled(true);
        RadioGroup2->setVisible(false);
        break;
    default: break;
    }
}

void TfmBase1::RadioGroup1Click(QObject*) {
    const int index = RadioGroup1->ItemIndex();
    // Without a chosen item the buttons and RadioGroup2 keep their state, though radBtn still
    // runs.
    if (index >= 0 && index <= 4) {
        SpeedButton60->setEnabled(true);
        SpeedButton0->setEnabled(true);
        RadioGroup2->setVisible(index == 0 || index == 4);
    }
    radBtn();
}

void TfmBase1::RadioGroup2Click(QObject*) {
    const int mode = ApplyMode();
    // Modes 2, 3 and 4 make the three premises fields mandatory; any other mode resets both the
    // control type and the colours, so switching back leaves no marking behind.
    const bool required = mode == 2 || mode == 3 || mode == 4;
    const QColor normal = QApplication::palette().color(QPalette::Base);
    HCodeBox2->StyleLink()->setControlType(required ? ctMustKeyin : ctNone);
    Edit10->setColor(required ? kAqua : normal);
    MaskEdit5->setColor(required ? kAqua : normal);
}

void TfmBase1::TabSheet1Show(QObject*) {
    const QString prefix = Program::CertPrefix();
    // Only a field holding nothing but the prefix is padded, so a number already typed survives a
    // return to this sheet. A one-character prefix gets 13 blanks and a two-character one 12, 14
    // positions either way.
    if (MaskEdit2->Text().trimmed() == prefix)
        MaskEdit2->setText(prefix + QString(prefix.size() == 1 ? 13 : 12, QLatin1Char(' ')));
}

void TfmBase1::TabSheet6Show(QObject*) {
    // The choice is made anew each time TabSheet6 comes to the front, whichever inner page was
    // open before.
    PageControl3->setCurrentWidget(Program::isVoluntary() ? TabSheet4 : TabSheet7);
}

void TfmBase1::HCodeBox4Change(QObject*) {
    const QString item = HCodeBox4->ComboBox()->currentText().trimmed();
    // A blank choice leaves both fields, their text and their read-only state untouched.
    if (item.isEmpty()) return;
    auto prepare = [](LineEdit* edit, bool readOnly, const QString& text) {
        edit->setReadOnly(readOnly);
        edit->setText(text);
    };
    // An added model has no earlier value, so the item's own text fills the "before" field, which
    // checkChange refuses when empty. Removals mirror this in the "after" field.
    if (item == u"增列系列型號") {
        prepare(Edit19, true, item);
        prepare(Edit20, false, QString());
    } else if (item == u"註銷系列型號" || item == u"刪除系列型號" ||
               item == u"減列生產廠場") {
        prepare(Edit19, false, QString());
        prepare(Edit20, true, item);
    } else {
        prepare(Edit19, false, QString());
        prepare(Edit20, false, QString());
    }
}

void TfmBase1::setApplyKind(int kind) {
    switch (kind) {
    case 1: RadioButton1->setChecked(true); break;
    case 5: RadioButton3->setChecked(true); break;
    case 2:
    case 3:
    case 6:
    case 7:
    case 4: {
        const int sub = kind == 2 ? 0 : kind == 3 ? 1 : kind == 6 ? 2 : kind == 7 ? 3 : 4;
        // The voluntary variant has no authorisation item; the platform's group then takes its
        // last item, and files of that variant rely on it.
        const int items = RadioGroup1->count();
        // Checking the button fires its handler while RadioGroup1 still holds its previous item;
        // the new item is set only afterwards.
        RadioButton2->setChecked(true);
        // With four items, kind 4 gives min(4, 3) = 3, the same item as kind 7.
        RadioGroup1->setItemIndex(std::min(sub, items - 1));
        break;
    }
    default: break;
    }
}
