/*
 * Drives run() with whole application documents and compares the Result it returns: the number of
 * the check that failed, its message box, text, tab and focused control, and the warnings. Inputs
 * are built in layers: emptyWindow() lays down empty fields and lists, complete() fills the
 * sections a kind shows until run() passes, and a test then alters a few values through set() and
 * rows(). Since complete() passes, a failure can be put down to that alteration. Some cases break
 * several things at once to pin which is reported first. Every test builds its own Input, so they
 * share nothing but constants.
 */
#include "apply/WholeCheck.h"

#include "support/QStringPrinting.h"
#include "apply/RocDate.h"

#include <functional>
#include <gtest/gtest.h>

using namespace WholeCheck;
using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed day, handed to run() through Input::today, keeps the expiry cases independent of the
// clock. ROC years count from 1911, so 2025 is written 114.
const QDate kToday(2025, 3, 7); // ROC 1140307

// Finds the document key from the control's name by scanning Record::fields(), so the cases can
// speak of controls while the document is keyed "section.key". The comparison is case-sensitive:
// EDIT12 has to be written in capitals, unlike its neighbours Edit11 and Edit13.
void set(Input& in, const char* control, const QString& text) {
    for (const Record::FieldDef& f : Record::fields()) {
        if (f.control == QLatin1StringView(control)) {
            in.document.fields.insert(QString(f.section) + u'.' + QString(f.key), text);
            return;
        }
    }
    // A misspelt control marks the test as failed but does not stop it; the document simply stays
    // as it was.
    ADD_FAILURE() << "no field behind " << control;
}

// Replaces the whole list of a section, so passing {} empties it. Unlike set(), it does not look
// the section up, so a misspelt name goes unreported here.
void rows(Input& in, const char* section, QList<QStringList> list) {
    in.document.lists.insert(QString::fromLatin1(section), std::move(list));
}

// One premises row with every column filled. The cases below rely on positions 4 to 6: the issuer
// of the quality certificate, its number, and its expiry date. Changing the column order here
// means changing those indices too.
const QStringList kPremisesRow{u"22099131"_s, u"TW"_s,      u"廠"_s,    u"址"_s,    u"TW-TAF"_s,
                               u"Q-1"_s,      u"1150101"_s, u"Plant"_s, u"Road 1"_s};

// A window as it is first shown: kind 1, mode 0, every field empty but the certificate prefix.
Input emptyWindow(bool voluntary = false) {
    Input in;
    in.document.voluntary = voluntary;
    // Every known field gets an entry, though an empty one, so that a field left alone by a test
    // is present and blank rather than absent.
    for (const Record::FieldDef& f : Record::fields())
        in.document.fields.insert(QString(f.section) + u'.' + QString(f.key), QString());
    set(in, "MaskEdit2", voluntary ? u"V"_s + QString(13, u' ') : u"CI"_s + QString(12, u' '));
    for (const Record::ListDef& l : Record::lists())
        in.document.lists.insert(QString(l.section), {});
    // False stands for an issuer country that has not been changed yet. In this state the English
    // company name, Edit_companyeng, is not marked as required.
    in.required = requiredMarks(false, {});
    in.today = kToday;
    return in;
}

