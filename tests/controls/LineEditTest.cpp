/*
 * Checks an edit field that limits its text by bytes in code page 950 and refuses characters the
 * page lacks. Input reaches it by key events, by paste from the keyboard or the context menu, and
 * by input method commits, and the rules are tried on each route. Text set by the program obeys
 * the letter case but not the limit. The clipboard is shared by the whole process, so each test
 * that pastes fills it first.
 */
#include "controls/LineEdit.h"

#include "base/Big5.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Characters code page 950 lacks: a simplified form, a Latin letter with an accent, an emoji.
const QString kSimplified = QStringLiteral("这");
const QString kAccented = QStringLiteral("é");

// Types character by character, as a keyboard would send them (QTest's own clicks know ASCII only).
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        // For ASCII letters and digits Qt's key code equals the upper-case character code; other
        // characters have no key here and travel only as the event's text.
        QKeyEvent press(QEvent::KeyPress, ch.unicode() < 0x80 ? int(ch.toUpper().unicode()) : 0,
                        Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &release);
    }
}

// An input method delivers its finished text in one event without key presses, so this route
// passes by the key handling.
void commit(QWidget* w, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

// Guards the other tests: if the page could store these characters, the cases expecting their
// refusal would mean nothing.
TEST(LineEdit, OutsideCharactersReallyAreOutsideTheCodePage) {
    EXPECT_FALSE(Big5::canStore(kSimplified));
    EXPECT_FALSE(Big5::canStore(kAccented));
    EXPECT_TRUE(Big5::canStore(QStringLiteral("中")));
}

TEST(LineEdit, TypingCountsBytesAndRefusesWhatTheCodePageLacks) {
    struct Case {
        // In bytes; 0 sets no limit.
        int maxLength;
        QString start;
        QString typed;
        QString result;
    };
    // A refused character does not end the typing: with limit 3, "ab" takes two bytes, 中 is
    // refused, and c still takes the last one.
    const Case cases[] = {
        {0, "", QStringLiteral("abc中文"), QStringLiteral("abc中文")},
        {4, "", QStringLiteral("ab中c"), QStringLiteral("ab中")}, // c finds no room
        {3, "", QStringLiteral("ab中c"), QStringLiteral("abc")},  // 中 needs two bytes, one is left
        {5, "", QStringLiteral("中文字"), QStringLiteral("中文")},
        {0, "", "a" + kSimplified + "b" + kAccented + "c", "abc"},
        {4, QStringLiteral("中文"), "x", QStringLiteral("中文")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        LineEdit edit;
        edit.setMaxLength(c.maxLength);
        edit.setText(c.start);
        edit.end(false);
        typeText(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.result);
    }
}

TEST(LineEdit, TypingOverASelectionCountsTheFreedBytes) {
    LineEdit edit;
    edit.setMaxLength(4);
    edit.setText(QStringLiteral("ab中"));
    // The field is full at 1 + 1 + 2 = 4 bytes. The selection is given in characters, and
    // replacing 中 frees the two bytes that 文 needs.
    edit.setSelection(2, 1); // 中
    typeText(&edit, QStringLiteral("文"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab文"));
}

TEST(LineEdit, PasteKeepsTheStorableCharactersThatFitUpToTheFirstLineBreak) {
    struct Case {
        int maxLength;
        QString start;
        QString clip;
        QString result;
    };
    // The text already present counts too: with "x" and limit 4, 中 brings the field to 3 bytes and
    // 文 would make 5.
    const Case cases[] = {
        {0, "", "a" + kSimplified + QStringLiteral("中b"), QStringLiteral("a中b")},
        {3, "", QStringLiteral("a中b"), QStringLiteral("a中")},
        {4, "x", QStringLiteral("中文"), QStringLiteral("x中")},
        {0, "", QStringLiteral("first\r\nsecond"), "first"},
        {0, "", QStringLiteral("one\ntwo"), "one"},
        {2, "ab", QStringLiteral("cd"), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        LineEdit edit;
        edit.setMaxLength(c.maxLength);
        edit.setText(c.start);
        edit.end(false);
        QGuiApplication::clipboard()->setText(c.clip);
        QTest::keySequence(&edit, QKeySequence::Paste);
        EXPECT_EQ(edit.text(), c.result);
    }
}

TEST(LineEdit, TheContextMenusPasteFiltersToo) {
    LineEdit edit;
    edit.setMaxLength(3);
    QGuiApplication::clipboard()->setText("ab" + kSimplified + QStringLiteral("中"));
    // The event carries the position twice, in the field's coordinates and in the screen's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&edit, &event);
    QMenu* menu = edit.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    // Looked up by object name, since the visible text of the entry changes with the language.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste")) paste = action;
    ASSERT_NE(paste, nullptr);
    // "ab" takes two of the three bytes, the simplified character is dropped, and 中 would make
    // four.
    paste->trigger();
    menu->close();
    EXPECT_EQ(edit.text(), "ab");
}

TEST(LineEdit, InputMethodCommitsFollowTheSameRules) {
    struct Case {
        int maxLength;
        QString commit;
        QString result;
    };
    // A character is never split: with limit 1, 中 leaves the field empty. One the page lacks is
    // left out of the middle, and what follows it is kept.
    const Case cases[] = {
        {0, QStringLiteral("中文字"), QStringLiteral("中文字")},
        {5, QStringLiteral("中文字"), QStringLiteral("中文")},
        {0, QStringLiteral("中") + kSimplified + QStringLiteral("文"), QStringLiteral("中文")},
        {1, QStringLiteral("中"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commit.toStdString());
        LineEdit edit;
        edit.setMaxLength(c.maxLength);
        commit(&edit, c.commit);
        EXPECT_EQ(edit.text(), c.result);
    }
}

TEST(LineEdit, CharCaseHoldsForTypingPastingCommittingAndSetting) {
    LineEdit edit;
    edit.setCharCase(ecUpperCase);
    QTest::keyClicks(&edit, "tw");
    EXPECT_EQ(edit.text(), "TW");
    QGuiApplication::clipboard()->setText("ab");
    QTest::keySequence(&edit, QKeySequence::Paste);
    commit(&edit, "cd");
    EXPECT_EQ(edit.text(), "TWABCD");
    edit.setText("x");
    EXPECT_EQ(edit.text(), "X");
    // Setting the text through Qt's property system must apply the case just as setText() does.
    edit.setProperty("text", "yz");
    EXPECT_EQ(edit.text(), "YZ");
    edit.setCharCase(ecLowerCase);
    EXPECT_EQ(edit.text(), "yz") << "the present text follows the new case";
}

TEST(LineEdit, OnKeyPressCanRefuseOrChangeATypedCharacter) {
    LineEdit edit;
    QList<QChar> seen;
    // The handler gets the character by reference before it is inserted: a null character refuses
    // it, another value takes its place.
    edit.OnKeyPress = [&](QObject* sender, QChar& key) {
        EXPECT_EQ(sender, &edit);
        seen.append(key);
        if (key == '+') key = QChar();
        if (key == '*') key = '#';
    };
    QTest::keyClicks(&edit, "1+2*");
    commit(&edit, "+3");
    EXPECT_EQ(edit.text(), "12#3");
    // Called once for each character, refused ones included: four typed and two committed.
    EXPECT_EQ(seen.size(), 6);
}

TEST(LineEdit, OnChangeFollowsOnlyRealChanges) {
    LineEdit edit;
    int changes = 0;
    // Counts the calls: setting the same text again adds none, nor does a key refused because
    // "abcd" fills the limit of 4.
    edit.OnChange = [&](QObject*) { ++changes; };
    edit.setText("abc");
    edit.setText("abc");
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(&edit, "d");
    EXPECT_EQ(changes, 2);
    edit.setMaxLength(4);
    QTest::keyClicks(&edit, "e"); // refused: no change
    EXPECT_EQ(changes, 2);
}

TEST(LineEdit, ProgramTextIsTakenWholeAndReadOnlyRefusesInput) {
    LineEdit edit;
    // The limit holds for the user's input only, so the four characters set next stay whole.
    edit.setMaxLength(2);
    edit.setText("abcd");
    EXPECT_EQ(edit.text(), "abcd");
    edit.setReadOnly(true);
    QTest::keyClicks(&edit, "x");
    QGuiApplication::clipboard()->setText("y");
    QTest::keySequence(&edit, QKeySequence::Paste);
    commit(&edit, "z");
    EXPECT_EQ(edit.text(), "abcd");
}

TEST(LineEdit, ByteLimitIsTheDesignersMaxLengthAndColourReadsBack) {
    LineEdit edit;
    edit.setProperty("maxLength", 3);
    EXPECT_EQ(edit.MaxLength(), 3);
    typeText(&edit, QStringLiteral("中中"));
    EXPECT_EQ(edit.text(), QStringLiteral("中"));
    // One character stands before the caret, yet the position is 2: it is counted in bytes.
    EXPECT_EQ(edit.SelStart(), 2);

    edit.setColor(QColor(0, 255, 255));
    EXPECT_EQ(edit.color(), QColor(0, 255, 255));
    // The inactive colour group is checked as well, so the field keeps its colour when its window
    // loses the focus.
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, QPalette::Base), QColor(0, 255, 255));
}
