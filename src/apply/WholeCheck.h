#pragma once
// The whole-application check before saving and printing, as a plain rule over what the window
// shows: the application, the fields drawn as required, and the premises entry area. It returns
// the first failure (and the expiry warnings that do not fail) and leaves showing them, bringing
// tabs forward and moving the focus to the caller: the main window, or a tool without a window.

#include "apply/ApplyDocument.h"
#include "apply/RecordTables.h"

#include <QDate>
#include <QLatin1StringView>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace WholeCheck {

// The single-line edits whose required marking a sweep tests, each in the order the window holds
// them.
enum class Sweep {
    Applicant,    // TabSheet14
    Product,      // TabSheet6
    Licensee,     // TabSheet12
    SurvivingFirm // GroupBox4 on TabSheet13
};

std::span<const QLatin1StringView> sweepOrder(Sweep sweep);
// Every control of the four sweeps, applicant first.
QList<QLatin1StringView> sweptControls();

struct Input {
    ApplyDocument document;
    // Designer names of the single-line edits drawn in the must-fill colour. Only the controls of
    // the sweeps are looked at.
    QSet<QString> required;
    // The premises entry area, which the document does not hold.
    QString premisesExpiry;  // MaskEdit5 as shown (its value without separators)
    QString issuerCountry;   // HCodeBox_Orgcountry: the first two characters of the issuer code
    QString premisesCountry; // HCodeBox3's code
    QDate today;             // for the expiry warnings
};

enum class Box {
    Info,  // InfoMsg
    Error, // ErrorMsg: the beep, then the error box
};

struct Failure {
    int test = 0; // which of the numbered tests failed, 1..21
    Box box = Box::Info;
    QString message;
    QString sheet; // the tab sheet to bring to the front; empty: leave the tabs
    QString focus; // the control to put the focus into; empty: leave the focus
};

struct Result {
    std::optional<Failure> failure;
    // The expiry warnings of the premises certificate, ErrorMsg boxes shown before the failure (if
    // any) without failing themselves.
    QStringList warnings;
    bool passed() const { return !failure.has_value(); }
};

// Runs the tests in order and stops at the first that fails. Only the sections the kind shows are
// tested. A date holding a character that is not a digit where a number is read (MaskEdit8,
// MaskEdit5) raises RocDate::NumberConversionError, which ends the check as the platform's number
// conversion would.
Result run(const Input& input);

// The tabs that exist for a kind (TabShow as the kind controls apply it); 0, no kind, has only the
// two tabs every kind has.
QSet<Record::Tab> tabsShownFor(int applyKind);

// The text a control's field holds in the document ("" for a control that holds no field).
QString fieldText(const ApplyDocument& document, QLatin1StringView control);

// The required marking a window would show without having been touched: the marks of a new
// window, and once IssuerCountry has changed (`followsIssuer`), the English-name fields required
// exactly while it is not a Taiwanese one. Meant for callers that have no window.
QSet<QString> requiredMarks(bool followsIssuer, const QString& issuerCountry);

} // namespace WholeCheck