// Everything a kind shows filled in so that the check passes; the sections it hides stay empty.
Input complete(int kind, bool voluntary = false, int mode = 0) {
    // Starting from the empty window means that whatever is not filled below stays blank, which is
    // what the hidden sections are meant to be.
    Input in = emptyWindow(voluntary);
    in.document.kind = kind;
    in.document.mode = mode;
    // Kinds 1 and 5 keep the bare prefix because run() asks no certificate of them. Both numbers
    // used for the other kinds are 13 characters long; a case below shows that 12 are too few.
    if (kind != 1 && kind != 5) set(in, "MaskEdit2", voluntary ? u"V123456789012"_s : u"CI12345678901"_s);
    // A voluntary application passes without an institution, so the field is left empty there.
    if (!voluntary) in.document.toOrg = u"標準檢驗局台北總局"_s;
    set(in, "Edit41", u"22099131"_s);
    for (const char* c : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
        set(in, c, u"x"_s);
    set(in, "Edit_companyeng", u"Firm"_s);
    // The sections to fill come from the same function that tells which tabs a kind shows, so a
    // kind given another tab gets that section filled here without a change to this helper.
    const QSet<Record::Tab> tabs = tabsShownFor(kind);
    if (tabs.contains(Record::Tab::ApplicationData)) {
        rows(in, "FACTORY_DATA", {kPremisesRow});
        for (const char* c : {"Edit11", "EDIT12", "Edit13"})
            set(in, c, u"x"_s);
        // Only one of the two classification lists is filled: product categories for a voluntary
        // application, commodity codes otherwise. The other stays empty, so a check that looked at
        // the wrong list would fail.
        rows(in, voluntary ? "PROD_KIND" : "CCC_CODE",
             {{voluntary ? u"1.交流馬達電容器"_s : u"850440000010"_s}});
        // Filled for every kind that shows this tab, though a case below shows that kind 3 also
        // passes without it.
        rows(in, "SERIAL_DATA", {{u"S-1"_s}});
    }
    if (tabs.contains(Record::Tab::CertificateChange))
        rows(in, "CASECHANGE_DATA", {{u"01"_s, u"甲"_s, u"乙"_s}});
    if (tabs.contains(Record::Tab::Filing)) {
        set(in, "Memo1", u"原因\r\n第二行"_s);
        set(in, "Edit21", u"王"_s);
        set(in, "Edit22", u"02-1234"_s);
    }
    // Two values must satisfy more than being present: Edit43 needs at least eight characters, and
    // MaskEdit8 has to be a real date, here 31 January of ROC year 115.
    if (tabs.contains(Record::Tab::Licensee)) {
        for (const char* c : {"Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit45"})
            set(in, c, u"x"_s);
        set(in, "Edit43", u"04595257"_s);
        set(in, "MaskEdit8", u"1150131"_s);
    }
    if (tabs.contains(Record::Tab::Conversion)) {
        for (const char* c : {"Edit32", "Edit33", "Edit34", "Edit35", "Edit36", "Edit37", "Edit38"})
            set(in, c, u"x"_s);
        set(in, "Edit44", u"04595257"_s);
        // A conversion carries the certificates to convert as rows of this list, not in MaskEdit2,
        // which stays at its prefix for kind 5.
        rows(in, "TRANS_DATA_D", {{u"CI12345678901"_s}});
    }
    return in;
}

// What a failing run() should report. The sheet and focus stay empty for failures that name no tab
// or control, as checks 6 and 21 do.
struct Expected {
    int test;
    Box box;
    QString message;
    QString sheet;
    QString focus;
};

std::string describe(const Result& r) {
    // Has to come first: a passed result has no failure to dereference below.
    if (r.passed()) return "passed";
    const Failure& f = *r.failure;
    return QString(u"test %1 %2 \"%3\" sheet=%4 focus=%5"_s)
        .arg(f.test)
        .arg(f.box == Box::Error ? u"error"_s : u"info"_s, f.message, f.sheet, f.focus)
        .toStdString();
}

// ASSERT_FALSE leaves only this function, so a caller looping over cases goes on with the next
// one. It also guards the dereference of the failure on the next line.
void expectFailure(const Result& r, const Expected& e) {
    ASSERT_FALSE(r.passed());
    const Failure& f = *r.failure;
    EXPECT_EQ(f.test, e.test) << describe(r);
    EXPECT_EQ(f.box, e.box) << describe(r);
    EXPECT_EQ(f.message, e.message);
    EXPECT_EQ(f.sheet, e.sheet);
    EXPECT_EQ(f.focus, e.focus);
}

const Box I = Box::Info;
const Box E = Box::Error;

// One row of the big table: complete(kind, voluntary, mode) is built first, then change is applied
// to it, and the outcome is compared with expected.
struct Case {
    const char* name;
    int kind;
    bool voluntary;
    int mode;
    std::function<void(Input&)> change;
    std::optional<Expected> expected; // nullopt: passes
};

// The two expiry texts are expected among the warnings, which do not stop the check. The issuer
// text below them is the message of a real failure, number 21.
const QString kExpired = u"ISO證書已過期，請重新填寫!"_s;
const QString kExpiresSoon = u"ISO證書有效期限最好為一個月以上，以免ISO證書過期無法進行印證"_s;
const QString kIssuerRefused =
    u"品管證書核發機構所核發之品管證書非本局認可範圍，請逕與品管證書核發機構聯繫或逕洽本局"_s;

} // namespace

