/*
 * Decides what happens when a key is typed in a field or the field is left, from the text and the
 * name of the control. The checks touch no control themselves: each on-leaving check returns a
 * verdict that says whether the input is accepted, which message to show and where, and whether to
 * clear or refocus the field. Small helpers build the recurring kinds of verdict, and tables tie
 * control names to their rules.
 */
#include "apply/FieldRules.h"

#include "apply/RocDate.h"
#include "base/Big5.h"

#include <array>

namespace FieldRules {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto L = [](const char* s) { return QLatin1StringView(s); };

// Each row ties a control to the keys it takes and the panel message for a refused key. A control
// without a row has no key filter.
const KeyFilterRule kKeyFilterRules[] = {
    {L("Edit5"), KeyFilter::Telephone, u"「電話號碼」資料格式不符"},
    {L("Edit35"), KeyFilter::Telephone, u"「電話號碼」資料格式不符"},
    {L("Edit6"), KeyFilter::Telephone, u"「傳真號碼」資料格式不符"},
    {L("Edit27"), KeyFilter::Telephone, u"「傳真號碼」資料格式不符"},
    {L("Edit36"), KeyFilter::Telephone, u"「傳真號碼」資料格式不符"},
    {L("Edit39"), KeyFilter::Telephone, u"「聯絡電話」資料格式不符"},
    {L("Edit22"), KeyFilter::Telephone, u"「聯絡電話」資料格式不符"},
    {L("Edit40"), KeyFilter::Telephone, u"「傳真」資料格式不符"},
    {L("Edit30"), KeyFilter::Telephone, u"「傳真」資料格式不符"},
    {L("Edit26"), KeyFilter::Telephone, u"「電話」資料格式不符"},
    {L("Edit41"), KeyFilter::BusinessNo, u"「統一編號」資料格式不符"},
    {L("Edit42"), KeyFilter::BusinessNo, u"「統一編號」資料格式不符"},
    {L("Edit43"), KeyFilter::BusinessNo, u"「統一編號」資料格式不符"},
    {L("Edit44"), KeyFilter::BusinessNo, u"「統一編號」資料格式不符"},
};

// The last column is the tab that holds the field; dateOnLeave passes it on in the verdict.
const DateFieldRule kDateFieldRules[] = {
    {L("MaskEdit6"), u"「登錄日期」日期格式不正確!", L("TabSheet10")},
    {L("MaskEdit4"), u"「證書期限」日期格式不正確!", L("TabSheet10")},
    {L("MaskEdit8"), u"「授權有效日期」日期格式不正確!", L("TabSheet12")},
};

const std::array<QLatin1StringView, 4> kEnglishNameFields = {L("Edit_companyeng"), L("EDIT12"),
                                                             L("Edit_factoryename"), L("Edit_facaddename")};

// Exact in case, so the names in the tables must be spelled as the controls spell them.
bool same(QAnyStringView a, QAnyStringView b) {
    return QAnyStringView::equal(a, b);
}

// Only 0 to 9 count; QChar::isDigit would also take full-width and other Unicode digits.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

FieldVerdict panelOnly(const QString& text) {
    FieldVerdict v;
    v.panel = text;
    return v;
}

FieldVerdict refusedToPanel(const QString& message) {
    FieldVerdict v;
    v.accepted = false;
    v.panel = message;
    v.refocus = true;
    return v;
}

// With refuse false the box is only a warning and the input stands.
FieldVerdict errorBox(const QString& message, bool refuse) {
    FieldVerdict v;
    v.accepted = !refuse;
    v.box = Box::Error;
    v.boxText = message;
    return v;
}

// The on-leaving test every date field shares; the empty field is left alone.
bool leftDateRefused(QStringView text) {
    const QStringView trimmed = trimBlanks(text);
    return !trimmed.isEmpty() && RocDate::failsDateFormat(trimmed);
}

} // namespace

// Removes control characters as well as blanks, but keeps the full-width space U+3000, which
// QStringView::trimmed would remove. The result points into the caller's text.
QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

