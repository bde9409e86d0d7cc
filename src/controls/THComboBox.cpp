#include "controls/THComboBox.h"

#include "controls/LineEdit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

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
    // Names that differ only at their ends cannot be told apart cut in the middle.
    QAbstractItemView* list = view();
    // The list's own size hint leaves the text out for the menu-like rows some styles draw; those
    // rows are as wide as the room they are given for their text, plus the style's margins.
    const QFontMetrics metrics(list->font());
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = metrics;
    option.decorationSize = iconSize();
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
        int text = metrics.horizontalAdvance(itemText(row));
        if (!itemIcon(row).isNull()) text += iconSize().width() + 4;
        option.rect = QRect(0, 0, text, metrics.height());
        widest = std::max({widest, text, list->itemDelegateForIndex(index)->sizeHint(option, index).width()});
    }
    const bool scrolls = count() > maxVisibleItems();
    const int scrollBar = scrolls ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    widest += 2 * list->frameWidth() + scrollBar;
    // The list sits in a framed container of its own.
    const auto* container = qobject_cast<const QFrame*>(list->parentWidget());
    const int frame = container ? 2 * container->frameWidth() : 0;
    if (const QScreen* shown = screen()) widest = std::min(widest, shown->availableGeometry().width() - frame);
    list->setMinimumWidth(widest);
    QComboBox::showPopup();
}

QString THCustomComboBox::cutText() const {
    const QString text = currentText();
    if (text.isEmpty()) return {};
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text field keeps a small margin on either side of its text.
    const int room = (lineEdit() ? lineEdit()->contentsRect().width() : field.width()) - 4;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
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
    case QEvent::ToolTip:
        // A cut name shows whole; otherwise the box's own tooltip (or its parent's) as ever.
        if (const QString whole = cutText(); !whole.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
            return true;
        }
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
