/*
 * Parses a mask string into a list of positions and keeps a masked field's text in slots that run
 * parallel to that list, with a surplus string for what lies past the last position. setValue()
 * distributes text over the slots without checking it, while type() and paste() put the characters
 * they place through EditMask::fit(). Those two work on a copy and assign it back only once a
 * character fits and the byte limit holds, so a refusal leaves the field as it was. With an empty
 * mask there are no slots, the surplus is the whole text and typeFree() does the inserting.
 */
#include "controls/EditMask.h"

#include "base/Big5.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool isAsciiLetter(QChar ch) {
    return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
           (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
}

// A slot holds one QChar, so a surrogate, being half a character, is refused before the code page
// is asked.
bool storable(QChar ch) {
    return !ch.isSurrogate() && ch.isPrint() && Big5::canStore(char32_t(ch.unicode()));
}

// The letter in the case asked for, as long as code page 950 still holds it in that case.
QChar inCase(QChar ch, EditMask::Case letterCase) {
    // The QChar conversions turn one unit into one unit, so a change of case never needs a second
    // slot.
    QChar converted = ch;
    if (letterCase == EditMask::Case::Upper) converted = ch.toUpper();
    if (letterCase == EditMask::Case::Lower) converted = ch.toLower();
    return storable(converted) ? converted : ch;
}

// Index of the first unescaped ';' from `from` on, or the length of the text.
qsizetype fieldEnd(const QString& mask, qsizetype from) {
    for (qsizetype i = from; i < mask.size(); ++i) {
        if (mask.at(i) == QLatin1Char('\\')) {
            // Jumps over the escaped character: in "a\;b;0" the field ends at index 4, not at the
            // escaped ';' at index 2. A backslash at the very end just runs the loop out.
            ++i;
            continue;
        }
        if (mask.at(i) == QLatin1Char(';')) return i;
    }
    return mask.size();
}

} // namespace

EditMask::EditMask(const QString& mask) : m_source(mask) {
    // In "!999/99/9a;0;_" the body ends at index 10 and the save field at 12, which leaves the
    // blank character at 13. A mask without ';' is all body and keeps the defaults of the members.
    const qsizetype bodyEnd = fieldEnd(mask, 0);
    if (bodyEnd < mask.size()) {
        const qsizetype saveEnd = fieldEnd(mask, bodyEnd + 1);
        const QString save = mask.mid(bodyEnd + 1, saveEnd - bodyEnd - 1);
        // Only a leading '0' turns the literals off. An empty field leaves them on, so "99;;*"
        // saves them and shows '*' in empty positions.
        m_saveLiterals = !save.startsWith(QLatin1Char('0'));
        if (saveEnd + 1 < mask.size()) m_blank = mask.at(saveEnd + 1);
    }

    // The case in force while the body is read; each position copies it when it is appended, so a
    // later '>' or '<' does not touch earlier positions.
    Case letterCase = Case::AsTyped;
    auto input = [&](Kind kind, bool required) {
        m_positions.append(Position{kind, required, letterCase, QChar()});
        ++m_inputCount;
    };
    for (qsizetype i = 0; i < bodyEnd; ++i) {
        const QChar ch = mask.at(i);
        switch (ch.unicode()) {
        // Works from anywhere in the body and adds no position, as do the case marks below.
        case '!':
            m_blanksLeading = true;
            break;
        case '>':
            letterCase = Case::Upper;
            break;
        case '<':
            // "<>" has to be recognised as a pair here; read singly, its '>' would switch to
            // capitals.
            if (i + 1 < bodyEnd && mask.at(i + 1) == QLatin1Char('>')) {
                letterCase = Case::AsTyped;
                ++i;
            } else {
                letterCase = Case::Lower;
            }
            break;
        // The escaped character is consumed along with the backslash, so "\9" gives a literal 9
        // and not a digit position.
        case '\\':
            // A backslash that ends the mask stands for itself.
            m_positions.append(
                Position{Kind::Literal, false, letterCase, i + 1 < bodyEnd ? mask.at(++i) : ch});
            break;
        case '9':
            input(Kind::Digit, false);
            break;
        case '0':
            input(Kind::Digit, true);
            break;
        case '#':
            input(Kind::DigitOrSign, false);
            break;
        case 'a':
            input(Kind::LetterOrDigit, false);
            break;
        case 'A':
            input(Kind::LetterOrDigit, true);
            break;
        case 'l':
            input(Kind::Letter, false);
            break;
        case 'L':
            input(Kind::Letter, true);
            break;
        case 'c':
            input(Kind::AnyChar, false);
            break;
        case 'C':
            input(Kind::AnyChar, true);
            break;
        default:
            m_positions.append(Position{Kind::Literal, false, letterCase, ch});
            break;
        }
    }
}

