#include "print/Numerals.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace Numerals;
using namespace Qt::Literals::StringLiterals;

namespace {

struct NumeralCase {
    QString text;
    QString mode;
    QString numeral;
};

void PrintTo(const NumeralCase& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << "\" " << c.mode.toStdString();
}

class NumToCTest : public testing::TestWithParam<NumeralCase> {};

TEST_P(NumToCTest, WritesTheNumberInChineseNumerals) {
    EXPECT_EQ(NumToC(GetParam().text, GetParam().mode), GetParam().numeral);
}

INSTANTIATE_TEST_SUITE_P(
    Numerals, NumToCTest,
    testing::Values(
        // Units, and the tens without a leading 一 between 10 and 19.
        NumeralCase{u"1"_s, u"D"_s, u"一"_s}, NumeralCase{u"9"_s, u"M"_s, u"九"_s},
        NumeralCase{u"10"_s, u"M"_s, u"十"_s}, NumeralCase{u"11"_s, u"D"_s, u"十一"_s},
        NumeralCase{u"19"_s, u"D"_s, u"十九"_s}, NumeralCase{u"20"_s, u"D"_s, u"二十"_s},
        NumeralCase{u"21"_s, u"D"_s, u"二十一"_s}, NumeralCase{u"31"_s, u"D"_s, u"三十一"_s},
        NumeralCase{u"95"_s, u"Y"_s, u"九十五"_s}, NumeralCase{u"12"_s, u"Y"_s, u"十二"_s},
        // Hundreds: 零 only where the tens digit is 0 and the units are not.
        NumeralCase{u"100"_s, u"Y"_s, u"一百"_s}, NumeralCase{u"101"_s, u"Y"_s, u"一百零一"_s},
        NumeralCase{u"105"_s, u"Y"_s, u"一百零五"_s}, NumeralCase{u"110"_s, u"Y"_s, u"一百一十"_s},
        NumeralCase{u"111"_s, u"Y"_s, u"一百一十一"_s}, NumeralCase{u"114"_s, u"Y"_s, u"一百一十四"_s},
        NumeralCase{u"119"_s, u"Y"_s, u"一百一十九"_s}, NumeralCase{u"120"_s, u"Y"_s, u"一百二十"_s},
        NumeralCase{u"999"_s, u"Y"_s, u"九百九十九"_s},
        // Month and day modes know no 零: the tens word stands for the empty tens digit.
        NumeralCase{u"105"_s, u"M"_s, u"一百十五"_s},
        // Leading zeros go before the digits are counted.
        NumeralCase{u"007"_s, u"Y"_s, u"七"_s}, NumeralCase{u"03"_s, u"M"_s, u"三"_s},
        NumeralCase{u"095"_s, u"Y"_s, u"九十五"_s}, NumeralCase{u"0001"_s, u"Y"_s, u"一"_s},
        // A plus sign is part of a signed decimal; a negative number names no date part.
        NumeralCase{u"+5"_s, u"D"_s, u"五"_s}, NumeralCase{u"-5"_s, u"D"_s, QString()},
        NumeralCase{u"-0"_s, u"D"_s, QString()},
        // Nothing to name.
        NumeralCase{u"0"_s, u"Y"_s, QString()}, NumeralCase{u"00"_s, u"M"_s, QString()},
        NumeralCase{u"1000"_s, u"Y"_s, QString()}, NumeralCase{u"99999999999999999999"_s, u"Y"_s, QString()},
        NumeralCase{u"abc"_s, u"Y"_s, QString()}, NumeralCase{u"1a"_s, u"D"_s, QString()},
        NumeralCase{u" 5"_s, u"D"_s, QString()}, NumeralCase{u"5 "_s, u"D"_s, QString()},
        NumeralCase{u"+"_s, u"D"_s, QString()}, NumeralCase{u"1.5"_s, u"D"_s, QString()},
        NumeralCase{u"５"_s, u"D"_s, QString()}, NumeralCase{QString(), u"Y"_s, QString()}));

TEST(NumToC, NumbersBelowAHundredReadAlikeInEveryMode) {
    for (int n = 0; n < 100; ++n) {
        const QString text = QString::number(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(NumToC(text, u"M"_s), NumToC(text, u"Y"_s));
        EXPECT_EQ(NumToC(text, u"D"_s), NumToC(text, u"Y"_s));
    }
}

struct DateCase {
    QDate date;
    RocParts parts;
};

TEST(RocParts, TodaysPartsAreTheRocYearMonthAndDay) {
    const DateCase cases[] = {
        {QDate(2006, 12, 31), {u"九十五"_s, u"十二"_s, u"三十一"_s}},
        {QDate(2025, 3, 7), {u"一百一十四"_s, u"三"_s, u"七"_s}},
        {QDate(2012, 10, 20), {u"一百零一"_s, u"十"_s, u"二十"_s}},
        {QDate(2021, 11, 10), {u"一百一十"_s, u"十一"_s, u"十"_s}},
        // The first ROC year, and the last one three digits hold.
        {QDate(1912, 1, 1), {u"一"_s, u"一"_s, u"一"_s}},
        {QDate(2910, 6, 30), {u"九百九十九"_s, u"六"_s, u"三十"_s}},
        // Outside what the gaps can hold the year stays empty.
        {QDate(1911, 5, 4), {QString(), u"五"_s, u"四"_s}},
        {QDate(2911, 5, 4), {QString(), u"五"_s, u"四"_s}},
        {QDate(), {}},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const RocParts parts = TodayRocParts(c.date);
        EXPECT_EQ(parts.year, c.parts.year);
        EXPECT_EQ(parts.month, c.parts.month);
        EXPECT_EQ(parts.day, c.parts.day);
    }
}

TEST(RocParts, StoredDateIsCutIntoYearMonthAndDayWhereItHoldsThem) {
    struct Case {
        QString stored;
        RocParts parts;
    };
    const Case cases[] = {
        {u"1150630"_s, {u"一百一十五"_s, u"六"_s, u"三十"_s}},
        {u"0951231"_s, {u"九十五"_s, u"十二"_s, u"三十一"_s}},
        {u"1000101"_s, {u"一百"_s, u"一"_s, u"一"_s}},
        // A short date prints the parts it has; the cut part is read as far as it goes.
        {u"11506"_s, {u"一百一十五"_s, u"六"_s, QString()}},
        {u"115063"_s, {u"一百一十五"_s, u"六"_s, u"三"_s}},
        {u"11"_s, {u"十一"_s, QString(), QString()}},
        {QString(), {}},
        // Blanks where a part should be leave that gap empty.
        {u"115  30"_s, {u"一百一十五"_s, QString(), u"三十"_s}},
        {u"   0630"_s, {QString(), u"六"_s, u"三十"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const RocParts parts = StoredRocParts(c.stored);
        EXPECT_EQ(parts.year, c.parts.year);
        EXPECT_EQ(parts.month, c.parts.month);
        EXPECT_EQ(parts.day, c.parts.day);
    }
}

} // namespace
