/*
 * Drives a MaskedEdit inside an active window with key, clipboard, mouse and input method events.
 * It compares the value from Text(), the displayed line from text() with its separators and
 * blanks, and the number of OnChange calls. The fixture builds a fresh window, field and counter
 * for each test, and the test sets the mask before it enters anything. Tests that leave the field
 * press Tab and run the event queue before they look at the focus. Values set by the program count
 * as changes too, so some tests reset the counter before the part they measure.
 */
#include "controls/MaskedEdit.h"

#include "support/MessageRecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A shown, active window with the masked field and a plain line after it to leave to.
class MaskedEditWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new MaskedEdit(&window);
        next = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        // Counts changes by the user and by the program alike, so a setText() that alters the
        // value adds one.
        edit->OnChange = [this](QObject*) { ++changes; };
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        // Keyboard focus needs an active window, so a window that never becomes active ends the
        // test here instead of failing later focus checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Key code 0 leaves the text as the only thing the field can go by, which suits characters
    // that have no key of their own.
    void sendText(const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    }

    // The queue is run twice so that work queued by the focus change, and work which that queues
    // in turn, can finish before a test looks at the result.
    void leave() {
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QWidget window;
    // Owned by window, like next, so the fixture deletes neither.
    MaskedEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    int changes = 0;
};

TEST_F(MaskedEditWindow, TypingAndBackspaceGoThroughTheMask) {
    edit->setEditMask("!999/99/9a;0;_");
    EXPECT_EQ(edit->text(), "___/__/__");
    QTest::keyClicks(edit, "0930715");
    EXPECT_EQ(edit->Text(), "0930715");
    EXPECT_EQ(edit->text(), "093/07/15");
    EXPECT_EQ(changes, 7);

    // A letter fits only the last position; the field is full, so it is refused.
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->Text(), "0930715");
    EXPECT_EQ(changes, 7);

    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // With the leading ! in the mask, the blanks of emptied positions come first in the value:
    // five characters left of seven give two spaces and then 09307. The displayed line still shows
    // the gap at the right.
    EXPECT_EQ(edit->Text(), "  09307");
    EXPECT_EQ(edit->text(), "093/07/__");
    EXPECT_EQ(edit->cursorPosition(), 7);
    QTest::keyClicks(edit, "3x");
    EXPECT_EQ(edit->text(), "093/07/3x");
}

TEST_F(MaskedEditWindow, CharCaseUpperAndPasteOfTheGroupedForm) {
    // The C++ escape yields one backslash, which makes the dash after it a literal. That leaves 4
    // + 2 + 2 + 2 + 1 digit positions and one for a letter, twelve characters in the value.
    edit->setEditMask("9999.99.99.99.9\\-a;0;_");
    edit->setCharCase(ecUpperCase);
    QGuiApplication::clipboard()->setText("8501.10.00.00.1-a");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "85011000001A");
    EXPECT_EQ(edit->text(), "8501.10.00.00.1-A");
    // The paste counts as one change although it fills twelve positions.
    EXPECT_EQ(changes, 1);

    // Nothing of the clipboard fits: nothing changes.
    edit->setText("");
    changes = 0;
    QGuiApplication::clipboard()->setText("abc");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // An empty field reads as an empty string, not as twelve blanks.
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(changes, 0);
}

TEST_F(MaskedEditWindow, TypingReplacesTheSelection) {
    edit->setEditMask("!999/99/9a;0;_");
    edit->setText("0950130");
    // Selects 01 in 095/01/30. The 7 takes the first of the two positions and the second is
    // emptied, so the caret lands at 5 and the next key completes the value.
    edit->setSelection(4, 2);
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "095/7_/30");
    EXPECT_EQ(edit->cursorPosition(), 5);
    QTest::keyClicks(edit, "1");
    EXPECT_EQ(edit->Text(), "0957130");

    // Delete over a selection empties its positions; the separators stay.
    edit->setSelection(0, 9);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "___/__/__");
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(MaskedEditWindow, RefusesWhatCodePage950CannotHold) {
    edit->setEditMask("cccc;0;_");
    sendText(QStringLiteral("한"));
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(changes, 0);
    sendText(QStringLiteral("中"));
    // A Chinese character takes one of the four mask positions, and without a leading ! the three
    // blanks follow it.
    EXPECT_EQ(edit->Text(), QStringLiteral("中   "));

    // A composition that brings both: only the one the code page holds is typed.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("한文"));
    QApplication::sendEvent(edit, &composed);
    EXPECT_EQ(edit->Text(), QStringLiteral("中文  "));
    EXPECT_EQ(edit->text(), QStringLiteral("中文__"));
    EXPECT_EQ(changes, 2);
}

