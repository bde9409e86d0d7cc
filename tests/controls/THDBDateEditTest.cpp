/*
 * Drives the masked date edit with real key events in an active window and reads the outcome from
 * its text, the focus, the recorded message boxes and the application's error handler. The fixture
 * sets the edit between two plain fields, so the field that has the focus tells whether a leave
 * went through. A test types with type(), which resets mode, text and caret, and then calls
 * leave(), which tabs out and waits until a refused leave has settled. Tests whose outcome depends
 * on the current date set it themselves first.
 */
#include "controls/THDBDateEdit.h"

#include "base/UncaughtError.h"
#include "controls/ActiveWindow.h"
#include "controls/LineEdit.h"
#include "support/MessageRecorder.h"

#include <QInputMethodEvent>
#include <gtest/gtest.h>

namespace {

using M = RocDate::TDateMaskMode;

// 2024 (ROC 113) is a leap year, 2025 (ROC 114) is not.
const QDate kLeapDay(2024, 6, 1);
// As today's date this makes 0229 typed without a year an illegal date, while kLeapDay makes it a
// legal one.
const QDate kPlainDay(2025, 6, 1);

// The date edit between two plain fields of an active window.
struct DateEditRow : ::testing::Test {
    // The window has to come first: members are initialised in declaration order, and the three
    // fields below are created through it.
    ActiveWindow window;
    LineEdit* before = window.add(new LineEdit);
    THDBDateEdit* date = window.add(new THDBDateEdit);
    LineEdit* after = window.add(new LineEdit);
    ScopedMessageRecorder recorder;

    // Qt gives the keyboard focus only inside an active window, so a window that cannot be
    // activated ends the test here.
    void SetUp() override {
        ASSERT_TRUE(window.activate());
        enter();
    }

    void enter() {
        date->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(date->hasFocus());
    }

    // Tabs out and waits until any refused leave has brought the focus back.
    void leave() {
        QTest::keyClick(date, Qt::Key_Tab);
        // A refused leave gives the focus back after the key event, not within it. A test that
        // looked right after the click could still find the neighbour focused.
        QTRY_VERIFY(!ControlUtils::focusReturnPending());
        QApplication::processEvents();
    }

    // A fresh field of the mode, the keys typed into it from its start.
    void type(M mode, const QString& keys) {
        // The mode comes before the clearing, so the field is emptied under the mask that the keys
        // will meet. The caret is set after enter(), because taking the focus can move it; from 0
        // the first key lands in the first place of the mask.
        date->setMaskMode(mode);
        date->clear();
        enter();
        date->setCursorPosition(0);
        QTest::keyClicks(date, keys);
    }
};

// Notes the failures that reach the application's error handler while it lives; their boxes still
// show.
struct HandlerLog {
    QList<UncaughtError::Failure> failures;
    HandlerLog() {
        // The lambda holds a pointer to this log, so the handler must not outlive it; the
        // destructor takes it out again.
        UncaughtError::setHandler([this](const UncaughtError::Failure& failure) {
            failures << failure;
            // The box is still shown, so the recorder counts one message whether or not the error
            // came through the handler.
            UncaughtError::showBox(failure);
        });
    }
    // Sets an empty handler, not the one that was there before, so logs are not to be nested.
    ~HandlerLog() { UncaughtError::setHandler({}); }
};

} // namespace

