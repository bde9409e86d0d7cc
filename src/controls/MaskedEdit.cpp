/*
 * Keeps the value in m_text and treats the visible line as a rendering of it. Keys, pasted text
 * and composed text become operations on m_text; once one is accepted, render() redraws the line
 * and then notifyChange() reports the value, so handlers already see the new display. Text that
 * reaches the line by another way is caught by the textChanged handler, which either leaves it for
 * event() to undo or takes it as a new value. Entering the field records the value Esc restores,
 * and leaving it can be refused, which sends the focus back.
 */
#include "controls/MaskedEdit.h"
#include "controls/ControlUtils.h"

#include "base/MessageProvider.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Editing keys of the line that would change its text past the mask; the field ignores them.
bool isLineOnlyEdit(const QKeyEvent* event) {
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (const QKeySequence::StandardKey key : keys)
        if (event->matches(key)) return true;
    return false;
}

} // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {
    // A drop would put text into the line past the mask.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& shown) {
        // render() sets m_updating while it writes the line, so its own writes are not mistaken
        // for edits from elsewhere.
        if (m_updating || shown == m_text.displayText()) return;
        if (m_eventDepth > 0) {
            // The line is still in the middle of handling the event, so the edit is only marked
            // here; event() redraws once the outermost event is done.
            m_strayEdit = true;
            return;
        }
        setText(shown);
    });
}

QString MaskedEdit::IncompleteMessage() {
    return QStringLiteral("輸入資料不完整，請補齊後再離開，或按 Esc 鍵放棄修改!");
}

void MaskedEdit::setEditMask(const QString& mask) {
    if (mask == m_text.mask().source()) return;
    // The member function EditMask() hides the type of that name inside this class, so the type
    // needs the leading "::".
    m_text.setMask(::EditMask(mask));
    render(m_text.entryCaret());
    notifyChange();
}

void MaskedEdit::setText(const QString& value) {
    // The case is applied before comparing, so setting "abc" in an ecUpperCase field that holds
    // "ABC" counts as no change and leaves the caret alone.
    const QString cased = applyCase(value);
    if (cased == m_text.value()) return;
    m_text.setValue(cased);
    render(m_text.entryCaret());
    notifyChange();
}

void MaskedEdit::setCharCase(TEditCharCase charCase) {
    m_charCase = charCase;
    switch (charCase) {
    case ecUpperCase:
        m_text.setForcedCase(EditMask::Case::Upper);
        break;
    case ecLowerCase:
        m_text.setForcedCase(EditMask::Case::Lower);
        break;
    case ecNormal:
        m_text.setForcedCase(EditMask::Case::AsTyped);
        break;
    }
    // Puts the present value through the new case: "ab" becomes "AB" under ecUpperCase. Going back
    // to ecNormal does not bring back the letters as they were typed.
    setText(Text());
}

QString MaskedEdit::applyCase(const QString& text) const {
    if (m_charCase == ecUpperCase) return text.toUpper();
    if (m_charCase == ecLowerCase) return text.toLower();
    return text;
}

QColor MaskedEdit::color() const {
    return palette().color(QPalette::Base);
}

void MaskedEdit::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

MaskedEdit::Selection MaskedEdit::selection() const {
    // Without a selection the range is empty and both ends sit at the caret, so callers can hand
    // start and end to m_text in either case.
    if (!hasSelectedText()) return {cursorPosition(), cursorPosition()};
    return {selectionStart(), selectionStart() + selectionLength()};
}

void MaskedEdit::render(int caret) {
    m_updating = true;
    const QString shown = m_text.displayText();
    // QLineEdit::setText() moves the cursor to the end, so the caret has to be placed after it.
    if (text() != shown) QLineEdit::setText(shown);
    setCursorPosition(std::clamp(caret, 0, m_text.displayLength()));
    m_updating = false;
}

void MaskedEdit::notifyChange() {
    const QString value = m_text.value();
    if (value == m_reported) return;
    // Stored before the handlers run: one that sets the value again comes back in here and must be
    // compared with the value being announced, or it would be announced twice.
    m_reported = value;
    emit valueChanged(value);
    if (OnChange) OnChange(this);
}

void MaskedEdit::finish(const MaskedText::Edit& edit) {
    if (!edit.accepted) {
        QApplication::beep();
        return;
    }
    render(edit.caret);
    notifyChange();
}

// Types the characters one by one. The first accepted one replaces the selection, after which the
// range shrinks to the caret it returned and the next character goes there; a refused one leaves
// the range as it was. However long the text, there is at most one beep for the mask's refusals,
// one redraw and one change report.
void MaskedEdit::typeText(const QString& text, Selection sel) {
    bool any = false;
    bool refused = false;
    int caret = sel.start;
    for (QChar ch : text) {
        if (OnKeyPress && ch.isPrint()) OnKeyPress(this, ch);
        // A key the window's own filter refused has had its message; no beep on top of it.
        if (ch.isNull()) continue;
        const MaskedText::Edit edit = m_text.type(ch, sel.start, sel.end);
        if (!edit.accepted) {
            refused = true;
            continue;
        }
        any = true;
        caret = edit.caret;
        sel = {caret, caret};
    }
    if (refused) QApplication::beep();
    // With nothing accepted the line is not redrawn, so the user's selection stays.
    if (!any) return;
    render(caret);
    notifyChange();
}

