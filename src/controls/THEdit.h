#pragma once
// The library's edit line: Enter and the arrow keys move the focus, a full field can jump on by
// itself, codes are padded to their full length on leaving, and OnValid can refuse the leave.

#include "controls/LineEdit.h"

class THCustomEdit : public LineEdit {
    Q_OBJECT
    Q_PROPERTY(bool TabOnEnter READ TabOnEnter WRITE setTabOnEnter)
    Q_PROPERTY(bool AutoSkip READ AutoSkip WRITE setAutoSkip)
    Q_PROPERTY(QString AddChar READ addCharText WRITE setAddCharText)
    Q_PROPERTY(bool UseDefaultIME READ UseDefaultIME WRITE setUseDefaultIME)
public:
    explicit THCustomEdit(QWidget* parent = nullptr);

    // Enter, Up and Down move the focus (default on).
    bool TabOnEnter() const { return m_tabOnEnter; }
    void setTabOnEnter(bool on) { m_tabOnEnter = on; }

    // A keystroke that fills the field up to MaxLength moves the focus on (default off).
    bool AutoSkip() const { return m_autoSkip; }
    void setAutoSkip(bool on) { m_autoSkip = on; }

    // The character that pads the text on the left to MaxLength bytes on leaving; null for none.
    QChar AddChar() const { return m_addChar; }
    void setAddChar(QChar ch) { m_addChar = ch; }

    // Take the library's default input method when loading ends (default off).
    bool UseDefaultIME() const { return m_useDefaultIme; }
    void setUseDefaultIME(bool on) { m_useDefaultIme = on; }

    // End of loading: takes the default input method when asked to. Runs by itself, once, when
    // the control is first polished (before it is first shown); calling it earlier does no harm.
    virtual void Loaded();

    // Asked when the user leaves the field, after the padding.
    TValidEvent OnValid;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void DoExit() override;

private:
    QString addCharText() const { return m_addChar.isNull() ? QString() : QString(m_addChar); }
    void setAddCharText(const QString& text) { m_addChar = text.isEmpty() ? QChar() : text.at(0); }
    bool fullBeforeTyping() const;
    void skipIfFilled(bool wasFull);

    bool m_tabOnEnter = true;
    bool m_autoSkip = false;
    QChar m_addChar;
    bool m_useDefaultIme = false;
    bool m_loaded = false;
};

// The edit with a style link.
class THCoreEdit : public THCustomEdit, public TStyleLinkHolder {
    Q_OBJECT
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
public:
    explicit THCoreEdit(QWidget* parent = nullptr);

    TStyleLink* styleLink() override { return &m_styleLink; }
};

class THEdit : public THCoreEdit {
    Q_OBJECT
public:
    explicit THEdit(QWidget* parent = nullptr);
};
