#pragma once
// The library's combo boxes. The drop-down style is the editable box (a text field with a list),
// the list style the non-editable one. Enter moves the focus on; in the drop-down style Up and
// Down do too. A box can carry one value (code) per row and keep its list from dropping down.

#include "controls/ControlUtils.h"
#include "controls/DefaultIme.h"
#include "controls/THInqueryLink.h"
#include "controls/TStyleSet.h"

#include <QComboBox>
#include <QStringList>

class THCustomComboBox : public QComboBox, public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(bool editable READ isEditable WRITE setEditable)
    Q_PROPERTY(bool TabOnEnter READ TabOnEnter WRITE setTabOnEnter)
    Q_PROPERTY(bool UseDefaultIME READ UseDefaultIME WRITE setUseDefaultIME)
    Q_PROPERTY(QStringList Values READ Values WRITE setValues)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(bool ReadOnlyList READ ReadOnlyList WRITE setReadOnlyList)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
public:
    explicit THCustomComboBox(QWidget* parent = nullptr);

    // Drop-down style (true) or list style. The text field made here is a LineEdit (it refuses
    // what code page 950 lacks) and follows ReadOnlyList.
    void setEditable(bool editable);
    bool isDropDownStyle() const { return isEditable(); }

    // Enter moves the focus; Up and Down too in the drop-down style, without Shift, Ctrl or Alt
    // (default on).
    bool TabOnEnter() const { return m_tabOnEnter; }
    void setTabOnEnter(bool on) { m_tabOnEnter = on; }

    bool UseDefaultIME() const { return m_useDefaultIme; }
    void setUseDefaultIME(bool on) { m_useDefaultIme = on; }
    TImeMode ImeMode() const { return m_imeMode; }
    void setImeMode(TImeMode mode) { m_imeMode = mode; }
    QString ImeName() const { return m_imeName; }
    void setImeName(const QString& name) { m_imeName = name; }
    // End of loading (see THCustomEdit::Loaded).
    virtual void Loaded();

    // One value per row of Items.
    QStringList& Values() { return m_values; }
    const QStringList& Values() const { return m_values; }
    void setValues(const QStringList& values) { m_values = values; }
    // The value of the selected row; empty with no selection or no value for the row.
    QString Value() const;

    // The rows shown.
    QStringList Items() const;
    void setItems(const QStringList& items);
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }

    // The list cannot drop down, nor can the keys or the wheel change the row; the text field is
    // read-only while it is set.
    bool ReadOnlyList() const { return m_readOnlyList; }
    void setReadOnlyList(bool readOnly);

    // The text field's read-only state alone; ReadOnlyList stays as it is.
    void setEditReadOnly(bool readOnly);
    bool EditReadOnly() const;

    // The background colour of the box and its text field.
    QColor color() const;
    void setColor(const QColor& color);
    void setStyleColor(const QColor& color) override { setColor(color); }
    void setStyleFont(const QFont& font) override { setFont(font); }

    // Refused while dropping down is not allowed; otherwise raises OnDropDown first. The list opens
    // at least as wide as its widest row, as far as the screen allows.
    void showPopup() override;

    // The text shown when the closed box is too narrow for all of it (its tooltip then holds it
    // whole); empty while it shows whole.
    QString cutText() const;

    TValidEvent OnValid;
    // The selected row changed (by the user or the program), or the user edited the text.
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Whether the list may drop down now; the library's rule is: unless ReadOnlyList.
    virtual bool CanDropDown() const { return !m_readOnlyList; }
    // Called after ReadOnlyList was set; empty here.
    virtual void ReadOnlyListChanged() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    virtual void DoEnter();
    virtual void DoExit();

private:
    void prepareLineEdit();
    void paintLineEdit();

    bool m_tabOnEnter = true;
    bool m_useDefaultIme = false;
    bool m_loaded = false;
    bool m_readOnlyList = false;
    bool m_colorSet = false;
    TImeMode m_imeMode = imDontCare;
    QString m_imeName;
    QStringList m_values;
};

// The combo box with a style link.
class THCoreComboBox : public THCustomComboBox, public TStyleLinkHolder {
    Q_OBJECT
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
public:
    explicit THCoreComboBox(QWidget* parent = nullptr);

    TStyleLink* styleLink() override { return &m_styleLink; }
};

class THComboBox : public THCoreComboBox {
    Q_OBJECT
public:
    explicit THComboBox(QWidget* parent = nullptr);
};

// Lets a handler change the value before it becomes a query condition.
using TOnValueEvent = std::function<void(QObject* sender, QString& value)>;

// The combo box that feeds a query-condition builder.
class THiqueryComboBox : public THCustomComboBox {
    Q_OBJECT
public:
    explicit THiqueryComboBox(QWidget* parent = nullptr);

    THInqueryLink& HInqueryLink() { return m_link; }
    const THInqueryLink& HInqueryLink() const { return m_link; }

    // The condition of the selected row: Value, changed by OnValue, as the link writes it.
    QString QueryCondition() const;

    TOnValueEvent OnValue;

private:
    THInqueryLink m_link;
};

class THiComboBox : public THiqueryComboBox {
    Q_OBJECT
public:
    explicit THiComboBox(QWidget* parent = nullptr);
};