TEST(THDBDateEdit, EachModeHasItsMaskAndAWrittenMaskGivesWayToTheModes) {
    // dmmYMD stands first because a new edit already has that mode: setting it writes no mask,
    // while each later entry is a real change. The counts in the loop rest on this order.
    const struct {
        M mode;
        const char* mask;
    } masks[] = {
        {M::dmmYMD, "!999/99/99;0;_"},           {M::dmmYM, "!999/99;0;_"},
        {M::dmmMD, "!99/99;0;_"},                {M::dmmChineYMD, "!999年99月99日;0;_"},
        {M::dmmChineYM, "!999年99月;0;_"},       {M::dmmChineMD, "99月99日;0;_"},
    };
    // Counts the calls of the EditMaskChanged hook, which shows how often the edit reports its
    // mask as written.
    struct CountingEdit : THDBDateEdit {
        int masksWritten = 0;
        void EditMaskChanged() override { ++masksWritten; }
    } edit;
    EXPECT_EQ(edit.MaskMode(), M::dmmYMD);
    EXPECT_EQ(edit.EditMask(), "!999/99/99;0;_");
    EXPECT_TRUE(edit.DateCheck());
    EXPECT_FALSE(edit.ErrorSkip());
    EXPECT_FALSE(edit.AutoSkip());
    EXPECT_TRUE(edit.TabOnEnter());
    EXPECT_TRUE(edit.AddChar().isNull());

    // The default input method is taken when loading ends, and only when asked for.
    THDBDateEdit plain, chinese;
    chinese.setProperty("UseDefaultIME", true);
    // ensurePolished() delivers the polish event that a widget otherwise gets when it is first
    // shown, so no window is needed here.
    plain.ensurePolished();
    chinese.ensurePolished();
    EXPECT_EQ(plain.ImeMode(), imDontCare);
    EXPECT_EQ(chinese.ImeMode(), imChinese);
    EXPECT_EQ(chinese.ImeName(), DefaultImeName());

    for (const auto& m : masks) {
        SCOPED_TRACE(m.mask);
        // The counts are taken from here, so each mode is judged alone. For dmmYM the change of
        // mode adds one and the foreign mask text another, giving written + 2; the two setters
        // that repeat the present values add nothing.
        const int written = edit.masksWritten;
        edit.setProperty("MaskMode", static_cast<int>(m.mode));
        EXPECT_EQ(edit.MaskMode(), m.mode);
        EXPECT_EQ(edit.EditMask(), QString::fromUtf8(m.mask));
        EXPECT_EQ(edit.property("EditMask").toString(), QString::fromUtf8(m.mask));
        EXPECT_EQ(edit.masksWritten, written + (m.mode == M::dmmYMD ? 0 : 1));

        // Another text does not stick, but the bound field is told again; the same text is nothing.
        edit.setProperty("EditMask", "!9999;1;_");
        EXPECT_EQ(edit.EditMask(), QString::fromUtf8(m.mask));
        EXPECT_EQ(edit.masksWritten, written + (m.mode == M::dmmYMD ? 1 : 2));
        edit.setEditMask(QString::fromUtf8(m.mask));
        edit.setMaskMode(m.mode);
        EXPECT_EQ(edit.masksWritten, written + (m.mode == M::dmmYMD ? 1 : 2));
    }
    // Both numbers are dropped without an exception or a fallback to the default, so the mode
    // stays the last one of the loop.
    edit.setProperty("MaskMode", 6);
    edit.setProperty("MaskMode", -1);
    EXPECT_EQ(edit.MaskMode(), M::dmmChineMD) << "a number beyond the modes changes nothing";
}

// Every mode and the awkward values, typed key by key, then left with ErrorSkip off and on.
TEST_F(DateEditRow, TypedDatesAreCheckedOnLeaving) {
    // shown is the text with the mask's literals and '_' for blanks, value is what Text() gives
    // without them. Under a mask with '!' the blanks go to the front: 930715 fills 930/71/5_ and
    // reads " 930715". A field with no digits at all reads as "", not as a row of blanks, and
    // counts as valid.
    const struct Case {
        M mode;
        QDate today;
        const char* keys;
        const char* shown;
        const char* value;
        bool valid;
    } cases[] = {
        {M::dmmYMD, kPlainDay, "0930715", "093/07/15", "0930715", true},
        {M::dmmYMD, kPlainDay, "930715", "930/71/5_", " 930715", false}, // year 930, month 71
        {M::dmmYMD, kPlainDay, "1140431", "114/04/31", "1140431", false},
        {M::dmmYMD, kPlainDay, "1130229", "113/02/29", "1130229", true},
        {M::dmmYMD, kPlainDay, "1140229", "114/02/29", "1140229", false},
        {M::dmmYMD, kPlainDay, "09307", "093/07/__", "  09307", false}, // too short
        {M::dmmYMD, kPlainDay, "", "___/__/__", "", true},
        {M::dmmYM, kPlainDay, "09302", "093/02", "09302", true},
        {M::dmmYM, kPlainDay, "09313", "093/13", "09313", false},
        {M::dmmYM, kPlainDay, "", "___/__", "", true},
        {M::dmmMD, kLeapDay, "0229", "02/29", "0229", true},
        {M::dmmMD, kPlainDay, "0229", "02/29", "0229", false},
        {M::dmmMD, kPlainDay, "1231", "12/31", "1231", true},
        {M::dmmMD, kPlainDay, "", "__/__", "", true},
        {M::dmmChineYMD, kPlainDay, "0930715", "093年07月15日", "0930715", true},
        {M::dmmChineYMD, kPlainDay, "930715", "930年71月5_日", " 930715", false},
        {M::dmmChineYM, kPlainDay, "09302", "093年02月", "09302", true},
        {M::dmmChineYM, kPlainDay, "09313", "093年13月", "09313", false},
        {M::dmmChineMD, kLeapDay, "0229", "02月29日", "0229", true},
        {M::dmmChineMD, kPlainDay, "0229", "02月29日", "0229", false},
        {M::dmmChineMD, kPlainDay, "022", "02月2_日", "022 ", false}, // no "!": the blank trails
        {M::dmmChineMD, kPlainDay, "", "__月__日", "", true},
    };
    for (const Case& c : cases) {
        for (const bool errorSkip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " keys " << c.keys << " today "
                                            << c.today.year() << " ErrorSkip " << errorSkip);
            // A new log for each pass, so that failures holds only what this case raised.
            HandlerLog handler;
            recorder->clear();
            int asked = 0;
            // The callback leaves its bool alone and so never refuses; it only counts whether the
            // leave got as far as OnValid.
            date->OnValid = [&](QObject*, bool&) { ++asked; };
            date->setToday(c.today);
            date->setErrorSkip(errorSkip);
            type(c.mode, QString::fromLatin1(c.keys));
            EXPECT_EQ(date->text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(date->Text(), QString::fromLatin1(c.value));
            // Asked before the leave, so the verdict on the text is tested apart from what leaving
            // makes of it.
            EXPECT_EQ(date->IsValidDate(date->Text()), c.valid);

            leave();
            // ErrorSkip does not silence the check. With 1140431 the box appears in both settings,
            // but only with ErrorSkip on does the focus move on and OnValid run.
            const bool leaves = c.valid || errorSkip;
            EXPECT_EQ(after->hasFocus(), leaves);
            EXPECT_EQ(date->hasFocus(), !leaves);
            EXPECT_EQ(asked, leaves ? 1 : 0) << "OnValid follows a passed or skipped check";
            EXPECT_EQ(date->Text(), QString::fromLatin1(c.value)) << "the value stays as typed";
            if (c.valid) {
                EXPECT_TRUE(recorder->empty());
                EXPECT_TRUE(handler.failures.isEmpty());
                continue;
            }
            // Fatal, because last() below needs a message to read.
            ASSERT_EQ(recorder->messages().size(), 1);
            EXPECT_EQ(recorder->last().kind, MessageKind::Error);
            EXPECT_EQ(recorder->last().text, "日期輸入錯誤！");
            EXPECT_EQ(recorder->last().buttons, QMessageBox::Ok);
            // Without ErrorSkip the error is raised from the edit: the application's handler has it.
            ASSERT_EQ(handler.failures.size(), errorSkip ? 0 : 1);
            if (errorSkip) continue;
            EXPECT_EQ(handler.failures[0].message, "日期輸入錯誤！");
            EXPECT_EQ(handler.failures[0].senderClass, "THDBDateEdit");
        }
    }
}

