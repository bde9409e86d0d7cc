#pragma once
// The plain single-line edit of the suite's windows. Its limit counts Big5 bytes (a Chinese
// character takes two), and it refuses whatever code page 950 cannot hold, so that nothing typed,
// pasted or composed through an input method is lost when a file is written.

#include "controls/ControlUtils.h"
#include "controls/DefaultIme.h"
#include "controls/TStyleSet.h"

#include <QLineEdit>

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class LineEdit : public QLineEdit, public TStyledControl {
    Q_OBJECT
    // The designer's maxLength means bytes here, like MaxLength.
    Q_PROPERTY(int maxLength READ MaxLength WRITE setMaxLength)
    // Text set through the property takes the letter case too.
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int CharCase READ charCaseValue WRITE setCharCaseValue)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QString ImeName READ ImeName WRITE setImeName)
public:
    explicit LineEdit(QWidget* parent = nullptr);
    explicit LineEdit(const QString& text, QWidget* parent = nullptr);

    // The limit in Big5 bytes; 0 is no limit. It holds for typing and pasting; text set by the
    // program is taken whole, as the platform's edit does.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int bytes);
    int maxLength() const { return m_maxLength; }

    // Letter case forced on everything typed, pasted or set; setting it converts the present text.
    TEditCharCase CharCase() const { return m_charCase; }
    void setCharCase(TEditCharCase charCase);

    QString Text() const { return text(); }
    // Applies CharCase. OnChange follows only when the text really changes.
    void setText(const QString& text);

    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool readOnly) { QLineEdit::setReadOnly(readOnly); }

    // The background colour (the role colour of the style set).
    QColor color() const;
    void setColor(const QColor& color);

    // Input-method mode and name, noted for the platform's input-method switch.
    TImeMode ImeMode() const { return m_imeMode; }
    void setImeMode(TImeMode mode) { m_imeMode = mode; }
    QString ImeName() const { return m_imeName; }
    void setImeName(const QString& name) { m_imeName = name; }

    // Caret and selection in Big5 bytes from the start of the text.
    int SelStart() const;
    int SelLength() const;
    int selEndBytes() const { return SelStart() + SelLength(); }

    // What of `text` an insertion that replaces the selection keeps: everything up to the first
    // line break, without the characters code page 950 lacks, as far as MaxLength leaves room
    // (stopping at the first character that no longer fits), in the letter case of CharCase.
    QString insertable(const QString& text) const;

    void setStyleColor(const QColor& color) override { setColor(color); }
    void setStyleFont(const QFont& font) override { setFont(font); }

    // The text changed (typed, pasted, or set by the program to a different text).
    TNotifyEvent OnChange;
    // The user enters or leaves the field (moving within the window; see ControlUtils::isLeave).
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Every printable character typed or composed, before the edit takes it.
    TKeyPressEvent OnKeyPress;

public slots:
    // Pastes what the clipboard text can keep (see insertable()).
    void paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Run when the user enters or leaves the field; the edit's own raise OnEnter and OnExit.
    virtual void DoEnter();
    virtual void DoExit();

    // Typed characters after OnKeyPress and the case; empty when all were refused.
    QString filterTyped(const QString& text);

private:
    int charCaseValue() const { return m_charCase; }
    void setCharCaseValue(int value) { setCharCase(static_cast<TEditCharCase>(value)); }
    QString applyCase(const QString& text) const;
    void init();

    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    TImeMode m_imeMode = imDontCare;
    QString m_imeName;
};
