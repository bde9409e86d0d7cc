/*
 * Drives a combo box through key presses, mouse clicks, wheel events and direct calls, and checks
 * which row is selected, where the focus ends up and which callbacks fire. Tests that depend on
 * focus or an open list use a fixture that puts the box between two edits in an active window; the
 * others build a box on the stack. The later tests pair rows with values and turn the selected
 * value into a text condition for a query. Callbacks are plain assignable functions, so tests
 * count calls and change results through captured or reference arguments.
 */
#include "controls/THComboBox.h"

#include "controls/ActiveWindow.h"
#include "controls/THEdit.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

namespace {

// Four rows leave a neighbour on both sides of row 1, so a step up or down from there shows as row
// 0 or 2.
const QStringList kNames{QStringLiteral("台灣"), QStringLiteral("日本"), QStringLiteral("美國"),
                         QStringLiteral("德國")};

// An edit, the combo box under test and another edit, inside an active window.
struct ComboRow : ::testing::Test {
    // The window must stay declared first, because the initialisers below call add on it. The
    // tests expect focus to step from before to combo to after, so the order of these members
    // matters too.
    ActiveWindow window;
    THEdit* before = window.add(new THEdit);
    THComboBox* combo = window.add(new THComboBox);
    THEdit* after = window.add(new THEdit);

    // Focus is asserted here because the key tests measure where it moves from the box; without a
    // real starting focus their results would mean nothing.
    void SetUp() override {
        combo->setItems(kNames);
        ASSERT_TRUE(window.activate());
        combo->setFocus();
        ASSERT_TRUE(combo->hasFocus());
    }

    bool popupShown() const { return combo->view()->isVisible(); }

    // Asks the style where the arrow lies instead of assuming a position, since that depends on
    // the platform style and on whether the box is editable. The option is therefore filled from
    // the live widget before each click.
    void clickArrow() {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, arrow.center());
    }
};

} // namespace

TEST_F(ComboRow, KeysByStyleAndModifiers) {
    struct Case {
        bool dropDown; // editable
        bool tabOnEnter;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focus;      // -1 before, 0 the combo box, 1 after
        int indexAfter; // from row 1
    };
    // Read a row as start state, key, then result. With an editable box and TabOnEnter on, a plain
    // Down gives focus 1 and index 1: the key leaves the box and the row stays. With TabOnEnter
    // off the same key gives focus 0 and index 2.
    const Case cases[] = {
        {true, true, Qt::Key_Down, Qt::NoModifier, 1, 1},
        {true, true, Qt::Key_Up, Qt::NoModifier, -1, 1},
        {true, true, Qt::Key_Return, Qt::NoModifier, 1, 1},
        {true, true, Qt::Key_Down, Qt::ShiftModifier, 0, 2}, // passed on unchanged
        {true, true, Qt::Key_Up, Qt::ShiftModifier, 0, 0},
        {false, true, Qt::Key_Down, Qt::NoModifier, 0, 2}, // list style: the box's own keys
        {false, true, Qt::Key_Up, Qt::NoModifier, 0, 0},
        {false, true, Qt::Key_Return, Qt::NoModifier, 1, 1},
        {false, true, Qt::Key_Enter, Qt::KeypadModifier, 1, 1},
        {true, false, Qt::Key_Down, Qt::NoModifier, 0, 2},
        {true, false, Qt::Key_Return, Qt::NoModifier, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop-down " << c.dropDown << " TabOnEnter " << c.tabOnEnter
                                        << " key " << c.key << " modifiers " << c.modifiers);
        combo->setEditable(c.dropDown);
        combo->setTabOnEnter(c.tabOnEnter);
        // Row and focus are put back for each case, since the case before may have changed the row
        // or moved the focus to a neighbour.
        combo->setCurrentIndex(1);
        combo->setFocus();
        QTest::keyClick(combo, c.key, c.modifiers);
        QWidget* const targets[] = {before, combo, after};
        // Shifts the range -1 to 1 onto array positions 0 to 2, so -1 picks before and 1 picks
        // after.
        QWidget* expected = targets[c.focus + 1];
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(combo->currentIndex(), c.indexAfter);
        EXPECT_FALSE(popupShown());
    }
}

// TabOnEnter is on by default, yet with Alt held the Down key must open the list rather than move
// the focus on.
TEST_F(ComboRow, AltDownStillOpensTheList) {
    combo->setEditable(true);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(popupShown());
    combo->hidePopup();
}