QChar EditMask::fit(int index, QChar ch, Case forced) const {
    // Covers an index outside the mask too, so a caller may pass the end value of nextInput()
    // unchecked.
    if (!isInput(index)) return {};
    const Position& p = m_positions.at(index);
    // Decided before the kind is looked at, so a blank passes even in an optional digit position.
    if (ch == QLatin1Char(' ')) return p.required ? QChar() : ch;
    bool fits = false;
    switch (p.kind) {
    case Kind::Digit:
        fits = isAsciiDigit(ch);
        break;
    case Kind::DigitOrSign:
        fits = isAsciiDigit(ch) || ch == QLatin1Char('+') || ch == QLatin1Char('-');
        break;
    case Kind::LetterOrDigit:
        fits = isAsciiDigit(ch) || isAsciiLetter(ch);
        break;
    case Kind::Letter:
        fits = isAsciiLetter(ch);
        break;
    case Kind::AnyChar:
        fits = storable(ch);
        break;
    // Already ruled out by the isInput() test above.
    case Kind::Literal:
        break;
    }
    if (!fits) return {};
    // The kind is tested on the character as typed; the case is applied afterwards, with a forced
    // case winning over the mask's.
    return inCase(ch, forced != Case::AsTyped ? forced : p.letterCase);
}

MaskedText::MaskedText(const EditMask& mask) {
    setMask(mask);
}

void MaskedText::setMask(const EditMask& mask) {
    // The value has to be read while the old mask is still in place, because its slots are laid
    // out by that mask. setValue() then builds slots of the new size.
    const QString held = value();
    m_mask = mask;
    setValue(held);
}

QString MaskedText::value() const {
    if (m_mask.isEmpty()) return m_surplus;
    QString held;
    for (int p = 0; p < m_mask.size(); ++p)
        if (m_mask.isInput(p) && !m_slots.at(p).isNull()) held += m_slots.at(p);
    if (held.isEmpty() && m_surplus.isEmpty()) return {};

    // Each input position gives at most one character to `held`, so the count cannot go negative.
    // With seven input positions and "09307" held, two blanks are added.
    const QString blanks(m_mask.inputCount() - held.size(), QLatin1Char(' '));
    const QString inputs = m_mask.blanksLeading() ? blanks + held : held + blanks;
    if (!m_mask.saveLiterals()) return inputs + m_surplus;
    QString withLiterals;
    // `inputs` is exactly inputCount() long, so this index stays in range through the whole mask.
    qsizetype next = 0;
    for (const EditMask::Position& p : m_mask.positions())
        withLiterals += p.isInput() ? inputs.at(next++) : p.literal;
    return withLiterals + m_surplus;
}

void MaskedText::setValue(const QString& value) {
    // Starts from null slots, one for each position, literals included, so that a display index is
    // also a slot index.
    m_slots = QList<QChar>(m_mask.size());
    m_surplus.clear();
    // `i` moves only when a character is used up. With "99/99" saving literals, "12/34" and "1234"
    // fill the same slots, since a '3' met at the separator is left for the next input position;
    // "12/345" leaves "5" as surplus.
    qsizetype i = 0;
    for (int p = 0; p < m_mask.size() && i < value.size(); ++p) {
        const EditMask::Position& position = m_mask.positions().at(p);
        if (position.isInput())
            m_slots[p] = value.at(i++);
        else if (m_mask.saveLiterals() && value.at(i) == position.literal)
            ++i;
    }
    m_surplus = value.mid(i);
}

QString MaskedText::displayText() const {
    QString shown;
    for (int p = 0; p < m_mask.size(); ++p) {
        const EditMask::Position& position = m_mask.positions().at(p);
        if (!position.isInput())
            shown += position.literal;
        else
            shown += isFree(p) ? m_mask.blank() : m_slots.at(p);
    }
    return shown + m_surplus;
}

bool MaskedText::isFree(int index) const {
    const QChar ch = m_slots.at(index);
    return ch.isNull() || ch == QLatin1Char(' ');
}

bool MaskedText::isComplete() const {
    // Looks at the slots alone; the surplus has no say in whether the field counts as filled in.
    bool held = false;
    for (int p = 0; p < m_mask.size(); ++p)
        if (m_mask.isInput(p) && !isFree(p)) held = true;
    return !held || firstMissing() < 0;
}

int MaskedText::firstMissing() const {
    for (int p = 0; p < m_mask.size(); ++p)
        if (m_mask.isInput(p) && m_mask.positions().at(p).required && isFree(p)) return p;
    return -1;
}

