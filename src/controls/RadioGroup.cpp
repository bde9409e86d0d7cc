#include "controls/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setHorizontalSpacing(16);
    m_layout->setVerticalSpacing(2);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { select(id); });
}

void RadioGroup::setItems(const QStringList& items) {
    m_items = items;
    m_index = -1;
    rebuild();
}

void RadioGroup::setItemText(int index, const QString& text) {
    if (index < 0 || index >= count()) return;
    m_items[index] = text;
    m_buttons[index]->setText(text);
}

void RadioGroup::removeItem(int index) {
    if (index < 0 || index >= count()) return;
    m_items.removeAt(index);
    // The item chosen stays chosen (it may move up one place); that is no new choice, so OnClick
    // does not run. Removing the chosen item itself leaves none chosen.
    if (m_index == index) {
        m_index = -1;
        rebuild();
        emit itemIndexChanged(-1);
        return;
    }
    if (m_index > index) --m_index;
    rebuild();
}

void RadioGroup::setColumns(int columns) {
    m_columns = std::max(1, columns);
    rebuild();
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count()) index = -1;
    select(index);
}

void RadioGroup::select(int index) {
    if (index == m_index) {
        // A click on the item already chosen changes nothing; keep the buttons in step anyway.
        if (index >= 0) m_buttons[index]->setChecked(true);
        return;
    }
    m_index = index;
    if (index < 0) {
        // An exclusive group cannot uncheck its last button; lift the rule for a moment.
        m_group->setExclusive(false);
        for (auto* b : m_buttons)
            b->setChecked(false);
        m_group->setExclusive(true);
    } else {
        m_buttons[index]->setChecked(true);
    }
    emit itemIndexChanged(index);
    if (OnClick) OnClick(this);
}

void RadioGroup::rebuild() {
    for (auto* b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    const int rows = (count() + m_columns - 1) / m_columns;
    for (int i = 0; i < count(); ++i) {
        auto* b = new QRadioButton(m_items.at(i), this);
        m_group->addButton(b, i);
        // Items run down each column first, as the platform's radio group places them.
        m_layout->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        m_buttons << b;
    }
    // New buttons show the item still chosen.
    if (m_index >= 0 && m_index < count()) m_buttons[m_index]->setChecked(true);
    // The buttons take the group's place in the Tab order, however late they are made: after the
    // control before the group.
    QWidget* previous = previousInFocusChain();
    while (previous && previous != window() && (previous->focusPolicy() == Qt::NoFocus || isAncestorOf(previous)))
        previous = previous->previousInFocusChain();
    if (!previous || previous == window()) return;
    for (QRadioButton* b : m_buttons) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
}

void RadioGroup::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

QColor RadioGroup::color() const {
    return palette().color(QPalette::Window);
}

QRadioButton* RadioGroup::button(int index) const {
    return index >= 0 && index < count() ? m_buttons.at(index) : nullptr;
}
