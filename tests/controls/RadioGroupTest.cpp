#include "controls/RadioGroup.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The item whose button shows as chosen, -1 for none.
int checkedButton(const RadioGroup& g) {
    for (int i = 0; i < g.count(); ++i)
        if (g.button(i)->isChecked()) return i;
    return -1;
}

TEST(RadioGroup, TheChosenItemStaysShownThroughEveryChange) {
    RadioGroup g;
    int clicks = 0;
    g.OnClick = [&](QObject*) { ++clicks; };
    g.setItems({"a", "b", "c", "d"});
    g.setItemIndex(1);
    EXPECT_EQ(clicks, 1);

    g.setColumns(2); // rebuilds the buttons
    EXPECT_EQ(checkedButton(g), 1);
    g.setItemText(1, "B");
    EXPECT_EQ(g.button(1)->text(), QStringLiteral("B"));
    g.removeItem(3); // after the chosen one
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1); // the choice did not change: no handler
    EXPECT_EQ(checkedButton(g), 1);
    g.removeItem(0); // before it: the same item moves up
    EXPECT_EQ(g.ItemIndex(), 0);
    EXPECT_EQ(checkedButton(g), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Items(), (QStringList{"B", "c"}));
}

TEST(RadioGroup, RunsOnClickOnlyWhenTheChoiceChanges) {
    RadioGroup g;
    g.setItems({"a", "b"});
    g.show();
    int clicks = 0;
    g.OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(g.button(1), Qt::LeftButton, {}, QPoint(5, g.button(1)->height() / 2));
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(g.button(1), Qt::LeftButton, {}, QPoint(5, g.button(1)->height() / 2));
    EXPECT_EQ(clicks, 1); // already chosen
    g.setItemIndex(1);
    EXPECT_EQ(clicks, 1);
    g.setItemIndex(-1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(checkedButton(g), -1);
    g.setItemIndex(7); // no such item: none
    EXPECT_EQ(g.ItemIndex(), -1);
    EXPECT_EQ(clicks, 2);
}

} // namespace

// However late the buttons are made or made again, the Tab key reaches them where the group stands
// between the controls around it.
TEST(RadioGroup, ItsButtonsTakeTheGroupsPlaceInTheTabOrder) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* before = new QLineEdit(&form);
    auto* group = new RadioGroup(&form);
    auto* after = new QLineEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(group), static_cast<QWidget*>(after)})
        layout->addWidget(w);
    auto* late = new QLineEdit(&form); // made after the group, as a form's later part would be
    layout->addWidget(late);
    for (const QStringList& items : {QStringList{u"甲"_s, u"乙"_s, u"丙"_s}, QStringList{u"丁"_s, u"戊"_s}}) {
        group->setItems(items);
        QList<QWidget*> chain;
        for (QWidget* w = before; w != late; w = w->nextInFocusChain()) chain << w;
        chain << late;
        QList<QWidget*> expected{before};
        for (QRadioButton* b : group->findChildren<QRadioButton*>()) expected << b;
        expected << after << late;
        QList<QWidget*> focusable;
        for (QWidget* w : chain)
            if (w->focusPolicy() != Qt::NoFocus) focusable << w;
        EXPECT_EQ(focusable, expected) << items.join(u',').toStdString();
    }
}