int MaskedText::nextInput(int from) const {
    for (int p = std::max(from, 0); p < m_mask.size(); ++p)
        if (m_mask.isInput(p)) return p;
    // The end value equals size(), which is no valid slot index; callers compare against it or let
    // fit() refuse it.
    return m_mask.size();
}

int MaskedText::entryCaret() const {
    if (m_mask.isEmpty()) return static_cast<int>(m_surplus.size());
    // With "12" held in "99/99" the last filled index is 1, and the search from 2 passes the
    // separator and gives 3. Gaps before the last character are not looked for.
    int last = -1;
    for (int p = 0; p < m_mask.size(); ++p)
        if (m_mask.isInput(p) && !isFree(p)) last = p;
    return nextInput(last + 1);
}

// Literals are not counted, but a blank that setValue() stored in a slot is.
int MaskedText::byteCount() const {
    QString held;
    for (const QChar ch : m_slots)
        if (!ch.isNull()) held += ch;
    return Big5::byteLength(held + m_surplus);
}

bool MaskedText::withinLimit(const MaskedText& before) const {
    if (m_maxBytes == 0) return true;
    const int bytes = byteCount();
    // The second test lets a field that a program filled beyond the limit still be edited, as long
    // as it does not grow.
    return bytes <= m_maxBytes || bytes <= before.byteCount();
}

void MaskedText::clearRange(int from, int to) {
    from = std::clamp(from, 0, displayLength());
    to = std::clamp(to, from, displayLength());
    // Slots are emptied in place; the characters behind them keep their positions.
    for (int p = from; p < std::min(to, m_mask.size()); ++p)
        if (m_mask.isInput(p)) m_slots[p] = QChar();
    // Turns display indexes into surplus indexes. With five positions and the surplus "xyz", the
    // range 4 to 7 empties slot 4 and removes "xy".
    const int surplusFrom = std::max(from, m_mask.size()) - m_mask.size();
    const int surplusTo = to - m_mask.size();
    if (surplusTo > surplusFrom) m_surplus.remove(surplusFrom, surplusTo - surplusFrom);
}

bool MaskedText::stepsOver(QChar ch, int caret, int* newCaret) const {
    // Searches the whole run of literals up to the next input position: in "(99) 99" a blank typed
    // at index 3 matches the literal at 4 and puts the caret at 5.
    for (int p = caret; p >= 0 && p < m_mask.size() && !m_mask.isInput(p); ++p) {
        if (m_mask.positions().at(p).literal == ch) {
            *newCaret = p + 1;
            return true;
        }
    }
    return false;
}

bool MaskedText::placeOne(QChar ch, int* pos) {
    const int target = nextInput(*pos);
    const QChar kept = m_mask.fit(target, ch, m_forcedCase);
    if (kept.isNull()) return false;
    // A typed blank is stored as an empty slot, unlike one from setValue(), so it adds nothing to
    // the byte count.
    m_slots[target] = kept == QLatin1Char(' ') ? QChar() : kept;
    *pos = target + 1;
    return true;
}

MaskedText::Edit MaskedText::typeFree(const QString& text, int selStart, int selEnd) {
    QString kept = m_surplus;
    // The selection goes out first, so its bytes count as room for the new text.
    kept.remove(selStart, selEnd - selStart);
    int room = m_maxBytes > 0 ? m_maxBytes - Big5::byteLength(kept) : -1;
    QString inserted;
    for (const QChar ch : text) {
        if (!storable(ch)) continue;
        const QChar cased = inCase(ch, m_forcedCase);
        if (room >= 0) {
            const int bytes = Big5::charBytes(cased.unicode());
            // Stops at the first character that is too wide instead of trying narrower ones after
            // it, so no gap arises in the middle of the text.
            if (bytes > room) break;
            room -= bytes;
        }
        inserted += cased;
    }
    // Returns before m_surplus is written, so the selected text survives a refusal.
    if (inserted.isEmpty()) return {false, selStart};
    kept.insert(selStart, inserted);
    m_surplus = kept;
    return {true, selStart + static_cast<int>(inserted.size())};
}

namespace {

void order(const MaskedText& text, int& selStart, int& selEnd) {
    if (selStart > selEnd) std::swap(selStart, selEnd);
    // selStart is clamped first because it serves as the lower bound for selEnd.
    selStart = std::clamp(selStart, 0, text.displayLength());
    selEnd = std::clamp(selEnd, selStart, text.displayLength());
}

} // namespace

