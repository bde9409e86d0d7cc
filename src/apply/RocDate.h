#pragma once
// Dates of the Republic of China calendar (ROC year = Gregorian year - 1911) as this program stores,
// checks and shows them: seven characters yyymmdd in fields and files, yyy/mm/dd in lists.
//
// Nothing here knows a window or a field; it depends on QtCore alone, so the date edit of the
// control library may use it as well.

#include <QDate>
#include <QString>
#include <QStringView>
#include <stdexcept>

namespace RocDate {

// A text that had to be read as a whole number but is none. Raised where the platform's number
// conversion would raise, and shown by the application's error handler with its standard text:
// "'<text>' is not a valid integer value".
class NumberConversionError : public std::runtime_error {
public:
    explicit NumberConversionError(const QString& text);
    // The text that could not be read.
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A stored premises expiry date that cannot be one: the file reader stops with this text.
class PremisesDateError : public std::runtime_error {
public:
    PremisesDateError();
};

// Reads a decimal number the way the platform's conversion does for the texts a date field can
// hold: leading blanks are skipped, then one or more ASCII digits must fill the rest. Anything
// else (an empty text, a letter, a trailing or inner blank, a sign) raises NumberConversionError.
int toInteger(QStringView text);

// Reads a whole number the way the platform's conversion does for counts and codes: leading
// blanks are skipped, then an optional sign and one or more ASCII digits must fill the rest, and
// the number must fit in 32 bits. Anything else raises NumberConversionError.
int toSignedInteger(QStringView text);

// Whether a Gregorian year, month and day name a day of the calendar.
bool isCalendarDate(int year, int month, int day);

// Whether yyymmdd names a day: year characters 1-3, month 4-5, day 6-7, each read with toInteger
// (so a letter raises NumberConversionError), month 1..12, day from 1 to the month's length with
// February following the Gregorian leap years of y + 1911. Meant for seven characters; a shorter
// text leaves a part empty, which raises as well.
bool IsRocDate(QStringView text);

// A date field's text that cannot stand: shorter than seven characters (the empty text
// included), or seven that IsRocDate refuses. Longer texts pass. Raises as IsRocDate does.
bool failsDateFormat(QStringView text);

// A stored date turned into the form lists show.
struct Normalized {
    QString text;  // yyy/mm/dd; "//" when refused; empty for an empty date
    QString error; // the calendar error box's text when refused, else empty
    bool refused() const { return !error.isEmpty(); }
};

// Empty stays empty. Otherwise the three parts are read (raising NumberConversionError for a part
// that is no number); seven characters naming a day give yyy/mm/dd with the year always three
// digits, anything else "//" with the calendar error box's text.
Normalized RocDateNormalize(QStringView text);

// The stored premises expiry date as the file reader takes it: a date that is not empty must
// begin with "0", "1" or "2" (else PremisesDateError), then goes through RocDateNormalize.
Normalized normalizePremisesDate(QStringView text);

// The ROC year of a date (2025 gives 114).
int rocYear(QDate date);
// yyymmdd with the year zero-padded to at least three digits (2025-03-07 gives 1140307); texts
// of this form compare as dates. Empty for an invalid date.
QString RocDateCompact(QDate date);
// yyy/mm/dd (2025-03-07 gives 114/03/07). Empty for an invalid date.
QString RocDateSlashed(QDate date);

// The masks of the library's date edit; the values are the edit's MaskMode numbers.
enum class TDateMaskMode {
    dmmYMD = 0,      // yyymmdd
    dmmYM = 1,       // yyymm
    dmmMD = 2,       // mmdd
    dmmChineYMD = 3, // yyymmdd
    dmmChineYM = 4,  // yyymm
    dmmChineMD = 5,  // mmdd
};

// The text without its leading blanks.
QString StripLeadingBlanks(QStringView text);

// The date edit's test of an entered value (leading blanks are stripped first). Empty is valid.
// Year-and-month values get the first of the month, month-and-day values the ROC year of
// `today`; the result must then be exactly three year, two month and two day digits that name a
// day. Never raises: letters, blanks and short texts are simply invalid.
bool IsValidDate(QStringView text, TDateMaskMode mode, QDate today);

} // namespace RocDate
