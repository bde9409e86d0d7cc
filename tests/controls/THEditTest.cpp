/*
 * Sends keys, input method commits and focus events to the middle one of three edits and reads the
 * outcome from the focus, the texts and the handlers that ran. Leaving a field has a fixed order,
 * which the tests pin down: the padding with its change notice, then OnValid, then OnExit. When
 * OnValid refuses, the focus comes back only after the key event has ended, so that test waits
 * before it looks. A field is left by Tab, by Enter or an arrow key with TabOnEnter on, or by the
 * jump of AutoSkip.
 */
#include "controls/THEdit.h"

#include "controls/ActiveWindow.h"

#include <QFocusEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Three edits in a row inside an active window.
struct EditRow : ::testing::Test {
    ActiveWindow window;
    // The order of adding makes the tab order that the tests rely on: Up from middle reaches
    // first, Down reaches last.
    THEdit* first = window.add(new THEdit);
    THEdit* middle = window.add(new THEdit);
    THEdit* last = window.add(new THEdit);

    void SetUp() override {
        ASSERT_TRUE(window.activate());
        middle->setFocus();
        ASSERT_TRUE(middle->hasFocus());
    }
};

} // namespace

TEST_F(EditRow, EnterUpAndDownMoveTheFocusAndAreConsumed) {
    struct Case {
        bool tabOnEnter;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;       // 0 first, 1 middle, 2 last
        bool reachesWindow; // the edit passed the key on
    };
    // TabOnEnter governs the arrow keys as well as Enter. With it off the edit passes each of them
    // on to the window and the focus stays in the middle.
    const Case cases[] = {
        {true, Qt::Key_Return, Qt::NoModifier, 2, false},
        {true, Qt::Key_Enter, Qt::KeypadModifier, 2, false},
        {true, Qt::Key_Down, Qt::NoModifier, 2, false},
        {true, Qt::Key_Up, Qt::NoModifier, 0, false},
        {true, Qt::Key_Down, Qt::ShiftModifier, 2, false},
        {false, Qt::Key_Return, Qt::NoModifier, 1, true},
        {false, Qt::Key_Down, Qt::NoModifier, 1, true},
        {false, Qt::Key_Up, Qt::NoModifier, 1, true},
    };
    // Indexed by the expected number of a case, so the order has to stay 0 first, 1 middle, 2
    // last.
    THEdit* edits[] = {first, middle, last};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " TabOnEnter " << c.tabOnEnter);
        middle->setFocus();
        middle->setTabOnEnter(c.tabOnEnter);
        window.keysReceived.clear();
        QTest::keyClick(middle, c.key, c.modifiers);
        EXPECT_TRUE(edits[c.expected]->hasFocus());
        EXPECT_EQ(!window.keysReceived.isEmpty(), c.reachesWindow);
    }
}

TEST_F(EditRow, FocusMovesSkipWhatCannotTakeIt) {
    auto* button = new QPushButton("x");
    // Two obstacles now follow middle: a disabled edit and a button that takes the focus by click
    // only. The keyboard can reach neither, so the move wraps round to first.
    button->setFocusPolicy(Qt::ClickFocus);
    window.layout()->addWidget(button);
    last->setEnabled(false);
    QTest::keyClick(middle, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus()) << "past the end the tab order starts again";
    last->setEnabled(true);
    // Hidden this time instead of disabled. Up from first wraps backwards past the button and the
    // hidden edit to middle.
    last->hide();
    QTest::keyClick(first, Qt::Key_Up);
    EXPECT_TRUE(middle->hasFocus());
}

TEST_F(EditRow, AutoSkipJumpsWhenAKeystrokeFillsTheField) {
    middle->setMaxLength(3);
    middle->setAutoSkip(true);
    QTest::keyClick(middle, Qt::Key_A);
    EXPECT_TRUE(middle->hasFocus()) << "the first character of an empty field stays";
    QTest::keyClick(middle, Qt::Key_B);
    EXPECT_TRUE(middle->hasFocus());
    QTest::keyClick(middle, Qt::Key_C);
    EXPECT_TRUE(last->hasFocus());
    // The character that caused the jump stays in the field it filled and does not land in the
    // next one.
    EXPECT_EQ(middle->text(), "abc");
}

