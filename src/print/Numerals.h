#pragma once
// Dates in the Republic of China calendar written out in Chinese numerals, as the declarations,
// the authorisation letter and the transfer agreement print them.

#include <QDate>
#include <QString>

namespace Numerals {

// The decimal number in `text` (0 to 999, leading zeros allowed, no surrounding blanks) in
// Chinese numerals; `mode` is "Y" (year), "M" (month) or "D" (day). Empty for text that is no
// whole number, for more than three digits, and for 0.
QString NumToC(const QString& text, const QString& mode);

struct RocParts {
    QString year;
    QString month;
    QString day;
    bool operator==(const RocParts&) const = default;
};

// `today` as ROC year, month and day in numerals (2025-03-07 gives 一百一十四, 三, 七).
RocParts TodayRocParts(QDate today);
// A stored yyymmdd date in numerals (1150630 gives 一百一十五, 六, 三十); a part the text does not
// hold is empty.
RocParts StoredRocParts(const QString& yyymmdd);

} // namespace Numerals