TEST_F(MaskedEditWindow, ChangeOnlyWhenTheValueReallyChanges) {
    edit->setEditMask("aaaa9aaaaaaaa;0;_");
    edit->setCharCase(ecUpperCase);
    QSignalSpy spy(edit, &MaskedEdit::valueChanged);
    // Fourteen characters for a mask of thirteen positions. The value keeps the extra blank, even
    // after typing, when CI00 is followed by ten blanks.
    const QString cleared = "CI" + QString(12, QLatin1Char(' '));
    edit->setMaxLength(14);
    edit->setText(cleared);
    EXPECT_EQ(edit->Text(), cleared);
    EXPECT_EQ(spy.count(), 1);
    edit->setText(cleared);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(changes, 1);

    // Entering by keyboard puts the caret after the prefix.
    next->setFocus(Qt::TabFocusReason);
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_FALSE(edit->hasSelectedText());
    // The zeros fill the positions at index 2 and 3. Index 4 is the mask's digit position, where x
    // cannot go.
    QTest::keyClicks(edit, "00x");
    EXPECT_EQ(edit->Text(), "CI00" + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(spy.count(), 3) << "the refused x raises nothing";

    // Text put into the line through QLineEdit is a value set by the program.
    static_cast<QLineEdit*>(edit)->setText("ci9");
    // This value is padded to the thirteen mask positions only: three characters and ten blanks.
    EXPECT_EQ(edit->Text(), "CI9" + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(edit->text(), "CI9__________");
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(MaskedEditWindow, LeavingWithARequiredPositionEmptyIsRefused) {
    ScopedMessageRecorder recorder;
    // A capital A marks a position that must be filled, and only three of the five are when Tab is
    // pressed.
    edit->setEditMask("!AAAAA;1;_");
    edit->setCharCase(ecUpperCase);
    int exits = 0;
    edit->OnExit = [&](QObject*) { ++exits; };

    QTest::keyClicks(edit, "ab1");
    leave();
    ASSERT_EQ(recorder->messages().size(), 1);
    EXPECT_EQ(recorder->last().kind, MessageKind::Error);
    EXPECT_EQ(recorder->last().text, MaskedEdit::IncompleteMessage());
    EXPECT_TRUE(recorder->last().beeped);
    // The refusal leaves the focus in the field with the caret at index 3, the first empty
    // position, and OnExit is not raised.
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(exits, 0);

    // Esc goes back to what the field held on entering; then it may be left.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "");
    // The restored empty value can be left although its five required positions are blank, and no
    // second message appears.
    leave();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(recorder->messages().size(), 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(MaskedEditWindow, OnValidCanKeepTheFocus) {
    ScopedMessageRecorder recorder;
    edit->setEditMask("!999/99/9a;0;_");
    bool allow = false;
    int asked = 0;
    // Asked once for each attempt to leave. Setting canLeave to false is enough to hold the focus,
    // and the field adds no message.
    edit->OnValid = [&](QObject*, bool& canLeave) {
        ++asked;
        canLeave = allow;
    };
    QTest::keyClicks(edit, "093");
    leave();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(edit->hasFocus());
    allow = true;
    leave();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_TRUE(recorder->empty()) << "optional positions may stay empty";
}

TEST_F(MaskedEditWindow, TheLinesOwnEditingKeysCannotBypassTheMask) {
    edit->setEditMask("!999/99/9a;0;_");
    edit->setText("0930715");
    changes = 0;
    const QKeyCombination keys[] = {
        Qt::ControlModifier | Qt::Key_K,      Qt::ControlModifier | Qt::Key_H,
        Qt::ControlModifier | Qt::Key_D,      Qt::ControlModifier | Qt::Key_U,
        Qt::ControlModifier | Qt::Key_Z,      Qt::ControlModifier | Qt::Key_Y,
        Qt::ControlModifier | Qt::Key_W,      Qt::ControlModifier | Qt::Key_Backspace,
        Qt::ControlModifier | Qt::Key_Delete,
    };
    for (const QKeyCombination key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // Index 3 lies in the middle of filled text, so a deletion in either direction would show.
        // The caret is set again for each key because the previous one may have moved it.
        edit->setCursorPosition(3);
        QTest::keyClick(edit, key.key(), key.keyboardModifiers());
        EXPECT_EQ(edit->text(), "093/07/15");
    }
    // On platforms with a selection clipboard, the middle button pastes from it and not from the
    // normal one.
    QGuiApplication::clipboard()->setText("12", QClipboard::Selection);
    QTest::mouseClick(edit, Qt::MiddleButton);
    EXPECT_EQ(edit->text(), "093/07/15");
    EXPECT_EQ(edit->Text(), "0930715");
    EXPECT_EQ(changes, 0);
}

TEST_F(MaskedEditWindow, ContextMenuPasteGoesThroughTheMask) {
    edit->setEditMask("!999/99/9a;0;_");
    QGuiApplication::clipboard()->setText("095/01/30");
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &request);
    // The menu has to be a child of the field and open without blocking, since the test goes on as
    // soon as sendEvent() returns.
    QMenu* menu = edit->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* pasteAction = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("貼上"))) pasteAction = action;
    ASSERT_NE(pasteAction, nullptr);
    pasteAction->trigger();
    menu->close();
    EXPECT_EQ(edit->Text(), "0950130");
    EXPECT_EQ(edit->text(), "095/01/30");
}

TEST_F(MaskedEditWindow, ReadOnlyTakesNoInput) {
    edit->setEditMask("!9aaaa;0;_");
    edit->setText("1ABCD");
    edit->setReadOnly(true);
    // Behind the last character, where Backspace would otherwise remove the D.
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "2");
    QGuiApplication::clipboard()->setText("9");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "1ABCD");
    // The one change is the setText() made before the field became read-only.
    EXPECT_EQ(changes, 1);
}

} // namespace