void MaskedEdit::paste() {
    if (isReadOnly()) return;
    const Selection sel = selection();
    finish(m_text.paste(QGuiApplication::clipboard()->text(), sel.start, sel.end));
}

void MaskedEdit::cut() {
    if (isReadOnly() || !hasSelectedText()) return;
    // Copied before the deletion, because redrawing the line drops the selection.
    QGuiApplication::clipboard()->setText(selectedText());
    deleteSelection();
}

void MaskedEdit::deleteSelection() {
    if (isReadOnly() || !hasSelectedText()) return;
    const Selection sel = selection();
    finish(m_text.deleteForward(sel.start, sel.end));
}

bool MaskedEdit::event(QEvent* event) {
    ++m_eventDepth;
    const bool result = QLineEdit::event(event);
    // Events can nest, for instance when a handler causes another one for this field, so only the
    // outermost undoes a stray edit. The text comes back from m_text, while the caret stays where
    // the line left it, within the display's length.
    if (--m_eventDepth == 0 && m_strayEdit) {
        m_strayEdit = false;
        render(cursorPosition());
    }
    return result;
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        event->accept();
        return;
    }
    // Tested before the read-only branch, so these keys never reach the line in either mode.
    if (isLineOnlyEdit(event)) {
        event->accept();
        return;
    }
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Esc is taken only while there is something to give back. With "12" on entry and "123" now,
    // the first Esc restores "12"; a second finds no difference and goes on through the tests
    // below.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && Text() != m_entryValue) {
        m_text.setValue(m_entryValue);
        render(m_text.entryCaret());
        notifyChange();
        event->accept();
        return;
    }
    // Shift+Backspace deletes like plain Backspace; combinations with Ctrl or Alt are left to the
    // tests below.
    if (event->key() == Qt::Key_Backspace &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const Selection sel = selection();
        finish(m_text.backspace(sel.start, sel.end));
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Delete)) {
        const Selection sel = selection();
        finish(m_text.deleteForward(sel.start, sel.end));
        event->accept();
        return;
    }
    if (ControlUtils::insertsText(event)) {
        typeText(event->text(), selection());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly() || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The line ends the composition; the composed characters are typed through the mask.
    const Selection sel = selection();
    // The copy carries no commit string, so the line updates its composition without inserting the
    // committed text itself. The selection was read beforehand, since the line's handling may
    // change it.
    QInputMethodEvent composed(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composed);
    // Restores the mask's display in case the line altered its text while ending the composition;
    // typeText() then works on the range saved above.
    render(sel.start);
    typeText(event->commitString(), sel);
    event->accept();
}

// With a mask size of 8, an entry caret of 8 selects the whole field, while one of 5 just puts the
// caret at 5. Without a mask nothing is selected.
void MaskedEdit::placeEntryCaret() {
    const int caret = m_text.entryCaret();
    // A full field is selected whole, so that typing starts it afresh.
    if (!m_text.mask().isEmpty() && caret >= m_text.mask().size() && caret > 0)
        selectAll();
    else
        setCursorPosition(caret);
}

void MaskedEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A focus change that does not count as entering must not reach DoEnter(), which would
    // overwrite the value Esc goes back to.
    if (!ControlUtils::isEnter(this, event)) return;
    // A click puts the caret where it points.
    if (event->reason() != Qt::MouseFocusReason) placeEntryCaret();
    DoEnter();
}

void MaskedEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (ControlUtils::isLeave(this, event)) DoExit();
}

void MaskedEdit::DoEnter() {
    // Recorded before OnEnter runs, so Esc also takes back a change made by that handler.
    m_entryValue = Text();
    if (OnEnter) OnEnter(this);
}

void MaskedEdit::DoExit() {
    if (!isReadOnly() && !m_text.isComplete()) {
        // The caret is set on the first gap before the focus returns, so the user lands where
        // input is missing. The early return keeps OnValid and OnExit from running for an
        // incomplete field.
        setCursorPosition(m_text.firstMissing());
        ControlUtils::returnFocus(this);
        MessageProvider::current().beep();
        showMessage(this, MessageKind::Error, IncompleteMessage());
        return;
    }
    if (!ControlUtils::askCanLeave(this, OnValid)) return;
    if (OnExit) OnExit(this);
}

void MaskedEdit::contextMenuEvent(QContextMenuEvent* event) {
    // A menu of its own: the line's standard one would edit past the mask and offer its undo.
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this function and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    auto add = [&](const QString& caption, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QAction* action = menu->addAction(caption, this, slot);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    add(QStringLiteral("剪下(&T)"), QKeySequence::Cut, editable && selected, &MaskedEdit::cut);
    add(QStringLiteral("複製(&C)"), QKeySequence::Copy, selected, &QLineEdit::copy);
    add(QStringLiteral("貼上(&P)"), QKeySequence::Paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty(), &MaskedEdit::paste);
    add(QStringLiteral("刪除(&D)"), QKeySequence::Delete, editable && selected, &MaskedEdit::deleteSelection);
    menu->addSeparator();
    add(QStringLiteral("全選(&A)"), QKeySequence::SelectAll, !text().isEmpty(), &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}
