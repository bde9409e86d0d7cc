#pragma once
// The edit masks of the masked fields and the text such a field holds, without any widget.
//
// Notation of a mask "positions;save;blank":
//   9 digit, optional          0 digit, required
//   a letter or digit, optional  A letter or digit, required
//   l letter, optional         L letter, required
//   c any character, optional  C any character, required
//   # digit or sign (+ -), optional
//   !  empty positions come out as leading blanks of the value (without it: trailing blanks)
//   >  what follows is turned into capitals, <  into small letters, <>  stays as typed
//   \x the character x as a literal; every other character is a literal separator
//   save  0: the value holds the entered characters alone; 1 (or none given): with the literals
//   blank the character shown in an empty position ("_" when none is given)
// Letters are the ASCII letters. "Any character" is any printable character that code page 950
// can hold, so nothing typed is lost when a file is written.

#include <QChar>
#include <QList>
#include <QString>

class EditMask {
public:
    enum class Kind { Literal, Digit, DigitOrSign, LetterOrDigit, Letter, AnyChar };
    enum class Case { AsTyped, Upper, Lower };

    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        Case letterCase = Case::AsTyped;
        QChar literal; // the separator shown, for literal positions
        bool isInput() const { return kind != Kind::Literal; }
    };

    // No mask: the field takes free text.
    EditMask() = default;
    explicit EditMask(const QString& mask);

    QString source() const { return m_source; }
    bool isEmpty() const { return m_positions.isEmpty(); }

    // Every position of the display, literals included, in order.
    const QList<Position>& positions() const { return m_positions; }
    int size() const { return static_cast<int>(m_positions.size()); }
    int inputCount() const { return m_inputCount; }
    bool isInput(int index) const { return index >= 0 && index < size() && m_positions.at(index).isInput(); }

    bool blanksLeading() const { return m_blanksLeading; }
    bool saveLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }

    // The character as input position `index` keeps it (in the position's letter case, or in
    // `forced` when that is not AsTyped), or a null QChar when it does not belong there. A blank
    // belongs in every optional position and stands for leaving it empty.
    QChar fit(int index, QChar ch, Case forced = Case::AsTyped) const;

private:
    QString m_source;
    QList<Position> m_positions;
    int m_inputCount = 0;
    bool m_blanksLeading = false;
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
};

// What a masked field holds: one slot per input position plus, after the last position, what a
// value set by the program brought beyond the positions (the surplus).
//
// - A slot is empty or holds a character. A blank set by the program is kept as a character, so
//   that the value reads back as it was set; in the display it looks like an empty position.
// - The value: the characters held, in the order of their positions and closed up (an empty slot
//   between two of them leaves no gap), with one blank for each empty slot in front of them with
//   "!" and after them without; the literals put in place when the mask saves them; the surplus
//   at the end. A field with nothing in it has the empty value. So a date typed as far as 09307
//   into "!999/99/9a;0;_" reads "  09307", and trimmed text counts what was really entered.
// - Setting a value distributes its characters over the input positions in order, unchecked (as
//   the platform does when a program assigns the text); a value with the literals in place skips
//   them where the mask saves literals. What is left over becomes the surplus, which is shown
//   after the last position and can be deleted but not typed into. A value at least as long as
//   that of a full field therefore reads back unchanged (the cleared certificate number "CI" and
//   twelve blanks in thirteen positions included); a shorter one reads back padded with blanks,
//   as if it had been typed.
// - Editing positions are display indexes: the display has one character per position, then
//   the surplus. A refused edit changes nothing.
class MaskedText {
public:
    explicit MaskedText(const EditMask& mask = EditMask());

    const EditMask& mask() const { return m_mask; }
    // Takes the new mask and puts the present value into it.
    void setMask(const EditMask& mask);

    // Letter case forced on every typed letter, over the mask's own; AsTyped leaves the mask's.
    EditMask::Case forcedCase() const { return m_forcedCase; }
    void setForcedCase(EditMask::Case letterCase) { m_forcedCase = letterCase; }

    // Limit in Big5 bytes of the characters held (the blanks that pad the value do not count);
    // 0 is none. An edit that would take the field over it is refused, unless it makes the field
    // no longer than before.
    int maxBytes() const { return m_maxBytes; }
    void setMaxBytes(int bytes) { m_maxBytes = bytes < 0 ? 0 : bytes; }

    QString value() const;
    void setValue(const QString& value);
    QString displayText() const;
    int displayLength() const { return m_mask.size() + static_cast<int>(m_surplus.size()); }

    // A field that holds nothing is complete; once something is in it, every required position
    // must hold a character other than a blank.
    bool isComplete() const;
    // The display index of the first required position still without a character, or -1.
    int firstMissing() const;

    // The first input position at or after `from`, or the end of the positions.
    int nextInput(int from) const;
    // Where the caret goes when the user enters the field: after the last character held, or at
    // the first input position of an empty field.
    int entryCaret() const;

    struct Edit {
        bool accepted = false; // false: refused, nothing changed
        int caret = 0;         // the caret afterwards
    };
    // Typing replaces the selection [selStart, selEnd) (empty when equal: a caret) with one
    // character: it goes into the first input position from the selection's start on, literals
    // skipped. A character equal to the separator at the caret steps over it; one equal to the
    // separator just passed is taken as typed and changes nothing.
    Edit type(QChar ch, int selStart, int selEnd);
    // Pasting: the selection is emptied and the characters of the first line of `text` are typed
    // one after the other from its start; those that fit no position are left out, separators
    // step over their place. Refused when no character could be placed.
    Edit paste(const QString& text, int selStart, int selEnd);
    // Backspace empties the selection, or else the input position before the caret.
    Edit backspace(int selStart, int selEnd);
    // Delete empties the selection, or else the input position at or after the caret.
    Edit deleteForward(int selStart, int selEnd);

private:
    bool isFree(int index) const; // an input slot that is empty or holds a blank
    int byteCount() const;
    void clearRange(int from, int to);
    bool stepsOver(QChar ch, int caret, int* newCaret) const;
    bool placeOne(QChar ch, int* pos);
    Edit typeFree(const QString& text, int selStart, int selEnd);
    bool withinLimit(const MaskedText& before) const;

    EditMask m_mask;
    QList<QChar> m_slots; // one per position; null: empty (always null for literals)
    QString m_surplus;    // without a mask: the whole text
    EditMask::Case m_forcedCase = EditMask::Case::AsTyped;
    int m_maxBytes = 0;
};
