#pragma once
// The multi-line memo of the suite's windows. Like the single-line edit, its limit counts Big5
// bytes and it refuses what code page 950 cannot hold. A line break counts as many bytes as its
// stored form takes (four: the file writes "<br>" for it), so a full memo still fits its field
// when stored and comes back whole.

#include "controls/ControlUtils.h"
#include "controls/TStyleSet.h"

#include <QPlainTextEdit>

class MemoEdit : public QPlainTextEdit, public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int LineBreakBytes READ LineBreakBytes WRITE setLineBreakBytes)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // The limit in Big5 bytes, line breaks counted as LineBreakBytes each; 0 is no limit. Text set
    // by the program is taken whole.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int bytes) { m_maxLength = std::max(0, bytes); }

    // The bytes one line break counts for the limit (default 4).
    int LineBreakBytes() const { return m_lineBreakBytes; }
    void setLineBreakBytes(int bytes) { m_lineBreakBytes = std::max(1, bytes); }

    // The text with CR LF between its lines.
    QString Text() const;
    // Takes CR LF, LF or CR as line breaks. OnChange follows only when the text really changes.
    void setText(const QString& text);

    // The length of a text as the limit counts it.
    int countedBytes(const QString& text) const;

    // What of `text` an insertion that replaces the selection keeps (see LineEdit::insertable);
    // line breaks come back as "\n".
    QString insertable(const QString& text) const;

    bool ReadOnly() const { return isReadOnly(); }

    QColor color() const;
    void setColor(const QColor& color);
    void setStyleColor(const QColor& color) override { setColor(color); }
    void setStyleFont(const QFont& font) override { setFont(font); }

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString filterTyped(const QString& text);

    int m_maxLength = 0;
    int m_lineBreakBytes = 4;
    QString m_lastText;
};