std::span<const KeyFilterRule> keyFilterRules() {
    return kKeyFilterRules;
}

// The pointer leads into the constant table and is null for a control without a filter.
const KeyFilterRule* findKeyFilterRule(QAnyStringView control) {
    for (const KeyFilterRule& rule : kKeyFilterRules)
        if (same(control, rule.control)) return &rule;
    return nullptr;
}

bool keyPasses(QChar key, KeyFilter kind) {
    // Digits and backspace pass for both kinds, so the switch lists only the extras.
    if (isAsciiDigit(key) || key == QChar(Key::Backspace)) return true;
    switch (kind) {
    case KeyFilter::Telephone:
        return key == u'(' || key == u')' || key == u'-';
    case KeyFilter::BusinessNo:
        return key == QChar(Key::LineFeed) || key == QChar(Key::Paste) || key == QChar(Key::Undo);
    }
    return false;
}

// An accepted key also empties the panel, which removes the message of an earlier refused key.
FieldVerdict checkTel(QChar key, QStringView message, KeyFilter kind) {
    if (keyPasses(key, kind)) return panelOnly(QString());
    FieldVerdict v;
    v.accepted = false;
    v.panel = message.toString();
    return v;
}

FieldVerdict CertCheck(QStringView text, QStringView certPrefix) {
    const QStringView trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed.startsWith(certPrefix)) return {};
    return refusedToPanel(u"證書號碼開頭需為 "_s + certPrefix.toString() + u' ');
}

// The prefix is tested first, so a text wrong in both ways reports the prefix. With a correct
// prefix, lengths 3 to 12 are refused; 1, 2 and 13 or more pass.
FieldVerdict certificateOnLeave(QStringView text, QStringView certPrefix) {
    FieldVerdict prefix = CertCheck(text, certPrefix);
    if (!prefix.accepted) return prefix;
    const qsizetype length = trimBlanks(text).size();
    if (length >= 3 && length < 13) return refusedToPanel(u"證書號碼需為13碼 "_s);
    return panelOnly(QString());
}

// Multiplies each digit by its weight and adds the digits of the products. For 12345675 that is
// 1+4+3+8+5+3+10+5 = 39.
bool checkBusinessNo(QStringView text) {
    if (text.size() != 8) return false;
    static constexpr int kWeights[8] = {1, 2, 1, 2, 1, 2, 4, 1};
    int sum = 0;
    int seventh = 0;
    for (int i = 0; i < 8; ++i) {
        const int value = isAsciiDigit(text[i]) ? text[i].unicode() - u'0' : -1;
        const int product = value * kWeights[i];
        // Integer division truncates towards zero, so a non-digit gives tens 0 and units below 0.
        const int tens = product / 10;
        const int units = product - 10 * tens;
        sum += tens + units;
        if (i == 6) seventh = tens + units;
    }
    if (sum % 10 == 0) return true;
    // A seventh digit 7 gives 28, whose digits add up to 10, and that 10 may count as 1 instead.
    // For 12345675, 39 - 10 + 1 = 30, so the number passes.
    if (text[6] == u'7') return (sum - seventh + seventh / 10) % 10 == 0;
    return false;
}

FieldVerdict businessNoOnLeave(QAnyStringView control, QStringView text) {
    // All four fields share the length rule; only these two also have the checksum tested.
    const bool withChecksum = same(control, L("Edit41")) || same(control, L("Edit42"));
    if (!withChecksum && !same(control, L("Edit43")) && !same(control, L("Edit44"))) return {};
    const QStringView trimmed = trimBlanks(text);
    if (!trimmed.isEmpty() && trimmed.size() < 8) return refusedToPanel(u"「統一編號」至少輸入八碼!"_s);
    FieldVerdict v = panelOnly(QString());
    // Takes the untrimmed text, so eight digits with a blank beside them fail, as does an empty
    // field.
    if (withChecksum && !checkBusinessNo(text)) {
        v.accepted = false;
        v.box = Box::Plain;
        v.boxText = u"統編有誤,請重新輸入!!"_s;
        v.clearField = true;
    }
    return v;
}

