/*
 * Runs the numbered application tests and returns the first failure, along with any expiry
 * warnings gathered on the way. run calls one function per section; each returns nullopt to let
 * the next go on, and tabsShownFor decides from the kind which sections take part. Field texts
 * come through fieldText and many messages through hintOf, so the control names here must match
 * the Record tables. The sweeps and requiredMarks share the order tables below, so a control added
 * there is both marked and tested.
 */
#include "apply/WholeCheck.h"

#include "apply/FieldRules.h"
#include "apply/RocDate.h"

#include <algorithm>

namespace WholeCheck {

using namespace Qt::Literals::StringLiterals;

namespace {

// The views point into string literals, which live as long as the program, so the tables below own
// no text.
constexpr auto L = [](const char* s) { return QLatin1StringView(s); };

// The order decides which gap is reported first: with Edit2 and Edit5 both required and empty, the
// focus goes to Edit2.
const QLatin1StringView kApplicantOrder[] = {L("Edit1"),        L("Edit2"),          L("Edit3"), L("Edit4"),
                                             L("Edit5"),        L("Edit6"),          L("Edit7"), L("Edit41"),
                                             L("Edit_c_email"), L("Edit_companyeng")};
const QLatin1StringView kProductOrder[] = {L("EDIT12"), L("Edit13"), L("Edit11")};
const QLatin1StringView kLicenseeOrder[] = {L("Edit23"), L("Edit24"), L("Edit25"), L("Edit26"), L("Edit27"),
                                            L("Edit28"), L("Edit29"), L("Edit43"), L("Edit45")};
const QLatin1StringView kSurvivingFirmOrder[] = {L("Edit32"), L("Edit33"), L("Edit34"), L("Edit35"),
                                                 L("Edit36"), L("Edit37"), L("Edit38"), L("Edit44")};

// sweptControls walks this list, so a new Sweep value has to be entered here as well as in
// sweepOrder; otherwise requiredMarks leaves its controls out.
const Sweep kSweeps[] = {Sweep::Applicant, Sweep::Product, Sweep::Licensee, Sweep::SurvivingFirm};

QString hintOf(QLatin1StringView control) {
    const Record::ControlDef* def = Record::findControl(control);
    return def ? def->hint.toString() : QString();
}

// Counts characters, not Big5 bytes, and only after trimBlanks, unlike the sweeps, which test the
// text as it stands.
qsizetype trimmedLength(const QString& text) {
    return FieldRules::trimBlanks(text).size();
}

Failure fail(int test, Box box, const QString& message, QLatin1StringView sheet, QLatin1StringView focus) {
    return Failure{test, box, message, QString(sheet), QString(focus)};
}

Failure failWithHint(int test, QLatin1StringView sheet, QLatin1StringView control) {
    return fail(test, Box::Info, hintOf(control), sheet, control);
}

// The first control of the sweep that is drawn as required and holds nothing at all; blanks count
// as something here.
std::optional<Failure> sweep(int test, const Input& in, Sweep which, QLatin1StringView sheet) {
    // Being listed is not enough: a control that the caller left out of in.required may be empty.
    for (QLatin1StringView control : sweepOrder(which)) {
        if (in.required.contains(QString(control)) && fieldText(in.document, control).isEmpty())
            return failWithHint(test, sheet, control);
    }
    return std::nullopt;
}

bool listEmpty(const ApplyDocument& doc, const char* section) {
    return doc.rowCount(QString::fromLatin1(section)) == 0;
}

// The row number is the one the user reads, counted from 1. The column name arrives as UTF-8
// bytes.
QString premisesRowMessage(int row, const char* column) {
    return u"「生產廠場」的第"_s + QString::number(row) + u"筆資料的「"_s + QString::fromUtf8(column) +
           u"」為必輸入欄位!"_s;
}

std::optional<Failure> kindAndInstitution(const Input& in) {
    const ApplyDocument& doc = in.document;
    const int kind = doc.kind;
    // Kinds 1 and 5 skip test 1. For the others a MaskEdit2 text of 12 characters fails and one of
    // 13 passes.
    const bool changeApplication = kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7;
    if (changeApplication && trimmedLength(fieldText(doc, L("MaskEdit2"))) < 13)
        return failWithHint(1, L("TabSheet1"), L("MaskEdit2"));
    if (!doc.voluntary && trimmedLength(doc.toOrg) == 0)
        return failWithHint(2, L("TabSheet1"), L("HiComboBox1"));
    return std::nullopt;
}

std::optional<Failure> applicant(const Input& in) {
    // Comes before the sweep although Edit41 is in it too: a short or empty Edit41 gives test 3
    // even when Edit1 is empty as well, and whether or not it is marked as required.
    if (trimmedLength(fieldText(in.document, L("Edit41"))) < 8)
        return failWithHint(3, L("TabSheet14"), L("Edit41"));
    return sweep(4, in, Sweep::Applicant, L("TabSheet14"));
}

std::optional<Failure> productGroup(const Input& in) {
    const ApplyDocument& doc = in.document;
    if (doc.kind == 1 && listEmpty(doc, "FACTORY_DATA"))
        return fail(5, Box::Info, u"「生產廠場」至少輸入一筆資料"_s, L("TabSheet5"), L("Edit42"));
    // Test 5 has already refused an empty list for kind 1, so there is at least one row to look at
    // here.
    if (doc.kind == 1 && (doc.mode == 2 || doc.mode == 3 || doc.mode == 4)) {
        // Columns 5 to 7: issuer, certificate number, expiry; the message names no tab or field
        // since the rows live in the grid, not in an entry field.
        static const char* const kColumns[] = {"品管證書核發機構", "品管系統驗證證書編號", "有效日期"};
        const QList<QStringList> rows = doc.rows(u"FACTORY_DATA"_s);
        for (int n = 1; n <= rows.size(); ++n) {
            for (int c = 0; c < 3; ++c) {
                // value() gives an empty text for a column the row does not have, so a short row
                // fails the test instead of being read out of range. In the second row, a filled
                // index 4 and a blank index 5 report row 2 with the second name of kColumns.
                if (trimmedLength(rows.at(n - 1).value(4 + c)) == 0)
                    return fail(6, Box::Info, premisesRowMessage(n, kColumns[c]), {}, {});
            }
        }
    }
    if (auto f = sweep(7, in, Sweep::Product, L("TabSheet6"))) return f;
    // The voluntary flag picks one of two lists, so only one of the two tests numbered 8 can apply
    // to an application.
    if (!doc.voluntary && listEmpty(doc, "CCC_CODE"))
        return fail(8, Box::Info, u"「商品號列」至少輸入一筆資料"_s, L("TabSheet7"), L("MaskEdit12"));
    if (doc.voluntary && listEmpty(doc, "PROD_KIND"))
        return fail(8, Box::Info, u"「產品類別」至少輸入一筆資料"_s, L("TabSheet4"), L("HCodeBox5"));
    if (doc.kind == 2 && listEmpty(doc, "SERIAL_DATA"))
        return fail(9, Box::Info, u"「系列型號」至少輸入一筆資料"_s, L("TabSheet8"), L("Edit14"));
    return std::nullopt;
}

std::optional<Failure> certificateChange(const Input& in) {
    if (listEmpty(in.document, "CASECHANGE_DATA"))
        return fail(10, Box::Info, u"「案件資料變更」至少輸入一筆資料"_s, L("TabSheet3"), L("HCodeBox4"));
    return std::nullopt;
}

std::optional<Failure> filing(const Input& in) {
    // The number follows the position in the list: Memo1 is test 11, Edit21 is 12 and Edit22 is
    // 13. Reordering the controls would renumber the tests.
    int test = 11;
    for (QLatin1StringView control : {L("Memo1"), L("Edit21"), L("Edit22")}) {
        if (trimmedLength(fieldText(in.document, control)) == 0)
            return failWithHint(test, L("TabSheet11"), control);
        ++test;
    }
    return std::nullopt;
}

std::optional<Failure> licensee(const Input& in) {
    if (auto f = sweep(14, in, Sweep::Licensee, L("TabSheet12"))) return f;
    // Applies even when Edit43 is not marked as required. If it is marked and empty, the sweep has
    // already stopped with test 14.
    if (trimmedLength(fieldText(in.document, L("Edit43"))) < 8)
        return fail(15, Box::Error, u"「統一編號」至少輸入八碼!"_s, L("TabSheet12"), L("Edit43"));
    // What counts is the characters typed: a partly typed date holds blanks for the positions not
    // filled, and six digits behind a blank must not pass for a date of seven.
    if (RocDate::failsDateFormat(FieldRules::trimBlanks(fieldText(in.document, L("MaskEdit8")))))
        return fail(16, Box::Error, u"「授權範圍」日期格式不正確!"_s, L("TabSheet12"), L("MaskEdit8"));
    return std::nullopt;
}

std::optional<Failure> conversion(const Input& in) {
    if (auto f = sweep(17, in, Sweep::SurvivingFirm, L("TabSheet13"))) return f;
    // An empty Edit44 that is marked as required is reported as test 17 by the sweep; a short one,
    // or an empty one without the mark, arrives here.
    if (trimmedLength(fieldText(in.document, L("Edit44"))) < 8)
        return failWithHint(18, L("TabSheet13"), L("Edit44"));
    if (listEmpty(in.document, "TRANS_DATA_D"))
        return fail(19, Box::Info, u"「轉換證書」至少輸入一筆資料"_s, L("TabSheet13"), L("MaskEdit3"));
    return std::nullopt;
}

// The premises entry area stands on the application-data tab: a kind that hides the tab leaves
// whatever an earlier kind left there untested, as every other hidden field.
std::optional<Failure> premisesEntry(const Input& in, QStringList& warnings) {
    const FieldRules::FieldVerdict expiry = FieldRules::premisesExpiryCheck(in.premisesExpiry, in.today);
    if (!expiry.accepted)
        return Failure{20, Box::Error, expiry.boxText, expiry.tab,
                       expiry.refocus ? u"MaskEdit5"_s : QString()};
    // An accepted date can still carry an error box. It goes into the caller's list at once, so it
    // is kept even if test 21 fails next.
    if (expiry.box == FieldRules::Box::Error) warnings << expiry.boxText;

    const FieldRules::FieldVerdict country =
        FieldRules::checkIssuerCountry(in.document.mode, in.issuerCountry, in.premisesCountry);
    if (!country.accepted) return Failure{21, Box::Error, country.boxText, {}, {}};
    return std::nullopt;
}

} // namespace

std::span<const QLatin1StringView> sweepOrder(Sweep sweep) {
    // There is no default, so that a compiler can warn about a Sweep value without a case.
    switch (sweep) {
    case Sweep::Applicant:
        return kApplicantOrder;
    case Sweep::Product:
        return kProductOrder;
    case Sweep::Licensee:
        return kLicenseeOrder;
    case Sweep::SurvivingFirm:
        return kSurvivingFirmOrder;
    }
    return {};
}

QList<QLatin1StringView> sweptControls() {
    QList<QLatin1StringView> all;
    for (Sweep s : kSweeps)
        for (QLatin1StringView control : sweepOrder(s))
            all << control;
    return all;
}

QSet<Record::Tab> tabsShownFor(int applyKind) {
    using Record::Tab;
    // Kind 5 is the only one of 1 to 7 without the application-data tab, so run skips both the
    // product and the premises tests for it.
    QSet<Tab> tabs{Tab::Kind, Tab::Applicant};
    switch (applyKind) {
    case 1:
    case 2:
    case 3:
        tabs << Tab::ApplicationData;
        break;
    case 4:
        tabs << Tab::ApplicationData << Tab::Licensee;
        break;
    case 5:
        tabs << Tab::Conversion;
        break;
    case 6:
        tabs << Tab::ApplicationData << Tab::CertificateChange;
        break;
    case 7:
        tabs << Tab::ApplicationData << Tab::Filing;
        break;
    default:
        break;
    }
    return tabs;
}

QString fieldText(const ApplyDocument& document, QLatin1StringView control) {
    // The first field definition naming the control wins. A control without one gives an empty
    // text, which the length tests take as missing.
    for (const Record::FieldDef& f : Record::fields()) {
        if (f.control == control) return document.field(QString(f.section), QString(f.key));
    }
    return {};
}

QSet<QString> requiredMarks(bool followsIssuer, const QString& issuerCountry) {
    QSet<QString> marks;
    const bool englishRequired = FieldRules::check_verorgnotTW(issuerCountry);
    const std::span<const QLatin1StringView> english = FieldRules::englishNameFields();
    for (QLatin1StringView control : sweptControls()) {
        const Record::ControlDef* def = Record::findControl(control);
        bool required = def && def->required;
        // The issuer's country overrides the table in both directions: it can set a mark the table
        // lacks and remove one it has. English-name fields outside the sweeps are not reached.
        if (followsIssuer && std::find(english.begin(), english.end(), control) != english.end())
            required = englishRequired;
        if (required) marks.insert(QString(control));
    }
    return marks;
}

Result run(const Input& input) {
    using Record::Tab;
    Result result;
    const QSet<Tab> shown = tabsShownFor(input.document.kind);
    // The lambda lets a failing test return at once while the warnings already in result stay.
    // Kind 4, for example, goes through tests 1 to 4, 7 and 8, 14 to 16, then 20 and 21.
    auto first = [&]() -> std::optional<Failure> {
        if (auto f = kindAndInstitution(input)) return f;
        if (auto f = applicant(input)) return f;
        if (shown.contains(Tab::ApplicationData))
            if (auto f = productGroup(input)) return f;
        if (shown.contains(Tab::CertificateChange))
            if (auto f = certificateChange(input)) return f;
        if (shown.contains(Tab::Filing))
            if (auto f = filing(input)) return f;
        if (shown.contains(Tab::Licensee))
            if (auto f = licensee(input)) return f;
        if (shown.contains(Tab::Conversion))
            if (auto f = conversion(input)) return f;
        // The premises entry comes last, apart from the other tests of its tab, so warnings are
        // gathered only once every earlier test has passed.
        if (shown.contains(Tab::ApplicationData))
            if (auto f = premisesEntry(input, result.warnings)) return f;
        return std::nullopt;
    };
    result.failure = first();
    return result;
}

} // namespace WholeCheck
