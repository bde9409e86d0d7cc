#include "controls/THComboBox.h"

#include "controls/LineEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

THCustomComboBox::THCustomComboBox(QWidget* parent) : QComboBox(parent) {
    // Enter moves on instead of adding the typed text as a row.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

void THCustomComboBox::setEditable(bool editable) {
    if (editable == isEditable()) return;
    // The library's own edit, so that the text field refuses what code page 950 lacks.
    if (editable)
        setLineEdit(new LineEdit(this));
    else
        QComboBox::setEditable(false);
    prepareLineEdit();
}

void THCustomComboBox::prepareLineEdit() {
    QLineEdit* edit = lineEdit();
    if (!edit || edit->property("kvrPrepared").toBool()) return;
    edit->setProperty("kvrPrepared", true);
    edit->setReadOnly(m_readOnlyList);
    if (m_colorSet) paintLineEdit();
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (OnChange) OnChange(this);
    });
}

void THCustomComboBox::Loaded() {
    if (m_loaded) return;
    m_loaded = true;
    if (m_useDefaultIme) {
        setImeMode(DefaultImeMode());
        setImeName(DefaultImeName());
    }
}

QString THCustomComboBox::Value() const {
    const int index = currentIndex();
    return index >= 0 && index < m_values.size() ? m_values.at(index) : QString();
}

QStringList THCustomComboBox::Items() const {
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void THCustomComboBox::setItems(const QStringList& items) {
    const int before = currentIndex();
    {
        // The passing selections of clear() and addItems() are no change of the user's choice.
        const QSignalBlocker quiet(this);
        clear();
        addItems(items);
        // A fresh list has no selection, as the platform's combo box starts.
        setCurrentIndex(-1);
    }
    if (before != -1) {
        emit currentIndexChanged(-1);
        emit currentTextChanged(currentText());
    }
}

void THCustomComboBox::setReadOnlyList(bool readOnly) {
    m_readOnlyList = readOnly;
    if (lineEdit()) lineEdit()->setReadOnly(readOnly);
    ReadOnlyListChanged();
}

void THCustomComboBox::setEditReadOnly(bool readOnly) {
    if (lineEdit()) lineEdit()->setReadOnly(readOnly);
}

bool THCustomComboBox::EditReadOnly() const {
    return lineEdit() && lineEdit()->isReadOnly();
}

QColor THCustomComboBox::color() const {
    return palette().color(QPalette::Base);
}

void THCustomComboBox::setColor(const QColor& color) {
    QPalette p = palette();
    // The list style paints its face with the button colour.
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    setPalette(p);
    m_colorSet = true;
    paintLineEdit();
}

void THCustomComboBox::paintLineEdit() {
    QLineEdit* edit = lineEdit();
    if (!edit) return;
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, color());
    edit->setPalette(p);
}

void THCustomComboBox::showPopup() {
    if (!CanDropDown()) return;
    if (OnDropDown) OnDropDown(this);
    QComboBox::showPopup();
}

bool THCustomComboBox::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
        Loaded();
        break;
    case QEvent::ChildPolished:
        // A text field made through the base class's own calls.
        prepareLineEdit();
        break;
    default:
        break;
    }
    return QComboBox::event(event);
}

void THCustomComboBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // F4 is a command key of the windows (the main window reads a file with it); the list drops
    // down with Alt+Down and the mouse, so the key goes on to the window.
    if (event->key() == Qt::Key_F4 && held == Qt::NoModifier) {
        event->ignore();
        return;
    }
    if (m_tabOnEnter) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FocusNextControl(this, false);
            event->accept();
            return;
        }
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && held == Qt::NoModifier && isEditable()) {
            FocusNextControl(this, key == Qt::Key_Up);
            event->accept();
            return;
        }
    }
    if (m_readOnlyList) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Alt+Down still asks for the list, which showPopup() refuses.
            if (held & Qt::AltModifier) break;
            event->accept();
            return;
        default:
            // The list style selects rows by typed letters.
            if (!isEditable() && !event->text().isEmpty() && event->text().at(0).isPrint()) {
                event->accept();
                return;
            }
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void THCustomComboBox::wheelEvent(QWheelEvent* event) {
    if (m_readOnlyList) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void THCustomComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (ControlUtils::isEnter(this, event)) DoEnter();
}

void THCustomComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (ControlUtils::isLeave(this, event)) DoExit();
}

void THCustomComboBox::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void THCustomComboBox::DoExit() {
    if (!ControlUtils::askCanLeave(this, OnValid)) return;
    if (OnExit) OnExit(this);
}

THCoreComboBox::THCoreComboBox(QWidget* parent) : THCustomComboBox(parent), TStyleLinkHolder(this) {}

THComboBox::THComboBox(QWidget* parent) : THCoreComboBox(parent) {}

THiqueryComboBox::THiqueryComboBox(QWidget* parent) : THCustomComboBox(parent) {}

QString THiqueryComboBox::QueryCondition() const {
    QString value = Value();
    if (OnValue) OnValue(const_cast<THiqueryComboBox*>(this), value);
    return m_link.ConditionText(value);
}

THiComboBox::THiComboBox(QWidget* parent) : THiqueryComboBox(parent) {}