TEST_F(EditRow, AutoSkipCases) {
    // maxLength counts bytes, cursor counts characters. "ab" and 中 make 2 + 2 = 4 bytes and fill a
    // limit of 4 with three characters. A jump also needs text before the key, room for the
    // character and the caret at the end: b typed into "ac" at 1 gives "abc", but the caret stands
    // at 2.
    struct Case {
        int maxLength;
        QString text;
        int cursor;    // characters
        QString typed; // one character
        bool jumps;
    };
    const Case cases[] = {
        {3, "ab", 2, "c", true},   {4, "ab", 2, QStringLiteral("中"), true}, // two bytes fill the field
        {3, "abc", 3, "d", false},                                           // already full
        {3, "ac", 1, "b", false}, // the caret does not end at the limit
        {1, "", 0, "a", false},   // the first character never jumps
        {0, "ab", 2, "c", false}, // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + "+" + c.typed.toStdString());
        middle->setFocus();
        middle->setMaxLength(c.maxLength);
        middle->setAutoSkip(true);
        // Text set from code is no typing: "abc" fills a limit of 3 here and the focus stays.
        middle->setText(c.text);
        middle->setCursorPosition(c.cursor);
        // The key code is 0 and only the text is set, so that a character such as 中, which has no
        // key of its own, arrives as a key press.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c.typed);
        QCoreApplication::sendEvent(middle, &press);
        EXPECT_EQ(last->hasFocus(), c.jumps);
    }
    middle->setFocus();
    middle->setText("ab");
    middle->setMaxLength(3);
    // The first row of the table again: c fills the field up to 3, and only the switch keeps the
    // focus here.
    middle->setAutoSkip(false);
    middle->end(false);
    QTest::keyClick(middle, Qt::Key_C);
    EXPECT_TRUE(middle->hasFocus()) << "AutoSkip off";
}

TEST_F(EditRow, AnInputMethodCommitThatFillsTheFieldJumpsToo) {
    middle->setMaxLength(4);
    middle->setAutoSkip(true);
    middle->setText("a");
    middle->end(false);
    QInputMethodEvent event;
    // One commit fills the field: the "a" already there, two bytes for 中 and one for b make 1 + 2
    // + 1 = 4.
    event.setCommitString(QStringLiteral("中b"));
    QCoreApplication::sendEvent(middle, &event);
    EXPECT_TRUE(last->hasFocus());
}

TEST_F(EditRow, LeavingPadsTheTextToItsByteLength) {
    struct Case {
        QChar addChar;
        int maxLength;
        bool readOnly;
        QString text;
        QString result;
    };
    // The padding goes in front and fills up to MaxLength in bytes: 中 takes two, so a limit of 4
    // leaves room for two zeros. No limit, no AddChar, a read-only field or an empty text each
    // leave the text as it is.
    const Case cases[] = {
        {'0', 5, false, "12", "00012"}, {'0', 4, false, QStringLiteral("中"), QStringLiteral("00中")},
        {'0', 0, false, "12", "12"},    {'0', 5, true, "12", "12"},
        {'0', 5, false, "", ""},        {QChar(), 5, false, "12", "12"},
        {' ', 3, false, "123", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        middle->setFocus();
        middle->setAddChar(c.addChar);
        middle->setMaxLength(c.maxLength);
        // Read-only stops the keyboard but not setText(), so the text of the case still gets in.
        middle->setReadOnly(c.readOnly);
        middle->setText(c.text);
        QTest::keyClick(middle, Qt::Key_Tab);
        EXPECT_TRUE(last->hasFocus());
        EXPECT_EQ(middle->text(), c.result);
    }
}

TEST_F(EditRow, PaddingComesBeforeOnValidAndRunsTheChangeHandler) {
    middle->setAddChar('0');
    middle->setMaxLength(3);
    middle->setText("7");
    QStringList seen;
    // Set after setText(), whose own change would otherwise stand first in the list. 7 then
    // becomes 007 with a single change notice.
    middle->OnChange = [&](QObject*) { seen << "change " + middle->text(); };
    middle->OnValid = [&](QObject*, bool&) { seen << "valid " + middle->text(); };
    middle->OnExit = [&](QObject*) { seen << "exit"; };
    QTest::keyClick(middle, Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"change 007", "valid 007", "exit"}));
}

