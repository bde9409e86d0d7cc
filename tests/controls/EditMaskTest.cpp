#include "controls/EditMask.h"

#include <gtest/gtest.h>

namespace {

const QString blanks12(12, QLatin1Char(' '));
const QString blanks13(13, QLatin1Char(' '));

// Keys are typed one by one from where the caret goes on entering the field; '\b' is Backspace.
struct KeysResult {
    int refused = 0;
};

KeysResult typeKeys(MaskedText& text, const QString& keys) {
    KeysResult result;
    int caret = text.entryCaret();
    for (const QChar key : keys) {
        const MaskedText::Edit edit =
            key == QLatin1Char('\b') ? text.backspace(caret, caret) : text.type(key, caret, caret);
        if (!edit.accepted)
            ++result.refused;
        else
            caret = edit.caret;
    }
    return result;
}

TEST(EditMask, EveryMaskOfTheApplicationTypedAndSet) {
    struct Case {
        const char* mask;
        QString set;  // value set by the program first
        bool upper;   // the field's own upper-case flag
        QString keys; // then typed
        QString value;
        QString display;
        int refused;
        bool complete;
    };
    const Case cases[] = {
        // Applicant code: a digit and four letters or digits, upper case by the field.
        {"!9aaaa;0;_", "", true, "1ab2c", "1AB2C", "1AB2C", 0, true},
        {"!9aaaa;0;_", "", true, "1ab", "  1AB", "1AB__", 0, true},
        {"!9aaaa;0;_", "", true, "a", "", "_____", 1, true},
        {"!9aaaa;0;_", "", true, "1-", "    1", "1____", 1, true},
        {"!9aaaa;0;_", "", true, QStringLiteral("1中"), "    1", "1____", 1, true},
        {"!9aaaa;0;_", "", false, "1ab2c", "1ab2c", "1ab2c", 0, true},
        // Number of the existing certificate: the cleared field holds the prefix and blanks,
        // one more than the thirteen positions, and gives them back exactly.
        {"aaaa9aaaaaaaa;0;_", "CI" + blanks12, true, "", "CI" + blanks12, "CI___________ ", 0, true},
        {"aaaa9aaaaaaaa;0;_", "V" + blanks12, true, "", "V" + blanks12, "V____________", 0, true},
        {"aaaa9aaaaaaaa;0;_", "CI" + blanks12, true, "00x1abcdefgh", "CI001ABCDEFGH ", "CI001ABCDEFGH ", 1,
         true},
        {"aaaa9aaaaaaaa;0;_", "CI" + blanks12, true, "\b\b", QString(12, QLatin1Char(' ')) + "  ",
         "_____________ ", 0, true},
        {"aaaa9aaaaaaaa;0;_", "", true, "CI1", "CI1" + QString(10, QLatin1Char(' ')), "CI1__________", 0,
         true},
        {"aaaa9aaaaaaaa;0;_", "CI12345678901XY", true, "\b", "CI1234567890 XY", "CI1234567890_XY", 0, true},
        // Premises expiry and certificate dates: yyymmdd, the last position may hold a letter.
        {"!999/99/9a;0;_", "", false, "0930715", "0930715", "093/07/15", 0, true},
        {"!999/99/9a;0;_", "", false, "09307", "  09307", "093/07/__", 0, true},
        {"!999/99/9a;0;_", "", false, "093/07/15", "0930715", "093/07/15", 0, true},
        {"!999/99/9a;0;_", "", false, "093-", "    093", "093/__/__", 1, true},
        {"!999/99/9a;0;_", "", true, "093071x", "093071X", "093/07/1X", 0, true},
        {"!999/99/9a;0;_", "0950130", false, "", "0950130", "095/01/30", 0, true},
        {"!999/99/9a;0;_", "0950130", false, "\b\b", "  09501", "095/01/__", 0, true},
        {"!999/99/9a;0;_", "0950130", false, "\b\b\b", "   0950", "095/0_/__", 0, true},
        {"!999/99/9a;0;_", "", false, "\b1", "      1", "1__/__/__", 1, true},
        // Commodity classification number: separators shown, not held; upper case.
        {"9999.99.99.99.9\\-a;0;_", "", true, "85011000001a", "85011000001A", "8501.10.00.00.1-A", 0, true},
        {"9999.99.99.99.9\\-a;0;_", "", true, "8501.10.00.00.1-a", "85011000001A", "8501.10.00.00.1-A", 0,
         true},
        {"9999.99.99.99.9\\-a;0;_", "", true, "8501100000", "8501100000  ", "8501.10.00.00._-_", 0, true},
        {"9999.99.99.99.9\\-a;0;_", "", true, "85x", "85          ", "85__.__.__.__._-_", 1, true},
        {"9999.99.99.99.9\\-a;0;_", "850110000012", true, "", "850110000012", "8501.10.00.00.1-2", 0, true},
        // Authorisation date in Chinese characters.
        {"!999年99月9a日;0;_", "", false, "0910131", "0910131", "091年01月31日", 0, true},
        {"!999年99月9a日;0;_", "0910131", false, "", "0910131", "091年01月31日", 0, true},
        {"!999年99月9a日;0;_", "", false, "09101", "  09101", "091年01月__日", 0, true},
        // Surviving applicant's code: all five required once typing has begun.
        {"!AAAAA;1;_", "", true, "", "", "_____", 0, true},
        {"!AAAAA;1;_", "", true, "ab1", "  AB1", "AB1__", 0, false},
        {"!AAAAA;1;_", "", true, "ab12c", "AB12C", "AB12C", 0, true},
        {"!AAAAA;1;_", "", false, "ab12c", "ab12c", "ab12c", 0, true},
        {"!AAAAA;1;_", "", true, "a b", "   AB", "AB___", 1, false},
        {"!AAAAA;1;_", "", true, "ab12c\b", " AB12", "AB12_", 0, false},
        // Certificate to convert: the prefix and blanks fill the fourteen positions exactly.
        {"!aa9a9999999999;0;_", "CI" + blanks12, true, "", "CI" + blanks12, "CI____________", 0, true},
        {"!aa9a9999999999;0;_", "V" + blanks13, true, "", "V" + blanks13, "V_____________", 0, true},
        {"!aa9a9999999999;0;_", "CI" + blanks12, true, "1a1234567890", "CI1A1234567890", "CI1A1234567890", 0,
         true},
        {"!aa9a9999999999;0;_", "CI" + blanks12, true, "x", "CI" + blanks12, "CI____________", 1, true},
        {"!aa9a9999999999;0;_", "", true, "ci1", QString(11, QLatin1Char(' ')) + "CI1", "CI1___________", 0,
         true},
        // The date edit's six masks.
        {"!999/99/99;0;_", "", false, "0930715", "0930715", "093/07/15", 0, true},
        {"!999/99/99;0;_", "0930715", false, "", "0930715", "093/07/15", 0, true},
        {"!999/99/99;0;_", "", false, "093071x", " 093071", "093/07/1_", 1, true},
        {"!999/99;0;_", "", false, "09302", "09302", "093/02", 0, true},
        {"!999/99;0;_", "", false, "093", "  093", "093/__", 0, true},
        {"!99/99;0;_", "", false, "0229", "0229", "02/29", 0, true},
        {"!999年99月99日;0;_", "0930715", false, "", "0930715", "093年07月15日", 0, true},
        {"!999年99月;0;_", "", false, "09302", "09302", "093年02月", 0, true},
        {"99月99日;0;_", "", false, "0229", "0229", "02月29日", 0, true},
        {"99月99日;0;_", "", false, "02", "02  ", "02月__日", 0, true},
        {"99月99日;0;_", "", false, "", "", "__月__日", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("mask '%1' set '%2' keys '%3'").arg(c.mask, c.set, c.keys).toStdString());
        MaskedText text{EditMask(QString::fromUtf8(c.mask))};
        if (c.upper) text.setForcedCase(EditMask::Case::Upper);
        text.setValue(c.set);
        const KeysResult result = typeKeys(text, c.keys);
        EXPECT_EQ(text.value(), c.value);
        EXPECT_EQ(text.displayText(), c.display);
        EXPECT_EQ(result.refused, c.refused);
        EXPECT_EQ(text.isComplete(), c.complete);
    }
}

TEST(EditMask, NotationOfTheMaskItself) {
    struct Case {
        const char* mask;
        int maxBytes;
        QString keys;
        QString value;
        QString display;
        int refused;
    };
    const Case cases[] = {
        // Case directives: > capitals, < small letters, <> as typed.
        {">l<l<>l;0;_", 0, "aBc", "Abc", "Abc", 0},
        {">l<l<>l;0;_", 0, "aBC", "AbC", "AbC", 0},
        // Letters are ASCII letters only; a required letter refuses a digit.
        {"LL;0;_", 0, QStringLiteral("1é中a"), "a ", "a_", 3},
        // Digits and signs.
        {"#99;0;_", 0, "-12", "-12", "-12", 0},
        {"#99;0;_", 0, "a+1", "+1 ", "+1_", 1},
        // Any character: what code page 950 holds, nothing else.
        {"cc;0;_", 0, QStringLiteral("한中"), QStringLiteral("中 "), QStringLiteral("中_"), 1},
        {"Cc;0;_", 0, "/x", "/x", "/x", 0},
        // Without the save field the literals are part of the value; another blank character.
        {"99-99", 0, "1234", "12-34", "12-34", 0},
        {"99/99;0;*", 0, "1", "1   ", "1*/**", 0},
        // An escaped mask character is a literal.
        {"\\A9;1;_", 0, "5", "A5", "A5", 0},
        {"\\99;0;_", 0, "x5", "5", "95", 1},
        // The byte limit counts the characters held, a Chinese one as two.
        {"cccc;0;_", 3, QStringLiteral("中ab"), QStringLiteral("中a  "), QStringLiteral("中a__"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("mask '%1' keys '%2'").arg(QString::fromUtf8(c.mask), c.keys).toStdString());
        MaskedText text{EditMask(QString::fromUtf8(c.mask))};
        text.setMaxBytes(c.maxBytes);
        const KeysResult result = typeKeys(text, c.keys);
        EXPECT_EQ(text.value(), c.value);
        EXPECT_EQ(text.displayText(), c.display);
        EXPECT_EQ(result.refused, c.refused);
    }
}

TEST(EditMask, PasteAndSelectionGoThroughThePositions) {
    struct Case {
        const char* mask;
        QString set;
        int selStart;
        int selEnd;
        QString pasted; // empty: the character '1' is typed instead
        bool accepted;
        QString value;
        QString display;
        int caret;
    };
    const Case cases[] = {
        {"9999.99.99.99.9\\-a;0;_", "", 0, 0, "8501.10.00.00.1-A", true, "85011000001A", "8501.10.00.00.1-A",
         17},
        {"!999/99/9a;0;_", "", 0, 0, "095-01-30", true, "0950130", "095/01/30", 9},
        {"!999/99/9a;0;_", "", 0, 0, "12\n34", true, "     12", "12_/__/__", 2},
        {"!999/99/9a;0;_", "0950130", 4, 6, "7", true, " 095730", "095/7_/30", 5},
        {"!999/99/9a;0;_", "0950130", 0, 0, "abc", false, "0950130", "095/01/30", 0},
        // Typing over a selection empties it first; a refused key keeps everything.
        {"!999/99/9a;0;_", "0950130", 0, 9, "", true, "      1", "1__/__/__", 1},
        {"!999/99/9a;0;_", "0950130", 4, 9, "", true, "   0951", "095/1_/__", 5},
        {"!AAAAA;1;_", "ABCDE", 1, 3, "", true, " A1DE", "A1_DE", 2},
        {"!9aaaa;0;_", "1ABCD", 0, 5, "-", false, "1ABCD", "1ABCD", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("mask '%1' set '%2' paste '%3'")
                         .arg(QString::fromUtf8(c.mask), c.set, c.pasted)
                         .toStdString());
        MaskedText text{EditMask(QString::fromUtf8(c.mask))};
        text.setValue(c.set);
        const QChar key = c.pasted.size() == 1 ? c.pasted.at(0) : QLatin1Char('1');
        const MaskedText::Edit edit = c.pasted.size() > 1 ? text.paste(c.pasted, c.selStart, c.selEnd)
                                                          : text.type(key, c.selStart, c.selEnd);
        EXPECT_EQ(edit.accepted, c.accepted);
        EXPECT_EQ(text.value(), c.value);
        EXPECT_EQ(text.displayText(), c.display);
        if (c.accepted) {
            EXPECT_EQ(edit.caret, c.caret);
        }
    }
}

TEST(EditMask, DeleteEmptiesPositionsInPlaceAndReachesTheSurplus) {
    MaskedText text{EditMask("aaaa9aaaaaaaa;0;_")};
    text.setValue("CI1234567890ABC");
    // Delete on a position leaves its neighbours where they are.
    EXPECT_TRUE(text.deleteForward(2, 2).accepted);
    EXPECT_EQ(text.displayText(), "CI_234567890ABC");
    EXPECT_EQ(text.value(), "CI234567890A BC");
    // The surplus beyond the positions can be deleted but not typed into.
    EXPECT_TRUE(text.deleteForward(13, 13).accepted);
    EXPECT_EQ(text.value(), "CI234567890A C");
    EXPECT_FALSE(text.type('Z', 14, 14).accepted);
    EXPECT_FALSE(text.deleteForward(14, 14).accepted);
}

TEST(EditMask, FreeTextWithoutAMask) {
    MaskedText text;
    text.setMaxBytes(5);
    text.setForcedCase(EditMask::Case::Upper);
    EXPECT_TRUE(text.paste(QStringLiteral("ab한中cd"), 0, 0).accepted);
    EXPECT_EQ(text.value(), QStringLiteral("AB中C"));
    EXPECT_FALSE(text.type('x', 5, 5).accepted);
    EXPECT_TRUE(text.backspace(3, 3).accepted);
    EXPECT_EQ(text.value(), "ABC");
    EXPECT_TRUE(text.type('d', 1, 1).accepted);
    EXPECT_EQ(text.value(), "ADBC");
}

TEST(EditMask, ANewMaskTakesTheValueOver) {
    MaskedText text{EditMask("!999/99/9a;0;_")};
    text.setValue("0930715");
    text.setMask(EditMask(QStringLiteral("!999年99月9a日;0;_")));
    EXPECT_EQ(text.value(), "0930715");
    EXPECT_EQ(text.displayText(), QStringLiteral("093年07月15日"));
}

} // namespace
