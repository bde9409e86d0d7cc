#include "controls/THDBDateEdit.h"

#include "base/MessageProvider.h"
#include "base/UncaughtError.h"

#include <QEvent>
#include <QKeyEvent>
#include <stdexcept>

THDBDateEdit::THDBDateEdit(QWidget* parent) : MaskedEdit(parent) {
    MaskedEdit::setEditMask(MaskOf(m_maskMode));
}

QString THDBDateEdit::MaskOf(TDateMaskMode mode) {
    switch (mode) {
    case TDateMaskMode::dmmYM:
        return QStringLiteral("!999/99;0;_");
    case TDateMaskMode::dmmMD:
        return QStringLiteral("!99/99;0;_");
    case TDateMaskMode::dmmChineYMD:
        return QStringLiteral("!999年99月99日;0;_");
    case TDateMaskMode::dmmChineYM:
        return QStringLiteral("!999年99月;0;_");
    case TDateMaskMode::dmmChineMD:
        return QStringLiteral("99月99日;0;_");
    case TDateMaskMode::dmmYMD:
        break;
    }
    return QStringLiteral("!999/99/99;0;_");
}

void THDBDateEdit::setMaskMode(TDateMaskMode mode) {
    if (mode == m_maskMode) return;
    m_maskMode = mode;
    setEditMask(MaskOf(mode));
}

void THDBDateEdit::setMaskModeValue(int mode) {
    // A stored number outside the six modes leaves the mode as it is.
    if (mode < static_cast<int>(TDateMaskMode::dmmYMD) || mode > static_cast<int>(TDateMaskMode::dmmChineMD))
        return;
    setMaskMode(static_cast<TDateMaskMode>(mode));
}

void THDBDateEdit::setEditMask(const QString& mask) {
    if (mask == EditMask()) return;
    MaskedEdit::setEditMask(MaskOf(m_maskMode));
    EditMaskChanged();
}

bool THDBDateEdit::IsValidDate(const QString& text) const {
    return RocDate::IsValidDate(text, m_maskMode, Today());
}

QDate THDBDateEdit::Today() const {
    return m_today.isValid() ? m_today : QDate::currentDate();
}

QString THDBDateEdit::DateErrorMessage() {
    return QStringLiteral("日期輸入錯誤！");
}

void THDBDateEdit::Loaded() {
    if (m_loaded) return;
    m_loaded = true;
    if (!m_useDefaultIme) return;
    m_imeMode = DefaultImeMode();
    m_imeName = DefaultImeName();
}

bool THDBDateEdit::event(QEvent* event) {
    if (event->type() == QEvent::Polish) Loaded();
    return MaskedEdit::event(event);
}

void THDBDateEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_tabOnEnter) break;
        FocusNextControl(this, false);
        event->accept();
        return;
    default:
        break;
    }
    MaskedEdit::keyPressEvent(event);
    if (ControlUtils::insertsText(event)) skipIfFilled();
}

void THDBDateEdit::inputMethodEvent(QInputMethodEvent* event) {
    const bool commits = !event->commitString().isEmpty();
    MaskedEdit::inputMethodEvent(event);
    if (commits) skipIfFilled();
}

// Unlike the library's plain edit, the date edit does not look at how full the field was before
// the keystroke: the first digit of a one-position field, or a digit refused at the end of a full
// one, jumps on as well.
void THDBDateEdit::skipIfFilled() {
    if (!m_autoSkip || !hasFocus() || hasSelectedText() || Text().isEmpty()) return;
    if (cursorPosition() >= content().displayLength()) FocusNextControl(this, false);
}

void THDBDateEdit::DoExit() {
    padOnExit();
    if (!dateAllowsLeave()) return;
    MaskedEdit::DoExit();
}

// The value holds the entered digits alone, padded with a blank per empty position; the digits
// are padded to the mask's full number of positions, which is the value's length once complete.
// The separators of the display are no part of the value, so they do not count.
void THDBDateEdit::padOnExit() {
    if (m_addChar.isNull() || isReadOnly()) return;
    const QString entered = Text().trimmed();
    if (entered.isEmpty()) return;
    setText(PadLeftChar(entered, m_addChar, content().mask().inputCount()));
}

bool THDBDateEdit::dateAllowsLeave() {
    // A read-only field cannot be mended by the user, who would otherwise be held in it for good.
    if (!m_dateCheck || isReadOnly() || IsValidDate(Text())) return true;
    if (m_errorSkip) {
        showMessage(this, MessageKind::Error, DateErrorMessage());
        return true;
    }
    // Raised from inside a focus change, the error would cut the change short halfway; the focus
    // is returned first and the error goes to the application's handler as if it had been raised.
    ControlUtils::returnFocus(this);
    UncaughtError::handle(std::make_exception_ptr(std::runtime_error(DateErrorMessage().toStdString())), this);
    return false;
}