MaskedText::Edit MaskedText::type(QChar ch, int selStart, int selEnd) {
    order(*this, selStart, selEnd);
    if (m_mask.isEmpty()) return typeFree(QString(ch), selStart, selEnd);

    int stepped = selStart;
    // Only for a bare caret; with a selection the character has to replace something.
    if (selStart == selEnd && stepsOver(ch, selStart, &stepped)) return {true, stepped};

    // Tried on a copy, since clearing the selection must be undone if the character is refused or
    // too wide.
    MaskedText next = *this;
    next.clearRange(selStart, selEnd);
    int pos = selStart;
    if (next.placeOne(ch, &pos) && next.withinLimit(*this)) {
        *this = next;
        // The caret moves on past separators: after the second digit in "99/99" it stands at 3,
        // not at 2.
        return {true, nextInput(pos)};
    }
    // The separator the caret was moved past after the last character.
    if (selStart == selEnd) {
        // Reached only after placing failed, so in "9-#" a '-' typed at index 2 still enters the
        // sign position. In "99/99" a '/' typed at 3 ends up here and is accepted without effect.
        for (int p = std::min(selStart, m_mask.size()) - 1; p >= 0 && !m_mask.isInput(p); --p)
            if (m_mask.positions().at(p).literal == ch) return {true, selStart};
    }
    return {false, selStart};
}

MaskedText::Edit MaskedText::paste(const QString& text, int selStart, int selEnd) {
    order(*this, selStart, selEnd);
    QString line = text;
    const auto lineBreak = std::find_if(line.cbegin(), line.cend(), [](QChar ch) {
        return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
    });
    // Without a line break the search gives the end, and nothing is cut.
    line.truncate(lineBreak - line.cbegin());
    if (m_mask.isEmpty()) return typeFree(line, selStart, selEnd);

    MaskedText next = *this;
    next.clearRange(selStart, selEnd);
    int pos = selStart;
    bool placed = false;
    for (const QChar ch : line) {
        // Ends the paste once the input positions run out; pasted text never goes into the surplus
        // of a masked field.
        if (next.nextInput(pos) >= m_mask.size()) break;
        int stepped = pos;
        if (next.stepsOver(ch, pos, &stepped)) {
            pos = stepped;
            continue;
        }
        // A fresh copy for each character, so that one breaking the limit is dropped while those
        // before it stay. Pasting "1a2/34" into "99/99" skips the 'a', steps over '/' and fills
        // all four positions.
        MaskedText trial = next;
        int after = pos;
        if (!trial.placeOne(ch, &after)) continue;
        if (!trial.withinLimit(*this)) break;
        next = trial;
        pos = after;
        placed = true;
    }
    // Stepping over separators does not set `placed`, so a paste of separators alone is refused
    // and the selection stays.
    if (!placed) return {false, selStart};
    *this = next;
    return {true, nextInput(pos)};
}

MaskedText::Edit MaskedText::backspace(int selStart, int selEnd) {
    order(*this, selStart, selEnd);
    if (selStart != selEnd) {
        clearRange(selStart, selEnd);
        return {true, selStart};
    }
    // A caret right at the end of the mask is not in the surplus yet; it belongs to the last input
    // position, handled below.
    if (selStart > m_mask.size()) {
        // In the surplus (or the free text) a character goes whole, a surrogate pair included.
        int from = selStart - 1;
        const int index = from - m_mask.size();
        if (index > 0 && m_surplus.at(index).isLowSurrogate() && m_surplus.at(index - 1).isHighSurrogate())
            --from;
        clearRange(from, selStart);
        return {true, from};
    }
    int target = selStart - 1;
    // Passes over separators to the left: in "99/99" a caret at 3 empties slot 1 and lands there.
    while (target >= 0 && !m_mask.isInput(target))
        --target;
    if (target < 0) return {false, selStart};
    m_slots[target] = QChar();
    return {true, target};
}

MaskedText::Edit MaskedText::deleteForward(int selStart, int selEnd) {
    order(*this, selStart, selEnd);
    if (selStart != selEnd) {
        clearRange(selStart, selEnd);
        return {true, selStart};
    }
    // Empties the slot without closing the gap, and the caret stays where it is.
    const int target = nextInput(selStart);
    if (target < m_mask.size()) {
        m_slots[target] = QChar();
        return {true, selStart};
    }
    // With no input position left, a caret in front of trailing literals deletes the first surplus
    // character.
    const int from = std::max(selStart, m_mask.size());
    if (from >= displayLength()) return {false, selStart};
    const int index = from - m_mask.size();
    const bool pair = m_surplus.at(index).isHighSurrogate() && index + 1 < m_surplus.size() &&
                      m_surplus.at(index + 1).isLowSurrogate();
    clearRange(from, from + (pair ? 2 : 1));
    return {true, selStart};
}