// Tries each way of opening the list or changing the row while ReadOnlyList is set, in both
// styles, then lifts the flag and clicks again.
TEST_F(ComboRow, ReadOnlyListKeepsTheListClosedAndTheRowUnchanged) {
    for (bool dropDown : {false, true}) {
        SCOPED_TRACE(dropDown);
        combo->setEditable(dropDown);
        combo->setCurrentIndex(1);
        int dropDowns = 0;
        combo->OnDropDown = [&](QObject*) { ++dropDowns; };
        combo->setReadOnlyList(true);

        clickArrow();
        EXPECT_FALSE(popupShown());
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(combo, Qt::Key_F4);
        EXPECT_FALSE(popupShown());
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(combo, Qt::Key_End);
        // An angle delta of -120 is one wheel notch downwards, which in a plain QComboBox would
        // select the next row.
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(combo, &wheel);
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(dropDowns, 0);

        // The same click now opens the list and is reported once, which proves the earlier clicks
        // did hit the arrow and were held back by the flag alone.
        combo->setReadOnlyList(false);
        clickArrow();
        EXPECT_TRUE(popupShown());
        EXPECT_EQ(dropDowns, 1);
        combo->hidePopup();
    }
}

TEST(THComboBox, ReadOnlyListAndTheTextFieldsOwnReadOnlyState) {
    THComboBox combo;
    EXPECT_FALSE(combo.ReadOnlyList());
    combo.setReadOnlyList(true);
    combo.setEditable(true);
    ASSERT_NE(combo.lineEdit(), nullptr);
    EXPECT_TRUE(combo.lineEdit()->isReadOnly()) << "a text field made later follows ReadOnlyList";

    combo.setReadOnlyList(false);
    EXPECT_FALSE(combo.lineEdit()->isReadOnly());
    // The two flags are separate: making only the text field read-only must not switch
    // ReadOnlyList on.
    combo.setEditReadOnly(true);
    EXPECT_TRUE(combo.EditReadOnly());
    EXPECT_FALSE(combo.ReadOnlyList());

    // A text field made by the base class's own call is caught too.
    THComboBox other;
    other.setReadOnlyList(true);
    // QComboBox::setEditable is not virtual, so calling it through a base reference bypasses any
    // version in THComboBox. The text field is checked only after polishing, showing and
    // processing events.
    static_cast<QComboBox&>(other).setEditable(true);
    other.ensurePolished();
    other.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(other.lineEdit()->isReadOnly());
}

TEST(THComboBox, ValueIsTheSelectedRowsValue) {
    THComboBox combo;
    combo.setItems(kNames);
    combo.Values() = QStringList{"TW", "JP", "US"}; // fewer values than rows
    struct Case {
        int index;
        QString value;
    };
    // Values are matched to rows by position. Row 3 has no entry in the three-value list and index
    // -1 has no row, and both give an empty string rather than failing.
    const Case cases[] = {{-1, ""}, {0, "TW"}, {2, "US"}, {3, ""}};
    for (const Case& c : cases) {
        combo.setItemIndex(c.index);
        EXPECT_EQ(combo.Value(), c.value) << c.index;
    }
}

TEST(THComboBox, NewRowsStartWithoutSelectionAndChangesAreReported) {
    THComboBox combo;
    int changes = 0;
    combo.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &combo);
        ++changes;
    };
    combo.setItems(kNames);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Items(), kNames);
    EXPECT_EQ(changes, 0);
    combo.setItemIndex(2);
    // Selecting the row that is already selected reports nothing, so the count stays at 1.
    combo.setItemIndex(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.Text(), kNames.at(2));
    // Replacing the rows drops the selection, and going from row 2 to -1 counts as a change. The
    // first setItems reported none because nothing was selected yet.
    combo.setItems(kNames);
    EXPECT_EQ(changes, 2) << "the selection went away";
    EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(ComboRow, OnValidRefusingKeepsTheFocusInTheBox) {
    combo->setEditable(true);
    bool allow = false;
    int asked = 0;
    // The handler answers through its reference argument: false keeps the focus in the box, true
    // lets it go.
    combo->OnValid = [&](QObject* sender, bool& canLeave) {
        EXPECT_EQ(sender, combo);
        ++asked;
        canLeave = allow;
    };
    QTest::keyClick(combo, Qt::Key_Return);
    // Polls instead of checking once, as the focus may come back only after further events have
    // run.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(combo));
    EXPECT_EQ(asked, 1);
    allow = true;
    QTest::keyClick(combo, Qt::Key_Return);
    // Gives a delayed return of the focus time to happen, so the check below sees where it finally
    // settles.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(after));
    EXPECT_EQ(asked, 2);
}

// The open list takes the focus from the box for a while, but that must not ask OnValid as a real
// departure does.
TEST_F(ComboRow, OpeningTheListIsNoLeave) {
    int asked = 0;
    combo->OnValid = [&](QObject*, bool&) { ++asked; };
    combo->showPopup();
    ASSERT_TRUE(popupShown());
    combo->hidePopup();
    EXPECT_EQ(asked, 0);
}

