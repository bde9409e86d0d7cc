/*
 * Feeds typed keys, pasted text and input method commits to a MemoEdit that is never shown, and
 * checks what it keeps. User input loses the characters that cannot be stored and is cut at a byte
 * limit, while setText() from the program may exceed that limit. Text() returns line breaks as CR
 * LF, toPlainText() as a single line feed.
 */
#include "controls/MemoEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A character that cannot be stored: user input drops it and keeps its neighbours.
const QString kSimplified = QStringLiteral("这");

// Sends one QChar per event, so a character made of a surrogate pair would arrive in two halves;
// the texts used here have none.
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch == '\n') {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
    }
}

} // namespace

TEST(MemoEdit, ALineBreakCountsTheFourBytesOfItsStoredForm) {
    struct Case {
        int maxLength;
        QString typed; // \n is the Enter key
        QString text;  // Text(), with CR LF
    };
    // A Chinese character counts two bytes: with a limit of 8, two of them and a break make 4 + 4,
    // and the third is refused. A limit of 0 means no limit, but unstorable characters are still
    // dropped.
    const Case cases[] = {
        {10, "abc\ndef", "abc\r\ndef"},  // 3 + 4 + 3
        {10, "abc\ndefg", "abc\r\ndef"}, // g finds no room
        {6, "ab\n\n", "ab\r\n"},         // the second break needs four bytes, two are left
        {8, QStringLiteral("中文\n字"), QStringLiteral("中文\r\n")},
        {0, "a" + kSimplified + "b\nc", "ab\r\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MemoEdit memo;
        memo.setMaxLength(c.maxLength);
        typeText(&memo, c.typed);
        EXPECT_EQ(memo.Text(), c.text);
        if (c.maxLength > 0) {
            EXPECT_LE(memo.countedBytes(memo.Text()), c.maxLength);
        }
    }
}

TEST(MemoEdit, PasteAndInputMethodKeepWhatIsStorableAndFits) {
    MemoEdit memo;
    memo.setMaxLength(12);
    QGuiApplication::clipboard()->setText("ab" + kSimplified + QStringLiteral("\r\n中\r\nxyz"));
    QTest::keySequence(&memo, QKeySequence::Paste);
    EXPECT_EQ(memo.Text(), QStringLiteral("ab\r\n中\r\n")) << "2 + 4 + 2 + 4 bytes; xyz finds no room";

    memo.setPlainText("");
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("中") + kSimplified + QStringLiteral("文"));
    QCoreApplication::sendEvent(&memo, &event);
    EXPECT_EQ(memo.Text(), QStringLiteral("中文"));
}

TEST(MemoEdit, SetTextTakesAnyLineBreaksAndChangesAreReal) {
    MemoEdit memo;
    int changes = 0;
    memo.OnChange = [&](QObject*) { ++changes; };
    memo.setText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(memo.Text(), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(memo.toPlainText(), "one\ntwo\nthree\nfour");
    EXPECT_EQ(changes, 1);
    // The same four lines with other breaks, so the value is equal and no change is raised.
    memo.setText("one\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(changes, 1);
    memo.setMaxLength(2);
    memo.setText("longer than the limit");
    EXPECT_EQ(memo.Text(), "longer than the limit") << "the program's text is taken whole";
    EXPECT_EQ(changes, 2);
}

TEST(MemoEdit, ReadOnlyRefusesInputAndTabMovesOn) {
    MemoEdit memo;
    EXPECT_TRUE(memo.tabChangesFocus());
    memo.setReadOnly(true);
    typeText(&memo, "a\nb");
    QInputMethodEvent event;
    event.setCommitString("c");
    QCoreApplication::sendEvent(&memo, &event);
    EXPECT_EQ(memo.Text(), "");
}
