/*
 * Wraps QLineEdit so that text from the user is filtered before the base class inserts it. Keys
 * and input-method commits run through filterTyped(), which lets OnKeyPress see the characters and
 * then calls insertable(); the keyboard's and the menu's paste call insertable() directly.
 * insertable() applies the letter case, the code page and the byte limit, measured against the
 * present text and selection. Text set through setText() only takes the letter case.
 */
#include "controls/LineEdit.h"
#include "controls/ControlUtils.h"

#include "base/Big5.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>

namespace {} // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    init();
}

LineEdit::LineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    init();
}

// Shared by both constructors. A text given to the constructor is already in place before the
// connection is made, so it raises no OnChange.
void LineEdit::init() {
    // The platform's edit takes no dropped text; a drop would slip past the limit.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

// Only stores the limit for later insertions; text already in the field is not cut, and a negative
// number means no limit.
void LineEdit::setMaxLength(int bytes) {
    m_maxLength = std::max(0, bytes);
}

void LineEdit::setCharCase(TEditCharCase charCase) {
    if (charCase == m_charCase) return;
    m_charCase = charCase;
    const QString converted = applyCase(text());
    if (converted != text()) {
        // QLineEdit::setText() moves the cursor to the end, so its place is noted and put back.
        const int cursor = cursorPosition();
        QLineEdit::setText(converted);
        setCursorPosition(cursor);
    }
}

// The length calls are qualified because maxLength() and setMaxLength() of this class count bytes,
// while those of the base class count characters.
void LineEdit::setText(const QString& text) {
    const QString cased = applyCase(text);
    // The platform's edit cuts what it is given at its own length (32,767 characters), which
    // would lose the rest of a long value read from a file at the next save. Typing keeps that
    // length and the byte limit; a text set by the program is held whole.
    if (cased.size() > QLineEdit::maxLength()) QLineEdit::setMaxLength(int(cased.size()));
    QLineEdit::setText(cased);
}

QColor LineEdit::color() const {
    return palette().color(QPalette::Base);
}

void LineEdit::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

int LineEdit::SelStart() const {
    // With a selection its start counts, whichever end the cursor is at. In "中文ab" a caret after
    // the second character gives 4.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return Big5::byteLength(text().left(start));
}

int LineEdit::SelLength() const {
    return hasSelectedText() ? Big5::byteLength(selectedText()) : 0;
}

QString LineEdit::applyCase(const QString& text) const {
    switch (m_charCase) {
    case ecUpperCase:
        return text.toUpper();
    case ecLowerCase:
        return text.toLower();
    case ecNormal:
        break;
    }
    return text;
}

QString LineEdit::insertable(const QString& text) const {
    QString line = text;
    const qsizetype lineBreak = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineBreak >= 0) line.truncate(lineBreak);
    // The case is applied before measuring, so the bytes counted are those of the text really
    // inserted.
    line = applyCase(line);

    int room = -1;
    // Selected text is about to be replaced, so its bytes count as free: a limit of 10 with 8
    // bytes held, 4 of them selected, leaves room for 6.
    if (m_maxLength > 0) room = m_maxLength - (Big5::byteLength(this->text()) - SelLength());

    QString kept;
    for (qsizetype i = 0; i < line.size();) {
        const bool pair =
            line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const char32_t cp = pair ? QChar::surrogateToUcs4(line.at(i), line.at(i + 1)) : line.at(i).unicode();
        // Moved on before the tests, so that `continue` cannot stall the loop; the character is
        // therefore cut out from i - width below.
        i += width;
        if (!Big5::canStore(cp) || QChar::isSurrogate(cp)) continue;
        if (room >= 0) {
            const int bytes = Big5::charBytes(cp);
            // Stops instead of skipping: with room for 3 bytes, "中文a" keeps only the first
            // character, although the 'a' would still fit.
            if (bytes > room) break;
            room -= bytes;
        }
        kept += line.mid(i - width, width);
    }
    return kept;
}

QString LineEdit::filterTyped(const QString& text) {
    QString accepted;
    for (QChar ch : text) {
        // Characters that are not printable bypass the handler but still go through insertable().
        if (OnKeyPress && ch.isPrint()) OnKeyPress(this, ch);
        // A character that is null once the handler has run is dropped, before any room is
        // measured.
        if (!ch.isNull()) accepted += ch;
    }
    return accepted.isEmpty() ? accepted : insertable(accepted);
}

void LineEdit::paste() {
    if (isReadOnly()) return;
    const QString kept = insertable(QGuiApplication::clipboard()->text());
    // insert() with an empty string would still delete the selection, so a paste that keeps
    // nothing stops here.
    if (kept.isEmpty()) return;
    insert(kept);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    // Has to come before the base class sees the key, which would run its own paste without the
    // filter.
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    if (isReadOnly() || !ControlUtils::insertsText(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = filterTyped(event->text());
    if (typed.isEmpty()) {
        // Accepted although nothing is inserted, so that the refused key does not travel on to the
        // parent widget.
        event->accept();
        return;
    }
    if (typed == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&changed);
    // The base class marked the substitute event, so its answer is carried back to the one Qt is
    // delivering.
    event->setAccepted(changed.isAccepted());
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // An event without committed text only updates the composition, so there is nothing to filter
    // yet.
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString committed = filterTyped(event->commitString());
    if (committed == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Sent even when nothing of the commit is left, because the event also carries the new state
    // of the composition. The replacement range is taken over from the original.
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste goes through the same filter as the keyboard's: the action that was bound
    // to the base class's paste is bound to ours instead.
    for (QAction* action : menu->actions()) {
        // disconnect() returns true only if it removed a connection, which is how the Paste action
        // is recognised. Both forms are tried because a connection made by name is not found by
        // function pointer.
        const bool wasPaste = disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
                              disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        if (wasPaste) {
            action->setObjectName(QStringLiteral("edit-paste"));
            connect(action, &QAction::triggered, this, &LineEdit::paste);
        }
    }
    // popup() returns while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    // The base class handles the focus change first, so handlers run after it. Not every focus
    // event counts as entering; ControlUtils decides.
    QLineEdit::focusInEvent(event);
    if (ControlUtils::isEnter(this, event)) DoEnter();
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (ControlUtils::isLeave(this, event)) DoExit();
}

// An override has to call this one if OnEnter is still to be raised; the same goes for DoExit()
// and OnExit.
void LineEdit::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void LineEdit::DoExit() {
    if (OnExit) OnExit(this);
}