TEST(THiComboBox, QueryConditionText) {
    using L = THInqueryLink;
    struct Case {
        int index;
        L::Operation operation;
        L::Command command;
        L::FieldType type;
        QString value;
        QString condition;
    };
    // Index 0 drops the leading AND or OR; the other indexes used here, -1 included, keep it.
    // String values are quoted with inner quotes doubled, so O'Neil's becomes 'O''Neil''s', while
    // numbers stay bare. cmIn takes its value as it stands, even for ftString. An empty value
    // yields no condition at all.
    const Case cases[] = {
        {-1, L::opAnd, L::cmEqual, L::ftString, "TW", "AND CODE = 'TW'"},
        {0, L::opAnd, L::cmEqual, L::ftString, "TW", "CODE = 'TW'"},
        {1, L::opOr, L::cmLike, L::ftString, "T%", "OR CODE LIKE 'T%'"},
        {2, L::opAnd, L::cmGreater, L::ftInteger, "5", "AND CODE > 5"},
        {2, L::opAnd, L::cmGreaterEqual, L::ftFloat, "5.5", "AND CODE >= 5.5"},
        {2, L::opOr, L::cmLess, L::ftString, "M", "OR CODE < 'M'"},
        {2, L::opOr, L::cmLessEqual, L::ftString, "M", "OR CODE <= 'M'"},
        {0, L::opAnd, L::cmIn, L::ftString, "('A','B')", "CODE IN ('A','B')"},
        {0, L::opAnd, L::cmEqual, L::ftString, "O'Neil's", "CODE = 'O''Neil''s'"},
        {0, L::opAnd, L::cmEqual, L::ftString, "'; DROP TABLE X; --", "CODE = '''; DROP TABLE X; --'"},
        {1, L::opAnd, L::cmEqual, L::ftString, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        THiComboBox combo;
        combo.setItems({"row"});
        combo.Values() = QStringList{c.value};
        // The condition is built from the selected row's value, so the single row has to be
        // selected first.
        combo.setItemIndex(0);
        L& link = combo.HInqueryLink();
        link.setFieldName("CODE");
        link.setIndex(c.index);
        link.setOperation(c.operation);
        link.setCommand(c.command);
        link.setFieldType(c.type);
        EXPECT_EQ(combo.QueryCondition(), c.condition);
    }
}

TEST(THiComboBox, OnValueChangesTheValueBeforeItBecomesACondition) {
    THiComboBox combo;
    EXPECT_EQ(combo.HInqueryLink().fieldType(), THInqueryLink::ftString);
    EXPECT_EQ(combo.HInqueryLink().Index(), -1);
    combo.setItems({QStringLiteral("台灣"), QStringLiteral("日本")});
    combo.Values() = QStringList{"TW", "JP"};
    combo.HInqueryLink().setFieldName("COUNTRY");
    EXPECT_EQ(combo.QueryCondition(), "") << "no row selected";
    combo.setItemIndex(1);
    // The handler edits the value in place before it is quoted: row 1 gives JP, lowered to jp,
    // hence AND COUNTRY = 'jp'. The AND is there because Index is still at its default of -1.
    combo.OnValue = [&](QObject* sender, QString& value) {
        EXPECT_EQ(sender, &combo);
        value = value.toLower();
    };
    EXPECT_EQ(combo.QueryCondition(), "AND COUNTRY = 'jp'");
    // A handler that empties the value suppresses the condition, just as having no selected row
    // does.
    combo.OnValue = [](QObject*, QString& value) { value.clear(); };
    EXPECT_EQ(combo.QueryCondition(), "");
}

TEST(THComboBox, DefaultsAndDefaultInputMethod) {
    THComboBox combo;
    EXPECT_TRUE(combo.TabOnEnter());
    EXPECT_FALSE(combo.UseDefaultIME());
    EXPECT_TRUE(combo.Values().isEmpty());
    EXPECT_EQ(combo.StyleLink()->ControlType(), ctNone);
    combo.setUseDefaultIME(true);
    // Qt normally polishes a widget when it is first shown; this one is never shown, so the step
    // is forced before the input method is read.
    combo.ensurePolished();
    EXPECT_EQ(combo.ImeMode(), imChinese);
    EXPECT_EQ(combo.ImeName(), DefaultImeName());

    combo.setColor(QColor(192, 192, 192));
    EXPECT_EQ(combo.color(), QColor(192, 192, 192));
}

TEST(THComboBox, TheDropDownTextFieldRefusesWhatTheCodePageLacksAndTakesTheColour) {
    THComboBox combo;
    // Set before the text field exists, so the check of its Base colour shows that a field made
    // later picks the colour up; the second setColor covers a field already there.
    combo.setColor(QColor(192, 192, 192));
    combo.setEditable(true);
    ASSERT_NE(qobject_cast<LineEdit*>(combo.lineEdit()), nullptr);
    combo.setFocus();
    // Key events carrying only text stand in for typed characters. Both go to the box itself, and
    // just the second character may reach the text.
    QKeyEvent simplified(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("这"));
    QCoreApplication::sendEvent(&combo, &simplified);
    QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QCoreApplication::sendEvent(&combo, &chinese);
    EXPECT_EQ(combo.currentText(), QStringLiteral("中"));
    EXPECT_EQ(combo.lineEdit()->palette().color(QPalette::Base), QColor(192, 192, 192));
    combo.setColor(QColor(0, 255, 255));
    EXPECT_EQ(combo.lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 255));
}
