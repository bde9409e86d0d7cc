#pragma once
// The rules behind the main window's field checks, as plain functions of texts. A rule never
// touches a widget or shows a box: it returns a FieldVerdict and the window carries it out. The
// whole-application check and the list editing call the same rules.

#include <QAnyStringView>
#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

namespace FieldRules {

// Which box a verdict asks for.
enum class Box {
    None,
    Error, // ErrorMsg: the beep, then the error box
    Plain, // a plain box with OK and no icon
};

// What the window does after a check. The default verdict lets the action go on and changes
// nothing.
struct FieldVerdict {
    bool accepted = true;         // false: the key is dropped, the exit or the command stops
    std::optional<QString> panel; // the new text of panMsg (empty empties it); nullopt: leave it
    Box box = Box::None;
    QString boxText;
    QString tab;             // designer name of the tab sheet to bring to the front; empty: none
    bool refocus = false;    // put the focus back into the field checked
    bool clearField = false; // empty the field checked
};

// Without leading and trailing blanks: every character up to U+0020, as the platform's trimming
// takes them. Other white space (the ideographic space among them) is text.
QStringView trimBlanks(QStringView text);

// ---- Key filters ----------------------------------------------------------------------------

// Characters as the platform hands typed keys over: control keys arrive as these codes.
namespace Key {
constexpr char16_t Backspace = 8;
constexpr char16_t LineFeed = 10; // Ctrl+Enter
constexpr char16_t Enter = 13;
constexpr char16_t Paste = 22; // Ctrl+V
constexpr char16_t Undo = 26;  // Ctrl+Z
} // namespace Key

enum class KeyFilter {
    Telephone = 1,  // digits, ( ) - and backspace
    BusinessNo = 2, // digits, backspace, line feed, paste and undo
};

struct KeyFilterRule {
    QLatin1StringView control; // designer name
    KeyFilter kind;
    QStringView message; // into panMsg when a key is refused
};

// The fields that filter their keys, with their filter and message.
std::span<const KeyFilterRule> keyFilterRules();
// The rule of a field, or null when the field lets every key through.
const KeyFilterRule* findKeyFilterRule(QAnyStringView control);

bool keyPasses(QChar key, KeyFilter kind);

// A passing key empties panMsg; a refused one is dropped and puts `message` into panMsg.
FieldVerdict checkTel(QChar key, QStringView message, KeyFilter kind);

// ---- Certificate numbers (MaskEdit2, MaskEdit3) ---------------------------------------------

// On every change and first on leaving: a number that is not empty must begin with the variant's
// prefix ("CI" or "V"); else "證書號碼開頭需為 <prefix> " into panMsg, refocus, refuse. A passing
// text leaves panMsg as it is.
FieldVerdict CertCheck(QStringView text, QStringView certPrefix);

// On leaving: CertCheck, then the length. From three characters on the number must have
// thirteen; the prefix alone passes. Passing empties panMsg.
FieldVerdict certificateOnLeave(QStringView text, QStringView certPrefix);

// ---- Business numbers (Edit41 to Edit44) ----------------------------------------------------

// The checksum over exactly eight characters with the weights 1,2,1,2,1,2,4,1; a character that
// is no digit counts -1. A seventh digit 7 gets a second chance with its product 28 counted as 1.
bool checkBusinessNo(QStringView text);

// On leaving Edit41 or Edit42 (length, then checksum: a failure shows the plain box
// "統編有誤,請重新輸入!!" and empties the field without refocusing; an empty field fails too),
// or Edit43 or Edit44 (length only). Any other control: the default verdict.
FieldVerdict businessNoOnLeave(QAnyStringView control, QStringView text);

// Whether a change of Edit41 or Edit42 to `text` looks the applicant up in the profile file.
bool businessNoStartsLookup(QStringView text);

// ---- Commodity code (MaskEdit12) ------------------------------------------------------------

// On leaving: a code that is not empty needs more than ten characters.
FieldVerdict commodityCodeOnLeave(QStringView text);

// ---- Dates ----------------------------------------------------------------------------------

struct DateFieldRule {
    QLatin1StringView control;
    QStringView message; // shown with ErrorMsg
    QLatin1StringView tab;
};

// MaskEdit6, MaskEdit4 and MaskEdit8.
std::span<const DateFieldRule> dateFieldRules();

// On leaving one of the date fields: a trimmed text that is not empty must be a date
// (RocDate::failsDateFormat); else its message as ErrorMsg, its tab, refocus, refuse. Other
// controls: the default verdict. A letter in the date raises RocDate::NumberConversionError.
FieldVerdict dateOnLeave(QAnyStringView control, QStringView text);

// The premises certificate expiry (MaskEdit5), on leaving and at the end of the whole check.
// The format as for the other dates ("「有效期限」日期格式不正確!", TabSheet5, refuse); then, for
// a field that is not empty, a warning that does not refuse: the date lies before `today`, or it
// is not after today + 30 days (compared as Big5 bytes with the compact ROC dates).
FieldVerdict premisesExpiryCheck(QStringView text, QDate today);

// A list row's date (premises expiry, certificate registration and expiry): refused when it has
// exactly seven characters once every "/" is removed and IsRocDate refuses them. Empty and
// shorter dates pass here.
bool listDateFails(QStringView text);

// ---- Issuer country -------------------------------------------------------------------------

// Edit_companyeng, EDIT12, Edit_factoryename, Edit_facaddename.
std::span<const QLatin1StringView> englishNameFields();

// Whether the four English-name fields are required for IssuerCountry: unless it begins with
// "TW" (so also when no issuer is chosen).
bool check_verorgnotTW(QStringView issuerCountry);

// Whether a change of IssuerCountry goes on to checkIssuerCountry: only for two characters.
bool issuerCountryChangeChecks(QStringView issuerCountry);

// For ApplyMode 2 and 3 only: an issuer of a two-letter country other than TW and other than
// the premises' two-letter country is refused with an ErrorMsg. A premises region (three
// characters) or an empty premises country passes.
FieldVerdict checkIssuerCountry(int applyMode, QStringView issuerCountry, QStringView premisesCountry);

} // namespace FieldRules
