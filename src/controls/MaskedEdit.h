#pragma once
// The masked edit field. Whatever is typed, deleted, pasted or composed goes through its edit
// mask (EditMask.h): the line shows the mask's display (separators in place, the blank character
// in empty positions) and Text() gives the field's value as the mask defines it.
//
// Set the value through setText() or clear() of this class. An edit that reaches the line past
// the mask while the field handles an event of its own (a key binding of the line, a middle-click
// paste) is undone; a text put into the line from outside through QLineEdit is taken as a value
// set by the program.

#include "controls/ControlUtils.h"
#include "controls/EditMask.h"
#include "controls/LineEdit.h"
#include "controls/TStyleSet.h"

#include <QLineEdit>

class MaskedEdit : public QLineEdit, public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    // The designer's maxLength means bytes here, like MaxLength.
    Q_PROPERTY(int maxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int CharCase READ charCaseValue WRITE setCharCaseValue)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    // The mask; a new one takes the present value over. Empty: the field takes free text.
    QString EditMask() const { return m_text.mask().source(); }
    void setEditMask(const QString& mask);

    // The field's value: see MaskedText for what it holds for a partly filled mask.
    QString Text() const { return m_text.value(); }
    // A value set by the program goes into the positions unchecked (in the letter case of
    // CharCase) and reads back as set; OnChange follows only when the value really changes.
    void setText(const QString& value);
    void clear() { setText(QString()); }

    // Limit of the characters held in Big5 bytes; 0 is none. It holds for typing and pasting.
    int MaxLength() const { return m_text.maxBytes(); }
    void setMaxLength(int bytes) { m_text.setMaxBytes(bytes); }

    // Letter case forced on every letter typed, pasted or set, over the mask's own ">" and "<".
    TEditCharCase CharCase() const { return m_charCase; }
    void setCharCase(TEditCharCase charCase);

    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool readOnly) { QLineEdit::setReadOnly(readOnly); }

    // Nothing entered, or every required position of the mask filled.
    bool isComplete() const { return m_text.isComplete(); }
    const MaskedText& content() const { return m_text; }

    QColor color() const;
    void setColor(const QColor& color);
    void setStyleColor(const QColor& color) override { setColor(color); }
    void setStyleFont(const QFont& font) override { setFont(font); }

    // Shown when the user leaves the field with a required position of the mask still empty.
    static QString IncompleteMessage();

    // The value changed (typed, deleted, pasted, or set by the program to a different value).
    TNotifyEvent OnChange;
    // The user enters or leaves the field (see ControlUtils::isLeave).
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Asked when the user leaves a field whose mask is satisfied; a refusal keeps the focus here.
    TValidEvent OnValid;
    // Every printable character typed or composed, before the mask takes it.
    TKeyPressEvent OnKeyPress;

signals:
    void valueChanged(const QString& value);

public slots:
    // Types the usable characters of the clipboard's first line over the selection.
    void paste();
    // Copies the selected part of the display and empties its positions.
    void cut();
    void deleteSelection();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // Run when the user enters or leaves the field. Leaving with the mask unsatisfied shows
    // IncompleteMessage() and keeps the focus; then OnValid is asked, then OnExit runs.
    virtual void DoEnter();
    virtual void DoExit();

private:
    struct Selection {
        int start;
        int end;
    };
    Selection selection() const;
    void typeText(const QString& text, Selection sel);
    void finish(const MaskedText::Edit& edit);
    void render(int caret);
    void notifyChange();
    void placeEntryCaret();
    QString applyCase(const QString& text) const;
    int charCaseValue() const { return m_charCase; }
    void setCharCaseValue(int value) { setCharCase(static_cast<TEditCharCase>(value)); }

    MaskedText m_text;
    TEditCharCase m_charCase = ecNormal;
    QString m_reported;   // the value last announced by OnChange
    QString m_entryValue; // the value when the user entered the field; Esc goes back to it
    bool m_updating = false;
    int m_eventDepth = 0;
    bool m_strayEdit = false;
};