TEST(WholeCheck, ACompleteApplicationOfEveryKindPassesWithTheHiddenSectionsEmpty) {
    for (bool voluntary : {false, true}) {
        for (int kind : {1, 2, 3, 4, 5, 6, 7}) {
            if (voluntary && kind == 4) continue;
            // Modes run from 0 to 6, but only 0 and 1 for a voluntary application. With kind 4
            // left out for those, this makes 7 × 7 + 6 × 2 = 61 combinations.
            for (int mode = 0; mode < (voluntary ? 2 : 7); ++mode) {
                const Result r = run(complete(kind, voluntary, mode));
                EXPECT_TRUE(r.passed()) << kind << ' ' << voluntary << ' ' << mode << ' ' << describe(r);
                // No expiry is typed into the premises entry area by complete(), so there is
                // nothing to warn about, even though the stored premises row has a date of its
                // own.
                EXPECT_TRUE(r.warnings.isEmpty());
            }
        }
    }
}

TEST(WholeCheck, EachTestFailsWithItsMessageBoxTabAndFocus) {
    // Grouped by the number of the check. Surrounding blanks do not count towards a length: "
    // CI1234567890 " has 14 characters but 12 after trimming, one short of the certificate used by
    // complete(), and " 1234567 " comes down to seven where eight are needed. The passing rows
    // matter as much as the failing ones, since they mark where a check must stay silent.
    const Case cases[] = {
        // 1: the certificate of a change application
        {"prefix only, kind 2", 2, false, 0, [](Input& in) { set(in, "MaskEdit2", u"CI"_s + QString(12, u' ')); },
         Expected{1, I, u"「原證書號碼」為必輸欄位!"_s, u"TabSheet1"_s, u"MaskEdit2"_s}},
        {"twelve characters, kind 7", 7, false, 0, [](Input& in) { set(in, "MaskEdit2", u" CI1234567890 "_s); },
         Expected{1, I, u"「原證書號碼」為必輸欄位!"_s, u"TabSheet1"_s, u"MaskEdit2"_s}},
        {"voluntary prefix only, kind 6", 6, true, 0, [](Input& in) { set(in, "MaskEdit2", u"V"_s); },
         Expected{1, I, u"「原證書號碼」為必輸欄位!"_s, u"TabSheet1"_s, u"MaskEdit2"_s}},
        {"a new application has no certificate", 1, false, 0, [](Input& in) { set(in, "MaskEdit2", u"CI"_s); },
         std::nullopt},
        {"nor has a conversion", 5, false, 0, [](Input& in) { set(in, "MaskEdit2", u""_s); }, std::nullopt},
        // 2: the institution
        {"blank institution", 3, false, 0, [](Input& in) { in.document.toOrg = u"  "_s; },
         Expected{2, I, u"「受理機構」為必輸欄位!"_s, u"TabSheet1"_s, u"HiComboBox1"_s}},
        {"voluntary has none", 1, true, 0, [](Input& in) { in.document.toOrg.clear(); }, std::nullopt},
        // 3, 4: the applicant, for every kind
        {"seven digits and blanks", 5, false, 0, [](Input& in) { set(in, "Edit41", u" 1234567 "_s); },
         Expected{3, I, u"「統一編號」至少輸入8碼!"_s, u"TabSheet14"_s, u"Edit41"_s}},
        {"empty name", 1, false, 0, [](Input& in) { set(in, "Edit1", u""_s); },
         Expected{4, I, u"「公司或營業所名稱」為必輸入欄位!"_s, u"TabSheet14"_s, u"Edit1"_s}},
        {"a name of blanks is there", 1, false, 0, [](Input& in) { set(in, "Edit1", u" "_s); }, std::nullopt},
        {"English name while marked", 2, false, 0,
         [](Input& in) {
             set(in, "Edit_companyeng", u""_s);
             // The mark has to be added by hand, as the marks of a fresh window leave the English
             // name out; without it the empty field would pass.
             in.required.insert(u"Edit_companyeng"_s);
         },
         Expected{4, I, u"英文「公司或營業所名稱」為必輸入欄位!"_s, u"TabSheet14"_s, u"Edit_companyeng"_s}},
        {"English name unmarked", 2, false, 0,
         [](Input& in) {
             set(in, "Edit_companyeng", u""_s);
             // Spells out the unmarked state, so the case would still hold if the fresh marks came
             // to include this control.
             in.required.remove(u"Edit_companyeng"_s);
         },
         std::nullopt},
        {"an unmarked address is not swept", 1, false, 0,
         [](Input& in) {
             set(in, "Edit2", u""_s);
             // Edit2 is marked in a fresh window, so without this removal the empty address would
             // be reported by check 4.
             in.required.remove(u"Edit2"_s);
         },
         std::nullopt},
        // 5: premises for a new application only
        {"no premises, kind 1", 1, false, 0, [](Input& in) { rows(in, "FACTORY_DATA", {}); },
         Expected{5, I, u"「生產廠場」至少輸入一筆資料"_s, u"TabSheet5"_s, u"Edit42"_s}},
        {"no premises, kind 3", 3, false, 0, [](Input& in) { rows(in, "FACTORY_DATA", {}); }, std::nullopt},
        // 6: the quality-management columns of every row, modes 2 to 4
        {"row 2 without issuer, mode 2", 1, false, 2,
         [](Input& in) {
             // The first row is intact and the second has a blank issuer. The message counts rows
             // from 1, so index 1 is reported as row 2; a column holding only a blank counts as
             // empty.
             QStringList second = kPremisesRow;
             second[4] = u" "_s;
             rows(in, "FACTORY_DATA", {kPremisesRow, second});
         },
         Expected{6, I, u"「生產廠場」的第2筆資料的「品管證書核發機構」為必輸入欄位!"_s, {}, {}}},
        {"row 1 expiry before row 2 issuer, mode 4", 1, false, 4,
         [](Input& in) {
             // Pins the order as row by row: the expiry in the first row is reported although the
             // issuer in the second stands in an earlier column.
             QStringList first = kPremisesRow, second = kPremisesRow;
             first[6].clear();
             second[4].clear();
             rows(in, "FACTORY_DATA", {first, second});
         },
         Expected{6, I, u"「生產廠場」的第1筆資料的「有效日期」為必輸入欄位!"_s, {}, {}}},
        {"number before expiry in a row, mode 3", 1, false, 3,
         [](Input& in) {
             // Within a row the columns are tested from left to right, so with both missing,
             // position 5 is reported ahead of position 6.
             QStringList row = kPremisesRow;
             row[5].clear();
             row[6].clear();
             rows(in, "FACTORY_DATA", {row});
         },
         Expected{6, I, u"「生產廠場」的第1筆資料的「品管系統驗證證書編號」為必輸入欄位!"_s, {}, {}}},
        {"mode 5 needs none of them", 1, false, 5,
         [](Input& in) { rows(in, "FACTORY_DATA", {{u""_s, u"TW"_s, u"廠"_s, u"址"_s}}); }, std::nullopt},
        {"kind 2 needs none of them", 2, false, 2,
         [](Input& in) { rows(in, "FACTORY_DATA", {{u""_s, u"TW"_s, u"廠"_s, u"址"_s}}); }, std::nullopt},
        // 7: the product
        {"English product name first", 1, false, 0,
         [](Input& in) {
             // With all three empty, the report shows which is visited first. Together with the
             // next case this gives the order EDIT12, Edit13, Edit11, which differs from the
             // numbering of the controls.
             for (const char* c : {"Edit11", "EDIT12", "Edit13"}) set(in, c, u""_s);
         },
         Expected{7, I, u"「英文名稱」為必輸入欄位!"_s, u"TabSheet6"_s, u"EDIT12"_s}},
        {"main type before Chinese name", 1, false, 0,
         [](Input& in) {
             for (const char* c : {"Edit11", "EDIT12", "Edit13"}) set(in, c, u""_s);
             // With the mark gone the empty English name is passed over, and the sweep goes on to
             // Edit13.
             in.required.remove(u"EDIT12"_s);
         },
         Expected{7, I, u"「主型式」為必輸入欄位!"_s, u"TabSheet6"_s, u"Edit13"_s}},
        {"Chinese name last", 6, false, 0, [](Input& in) { set(in, "Edit11", u""_s); },
         Expected{7, I, u"「中文名稱」為必輸入欄位!"_s, u"TabSheet6"_s, u"Edit11"_s}},
        // 8: classification codes or categories
        {"no commodity code", 1, false, 0, [](Input& in) { rows(in, "CCC_CODE", {}); },
         Expected{8, I, u"「商品號列」至少輸入一筆資料"_s, u"TabSheet7"_s, u"MaskEdit12"_s}},
        {"no product category", 2, true, 1, [](Input& in) { rows(in, "PROD_KIND", {}); },
         Expected{8, I, u"「產品類別」至少輸入一筆資料"_s, u"TabSheet4"_s, u"HCodeBox5"_s}},
        {"voluntary has no commodity codes", 1, true, 0, [](Input& in) { rows(in, "CCC_CODE", {}); },
         std::nullopt},
        // 9: series models when adding them
        {"no series, kind 2", 2, false, 0, [](Input& in) { rows(in, "SERIAL_DATA", {}); },
         Expected{9, I, u"「系列型號」至少輸入一筆資料"_s, u"TabSheet8"_s, u"Edit14"_s}},
        {"no series, kind 3", 3, false, 0, [](Input& in) { rows(in, "SERIAL_DATA", {}); }, std::nullopt},
        // 10: the changes
        {"no change", 6, false, 0, [](Input& in) { rows(in, "CASECHANGE_DATA", {}); },
         Expected{10, I, u"「案件資料變更」至少輸入一筆資料"_s, u"TabSheet3"_s, u"HCodeBox4"_s}},
        // 11 to 13: filing
        {"reason of blank lines", 7, false, 0, [](Input& in) { set(in, "Memo1", u" \r\n \r\n"_s); },
         Expected{11, I, u"「核備原因」為必輸入欄位!"_s, u"TabSheet11"_s, u"Memo1"_s}},
        {"no contact", 7, false, 0, [](Input& in) { set(in, "Edit21", u"  "_s); },
         Expected{12, I, u"「聯絡人」為必輸入欄位!"_s, u"TabSheet11"_s, u"Edit21"_s}},
        {"no contact telephone", 7, true, 0, [](Input& in) { set(in, "Edit22", u""_s); },
         Expected{13, I, u"「聯絡電話」為必輸入欄位!"_s, u"TabSheet11"_s, u"Edit22"_s}},
        // 14 to 16: licensee
        {"no fax", 4, false, 0, [](Input& in) { set(in, "Edit27", u""_s); },
         Expected{14, I, u"「傳真號碼」為必輸入欄位!"_s, u"TabSheet12"_s, u"Edit27"_s}},
        {"no commodity name", 4, false, 0, [](Input& in) { set(in, "Edit45", u""_s); },
         Expected{14, I, u"「商品名稱」為必輸入欄位!"_s, u"TabSheet12"_s, u"Edit45"_s}},
        {"short licensee number", 4, false, 0, [](Input& in) { set(in, "Edit43", u"1234567"_s); },
         Expected{15, E, u"「統一編號」至少輸入八碼!"_s, u"TabSheet12"_s, u"Edit43"_s}},
        {"six-digit licence date", 4, false, 0, [](Input& in) { set(in, "MaskEdit8", u"115013"_s); },
         Expected{16, E, u"「授權範圍」日期格式不正確!"_s, u"TabSheet12"_s, u"MaskEdit8"_s}},
        {"empty licence date", 4, false, 0, [](Input& in) { set(in, "MaskEdit8", u""_s); },
         Expected{16, E, u"「授權範圍」日期格式不正確!"_s, u"TabSheet12"_s, u"MaskEdit8"_s}},
        {"no such day", 4, false, 0, [](Input& in) { set(in, "MaskEdit8", u"1140229"_s); },
         Expected{16, E, u"「授權範圍」日期格式不正確!"_s, u"TabSheet12"_s, u"MaskEdit8"_s}},
        {"blanks of a partly typed mask are the year", 4, false, 0,
         [](Input& in) { set(in, "MaskEdit8", u"  09307"_s); },
         Expected{16, E, u"「授權範圍」日期格式不正確!"_s, u"TabSheet12"_s, u"MaskEdit8"_s}},
        // Six digits typed into the mask come with a blank for the seventh position: still six.
        {"six digits typed behind a blank", 4, false, 0, [](Input& in) { set(in, "MaskEdit8", u" 990101"_s); },
         Expected{16, E, u"「授權範圍」日期格式不正確!"_s, u"TabSheet12"_s, u"MaskEdit8"_s}},
        {"eight characters are not read", 4, false, 0, [](Input& in) { set(in, "MaskEdit8", u"11513999"_s); },
         std::nullopt},
        // 17 to 19: conversion
        {"no surviving e-mail", 5, false, 0, [](Input& in) { set(in, "Edit38", u""_s); },
         Expected{17, I, u"「電子郵件」為必輸入欄位!"_s, u"TabSheet13"_s, u"Edit38"_s}},
        {"empty surviving number is swept", 5, false, 0, [](Input& in) { set(in, "Edit44", u""_s); },
         Expected{17, I, u"「統一編號」為必須輸入欄位!"_s, u"TabSheet13"_s, u"Edit44"_s}},
        {"short surviving number", 5, false, 0, [](Input& in) { set(in, "Edit44", u"1234 "_s); },
         Expected{18, I, u"「統一編號」為必須輸入欄位!"_s, u"TabSheet13"_s, u"Edit44"_s}},
        {"no certificate to convert", 5, true, 0, [](Input& in) { rows(in, "TRANS_DATA_D", {}); },
         Expected{19, I, u"「轉換證書」至少輸入一筆資料"_s, u"TabSheet13"_s, u"MaskEdit3"_s}},
        // 20, 21: the premises entry area
        {"partly typed expiry", 3, false, 0, [](Input& in) { in.premisesExpiry = u"11503"_s; },
         Expected{20, E, u"「有效期限」日期格式不正確!"_s, u"TabSheet5"_s, u"MaskEdit5"_s}},
        {"foreign issuer for a Taiwanese plant, mode 2", 1, false, 2,
         [](Input& in) {
             // This pair of countries is refused in mode 2 and accepted in mode 4 by the next
             // case, so the mode decides, not the countries alone.
             in.issuerCountry = u"JP"_s;
             in.premisesCountry = u"TW"_s;
         },
         Expected{21, E, kIssuerRefused, {}, {}}},
        {"the same issuer in mode 4", 1, false, 4,
         [](Input& in) {
             in.issuerCountry = u"JP"_s;
             in.premisesCountry = u"TW"_s;
         },
         std::nullopt},
        {"a conversion has no premises entry", 5, false, 2,
         [](Input& in) {
             // For a kind with a premises entry area, the five-character expiry would fail check
             // 20 and, in mode 2, the two countries check 21. Kind 5 passes with both.
             in.premisesExpiry = u"11503"_s;
             in.issuerCountry = u"JP"_s;
             in.premisesCountry = u"TW"_s;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, so that no change leaks into the next one.
        Input in = complete(c.kind, c.voluntary, c.mode);
        c.change(in);
        const Result r = run(in);
        if (c.expected)
            expectFailure(r, *c.expected);
        else
            EXPECT_TRUE(r.passed()) << describe(r);
    }
}

// Follows what a user meets when sending a blank form: each repair uncovers the next failure.
// Check 1 stays silent although the certificate holds only its prefix, because the window starts
// as kind 1.
TEST(WholeCheck, AnEmptyWindowFailsAtTheInstitutionThenAtTheBusinessNumber) {
    Input in = emptyWindow();
    expectFailure(run(in), {2, I, u"「受理機構」為必輸欄位!"_s, u"TabSheet1"_s, u"HiComboBox1"_s});
    in.document.toOrg = u"標準檢驗局台北總局"_s;
    expectFailure(run(in), {3, I, u"「統一編號」至少輸入8碼!"_s, u"TabSheet14"_s, u"Edit41"_s});

    // Without an institution to ask for, the voluntary form goes straight to the business number.
    Input voluntary = emptyWindow(true);
    expectFailure(run(voluntary), {3, I, u"「統一編號」至少輸入8碼!"_s, u"TabSheet14"_s, u"Edit41"_s});
}

TEST(WholeCheck, SweepsVisitTheFieldsInWindowOrder) {
    struct Step {
        int kind;
        QList<const char*> emptied; // all of them empty; the first in window order is reported
        const char* first;
    };
    // In every step the control expected to be reported is listed last, so a result that followed
    // the order of emptying would be caught. The shorter lists drop the earlier winner to show the
    // next one in line: once Edit2 is filled, Edit5 comes before Edit_companyeng.
    const Step steps[] = {
        {1, {"Edit_companyeng", "Edit5", "Edit2"}, "Edit2"},
        {1, {"Edit_companyeng", "Edit5"}, "Edit5"},
        {2, {"Edit11", "Edit13"}, "Edit13"},
        {4, {"Edit45", "Edit29", "Edit24"}, "Edit24"},
        {4, {"Edit45", "Edit29"}, "Edit29"},
        {5, {"Edit44", "Edit37", "Edit33"}, "Edit33"},
        {5, {"Edit44", "Edit37"}, "Edit37"},
    };
    for (const Step& s : steps) {
        Input in = complete(s.kind);
        // Unmarked, the empty English name would be skipped, and the first two steps would say
        // nothing about its place in the order.
        in.required.insert(u"Edit_companyeng"_s);
        for (const char* c : s.emptied)
            set(in, c, u""_s);
        const Result r = run(in);
        // Guards the dereference of the failure below. Unlike expectFailure(), this ends the whole
        // test, so later steps are not run after a pass.
        ASSERT_FALSE(r.passed()) << s.first;
        EXPECT_EQ(r.failure->focus, QString::fromLatin1(s.first));
    }
}

TEST(WholeCheck, TheRequiredMarksAloneDecideWhatASweepTests) {
    // Fields that are never required take part once they are marked; marks of controls outside the
    // sweeps change nothing.
    Input in = complete(6);
    set(in, "Edit6", u""_s);
    set(in, "Edit31", u""_s);
    in.required.insert(u"Edit31"_s);
    EXPECT_TRUE(run(in).passed());
    // Edit6 was already empty in the passing run above, so the mark is the only difference between
    // the two results.
    in.required.insert(u"Edit6"_s);
    EXPECT_EQ(run(in).failure->focus, u"Edit6"_s);
}

TEST(WholeCheck, HiddenSectionsAreNotTested) {
    // Kind 1 with every other kind's section broken, and a conversion with the product group empty.
    Input newApplication = complete(1);
    set(newApplication, "Memo1", u""_s);
    set(newApplication, "Edit43", u"1"_s);
    set(newApplication, "MaskEdit8", u"x"_s);
    set(newApplication, "Edit44", u"1"_s);
    EXPECT_TRUE(run(newApplication).passed());

    // An empty Edit11 or CCC_CODE fails check 7 or 8 for kinds that show the product section; a
    // conversion does not show it and passes.
    Input conversion = complete(5);
    set(conversion, "Edit11", u""_s);
    rows(conversion, "CCC_CODE", {});
    EXPECT_TRUE(run(conversion).passed());
}

TEST(WholeCheck, ExpiryWarningsDoNotFail) {
    struct Case {
        QString expiry;
        QStringList warnings;
    };
    // Pins both borders. A date counts as expired only when it lies before today, so today itself
    // gets the milder warning. 1140405 is 29 days ahead, still within the month, while 1150101 is
    // almost ten months away and gives no warning.
    const Case cases[] = {
        {u""_s, {}},                    // nothing entered: nothing has expired
        {u"1140306"_s, {kExpired}},     // yesterday
        {u"1140307"_s, {kExpiresSoon}}, // today
        {u"1140405"_s, {kExpiresSoon}},
        {u"1150101"_s, {}},
    };
    for (const Case& c : cases) {
        Input in = complete(1);
        in.premisesExpiry = c.expiry;
        const Result r = run(in);
        EXPECT_TRUE(r.passed()) << c.expiry.toStdString() << ' ' << describe(r);
        EXPECT_EQ(r.warnings, c.warnings) << c.expiry.toStdString();
    }

    // A warning stays with the issuer refusal that follows it, and no earlier failure lets it show.
    Input in = complete(1, false, 3);
    in.premisesExpiry = u"1140306"_s;
    in.issuerCountry = u"JP"_s;
    in.premisesCountry = u"US"_s;
    Result r = run(in);
    EXPECT_EQ(r.warnings, QStringList{kExpired});
    expectFailure(r, {21, E, kIssuerRefused, {}, {}});
    // With the commodity codes gone, check 8 ends the run before the premises entry area is
    // reached, so the expired date no longer leaves a warning.
    rows(in, "CCC_CODE", {});
    r = run(in);
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_EQ(r.failure->test, 8);
}

// A text of seven characters has the length of a date and is therefore read; the letter then makes
// the conversion throw. The exception leaves run() instead of being turned into a Failure, so
// callers have to be ready for it.
TEST(WholeCheck, ALetterInADateEndsTheCheckWithTheConversionError) {
    Input licensee = complete(4);
    set(licensee, "MaskEdit8", u"115013A"_s);
    EXPECT_THROW(run(licensee), RocDate::NumberConversionError);

    // Kind 2 is enough here: the expiry in the entry area is read for change applications as well
    // as for new ones.
    Input premises = complete(2);
    premises.premisesExpiry = u"115013A"_s;
    EXPECT_THROW(run(premises), RocDate::NumberConversionError);

    // An earlier failure is reported before the date is ever read.
    set(licensee, "Edit43", u""_s);
    // The date is still malformed, yet nothing is thrown. An empty number is caught by the sweep,
    // check 14, ahead of the length check 15 and the date check 16.
    EXPECT_EQ(run(licensee).failure->test, 14);
}

// The flag counts as much as the country: an empty country leaves the English company name
// optional while the flag is false, but makes it required once the flag is true.
TEST(WholeCheck, RequiredMarksOfAWindowFollowTheIssuerCountryOnceItChanged) {
    const QSet<QString> fresh = requiredMarks(false, {});
    EXPECT_TRUE(fresh.contains(u"EDIT12"_s));
    EXPECT_FALSE(fresh.contains(u"Edit_companyeng"_s));
    EXPECT_FALSE(fresh.contains(u"Edit6"_s));
    EXPECT_TRUE(fresh.contains(u"Edit45"_s));
    EXPECT_TRUE(fresh.contains(u"Edit44"_s));

    // A Taiwanese issuer lifts the requirement for both English names, the product's included,
    // which was required in the fresh window.
    const QSet<QString> taiwanese = requiredMarks(true, u"TW"_s);
    EXPECT_FALSE(taiwanese.contains(u"EDIT12"_s));
    EXPECT_FALSE(taiwanese.contains(u"Edit_companyeng"_s));
    // An empty country is treated like a foreign one, so clearing the choice does not bring back
    // the fresh marks.
    for (const QString& country : {u"JP"_s, u""_s}) {
        const QSet<QString> foreign = requiredMarks(true, country);
        EXPECT_TRUE(foreign.contains(u"EDIT12"_s));
        EXPECT_TRUE(foreign.contains(u"Edit_companyeng"_s));
    }
}
