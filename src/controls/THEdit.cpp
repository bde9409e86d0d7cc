/*
 * Surrounds typed keys and committed input-method text with two checks: whether the field was
 * already full is read before the base class edits the text, and the caret is compared with
 * MaxLength afterwards to decide on a focus move. Leaving pads the text first and asks OnValid
 * second, so the handler sees the padded value.
 */
#include "controls/THEdit.h"

#include <QEvent>
#include <QKeyEvent>

THCustomEdit::THCustomEdit(QWidget* parent) : LineEdit(parent) {}

void THCustomEdit::Loaded() {
    // An early call uses up the one run, so the later polish event does not overwrite an input
    // method set in between.
    if (m_loaded) return;
    m_loaded = true;
    if (m_useDefaultIme) {
        setImeMode(DefaultImeMode());
        setImeName(DefaultImeName());
    }
}

bool THCustomEdit::event(QEvent* event) {
    if (event->type() == QEvent::Polish) Loaded();
    return LineEdit::event(event);
}

void THCustomEdit::keyPressEvent(QKeyEvent* event) {
    if (m_tabOnEnter) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            FocusNextControl(this, false);
            event->accept();
            return;
        case Qt::Key_Up:
            FocusNextControl(this, true);
            event->accept();
            return;
        default:
            break;
        }
    }
    // Keys without text, such as Left or End, return here, so moving the caret to the end of a
    // full field does not jump.
    if (event->text().isEmpty()) {
        LineEdit::keyPressEvent(event);
        return;
    }
    const bool wasFull = fullBeforeTyping();
    LineEdit::keyPressEvent(event);
    skipIfFilled(wasFull);
}

void THCustomEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        LineEdit::inputMethodEvent(event);
        return;
    }
    const bool wasFull = fullBeforeTyping();
    LineEdit::inputMethodEvent(event);
    skipIfFilled(wasFull);
}

// A field that is empty, or whose selection already ends at the limit, never jumps on this
// keystroke: the first character of an empty field stays, and so does typing into a full one.
bool THCustomEdit::fullBeforeTyping() const {
    return text().isEmpty() || selEndBytes() == MaxLength();
}

void THCustomEdit::skipIfFilled(bool wasFull) {
    if (!m_autoSkip || wasFull || MaxLength() <= 0) return;
    // With MaxLength 4, typing 4 after "123" puts the caret at 4 and jumps.
    if (!hasSelectedText() && SelStart() == MaxLength() && hasFocus()) FocusNextControl(this, false);
}

void THCustomEdit::DoExit() {
    // An empty field stays empty instead of becoming all padding.
    if (!text().isEmpty() && !isReadOnly() && !m_addChar.isNull() && MaxLength() > 0)
        setText(PadLeftChar(text(), m_addChar, MaxLength()));
    if (!ControlUtils::askCanLeave(this, OnValid)) return;
    LineEdit::DoExit();
}

THCoreEdit::THCoreEdit(QWidget* parent) : THCustomEdit(parent), TStyleLinkHolder(this) {}

THEdit::THEdit(QWidget* parent) : THCoreEdit(parent) {}
