/*
 * Checks the rules a form applies to its input: key by key, while a text changes, and when a field
 * is left. Many of them answer with a FieldVerdict, which says whether the input is accepted, what
 * the panel, message box and tab should show, and whether the field is cleared or gets the focus
 * back. Rules that depend on the field find their message by the control's name, and a control
 * without an entry there goes unchecked. Date rules have a second way out: a part that is no
 * number raises an error instead of giving a verdict, so callers have to handle both.
 */
#include "apply/FieldRules.h"

#include "apply/CodeTables.h"
#include "support/QStringPrinting.h"
#include "apply/RecordTables.h"
#include "apply/RocDate.h"

#include <gtest/gtest.h>

using namespace FieldRules;
using namespace Qt::Literals::StringLiterals;

namespace {

// Expected box texts, kept apart from the rules so that a changed wording is noticed. The first
// three belong to the expiry check of the premises, the last to the comparison of issuer and
// premises country.
const QString kFormatWarning = u"「有效期限」日期格式不正確!"_s;
const QString kExpired = u"ISO證書已過期，請重新填寫!"_s;
const QString kExpiresSoon = u"ISO證書有效期限最好為一個月以上，以免ISO證書過期無法進行印證"_s;
const QString kIssuerRefused =
    u"品管證書核發機構所核發之品管證書非本局認可範圍，請逕與品管證書核發機構聯繫或逕洽本局"_s;

// What the window is asked to do, in one line per verdict for readable failures.
std::string describe(const FieldVerdict& v) {
    QString s = v.accepted ? u"accepted"_s : u"refused"_s;
    // A panel without a value means that its text is left alone, while an empty string is a text
    // to be set. The two print differently so that a test can tell them apart.
    s += v.panel ? u" panel=\"%1\""_s.arg(*v.panel) : u" panel=untouched"_s;
    // The kind of box is part of the line, so the same text in an error box and in a plain one
    // does not compare equal.
    if (v.box != Box::None) s += (v.box == Box::Error ? u" error=\""_s : u" plain=\""_s) + v.boxText + u'"';
    if (!v.tab.isEmpty()) s += u" tab="_s + v.tab;
    if (v.refocus) s += u" refocus"_s;
    if (v.clearField) s += u" clear"_s;
    return s.toStdString();
}

} // namespace

// The ideographic space U+3000 stays, although QString::trimmed() would remove it; the two are
// therefore not interchangeable.
TEST(FieldRules, TrimBlanksRemovesControlCharactersAndSpacesOnly) {
    EXPECT_EQ(trimBlanks(u" \t a b \r\n"_s), u"a b"_s);
    EXPECT_EQ(trimBlanks(u"\u3000x\u3000"_s), u"\u3000x\u3000"_s);
    EXPECT_TRUE(trimBlanks(u"   "_s).isEmpty());
}

TEST(FieldRules, CheckBusinessNoWeighsDigitsAndGivesTheSeventhSevenASecondChance) {
    struct Case {
        QString text;
        bool valid;
    };
    // With the weights 1 2 1 2 1 2 4 1 and the digits of each product added up, 22099131 gives
    // 2+4+0+9+9+2+3+1 = 30, a multiple of ten. 04595257 gives 40 and passes, 04595258 gives 41 and
    // fails. A seven in seventh place gives 28, then 10, which may also count as 1: that is the
    // second sum S' below.
    const Case cases[] = {
        {u"00000000"_s, true},
        {u"00000070"_s, true},  // 28 counts 2 + 8 = 10
        {u"00000079"_s, true},  // S = 19, S' = 10
        {u"00000071"_s, false}, // S = 11, S' = 2
        {u"00000001"_s, false},
        {u"22099131"_s, true},
        {u"04595257"_s, true},
        {u"04595258"_s, false},
        {u"1234567"_s, false},
        {u"123456789"_s, false},
        {u""_s, false},
        // Non-digits count -1; their products truncate towards zero: S = -14 + 1 + 3 = -10.
        {u"aaaaaaa3"_s, true},
        {u"aaaaaaa4"_s, false},
        {u"0000000a"_s, false},
        {u"００００００００"_s, false}, // full-width digits are no digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(checkBusinessNo(c.text), c.valid);
    }
}