TEST_F(DateEditRow, NoCheckWithoutDateCheckNorInAReadOnlyField) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "DateCheck off");
        recorder->clear();
        // One flag drives both halves: first DateCheck is off in a writable field, then it is on
        // in a read-only one. So only one reason to skip the check holds at a time.
        date->setDateCheck(readOnly);
        // The field must be writable while the keys are typed; the read-only state follows just
        // before the leave.
        date->setReadOnly(false);
        type(M::dmmYM, "09313");
        date->setReadOnly(readOnly);
        leave();
        EXPECT_TRUE(after->hasFocus());
        EXPECT_TRUE(recorder->empty());
        EXPECT_EQ(date->Text(), "09313");
    }
}

TEST_F(DateEditRow, AnIllegalDateRefusedIsEnteredAfreshOnlyWhenMended) {
    int enters = 0;
    date->OnEnter = [&](QObject*) { ++enters; };
    type(M::dmmYMD, "1140230");
    // type() has entered the field itself, so the count starts again here.
    enters = 0;
    leave();
    ASSERT_TRUE(date->hasFocus());
    EXPECT_EQ(enters, 0) << "the focus coming back is no new entry";
    // Gives a late focus change the time to arrive, which shows that the returned focus stays.
    QTest::qWait(20);
    EXPECT_TRUE(date->hasFocus());

    // Takes off the day 30 and types 28 in its place: 114/02/30 becomes 114/02/28, which exists in
    // ROC 114.
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClicks(date, "28");
    leave();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(date->Text(), "1140228");
    // This is still the box of the refused first leave; the mended date added none.
    EXPECT_EQ(recorder->messages().size(), 1);
}

