/*
 * Checks and converts dates of the Republic of China calendar, mostly as seven digits: three for
 * the year, two for the month, two for the day. Texts are cut into parts at fixed positions, and
 * the year is moved to the Western calendar before isCalendarDate judges it. There are two ways of
 * reading: readParts raises NumberConversionError on a part that is no number, while readStrict,
 * used by IsValidDate, just reports failure.
 */
#include "apply/RocDate.h"

#include <limits>

namespace RocDate {

using namespace Qt::Literals::StringLiterals;

namespace {

// ROC year 113 is 113 + 1911 = 2024.
constexpr int kRocOffset = 1911;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Needs the Western year: 2024 is a leap year, whereas its ROC number 113 would not count as one.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    // Also catches months outside 1 to 12, so callers must check the month first.
    default:
        return 31;
    }
}

struct Parts {
    int year; // ROC
    int month;
    int day;
};

// Year first, then month, then day: the first part that is no number is the one reported.
Parts readParts(QStringView text) {
    // A part beyond the end of a short text is empty, and toInteger raises on it. Characters after
    // the seventh are not looked at.
    Parts p;
    p.year = toInteger(text.mid(0, 3));
    p.month = toInteger(text.mid(3, 2));
    p.day = toInteger(text.mid(5, 2));
    return p;
}

// Whole digits only, for the date edit's test, which refuses rather than raises.
bool readStrict(QStringView text, int* value) {
    if (text.isEmpty()) return false;
    // Callers pass at most three digits, so the sum cannot overflow.
    int v = 0;
    for (QChar c : text) {
        if (!isAsciiDigit(c)) return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    *value = v;
    return true;
}

QString padded(int value, int width) {
    // The width is a minimum: 5 becomes "005" at width 3, but a longer number is not cut.
    return u"%1"_s.arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

NumberConversionError::NumberConversionError(const QString& text)
    : std::runtime_error(u"'%1' is not a valid integer value"_s.arg(text).toStdString()), m_text(text) {}

PremisesDateError::PremisesDateError()
    : std::runtime_error(u"生產廠場的「有效期限」日期格式不正確!"_s.toStdString()) {}

// Leading blanks are skipped, so " 12" gives 12; a blank after a digit raises.
int toInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i == text.size()) throw NumberConversionError(text.toString());
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) throw NumberConversionError(text.toString());
        value = value * 10 + (text[i].unicode() - u'0');
        // Testing after each digit keeps the 64-bit value far from overflow, however long the text
        // is.
        if (value > std::numeric_limits<int>::max()) throw NumberConversionError(text.toString());
    }
    return static_cast<int>(value);
}

int toSignedInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == text.size()) throw NumberConversionError(text.toString());
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) throw NumberConversionError(text.toString());
        value = value * 10 + (text[i].unicode() - u'0');
        // A negative number may reach one further, since int goes down to -2147483648.
        if (value > qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0))
            throw NumberConversionError(text.toString());
    }
    return static_cast<int>(negative ? -value : value);
}

bool isCalendarDate(int year, int month, int day) {
    // The month is tested before daysInMonth is called.
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= daysInMonth(year, month);
}

bool IsRocDate(QStringView text) {
    const Parts p = readParts(text);
    return isCalendarDate(p.year + kRocOffset, p.month, p.day);
}

bool failsDateFormat(QStringView text) {
    // Short texts fail before any parsing; only exactly seven characters are parsed, so only they
    // can raise.
    if (text.size() < 7) return true;
    return text.size() == 7 && !IsRocDate(text);
}

Normalized RocDateNormalize(QStringView text) {
    if (text.isEmpty()) return {};
    // Parsing comes before the length test, so "113" raises because its month part is empty, while
    // eight digits return the message.
    const Parts p = readParts(text);
    if (text.size() != 7 || !isCalendarDate(p.year + kRocOffset, p.month, p.day)) {
        return {u"//"_s, u"您所輸入的日期格式有問題["_s + text.toString() +
                             u"],或者在整個歷史中沒有這一天的存在,請檢查..."_s};
    }
    // Always three year digits: a single "0" in front of years below 100 would leave years 0 to 9
    // one digit short and shift the month and day out of place.
    return {padded(p.year, 3) + u'/' + padded(p.month, 2) + u'/' + padded(p.day, 2), {}};
}

Normalized normalizePremisesDate(QStringView text) {
    // The first character is checked before the parts are read, so a letter there raises
    // PremisesDateError and not NumberConversionError.
    if (!text.isEmpty() && text[0] != u'0' && text[0] != u'1' && text[0] != u'2') throw PremisesDateError();
    return RocDateNormalize(text);
}

int rocYear(QDate date) {
    return date.year() - kRocOffset;
}

QString RocDateCompact(QDate date) {
    // An invalid QDate has no usable year, so it gives an empty text.
    if (!date.isValid()) return {};
    return padded(rocYear(date), 3) + padded(date.month(), 2) + padded(date.day(), 2);
}

QString RocDateSlashed(QDate date) {
    if (!date.isValid()) return {};
    return padded(rocYear(date), 3) + u'/' + padded(date.month(), 2) + u'/' + padded(date.day(), 2);
}

QString StripLeadingBlanks(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i).toString();
}

// The missing part is filled in before the test: "11305" becomes "1130501" in the year-month
// modes. In the month-day modes "0229" passes only if the year of today is a leap year.
bool IsValidDate(QStringView text, TDateMaskMode mode, QDate today) {
    QString value = StripLeadingBlanks(text);
    if (value.isEmpty()) return true;
    switch (mode) {
    case TDateMaskMode::dmmYM:
    case TDateMaskMode::dmmChineYM:
        value += u"01"_s;
        break;
    case TDateMaskMode::dmmMD:
    case TDateMaskMode::dmmChineMD:
        value.prepend(padded(rocYear(today), 3));
        break;
    case TDateMaskMode::dmmYMD:
    case TDateMaskMode::dmmChineYMD:
        break;
    }
    // With seven characters ensured, the three cuts below are full length.
    if (value.size() != 7) return false;
    int year = 0, month = 0, day = 0;
    if (!readStrict(QStringView(value).mid(0, 3), &year) ||
        !readStrict(QStringView(value).mid(3, 2), &month) || !readStrict(QStringView(value).mid(5, 2), &day))
        return false;
    return isCalendarDate(year + kRocOffset, month, day);
}

} // namespace RocDate