// The filter sees one key at a time, so it limits the characters but cannot judge the number as a
// whole.
TEST(FieldRules, TelephoneFilterTakesATelephoneNumberKeyByKey) {
    const QString message = u"「電話號碼」資料格式不符"_s;
    for (QChar key : u"(02)2345-6789"_s) {
        SCOPED_TRACE(QString(key).toStdString());
        const FieldVerdict v = checkTel(key, message, KeyFilter::Telephone);
        EXPECT_TRUE(v.accepted);
        // This demands a panel text that is present and empty; a verdict leaving the panel
        // untouched would fail here.
        EXPECT_EQ(v.panel, QString());
    }
    EXPECT_TRUE(checkTel(QChar(Key::Backspace), message, KeyFilter::Telephone).accepted);
    // Of the editing keys only Backspace gets through: paste, undo and line feed are refused here,
    // while the business number filter takes them. The full-width zero is refused as well, so a
    // general Unicode digit test would be too wide.
    for (char16_t key : {u' ', u'+', u'a', u'#', u'０', Key::Enter, Key::LineFeed, Key::Paste, Key::Undo}) {
        SCOPED_TRACE(int(key));
        const FieldVerdict v = checkTel(QChar(key), message, KeyFilter::Telephone);
        EXPECT_FALSE(v.accepted);
        EXPECT_EQ(v.panel, message);
        EXPECT_EQ(v.box, Box::None);
        EXPECT_FALSE(v.refocus);
    }
}

TEST(FieldRules, BusinessNoFilterTakesDigitsAndTheEditingKeys) {
    // Enter is refused although line feed passes, and copying (3) is refused although pasting
    // passes. The set is a list of single keys, not a range of control characters.
    for (char16_t key : {u'0', u'5', u'9', Key::Backspace, Key::LineFeed, Key::Paste, Key::Undo}) {
        SCOPED_TRACE(int(key));
        EXPECT_TRUE(keyPasses(QChar(key), KeyFilter::BusinessNo));
    }
    for (char16_t key : {u'(', u')', u'-', u' ', u'a', Key::Enter, char16_t(3) /* Ctrl+C */, char16_t(24)}) {
        SCOPED_TRACE(int(key));
        EXPECT_FALSE(keyPasses(QChar(key), KeyFilter::BusinessNo));
    }
}

TEST(FieldRules, KeyFilterTableNamesEachFieldsMessage) {
    struct Case {
        const char* control;
        KeyFilter kind;
        QString message;
    };
    // The message names the field as it is labelled, so controls with the same filter still differ
    // in their text: Edit39 speaks of a contact telephone and Edit26 just of a telephone.
    const Case cases[] = {
        {"Edit5", KeyFilter::Telephone, u"「電話號碼」資料格式不符"_s},
        {"Edit35", KeyFilter::Telephone, u"「電話號碼」資料格式不符"_s},
        {"Edit6", KeyFilter::Telephone, u"「傳真號碼」資料格式不符"_s},
        {"Edit27", KeyFilter::Telephone, u"「傳真號碼」資料格式不符"_s},
        {"Edit36", KeyFilter::Telephone, u"「傳真號碼」資料格式不符"_s},
        {"Edit39", KeyFilter::Telephone, u"「聯絡電話」資料格式不符"_s},
        {"Edit22", KeyFilter::Telephone, u"「聯絡電話」資料格式不符"_s},
        {"Edit40", KeyFilter::Telephone, u"「傳真」資料格式不符"_s},
        {"Edit30", KeyFilter::Telephone, u"「傳真」資料格式不符"_s},
        {"Edit26", KeyFilter::Telephone, u"「電話」資料格式不符"_s},
        {"Edit41", KeyFilter::BusinessNo, u"「統一編號」資料格式不符"_s},
        {"Edit42", KeyFilter::BusinessNo, u"「統一編號」資料格式不符"_s},
        {"Edit43", KeyFilter::BusinessNo, u"「統一編號」資料格式不符"_s},
        {"Edit44", KeyFilter::BusinessNo, u"「統一編號」資料格式不符"_s},
    };
    // The size check together with the loop makes the list exact: 14 different names are each
    // found, so a rule added without a case here fails.
    EXPECT_EQ(keyFilterRules().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const KeyFilterRule* rule = findKeyFilterRule(QString::fromLatin1(c.control));
        // Has to stop the test, as the next lines dereference the pointer.
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->kind, c.kind);
        EXPECT_EQ(rule->message.toString(), c.message);
    }
    EXPECT_EQ(findKeyFilterRule(u"Edit1"_s), nullptr);
}

