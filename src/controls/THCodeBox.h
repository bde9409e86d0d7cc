#pragma once
// A coded value given either by typing its code or by picking its name: a short code edit on the
// left and a list of names on the right, kept in step. Row i of Items is the name of code i of
// Values. The rows can also come from a code table, the first time they are needed.

#include "controls/ControlUtils.h"
#include "controls/THComboBox.h"
#include "controls/THEdit.h"
#include "controls/TStyleSet.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

class THCustomCode;

class THCodeBox : public QFrame, public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(QStringList Values READ Values WRITE setValues)
    Q_PROPERTY(int EditWidth READ EditWidth WRITE setEditWidth)
    Q_PROPERTY(bool EditVisible READ EditVisible WRITE setEditVisible)
    Q_PROPERTY(int CharCase READ charCaseValue WRITE setCharCaseValue)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool AutoSkip READ AutoSkip WRITE setAutoSkip)
    Q_PROPERTY(QString AddChar READ addCharText WRITE setAddCharText)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor ComboBoxColor READ ComboBoxColor WRITE setComboBoxColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
    Q_PROPERTY(QString Classify READ Classify WRITE setClassify)
    Q_PROPERTY(QString CodeText READ CodeText WRITE setCodeText)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
public:
    explicit THCodeBox(QWidget* parent = nullptr);
    ~THCodeBox() override;

    THEdit* CodeEdit() const { return m_codeEdit; }
    // Its text is the name shown; its Value is the code of the selected row.
    THComboBox* ComboBox() const { return m_comboBox; }

    // The names (the list's rows) and their codes. Setting either keeps the code and selects the
    // row that now has it, without a change.
    QStringList Items() const;
    void setItems(const QStringList& items);
    QStringList Values() const;
    void setValues(const QStringList& values);

    // The code edit's text. Writing it makes the box follow as typing does, OnChange included; a
    // code written by the program is never refused on leaving.
    QString CodeText() const;
    void setCodeText(const QString& code);

    // The selected row, -1 for none. Writing it selects the row and writes its code (empty for -1
    // or a row without code) into the code edit, which then follows as typing does.
    int ItemIndex() const;
    void setItemIndex(int index);

    // Width of the code edit in pixels (default 40).
    int EditWidth() const { return m_editWidth; }
    void setEditWidth(int width);

    // Without the code edit the box is a plain list, which then is a tab stop itself.
    bool EditVisible() const { return m_editVisible; }
    void setEditVisible(bool visible);

    // Of the code edit (default upper case).
    TEditCharCase CharCase() const { return m_codeEdit->CharCase(); }
    void setCharCase(TEditCharCase charCase) { m_codeEdit->setCharCase(charCase); }

    // Of the code edit, in Big5 bytes; 0 is no limit.
    int MaxLength() const { return m_codeEdit->MaxLength(); }
    void setMaxLength(int bytes) { m_codeEdit->setMaxLength(bytes); }

    // The code edit is read-only and the list cannot drop down nor change its row.
    bool ReadOnly() const { return m_codeEdit->isReadOnly(); }
    void setReadOnly(bool readOnly);

    bool AutoSkip() const { return m_codeEdit->AutoSkip(); }
    void setAutoSkip(bool on) { m_codeEdit->setAutoSkip(on); }
    QChar AddChar() const { return m_codeEdit->AddChar(); }
    void setAddChar(QChar ch) { m_codeEdit->setAddChar(ch); }

    // The code edit's colour (the colour a role gives the box) and the list's.
    QColor Color() const { return m_codeEdit->color(); }
    void setColor(const QColor& color) { m_codeEdit->setColor(color); }
    QColor ComboBoxColor() const { return m_comboBox->color(); }
    void setComboBoxColor(const QColor& color) { m_comboBox->setColor(color); }

    // Whether the code edit is reached by Tab.
    bool TabStop() const;
    void setTabStop(bool on);

    // The box's role. Its look goes to the code edit (colour) and to the box (font, which both
    // parts follow); the code edit's own link is kept in step with it.
    TStyleLink* StyleLink() { return &m_styleLink; }
    const TStyleLink* StyleLink() const { return &m_styleLink; }
    TStyleLink* styleLink() override { return &m_styleLink; }
    void setStyleLink(const TStyleLink& link);

    // The code table the rows come from when Items is empty, and the classification within it.
    // A table that is destroyed unlinks itself.
    THCustomCode* Code() const { return m_code; }
    void setCode(THCustomCode* code) { m_code = code; }
    QString Classify() const { return m_classify; }
    void setClassify(const QString& classify) { m_classify = classify; }

    // Whether the lists were loaded (once: on the first code, drop-down or end of loading with a
    // code).
    bool ListsLoaded() const { return m_listsLoaded; }

    // Places the parts: height from the list's font, code edit on the left, list filling the rest.
    void ArrangeParts();

    // End of loading: the code edit takes the box's link, a code already there selects its row, and
    // the list's text field is made read-only. Runs by itself, once, when the box is first
    // polished; calling it earlier does no harm.
    virtual void Loaded();

    // Whether the focus is in one of the parts.
    bool Focused() const;

    void setStyleColor(const QColor& color) override;
    void setStyleFont(const QFont& font) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The code changed; the sender is the code edit.
    TNotifyEvent OnChange;
    // The list is about to drop down; the sender is the box.
    TNotifyEvent OnDropDown;
    // The focus comes into the box from another control, or leaves it for one; the sender is the
    // box.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void codeTextChanged();
    void namePicked(int index);
    void dropDown();
    void validCode(bool& canLeave);
    void focusChanged(QWidget* old, QWidget* now);
    void writeCode(const QString& code);
    void writeRowCode();
    void LoadLists();
    void selectCodeRow();
    int rowOfCode(const QString& code) const;
    void syncEditLink();

    int charCaseValue() const { return CharCase(); }
    void setCharCaseValue(int value) { setCharCase(static_cast<TEditCharCase>(value)); }
    QString addCharText() const { return AddChar().isNull() ? QString() : QString(AddChar()); }
    void setAddCharText(const QString& text) { setAddChar(text.isEmpty() ? QChar() : text.at(0)); }
    int controlTypeValue() const { return m_styleLink.ControlType(); }
    void setControlTypeValue(int role);

    THEdit* m_codeEdit;
    THComboBox* m_comboBox;
    TStyleLink m_styleLink{this};
    QPointer<THCustomCode> m_code;
    QString m_classify;
    int m_editWidth = 40;
    bool m_editVisible = true;
    bool m_listsLoaded = false;
    bool m_loaded = false;
    bool m_arranging = false;
    bool m_destroying = false;
    // The code in the edit was typed by the user (not written by the program) since it was set.
    bool m_userChanged = false;
    bool m_focusInside = false;
};
