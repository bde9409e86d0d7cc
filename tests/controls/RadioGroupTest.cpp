#include "controls/RadioGroup.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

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
