/*
 * Holds plain text and filters what the user adds by what Big5 can store and by the byte limit.
 * Typed and composed text passes filterTyped(), where OnKeyPress sees the printable characters,
 * and then insertable(); pasted text goes to insertable() directly. The key and input-method
 * handlers hand the base class the original event when the filter changed nothing, and a rebuilt
 * one otherwise. Changes from any of these ways, and from setText(), are reported by one
 * textChanged handler.
 */
#include "controls/MemoEdit.h"

#include "base/Big5.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace {

QString normalizedBreaks(QString text) {
    // The pair has to go first; replacing lone CRs before it would turn one CR LF into two breaks.
    // The paragraph separator matters because QTextCursor::selectedText() uses it between lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves on, as in the platform's memo; the window is filled in from the keyboard.
    setTabChangesFocus(true);
    // The platform's memo takes no dropped text.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        // Qt also emits textChanged when only formatting changes, so the text itself is compared.
        // It is stored before OnChange runs, so a handler that sets the text again is compared
        // with the newest one.
        if (now == m_lastText) return;
        m_lastText = now;
        if (OnChange) OnChange(this);
    });
}

QString MemoEdit::Text() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void MemoEdit::setText(const QString& text) {
    const QString plain = normalizedBreaks(text);
    // Both sides use "\n" here, so a text differing only in its kind of line break leaves the
    // cursor and undo history alone.
    if (plain == toPlainText()) return;
    setPlainText(plain);
}

int MemoEdit::countedBytes(const QString& text) const {
    const QString plain = normalizedBreaks(text);
    const int breaks = static_cast<int>(plain.count(QLatin1Char('\n')));
    QString withoutBreaks = plain;
    withoutBreaks.remove(QLatin1Char('\n'));
    // Breaks were removed from the first term so that they count once, at their own rate:
    // "ab\r\nc" gives 3 + 4 = 7 with four bytes a break.
    return Big5::byteLength(withoutBreaks) + breaks * m_lineBreakBytes;
}

QString MemoEdit::insertable(const QString& text) const {
    const QString plain = normalizedBreaks(text);
    int room = -1;
    if (m_maxLength > 0) {
        const QString selected = normalizedBreaks(textCursor().selectedText());
        // The selection is about to be replaced, so its bytes are free again: with a limit of 10,
        // a text of 9 and a selection of 3, the room is 10 - (9 - 3) = 4.
        room = m_maxLength - (countedBytes(toPlainText()) - countedBytes(selected));
    }
    QString kept;
    for (qsizetype i = 0; i < plain.size();) {
        const bool pair =
            plain.at(i).isHighSurrogate() && i + 1 < plain.size() && plain.at(i + 1).isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const char32_t cp =
            pair ? QChar::surrogateToUcs4(plain.at(i), plain.at(i + 1)) : plain.at(i).unicode();
        // Advanced before the tests below, so that skipping a character cannot stall the loop; the
        // copy at the end therefore reaches back by width.
        i += width;
        const bool lineBreak = cp == U'\n';
        // A character Big5 cannot store, or half a surrogate pair, is skipped and the rest goes
        // on. One that does not fit ends the loop instead, so nothing behind it slips in: with
        // room for 3, two double-byte characters and an "a" keep only the first character.
        if (!lineBreak && (!Big5::canStore(cp) || QChar::isSurrogate(cp))) continue;
        if (room >= 0) {
            const int bytes = lineBreak ? m_lineBreakBytes : Big5::charBytes(cp);
            if (bytes > room) break;
            room -= bytes;
        }
        kept += plain.mid(i - width, width);
    }
    return kept;
}

QString MemoEdit::filterTyped(const QString& text) {
    QString accepted;
    for (QChar ch : text) {
        if (OnKeyPress && ch.isPrint()) OnKeyPress(this, ch);
        if (!ch.isNull()) accepted += ch;
    }
    // Checked after the handler, so a character it substituted must meet the same conditions as a
    // typed one.
    return accepted.isEmpty() ? accepted : insertable(accepted);
}

QColor MemoEdit::color() const {
    return palette().color(QPalette::Base);
}

void MemoEdit::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
    // The base class turns a paste into a call of insertFromMimeData(), which does the filtering.
    if (isReadOnly() || event->matches(QKeySequence::Paste)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A break needs its full count of bytes: with 4 a break and 3 left, Enter does nothing.
        // Accepting the event keeps it from going on to the parent.
        if (insertable(QStringLiteral("\n")).isEmpty()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // AltGr can arrive as Ctrl+Alt and still type a character, so only Ctrl without Alt marks a
    // shortcut.
    const bool shortcut = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    if (text.isEmpty() || !text.at(0).isPrint() || shortcut) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString typed = filterTyped(text);
    if (typed.isEmpty()) {
        event->accept();
        return;
    }
    if (typed == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Same key, modifiers and repeat state with only the text replaced; the acceptance is copied
    // back because Qt looks at the original event to decide whether the parent gets it.
    QKeyEvent changed(event->type(), key, mods, typed, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    if (event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString committed = filterTyped(event->commitString());
    if (committed == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Sent on even when nothing of the commit was kept, so that the base class still ends the
    // composition.
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) return;
    const QString kept = insertable(source->text());
    if (kept.isEmpty()) return;
    // Inserting through the cursor replaces the selection, which is what insertable() assumed when
    // it worked out the room.
    textCursor().insertText(kept);
    ensureCursorVisible();
}

void MemoEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (ControlUtils::isEnter(this, event) && OnEnter) OnEnter(this);
}

void MemoEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (ControlUtils::isLeave(this, event) && OnExit) OnExit(this);
}