TEST_F(DateEditRow, AddCharPadsTheDigitsBeforeTheCheck) {
    // With '0' the blank places are filled before the check: 930715 reads " 930715", becomes
    // 0930715 and passes as year 93. Without an AddChar the blank stays and the date is refused.
    // An empty field stays empty and is not turned into zeros.
    const struct Case {
        M mode;
        QChar addChar;
        bool readOnly;
        const char* keys;
        const char* result;
        bool leaves;
    } cases[] = {
        {M::dmmYMD, '0', false, "930715", "0930715", true}, // a two-digit year made whole
        {M::dmmYMD, QChar(), false, "930715", " 930715", false},
        {M::dmmYM, '0', false, "9302", "09302", true},
        {M::dmmChineMD, '0', false, "229", "0229", true},
        {M::dmmYMD, '0', false, "", "", true},
        {M::dmmYMD, '0', false, "0930715", "0930715", true},
        {M::dmmYM, '0', true, "9302", " 9302", true}, // never padded, never checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        QStringList seen;
        date->setToday(kLeapDay);
        date->setAddChar(c.addChar);
        date->setReadOnly(false);
        type(c.mode, QString::fromLatin1(c.keys));
        date->setReadOnly(c.readOnly);
        // Notes the text at the moment OnValid runs, which proves that the padding came first; a
        // refused leave notes nothing.
        date->OnValid = [&](QObject*, bool&) { seen << date->Text(); };
        leave();
        EXPECT_EQ(date->Text(), QString::fromLatin1(c.result));
        EXPECT_EQ(after->hasFocus(), c.leaves);
        EXPECT_EQ(seen, c.leaves ? QStringList{QString::fromLatin1(c.result)} : QStringList());
        // The lambda refers to seen, which ends with this pass of the loop.
        date->OnValid = nullptr;
    }
}

TEST_F(DateEditRow, UpAndDownAreIgnoredAndEnterMovesOn) {
    date->setToday(kPlainDay);
    for (const bool tabOnEnter : {true, false}) {
        date->setTabOnEnter(tabOnEnter);
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            for (const Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ShiftModifier}) {
                SCOPED_TRACE(testing::Message() << "key " << key << " TabOnEnter " << tabOnEnter);
                // Half a date leaves the caret inside the field, so a move in either direction
                // would show.
                type(M::dmmYMD, "09307");
                const int caret = date->cursorPosition();
                // Emptied after the typing, so that only the arrow key could put something in.
                window.keysReceived.clear();
                QTest::keyClick(date, key, mods);
                EXPECT_TRUE(date->hasFocus());
                EXPECT_EQ(date->Text(), "  09307");
                EXPECT_EQ(date->cursorPosition(), caret);
                EXPECT_TRUE(window.keysReceived.isEmpty()) << "consumed";
            }
        }
        window.keysReceived.clear();
        // The focus is read straight after this key, without the wait of leave(): 09307 is too
        // short to pass the check, and a refused leave gives the focus back only later.
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(after->hasFocus(), tabOnEnter);
        EXPECT_EQ(window.keysReceived.isEmpty(), tabOnEnter) << "passed on with TabOnEnter off";
    }
}

TEST_F(DateEditRow, AutoSkipJumpsWhenATypedCharacterLeavesTheCaretAtTheEnd) {
    // Six digits in dmmYMD stop at 093/07/1_, one place short; the seventh fills that place,
    // brings the caret to the end and so moves the focus on.
    const struct Case {
        M mode;
        const char* keys;
        bool jumps;
    } cases[] = {
        {M::dmmYMD, "093071", false},
        {M::dmmYMD, "0930715", true},
        {M::dmmYM, "09302", true},
        {M::dmmChineYMD, "093071", false},
        {M::dmmChineYMD, "0930715", true}, // the caret passes the closing 日
        {M::dmmChineYM, "09302", true},
        {M::dmmChineMD, "0229", true},
    };
    // A leap year, so that the check made on leaving accepts 0229 and does not undo the jump.
    date->setToday(kLeapDay);
    date->setAutoSkip(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " keys " << c.keys);
        type(c.mode, QString::fromLatin1(c.keys));
        EXPECT_EQ(after->hasFocus(), c.jumps);
    }

    // A digit typed at the end of a full field jumps on too, unlike in the plain edit.
    date->setMaskMode(M::dmmMD);
    date->setText("0229");
    enter();
    // Puts the caret behind the last place, where the digit below finds no room and changes
    // nothing.
    date->end(false);
    QTest::keyClick(date, Qt::Key_1);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(date->Text(), "0229");

    // A letter refused at the end of an empty field leaves it empty: no jump.
    date->clear();
    enter();
    date->end(false);
    QTest::keyClick(date, Qt::Key_A);
    EXPECT_TRUE(date->hasFocus());

    // An input method's commit counts as typing.
    type(M::dmmMD, "02");
    // The commit brings both missing digits at once: 02 becomes 0229 and the caret ends behind it.
    QInputMethodEvent commit;
    commit.setCommitString("29");
    QCoreApplication::sendEvent(date, &commit);
    EXPECT_TRUE(after->hasFocus());

    // Moving the caret to the end is no keystroke that types.
    date->setText("0229");
    enter();
    // Starts from 0, so that the End key really has a way to go.
    date->setCursorPosition(0);
    QTest::keyClick(date, Qt::Key_End);
    EXPECT_TRUE(date->hasFocus());

    // The same seven digits made the jump in the table above.
    date->setAutoSkip(false);
    type(M::dmmYMD, "0930715");
    EXPECT_TRUE(date->hasFocus());
}