// Which characters a control takes is stated twice, in the record's control table and in the key
// filter table. This walks the controls and demands that both agree, so a filter changed in one
// place has to be changed in the other.
TEST(FieldRules, KeyFiltersAgreeWithTheRecordsCharacterFilters) {
    for (const Record::ControlDef& control : Record::controls()) {
        // The name is passed with its length because a Latin-1 view need not end in a zero byte.
        SCOPED_TRACE(std::string(control.name.data(), control.name.size()));
        const KeyFilterRule* rule = findKeyFilterRule(control.name);
        switch (control.filter) {
        case Record::CharFilter::None:
            EXPECT_EQ(rule, nullptr);
            break;
        case Record::CharFilter::Telephone:
            ASSERT_NE(rule, nullptr);
            EXPECT_EQ(rule->kind, KeyFilter::Telephone);
            break;
        case Record::CharFilter::Digits:
            ASSERT_NE(rule, nullptr);
            EXPECT_EQ(rule->kind, KeyFilter::BusinessNo);
            break;
        }
    }
}

// CertCheck() looks at the prefix alone, so it can run while the number is still being typed;
// certificateOnLeave() adds the length. Empty text and the bare prefix pass both, as nothing has
// been entered yet.
TEST(FieldRules, CertificateNumberNeedsThePrefixAndThirteenCharacters) {
    struct Case {
        const char* prefix;
        QString text;
        std::optional<QString> changePanel; // CertCheck alone
        bool leaveAccepted;
        QString leavePanel;
    };
    const QString ciPrefix = u"證書號碼開頭需為 CI "_s;
    const QString vPrefix = u"證書號碼開頭需為 V "_s;
    const QString length = u"證書號碼需為13碼 "_s;
    // Thirteen is a minimum counted after trimming, prefix included: "CI" with 11 digits passes,
    // with 10 it fails, and with 12 it still passes. "CI" followed by blanks is trimmed to the
    // bare prefix and passes. For a wrong prefix the prefix message comes first, even when the
    // length is wrong too.
    const Case cases[] = {
        {"CI", u""_s, std::nullopt, true, u""_s},
        {"CI", u"CI"_s, std::nullopt, true, u""_s},
        {"CI", u"CI            "_s, std::nullopt, true, u""_s},
        {"CI", u"CI1"_s, std::nullopt, false, length},
        {"CI", u"CI1234567890"_s, std::nullopt, false, length},
        {"CI", u"CI12345678901"_s, std::nullopt, true, u""_s},
        {"CI", u"CI123456789012"_s, std::nullopt, true, u""_s},
        {"CI", u"  CI12345678901"_s, std::nullopt, true, u""_s},
        {"CI", u"C"_s, ciPrefix, false, ciPrefix},
        {"CI", u"C112345678901"_s, ciPrefix, false, ciPrefix},
        {"CI", u"V123456789012"_s, ciPrefix, false, ciPrefix},
        {"V", u"V"_s, std::nullopt, true, u""_s},
        {"V", u"V12"_s, std::nullopt, false, length},
        {"V", u"V123456789012"_s, std::nullopt, true, u""_s},
        {"V", u"CI12345678901"_s, vPrefix, false, vPrefix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " [" + c.text.toStdString() + "]");
        const QString prefix = QString::fromLatin1(c.prefix);
        const FieldVerdict change = CertCheck(c.text, prefix);
        EXPECT_EQ(change.accepted, !c.changePanel.has_value());
        // While typing, an accepted text leaves the panel untouched, whereas leaving the field
        // sets it to an empty text. That is why one expectation is optional and the other a plain
        // string.
        EXPECT_EQ(change.panel, c.changePanel);
        EXPECT_EQ(change.refocus, c.changePanel.has_value());
        const FieldVerdict leave = certificateOnLeave(c.text, prefix);
        EXPECT_EQ(leave.accepted, c.leaveAccepted);
        EXPECT_EQ(leave.panel, c.leavePanel);
        EXPECT_EQ(leave.refocus, !c.leaveAccepted);
        EXPECT_EQ(leave.box, Box::None);
    }
}

