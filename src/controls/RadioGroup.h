#pragma once
// A group box of mutually exclusive radio items that is read and set by index, as the windows of
// the suite use it for the sub-kind and mode choices.

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList Items() const { return m_items; }
    void setItems(const QStringList& items);
    // Changes the text of one item in place.
    void setItemText(int index, const QString& text);
    // Removes one item; a selected item takes the selection with it.
    void removeItem(int index);
    int count() const { return static_cast<int>(m_items.size()); }

    int Columns() const { return m_columns; }
    void setColumns(int columns);

    // The selected item's index, -1 for none.
    int ItemIndex() const { return m_index; }
    // Selects an item by program. Like a click, it runs OnClick only when the selection changes.
    void setItemIndex(int index);

    // The background colour (the style colour of a must-fill group).
    void setColor(const QColor& color);
    QColor color() const;

    QRadioButton* button(int index) const;

    // Raised when the selection changes, by a click or by program.
    std::function<void(QObject* sender)> OnClick;

signals:
    void itemIndexChanged(int index);

private:
    void rebuild();
    void select(int index);

    QStringList m_items;
    int m_columns = 1;
    int m_index = -1;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    QList<QRadioButton*> m_buttons;
};