TEST_F(EditRow, OnValidRefusingKeepsTheFocusInTheField) {
    bool allow = false;
    int asked = 0;
    middle->OnValid = [&](QObject* sender, bool& canLeave) {
        EXPECT_EQ(sender, middle);
        // canLeave arrives as true, so a handler that does not touch it lets the focus go.
        EXPECT_TRUE(canLeave);
        ++asked;
        canLeave = allow;
    };
    int lastEntered = 0, lastLeft = 0, lastAsked = 0, middleExits = 0, middleEnters = 0;
    last->OnEnter = [&](QObject*) { ++lastEntered; };
    last->OnExit = [&](QObject*) { ++lastLeft; };
    last->OnValid = [&](QObject*, bool&) { ++lastAsked; };
    middle->OnExit = [&](QObject*) { ++middleExits; };
    middle->OnEnter = [&](QObject*) { ++middleEnters; };

    QTest::keyClick(middle, Qt::Key_Tab);
    // Polls for the return of the focus; the 20 ms after it show that nothing moves it again.
    QTRY_VERIFY(middle->hasFocus());
    QTest::qWait(20);
    EXPECT_TRUE(middle->hasFocus());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(ControlUtils::focusReturnPending());
    // The edit the focus passed through on its way back saw no enter, leave or check, and the
    // refused field neither left nor entered.
    EXPECT_EQ(lastEntered, 0);
    EXPECT_EQ(lastLeft, 0);
    EXPECT_EQ(lastAsked, 0);
    EXPECT_EQ(middleExits, 0);
    EXPECT_EQ(middleEnters, 0);

    // The handler reads allow by reference, so the second Tab is let through and brings the one
    // exit and the one entry that the refused try did not.
    allow = true;
    QTest::keyClick(middle, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_TRUE(last->hasFocus());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(middleExits, 1);
    EXPECT_EQ(lastEntered, 1);
}

TEST_F(EditRow, LosingTheFocusToAnotherWindowOrAMenuIsNoLeave) {
    middle->setAddChar('0');
    middle->setMaxLength(3);
    middle->setText("1");
    int asked = 0;
    middle->OnValid = [&](QObject*, bool&) { ++asked; };
    // Sent by hand with the reasons Qt gives when another window or a popup takes over; the edit
    // itself remains the focus widget.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(middle, &out);
    }
    EXPECT_EQ(asked, 0);
    // Padding on a real leave would have made this 001.
    EXPECT_EQ(middle->text(), "1");
}

TEST(THEdit, DefaultsAndTheDefaultInputMethodAtTheEndOfLoading) {
    THEdit plain;
    EXPECT_TRUE(plain.TabOnEnter());
    EXPECT_FALSE(plain.AutoSkip());
    EXPECT_TRUE(plain.AddChar().isNull());
    EXPECT_FALSE(plain.UseDefaultIME());
    EXPECT_EQ(plain.MaxLength(), 0);
    EXPECT_EQ(plain.StyleLink()->ControlType(), ctNone);
    EXPECT_EQ(plain.StyleLink()->StyleSet(), nullptr);
    plain.ensurePolished();
    EXPECT_NE(plain.ImeMode(), imChinese);
    EXPECT_TRUE(plain.ImeName().isEmpty());

    THEdit chinese;
    // Set before ensurePolished(), the step that takes over the default input method. The plain
    // edit went through the same step without asking for it and kept an empty name.
    chinese.setProperty("UseDefaultIME", true);
    chinese.ensurePolished();
    EXPECT_EQ(chinese.ImeMode(), imChinese);
    EXPECT_EQ(chinese.ImeName(), DefaultImeName());
    EXPECT_FALSE(chinese.ImeName().isEmpty());
}