// Edit41 and Edit42 have both checks, while Edit43 takes 12345678 on its length alone.
TEST(FieldRules, BusinessNoOnLeaveChecksLengthThenChecksumWhereTheFieldHasOne) {
    const QString tooShort = u"「統一編號」至少輸入八碼!"_s;
    const QString wrong = u"統編有誤,請重新輸入!!"_s;
    struct Case {
        const char* control;
        QString text;
        std::string expected;
    };
    // The two refusals ask for different things. Too short a number keeps its text and gets the
    // focus back with a message in the panel; a wrong checksum empties the panel, shows a plain
    // box and clears the field without asking for the focus.
    const std::string shortRefused = "refused panel=\"" + tooShort.toStdString() + "\" refocus";
    const std::string checksumRefused = "refused panel=\"\" plain=\"" + wrong.toStdString() + "\" clear";
    // The length is measured on the trimmed text but the checksum gets the text untrimmed, so
    // "00000000 " passes the first check and fails the second with its nine characters. Empty text
    // skips the length message. 12345678 adds up to 42, or 33 by the second chance, and neither is
    // a multiple of ten.
    const Case cases[] = {
        {"Edit41", u""_s, checksumRefused}, // an empty field has no eight characters
        {"Edit41", u"1234"_s, shortRefused},
        {"Edit41", u" 0000000"_s, shortRefused}, // seven once trimmed
        {"Edit41", u"00000001"_s, checksumRefused},
        {"Edit41", u"00000000 "_s, checksumRefused}, // the checksum takes the text as shown
        {"Edit41", u"22099131"_s, "accepted panel=\"\""},
        {"Edit42", u"00000079"_s, "accepted panel=\"\""},
        {"Edit42", u"12345678"_s, checksumRefused},
        {"Edit43", u""_s, "accepted panel=\"\""},
        {"Edit43", u"12345678"_s, "accepted panel=\"\""},
        {"Edit44", u"123"_s, shortRefused},
        {"Edit1", u"123"_s, "accepted panel=untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " [" + c.text.toStdString() + "]");
        EXPECT_EQ(describe(businessNoOnLeave(QString::fromLatin1(c.control), c.text)), c.expected);
    }
}

// Blanks do not count: " 1234567 " has nine characters but only seven after trimming. The checksum
// plays no part, since 12345678 starts a lookup although it would fail there.
TEST(FieldRules, BusinessNoLookupStartsFromEightCharacters) {
    EXPECT_FALSE(businessNoStartsLookup(u"1234567"_s));
    EXPECT_FALSE(businessNoStartsLookup(u" 1234567 "_s));
    EXPECT_TRUE(businessNoStartsLookup(u"12345678"_s));
}

// An empty field passes, so the code is optional at this point. Length is counted after trimming:
// ten digits and a blank make eleven characters but are still refused.
TEST(FieldRules, CommodityCodeOnLeaveNeedsElevenCharacters) {
    EXPECT_EQ(describe(commodityCodeOnLeave(u""_s)), "accepted panel=\"\"");
    EXPECT_EQ(describe(commodityCodeOnLeave(u"1234567890"_s)),
              "refused panel=\"商品號列至少輸入11碼!\" refocus");
    EXPECT_EQ(describe(commodityCodeOnLeave(u"1234567890 "_s)),
              "refused panel=\"商品號列至少輸入11碼!\" refocus");
    EXPECT_EQ(describe(commodityCodeOnLeave(u"12345678901"_s)), "accepted panel=\"\"");
}

// Message and tab both come from the control's entry. The tab is named so that the window can
// bring up the page holding the field before the focus returns to it.
TEST(FieldRules, DateOnLeaveRefusesShortOrImpossibleDatesWithTheFieldsMessageAndTab) {
    struct Case {
        const char* control;
        QString text;
        std::string expected;
    };
    // Blanks alone count as empty and pass. " 099022" is seven characters long, yet its parts are
    // 9, 90 and 22, and there is no month 90. 0990229 falls in 2010, which has no 29 February.
    const Case cases[] = {
        {"MaskEdit6", u""_s, "accepted panel=untouched"},
        {"MaskEdit6", u"       "_s, "accepted panel=untouched"},
        {"MaskEdit6", u"0990228"_s, "accepted panel=untouched"},
        {"MaskEdit6", u" 099022"_s,
         "refused panel=untouched error=\"「登錄日期」日期格式不正確!\" tab=TabSheet10 refocus"},
        {"MaskEdit6", u"0990229"_s,
         "refused panel=untouched error=\"「登錄日期」日期格式不正確!\" tab=TabSheet10 refocus"},
        {"MaskEdit4", u"0991301"_s,
         "refused panel=untouched error=\"「證書期限」日期格式不正確!\" tab=TabSheet10 refocus"},
        {"MaskEdit8", u"1140230"_s,
         "refused panel=untouched error=\"「授權有效日期」日期格式不正確!\" tab=TabSheet12 refocus"},
        {"MaskEdit8", u"1140228"_s, "accepted panel=untouched"},
        {"MaskEdit5", u"0990229"_s, "accepted panel=untouched"}, // has a check of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " [" + c.text.toStdString() + "]");
        EXPECT_EQ(describe(dateOnLeave(QString::fromLatin1(c.control), c.text)), c.expected);
    }
    EXPECT_EQ(dateFieldRules().size(), 3u);
    // The day part "2a" cannot be read as a number, which raises the error in place of a refusal.
    EXPECT_THROW(dateOnLeave(u"MaskEdit6"_s, u"099022a"_s), RocDate::NumberConversionError);
}

// Only a malformed date is refused. An expired or soon expiring certificate gets a message in an
// error box, but the verdict stays accepted and the user can go on.
TEST(FieldRules, PremisesExpiryWarnsUpToThirtyDaysAheadWithoutRefusing) {
    struct Case {
        QDate today;
        QString text;
        bool accepted;
        QString box;
    };
    // Today is passed in, so the limits are fixed. T0 is that day and T30 the day 30 days later,
    // both as seven-digit ROC dates.
    const QDate march7(2025, 3, 7);       // T0 1140307, T30 1140406
    const QDate december20(2010, 12, 20); // T0 0991220, T30 1000119: across ROC 99 to 100
    // Both limits belong to the warning: on T0 the certificate is not yet expired, and on T30 it
    // still expires soon, while the day after T30 is silent. The December cases cross from year 99
    // to 100, where the leading zero keeps 0991231 below 1000119.
    const Case cases[] = {
        {march7, u"1140306"_s, true, kExpired},
        {march7, u"1140307"_s, true, kExpiresSoon},
        {march7, u"1140406"_s, true, kExpiresSoon},
        {march7, u"1140407"_s, true, u""_s},
        {march7, u"1150101"_s, true, u""_s},
        {december20, u"0991219"_s, true, kExpired},
        {december20, u"0991231"_s, true, kExpiresSoon},
        {december20, u"1000119"_s, true, kExpiresSoon},
        {december20, u"1000120"_s, true, u""_s},
        // Nothing entered yet: no certificate to have expired.
        {march7, u""_s, true, u""_s},
        {march7, u"  "_s, true, u""_s},
        {march7, u"11403"_s, false, kFormatWarning},
        {march7, u"1140230"_s, false, kFormatWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " [" + c.text.toStdString() + "]");
        const FieldVerdict v = premisesExpiryCheck(c.text, c.today);
        EXPECT_EQ(v.accepted, c.accepted);
        EXPECT_EQ(v.box, c.box.isEmpty() ? Box::None : Box::Error);
        EXPECT_EQ(v.boxText, c.box);
        // The tab and the focus go with a refusal only; the warnings on accepted dates must not
        // move the user.
        EXPECT_EQ(v.tab, c.accepted ? QString() : u"TabSheet5"_s);
        EXPECT_EQ(v.refocus, !c.accepted);
        EXPECT_FALSE(v.panel.has_value());
    }
    EXPECT_THROW(premisesExpiryCheck(u"114030a"_s, march7), RocDate::NumberConversionError);
}

// Any other length counts as not failing, so an incomplete date such as "09902" is let through
// here, unlike in the checks made on leaving a date field. With seven characters left, a part that
// is no number raises the conversion error.
TEST(FieldRules, ListDatesAreCheckedOnlyWhenSevenCharactersRemainWithoutSlashes) {
    EXPECT_TRUE(listDateFails(u"099/02/30"_s));
    EXPECT_TRUE(listDateFails(u"0990230"_s));
    EXPECT_FALSE(listDateFails(u"099/02/28"_s));
    EXPECT_FALSE(listDateFails(u""_s));
    EXPECT_FALSE(listDateFails(u"09902"_s));
    EXPECT_FALSE(listDateFails(u"09902281"_s));
    EXPECT_TRUE(listDateFails(u" 099022"_s)); // six digits typed: month 90
    EXPECT_THROW(listDateFails(u"099/02/2a"_s), RocDate::NumberConversionError);
}

// Whatever is not exactly "TW" asks for the English names, including no issuer at all and a lone
// "T". The empty country does not trigger the check made on a change of issuer, though.
TEST(FieldRules, EnglishNamesAreRequiredUnlessTheIssuerIsTaiwanese) {
    EXPECT_FALSE(check_verorgnotTW(CodeTables::issuerCountry(u"TW-ABC")));
    EXPECT_TRUE(check_verorgnotTW(CodeTables::issuerCountry(u"JP-JQA")));
    EXPECT_TRUE(check_verorgnotTW(u""_s)); // no issuer chosen
    EXPECT_TRUE(check_verorgnotTW(u"T"_s));
    const auto fields = englishNameFields();
    // The four names are read by index, so a wrong size has to end the test here.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], QLatin1StringView("Edit_companyeng"));
    EXPECT_EQ(fields[1], QLatin1StringView("EDIT12"));
    EXPECT_EQ(fields[2], QLatin1StringView("Edit_factoryename"));
    EXPECT_EQ(fields[3], QLatin1StringView("Edit_facaddename"));
    EXPECT_TRUE(issuerCountryChangeChecks(u"JP"_s));
    EXPECT_FALSE(issuerCountryChangeChecks(u""_s));
}

// A refusal needs mode 2 or 3, an issuer from outside Taiwan and a different two-letter country
// for the premises. If either side is empty there is nothing to compare, and a Taiwanese issuer is
// accepted for premises in any country.
TEST(FieldRules, IssuerCountryMustMatchThePremisesInModesTwoAndThree) {
    struct Case {
        int mode;
        QString issuerCode;
        QString premisesCountry;
        bool refused;
    };
    const Case cases[] = {
        {2, u"JP-JQA"_s, u"TW"_s, true},   {3, u"JP-JQA"_s, u"TW"_s, true},  {2, u"JP-JQA"_s, u"JP"_s, false},
        {2, u"JP-JQA"_s, u"US1"_s, false}, // a region, not a country
        {2, u"JP-JQA"_s, u""_s, false},    {2, u"TW-ABC"_s, u"JP"_s, false}, {2, u"J"_s, u"TW"_s, false},
        {2, u""_s, u"TW"_s, false},        {4, u"JP-JQA"_s, u"TW"_s, false}, {1, u"JP-JQA"_s, u"TW"_s, false},
        {0, u"JP-JQA"_s, u"TW"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.issuerCode.toStdString() + " " +
                     c.premisesCountry.toStdString());
        // The code goes through issuerCountry() first, so the rule is tested with what the code
        // tables yield: "JP-JQA" becomes "JP" and is then compared with "TW".
        const FieldVerdict v =
            checkIssuerCountry(c.mode, CodeTables::issuerCountry(c.issuerCode), c.premisesCountry);
        EXPECT_EQ(v.accepted, !c.refused);
        EXPECT_EQ(v.box, c.refused ? Box::Error : Box::None);
        EXPECT_EQ(v.boxText, c.refused ? kIssuerRefused : QString());
        EXPECT_FALSE(v.refocus);
    }
}
