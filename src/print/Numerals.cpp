#include "print/Numerals.h"

namespace Numerals {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRocOffset = 1911;

// Index = digit; 0 has no name of its own.
const QString kDigitNames[] = {QString(), u"一"_s, u"二"_s, u"三"_s, u"四"_s,
                               u"五"_s,   u"六"_s, u"七"_s, u"八"_s, u"九"_s};

// The text as a signed decimal integer written back in plain decimal ("007" gives "7", "+5"
// gives "5"); empty when the text is no such number. Blanks around the number make it none.
QString plainDecimal(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) return {};
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9') return {};
    while (i < text.size() - 1 && text[i] == u'0')
        ++i;
    QString digits = text.mid(i);
    if (negative && digits != u"0"_s) digits.prepend(u'-');
    return digits;
}

} // namespace

QString NumToC(const QString& text, const QString& mode) {
    const QString number = plainDecimal(text);
    // The dates this prints hold no negative part; a minus sign is no digit to name.
    if (number.isEmpty() || number.size() > 3 || number.startsWith(u'-')) return {};

    const int n = number.toInt();
    const int u = n % 10;
    const int t = n / 10 % 10;
    const int h = n / 100;

    QString result = kDigitNames[u];
    if (number.size() >= 2) {
        if (mode == u"Y"_s && u != 0 && t == 0)
            result.prepend(u"零"_s);
        else if (u != 0 || t != 0)
            result.prepend(u"十"_s);
        if (n < 10 || n > 19) result.prepend(kDigitNames[t]);
    }
    if (number.size() == 3) {
        result.prepend(u"百"_s);
        result.prepend(kDigitNames[h]);
    }
    return result;
}

RocParts TodayRocParts(QDate today) {
    // The parts come from the date's text, as the forms have always taken them; an invalid date
    // has no text and leaves every gap empty.
    const QString text = today.toString(u"yyyy/MM/dd"_s);
    RocParts parts;
    bool ok = false;
    const int year = text.left(4).toInt(&ok);
    if (ok) parts.year = NumToC(QString::number(year - kRocOffset), u"Y"_s);
    const qsizetype firstSlash = text.indexOf(u'/');
    const qsizetype secondSlash = text.indexOf(u'/', firstSlash + 1);
    if (firstSlash >= 0 && secondSlash > firstSlash) {
        parts.month = NumToC(text.mid(firstSlash + 1, secondSlash - firstSlash - 1), u"M"_s);
        parts.day = NumToC(text.mid(secondSlash + 1, 2), u"D"_s);
    }
    return parts;
}

RocParts StoredRocParts(const QString& yyymmdd) {
    return {NumToC(yyymmdd.mid(0, 3), u"Y"_s), NumToC(yyymmdd.mid(3, 2), u"M"_s),
            NumToC(yyymmdd.mid(5, 2), u"D"_s)};
}

} // namespace Numerals
