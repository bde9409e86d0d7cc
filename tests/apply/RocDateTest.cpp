/*
 * Checks reading, validating and writing dates of the ROC calendar, whose year is the Gregorian
 * one less 1911. The compact form has seven digits, three for the year and two each for month and
 * day, and the functions cut a text at those places. Bad input can end in three ways: a result of
 * false, a Normalized value carrying an error text, or an exception when a part is no number.
 * Which one applies depends on the function, so the tests pin the result and the kind of failure
 * together.
 */
#include "apply/RocDate.h"

#include "support/QStringPrinting.h"

#include <functional>
#include <gtest/gtest.h>

using namespace RocDate;
using namespace Qt::Literals::StringLiterals;

namespace {

// The text a conversion error carries, or a note that none was raised.
QString conversionErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const NumberConversionError& e) {
        return QString::fromUtf8(e.what());
    }
    return u"(no error)"_s;
}

} // namespace

TEST(RocDate, IsRocDateFollowsMonthLengthsAndGregorianLeapYears) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Adding 1911 gives the year whose calendar counts: 099 is 2010, so it has no 29 February,
    // while 101 is 2012 and has one. Year 000 is accepted as a number and stands for 1911.
    const Case cases[] = {
        {"0990229", false}, // 2010
        {"1010229", true},  // 2012
        {"0890229", true},  // 2000: divisible by 400
        {"1890229", false}, // 2100: divisible by 100 only
        {"0000229", false}, // 1911
        {"0991301", false},
        {"0990001", false},
        {"0990100", false},
        {"0990131", true},
        {"0990132", false},
        {"0990430", true},
        {"0990431", false},
        {"0991130", true},
        {"0991131", false},
        {"0991231", true},
        {"1140307", true},
        // Leading blanks of a part are skipped as the number conversion does; the month is then 90.
        {" 099010", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsRocDate(QString::fromLatin1(c.text)), c.valid);
    }
}

// The message quotes only the part that failed, not the whole text. Unlike a leading blank, a
// trailing one is an error, and so are a plus sign and full-width digits.
TEST(RocDate, APartThatIsNoNumberRaisesTheConversionErrorWithThatPart) {
    struct Case {
        QString text;
        QString error;
    };
    const Case cases[] = {
        {u"099010a"_s, u"'0a' is not a valid integer value"_s}, // the letter the mask allows last
        {u"09a0101"_s, u"'09a' is not a valid integer value"_s},
        {u"0990 01"_s, u"'0 ' is not a valid integer value"_s},
        {u"0990１01"_s, u"'0１' is not a valid integer value"_s},
        {u"+990101"_s, u"'+99' is not a valid integer value"_s},
        {u"09901"_s, u"'' is not a valid integer value"_s}, // too short: the day is empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(conversionErrorOf([&] { IsRocDate(c.text); }), c.error);
    }
    // text() returns the bare part, where what() wraps it in a sentence.
    try {
        IsRocDate(u"099010x"_s);
        FAIL() << "no error raised";
    } catch (const NumberConversionError& e) {
        EXPECT_EQ(e.text(), u"0x"_s);
    }
}

// The length is tested first, so an empty text fails quietly where IsRocDate() would raise an
// error over its empty parts. The eight characters of "09902300" pass although the first seven
// spell 30 February: the day is checked at a length of seven.
TEST(RocDate, FailsDateFormatRefusesShortTextsAndImpossibleDays) {
    struct Case {
        const char* text;
        bool fails;
    };
    const Case cases[] = {
        {"", true}, {"099010", true}, {"0990230", true}, {"0990228", false}, {"09902300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(failsDateFormat(QString::fromLatin1(c.text)), c.fails);
    }
}

// An empty date stays empty and is no error. A refused one has "//" as its text and quotes the
// input in its error, so refused() should be asked before the text is used.
TEST(RocDate, NormalizeWritesSlashedDatesOrTheCalendarError) {
    const auto calendarError = [](const QString& text) {
        return u"您所輸入的日期格式有問題["_s + text + u"],或者在整個歷史中沒有這一天的存在,請檢查..."_s;
    };
    struct Case {
        QString text;
        QString result;
        bool refused;
    };
    const Case cases[] = {
        {u""_s, u""_s, false},
        {u"0990101"_s, u"099/01/01"_s, false},
        {u"1140307"_s, u"114/03/07"_s, false},
        {u"1000229"_s, u"//"_s, true}, // 2011
        {u"0990230"_s, u"//"_s, true},
        // Years below 10 keep all three digits instead of pushing month and day out of place.
        {u"0050101"_s, u"005/01/01"_s, false},
        {u"0001231"_s, u"000/12/31"_s, false},
        // Readable parts, but not seven characters.
        {u"099010"_s, u"//"_s, true},
        {u"09901011"_s, u"//"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Normalized n = RocDateNormalize(c.text);
        EXPECT_EQ(n.text, c.result);
        EXPECT_EQ(n.refused(), c.refused);
        EXPECT_EQ(n.error, c.refused ? calendarError(c.text) : QString());
    }
    // Parts that cannot be read raise the conversion error even here. "09901" leaves the day empty
    // and raises, whereas "099010" has the day "0", a readable number, and is refused.
    EXPECT_EQ(conversionErrorOf([] { RocDateNormalize(u"099013a"_s); }),
              u"'3a' is not a valid integer value"_s);
    EXPECT_EQ(conversionErrorOf([] { RocDateNormalize(u"09901"_s); }), u"'' is not a valid integer value"_s);
}

// Only the first character is examined up front, and an empty text is exempt. The test comes
// before any conversion, so "a990101" raises the premises error and not the one for numbers.
TEST(RocDate, PremisesDateMustBeginWithZeroOneOrTwoBeforeItIsNormalized) {
    EXPECT_EQ(normalizePremisesDate(u""_s).text, QString());
    EXPECT_EQ(normalizePremisesDate(u"1140307"_s).text, u"114/03/07"_s);
    EXPECT_EQ(normalizePremisesDate(u"2990101"_s).text, u"299/01/01"_s);
    EXPECT_TRUE(normalizePremisesDate(u"0990230"_s).refused());
    for (const QString& text : {u"3990101"_s, u"a990101"_s, u" 990101"_s}) {
        SCOPED_TRACE(text.toStdString());
        try {
            normalizePremisesDate(text);
            ADD_FAILURE() << "no error raised";
        } catch (const PremisesDateError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), u"生產廠場的「有效期限」日期格式不正確!"_s);
        }
    }
}