bool businessNoStartsLookup(QStringView text) {
    return trimBlanks(text).size() > 7;
}

// Emptiness is tested before trimming: an empty field passes, while one holding only blanks has
// length 0 and is refused. Ten characters are refused, eleven pass.
FieldVerdict commodityCodeOnLeave(QStringView text) {
    if (!text.isEmpty() && trimBlanks(text).size() <= 10) return refusedToPanel(u"商品號列至少輸入11碼!"_s);
    return panelOnly(QString());
}

std::span<const DateFieldRule> dateFieldRules() {
    return kDateFieldRules;
}

FieldVerdict dateOnLeave(QAnyStringView control, QStringView text) {
    for (const DateFieldRule& rule : kDateFieldRules) {
        if (!same(control, rule.control)) continue;
        if (!leftDateRefused(text)) return {};
        FieldVerdict v = errorBox(rule.message.toString(), true);
        v.tab = rule.tab;
        v.refocus = true;
        return v;
    }
    return {};
}

// Only a malformed date is refused; an expired or soon expiring one gets a warning and is
// accepted.
FieldVerdict premisesExpiryCheck(QStringView text, QDate today) {
    if (leftDateRefused(text)) {
        FieldVerdict v = errorBox(u"「有效期限」日期格式不正確!"_s, true);
        v.tab = u"TabSheet5"_s;
        v.refocus = true;
        return v;
    }
    // An empty field holds no certificate yet, so there is nothing that could have expired.
    if (trimBlanks(text).isEmpty()) return {};
    // Dates are compared byte by byte, which matches calendar order only while both sides have the
    // same fixed-width form.
    const QByteArray date = Big5::encode(text.toString());
    const QByteArray t0 = RocDate::RocDateCompact(today).toLatin1();
    const QByteArray t30 = RocDate::RocDateCompact(today.addDays(30)).toLatin1();
    // Tested before the 30-day limit, which an expired date would also meet. A date equal to today
    // is not expired, and day 30 still brings the second warning.
    if (date < t0) return errorBox(u"ISO證書已過期，請重新填寫!"_s, false);
    if (date <= t30)
        return errorBox(u"ISO證書有效期限最好為一個月以上，以免ISO證書過期無法進行印證"_s, false);
    return {};
}

// Only a text with seven characters left after the slashes are removed can fail: "113/01/05"
// becomes "1130105" and is tested, while shorter or longer texts pass.
bool listDateFails(QStringView text) {
    QString date = text.toString();
    date.remove(u'/');
    return date.size() == 7 && !RocDate::IsRocDate(date);
}

std::span<const QLatin1StringView> englishNameFields() {
    return kEnglishNameFields;
}

// True also for an empty or one-character text.
bool check_verorgnotTW(QStringView issuerCountry) {
    return issuerCountry.left(2) != u"TW"_s;
}

bool issuerCountryChangeChecks(QStringView issuerCountry) {
    return issuerCountry.size() == 2;
}

// Applies in modes 2 and 3 only. Issuer "JP" with premises "JP" passes, "JP" with "CN" is refused,
// and "TW" passes with any premises.
FieldVerdict checkIssuerCountry(int applyMode, QStringView issuerCountry, QStringView premisesCountry) {
    if (applyMode != 2 && applyMode != 3) return {};
    if (issuerCountry == u"TW"_s || issuerCountry == premisesCountry) return {};
    // Without two complete two-letter codes there is nothing to compare, so an empty or
    // three-letter country brings no refusal.
    if (premisesCountry.size() != 2 || issuerCountry.size() != 2) return {};
    return errorBox(u"品管證書核發機構所核發之品管證書非本局認可範圍，請逕與品管證書核發機構聯繫或逕洽本局"_s,
                    true);
}

} // namespace FieldRules
