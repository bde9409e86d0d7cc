// Field checks as the user types and leaves fields. The rules themselves are FieldRules; this file
// binds them to the controls and carries out their verdicts: the message line, the boxes, the tab
// to bring forward and where the focus goes.

#include "app/TfmBase1.h"

#include "apply/CodeTables.h"
#include "apply/FieldRules.h"
#include "apply/ProgramVariant.h"
#include "apply/RocDate.h"
#include "window/Application.h"
#include "controls/ControlUtils.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/THCodeBox.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QKeyEvent>
#include <optional>

namespace {

using FieldRules::FieldVerdict;

const QColor kAqua(0, 255, 255);

// Where a check runs: while the field is being left (the focus is already on its way elsewhere and
// can only be sent back once the move is over), or anywhere else (a change, a command).
enum class Moment { Leaving, Other };

// Runs a check so that no exception leaves the event handler it runs in: a failure (a date with a
// letter, a profile file that cannot be read) is shown by the application's error handler and the
// check counts as refused. A refused leave keeps the user in `leaving`, as any other refusal does.
template <typename Check> bool runGuarded(Check&& check, QWidget* leaving = nullptr) {
    try {
        return check();
    } catch (...) {
        if (leaving) ControlUtils::returnFocus(leaving);
        Application::handleException(std::current_exception());
        return false;
    }
}

void clearField(QWidget* field) {
    if (auto* masked = qobject_cast<MaskedEdit*>(field))
        masked->clear();
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->clear();
}

// Carries out a verdict on `field`; returns whether the check let the action go on.
bool carryOut(TfmBase1& w, QWidget* field, const FieldVerdict& v, Moment moment) {
    const bool refocus = !v.accepted && v.refocus;
    // Sent back before any box opens, so that neither the box nor the control the focus was
    // moving to counts the return as a new entry or leave.
    if (refocus && moment == Moment::Leaving) ControlUtils::returnFocus(field);
    if (v.panel) w.ShowMsg(*v.panel);
    switch (v.box) {
    case FieldRules::Box::Error:
        w.ErrorMsg(v.boxText);
        break;
    case FieldRules::Box::Plain:
        showMessage(&w, MessageKind::Plain, v.boxText);
        break;
    case FieldRules::Box::None:
        break;
    }
    if (v.clearField) clearField(field);
    if (!v.tab.isEmpty())
        if (QWidget* sheet = w.content()->findChild<QWidget*>(v.tab)) w.showSheet(sheet);
    // A field on a tab that is not shown (a value set while reading a file) cannot take the focus;
    // handing it the focus anyway would send the keys into a field nobody sees.
    if (refocus && moment == Moment::Other && !field->hasFocus() && field->isVisible() && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
    return v.accepted;
}

// The character the platform would hand the key filter for a key that types no printable text,
// or nothing for keys that send no character (arrows, Delete, Tab, the function keys). Every
// binding of a clipboard or undo command counts as its control character, so that a filter that
// refuses Ctrl+V refuses Shift+Insert as well.
std::optional<QChar> controlCharacter(const QKeyEvent* event) {
    struct Command {
        QKeySequence::StandardKey key;
        char16_t character;
    };
    static const Command kCommands[] = {
        {QKeySequence::Paste, FieldRules::Key::Paste},
        {QKeySequence::Undo, FieldRules::Key::Undo},
        {QKeySequence::Copy, 3},
        {QKeySequence::Cut, 24},
        {QKeySequence::Redo, 25},
        {QKeySequence::SelectAll, 1},
    };
    for (const Command& c : kCommands)
        if (event->matches(c.key)) return QChar(c.character);

    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(ctrl ? char16_t(127) : FieldRules::Key::Backspace);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(ctrl ? FieldRules::Key::LineFeed : FieldRules::Key::Enter);
    case Qt::Key_Escape:
        return QChar(char16_t(27));
    default:
        break;
    }
    if (ctrl && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return QChar(char16_t(event->key() - Qt::Key_A + 1));
    return std::nullopt;
}

// Puts the control keys of the filtered fields through their key filter; printable characters
// reach it through the edit's OnKeyPress.
class ControlKeyFilter : public QObject {
public:
    explicit ControlKeyFilter(TfmBase1* window) : QObject(window), m_window(window) {}

    void watch(LineEdit* edit, const FieldRules::KeyFilterRule& rule) {
        m_rules.insert(edit, &rule);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* rule = m_rules.value(watched);
        if (!rule) return false;
        const std::optional<QChar> character = controlCharacter(static_cast<QKeyEvent*>(event));
        if (!character) return false;
        QChar key = *character;
        m_window->checkTel(key, rule->message.toString(), static_cast<int>(rule->kind));
        return key.isNull(); // a refused key never reaches the edit
    }

private:
    TfmBase1* m_window;
    QHash<QObject*, const FieldRules::KeyFilterRule*> m_rules;
};

} // namespace

void TfmBase1::wireChecks() {
    auto* controlKeys = new ControlKeyFilter(this);
    for (const FieldRules::KeyFilterRule& rule : FieldRules::keyFilterRules()) {
        auto* edit = qobject_cast<LineEdit*>(control(rule.control));
        if (!edit) continue;
        edit->OnKeyPress = [this, &rule](QObject*, QChar& key) {
            checkTel(key, rule.message.toString(), static_cast<int>(rule.kind));
        };
        controlKeys->watch(edit, rule);
    }

    for (MaskedEdit* edit : {MaskEdit2, MaskEdit3}) {
        edit->OnChange = [this, edit](QObject*) { CertCheck(edit); };
        edit->OnValid = [this, edit](QObject*, bool& canLeave) {
            canLeave =
                carryOut(*this, edit, FieldRules::certificateOnLeave(edit->Text(), Program::CertPrefix()),
                         Moment::Leaving);
        };
    }

    for (LineEdit* edit : {Edit41, Edit42, Edit43, Edit44}) {
        // A LineEdit cannot keep the focus; a refusal sends it back once the move is over.
        edit->OnExit = [this, edit](QObject*) {
            carryOut(*this, edit, FieldRules::businessNoOnLeave(edit->objectName(), edit->text()),
                     Moment::Leaving);
        };
    }
    // The premises number looks the applicant up as well; the profile is keyed on Edit41 alone.
    for (LineEdit* edit : {Edit41, Edit42}) {
        edit->OnChange = [this, edit](QObject*) {
            if (!FieldRules::businessNoStartsLookup(edit->text())) return;
            runGuarded([this] {
                ReadRptIni();
                return true;
            });
        };
    }

    MaskEdit12->OnValid = [this](QObject*, bool& canLeave) {
        canLeave = carryOut(*this, MaskEdit12, FieldRules::commodityCodeOnLeave(MaskEdit12->Text()),
                            Moment::Leaving);
    };

    for (const FieldRules::DateFieldRule& rule : FieldRules::dateFieldRules()) {
        auto* edit = qobject_cast<MaskedEdit*>(control(rule.control));
        if (!edit) continue;
        edit->OnValid = [this, edit](QObject*, bool& canLeave) {
            canLeave = runGuarded(
                [&] {
                    return carryOut(*this, edit, FieldRules::dateOnLeave(edit->objectName(), edit->Text()),
                                    Moment::Leaving);
                },
                edit);
        };
    }

    MaskEdit5->OnValid = [this](QObject*, bool& canLeave) {
        canLeave = runGuarded(
            [this] {
                return carryOut(*this, MaskEdit5,
                                FieldRules::premisesExpiryCheck(MaskEdit5->Text(), QDate::currentDate()),
                                Moment::Leaving);
            },
            MaskEdit5);
    };

    HCodeBox2->OnChange = [this](QObject*) {
        HCodeBox_Orgcountry->setCodeText(CodeTables::issuerCountry(HCodeBox2->CodeText()));
    };
    // Only a real change of the issuer's country reaches here (the box reports no unchanged code).
    HCodeBox_Orgcountry->OnChange = [this](QObject*) {
        m_issuerCountryChanged = true;
        check_verorgnotTW();
        // A refusal here is a warning: the issuer stays as chosen.
        if (FieldRules::issuerCountryChangeChecks(IssuerCountry())) checkIssuerCountry();
    };
    HCodeBox3->OnChange = [this](QObject*) { checkIssuerCountry(); };
}

void TfmBase1::checkTel(QChar& key, const QString& message, int kind) {
    const FieldVerdict v = FieldRules::checkTel(key, message, static_cast<FieldRules::KeyFilter>(kind));
    if (v.panel) ShowMsg(*v.panel);
    if (!v.accepted) key = QChar();
}

bool TfmBase1::CertCheck(MaskedEdit* edit) {
    return !carryOut(*this, edit, FieldRules::CertCheck(edit->Text(), Program::CertPrefix()), Moment::Other);
}

QString TfmBase1::RocDateNormalize(const QString& text) {
    // A part that is no number raises; the reader that called stops with the conversion error.
    const RocDate::Normalized result = RocDate::RocDateNormalize(text);
    if (result.refused()) showMessage(this, MessageKind::Error, result.error);
    return result.text;
}

void TfmBase1::check_verorgnotTW() {
    const bool required = FieldRules::check_verorgnotTW(IssuerCountry());
    const QColor colour = required ? kAqua : QApplication::palette().color(QPalette::Base);
    for (QLatin1StringView name : FieldRules::englishNameFields())
        if (auto* edit = qobject_cast<LineEdit*>(control(name))) edit->setColor(colour);
}

bool TfmBase1::checkIssuerCountry() {
    const FieldVerdict v =
        FieldRules::checkIssuerCountry(ApplyMode(), IssuerCountry(), HCodeBox3->CodeText());
    return !carryOut(*this, HCodeBox2, v, Moment::Other);
}

bool TfmBase1::checkPremisesExpiry() {
    return !runGuarded([this] {
        return carryOut(*this, MaskEdit5,
                        FieldRules::premisesExpiryCheck(MaskEdit5->Text(), QDate::currentDate()),
                        Moment::Other);
    });
}

QString TfmBase1::IssuerCountry() const {
    return HCodeBox_Orgcountry->CodeText();
}