// An invalid QDate gives an empty text in both forms.
TEST(RocDate, CompactAndSlashedFormsPadTheYearToThreeDigits) {
    struct Case {
        QDate date;
        const char* compact;
        const char* slashed;
    };
    const Case cases[] = {
        {QDate(2011, 1, 1), "1000101", "100/01/01"},
        {QDate(2006, 5, 4), "0950504", "095/05/04"},
        {QDate(2025, 3, 7), "1140307", "114/03/07"},
        {QDate(2006, 12, 31), "0951231", "095/12/31"},
        {QDate(2004, 7, 15), "0930715", "093/07/15"},
        {QDate(1912, 1, 1), "0010101", "001/01/01"},
        {QDate(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compact);
        EXPECT_EQ(RocDateCompact(c.date), QString::fromLatin1(c.compact));
        EXPECT_EQ(RocDateSlashed(c.date), QString::fromLatin1(c.slashed));
    }
    // Compact dates can be compared as text because the year is padded: "0951231" sorts before
    // "1000101", while "951231" would sort after it.
    EXPECT_LT(RocDateCompact(QDate(2006, 12, 31)), RocDateCompact(QDate(2011, 1, 1)));
    EXPECT_EQ(rocYear(QDate(2025, 1, 1)), 114);
}

// The mode decides which parts are typed and so the length required: seven characters for a full
// date, five without the day, four without the year. Input that makes IsRocDate() raise an error
// is simply invalid here.
TEST(RocDate, IsValidDateCompletesTheValueByMaskModeAndNeverRaises) {
    using M = TDateMaskMode;
    // A value without a year takes it from today, so 0229 is valid in ROC 113 (2024) and invalid
    // in 114 (2025).
    const QDate leapToday(2024, 6, 1);  // ROC 113
    const QDate plainToday(2025, 6, 1); // ROC 114
    struct Case {
        M mode;
        const char* text;
        QDate today;
        bool valid;
    };
    const Case cases[] = {
        {M::dmmYMD, "0930715", plainToday, true},
        {M::dmmYMD, "930715", plainToday, false}, // year 930, month 71
        {M::dmmYMD, " 930715", plainToday, false},
        {M::dmmYMD, "0930431", plainToday, false},
        {M::dmmYMD, "0990229", plainToday, false},
        {M::dmmYMD, "1010229", plainToday, true},
        {M::dmmYMD, "09307a5", plainToday, false},
        {M::dmmYMD, "0930 15", plainToday, false},
        {M::dmmYMD, "093071", plainToday, false},   // too short
        {M::dmmYMD, "09307151", plainToday, false}, // too long
        {M::dmmChineYMD, "0930715", plainToday, true},
        {M::dmmYM, "09302", plainToday, true},
        {M::dmmYM, "09313", plainToday, false},
        {M::dmmChineYM, "  9302", plainToday, false}, // stripped to four characters
        {M::dmmMD, "0229", leapToday, true},
        {M::dmmMD, "0229", plainToday, false},
        {M::dmmChineMD, "1231", plainToday, true},
        {M::dmmChineMD, "02  ", plainToday, false}, // trailing blanks: this mask has no "!"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(int(c.mode)));
        EXPECT_EQ(IsValidDate(QString::fromLatin1(c.text), c.mode, c.today), c.valid);
    }
    // An empty or blank value is valid in every mode, so whether a date is required has to be
    // checked elsewhere.
    for (M mode : {M::dmmYMD, M::dmmYM, M::dmmMD, M::dmmChineYMD, M::dmmChineYM, M::dmmChineMD}) {
        EXPECT_TRUE(IsValidDate(u""_s, mode, plainToday));
        EXPECT_TRUE(IsValidDate(u"   "_s, mode, plainToday));
    }
}

// Inner and trailing blanks must stay, as removing them would shift the digits after them or
// change the length that IsValidDate() tests.
TEST(RocDate, StripLeadingBlanksKeepsInnerAndTrailingOnes) {
    EXPECT_EQ(StripLeadingBlanks(u"  09 3 "_s), u"09 3 "_s);
    EXPECT_EQ(StripLeadingBlanks(u"   "_s), QString());
}
