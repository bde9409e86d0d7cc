/*
 * Holds the constant tables that tie window controls to the sections and keys of the application
 * file, and the lookups over them. The tables are joined by name only: a field or column names its
 * control, a field or list names its section, and nothing here checks that the partner row exists.
 * The accessors return spans and the finders return pointers into the same arrays, so nothing is
 * copied and a caller has nothing to free. Row order matters, above all in the field table, where
 * fieldsOf can only return an unbroken run of rows.
 */
#include "apply/RecordTables.h"

#include <array>

namespace Record {

using namespace Qt::Literals::StringLiterals;

namespace {

// The resulting view owns no characters, so it is to be given string literals, which last as long
// as the program.
constexpr auto L = [](const char* s) { return QLatin1StringView(s); };

using C = ControlClass;
using F = CharFilter;

// The required flag and the hint are independent: Edit_companyeng has a hint but is not required,
// because check_verorgnotTW decides by issuer country whether the English names are needed. A row
// here does not put a value into the file; that takes a row in kFields or in a column table, and
// HiComboBox1 has neither. The limit of 14 for MaskEdit2 equals certificateMaxLength() for the
// prefix CI, while V gives 13. Names are compared with exact case, so EDIT12 must be looked up in
// capitals.
const ControlDef kControls[] = {
    // 一、申請類別
    {L("MaskEdit1"), C::MaskedEdit, 5, u"!9aaaa;0;_", true, F::None, false, u"「申請人代碼」至少輸入五碼!"},
    {L("MaskEdit2"), C::MaskedEdit, 14, u"aaaa9aaaaaaaa;0;_", true, F::None, true, u"「原證書號碼」為必輸欄位!"},
    {L("HiComboBox1"), C::Combo, 0, {}, false, F::None, true, u"「受理機構」為必輸欄位!"},
    // 二、申請人
    {L("Edit41"), C::LineEdit, 10, {}, false, F::Digits, true, u"「統一編號」至少輸入8碼!"},
    {L("Edit1"), C::LineEdit, 150, {}, false, F::None, true, u"「公司或營業所名稱」為必輸入欄位!"},
    {L("Edit_companyeng"), C::LineEdit, 150, {}, false, F::None, false, u"英文「公司或營業所名稱」為必輸入欄位!"},
    {L("Edit2"), C::LineEdit, 200, {}, false, F::None, true, u"「地址」為必輸入欄位!"},
    {L("Edit3"), C::LineEdit, 20, {}, false, F::None, true, u"「負責人」為必輸入欄位!"},
    {L("Edit4"), C::LineEdit, 20, {}, false, F::None, true, u"「聯絡人」為必輸入欄位!"},
    {L("Edit5"), C::LineEdit, 30, {}, false, F::Telephone, true, u"「電話號碼」為必輸入欄位!"},
    {L("Edit6"), C::LineEdit, 30, {}, false, F::Telephone, false, {}},
    {L("Edit7"), C::LineEdit, 60, {}, false, F::None, false, {}},
    {L("Edit_c_email"), C::LineEdit, 60, {}, false, F::None, false, {}},
    // 生產廠場 entry area
    {L("Edit42"), C::LineEdit, 10, {}, false, F::Digits, false, {}},
    {L("HCodeBox3"), C::CodeBox, 0, {}, true, F::None, true, u"「國別代碼」為必輸入欄位!"},
    {L("Edit8"), C::LineEdit, 150, {}, false, F::None, true, u"「廠場名稱」為必輸入欄位!"},
    {L("Edit9"), C::LineEdit, 200, {}, false, F::None, true, u"「廠址」為必輸入欄位!"},
    {L("HCodeBox2"), C::CodeBox, 0, {}, true, F::None, false, {}},
    {L("Edit10"), C::LineEdit, 20, {}, false, F::None, false, {}},
    {L("MaskEdit5"), C::MaskedEdit, 0, u"!999/99/9a;0;_", false, F::None, false, {}},
    {L("Edit_factoryename"), C::LineEdit, 150, {}, false, F::None, false, u"英文「廠場名稱」為必輸入欄位!"},
    {L("Edit_facaddename"), C::LineEdit, 200, {}, false, F::None, false, u"英文「廠址」為必輸入欄位!"},
    {L("HCodeBox_Orgcountry"), C::CodeBox, 0, {}, true, F::None, false, {}},
    // 產品資料
    {L("Edit11"), C::LineEdit, 150, {}, false, F::None, true, u"「中文名稱」為必輸入欄位!"},
    {L("EDIT12"), C::LineEdit, 150, {}, false, F::None, true, u"「英文名稱」為必輸入欄位!"},
    {L("Edit13"), C::LineEdit, 255, {}, false, F::None, true, u"「主型式」為必輸入欄位!"},
    {L("MaskEdit12"), C::MaskedEdit, 0, u"9999.99.99.99.9\\-a;0;_", true, F::None, false, u"「商品號列」為必輸入欄位!"},
    {L("HCodeBox5"), C::CodeBox, 0, {}, false, F::None, false, {}},
    {L("Edit14"), C::LineEdit, 200, {}, false, F::None, false, {}},
    {L("Edit15"), C::LineEdit, 30, {}, false, F::None, false, {}},
    {L("Edit16"), C::LineEdit, 30, {}, false, F::None, false, {}},
    {L("HCodeBox1"), C::CodeBox, 0, {}, true, F::None, false, {}},
    {L("Edit17"), C::LineEdit, 20, {}, false, F::None, false, {}},
    {L("MaskEdit6"), C::MaskedEdit, 0, u"!999/99/9a;0;_", false, F::None, false, {}},
    {L("MaskEdit4"), C::MaskedEdit, 0, u"!999/99/9a;0;_", false, F::None, false, {}},
    // 四、證書資料變更
    {L("Edit31"), C::LineEdit, 0, {}, false, F::None, false, {}},
    {L("Edit39"), C::LineEdit, 0, {}, false, F::Telephone, false, {}},
    {L("Edit40"), C::LineEdit, 0, {}, false, F::Telephone, false, {}},
    {L("HCodeBox4"), C::CodeBox, 0, {}, true, F::None, false, {}},
    {L("Edit19"), C::LineEdit, 200, {}, false, F::None, false, {}},
    {L("Edit20"), C::LineEdit, 200, {}, false, F::None, false, {}},
    // 四、核備申請資料
    {L("Memo1"), C::Memo, 2000, {}, false, F::None, true, u"「核備原因」為必輸入欄位!"},
    {L("Edit21"), C::LineEdit, 30, {}, false, F::None, true, u"「聯絡人」為必輸入欄位!"},
    {L("Edit22"), C::LineEdit, 30, {}, false, F::Telephone, true, u"「聯絡電話」為必輸入欄位!"},
    {L("Edit30"), C::LineEdit, 15, {}, false, F::Telephone, false, {}},
    // 四、被授權人資料
    {L("Edit43"), C::LineEdit, 10, {}, false, F::Digits, true, u"「統一編號」至少輸入八碼!"},
    {L("Edit23"), C::LineEdit, 150, {}, false, F::None, true, u"「公司或營業所名稱」為必輸入欄位!"},
    {L("Edit24"), C::LineEdit, 200, {}, false, F::None, true, u"「地址」為必輸入欄位!"},
    {L("Edit25"), C::LineEdit, 60, {}, false, F::None, true, u"「負責人」為必輸入欄位!"},
    {L("Edit26"), C::LineEdit, 30, {}, false, F::Telephone, true, u"「電話」為必輸入欄位!"},
    {L("Edit27"), C::LineEdit, 30, {}, false, F::Telephone, true, u"「傳真號碼」為必輸入欄位!"},
    {L("Edit28"), C::LineEdit, 20, {}, false, F::None, true, u"「聯絡人」為必輸入欄位!"},
    {L("Edit29"), C::LineEdit, 60, {}, false, F::None, true, u"「電子郵件」為必輸入欄位!"},
    {L("MaskEdit8"), C::MaskedEdit, 0, u"!999年99月9a日;0;_", false, F::None, true, u"「授權範圍」為必輸入欄位!"},
    {L("Edit45"), C::LineEdit, 150, {}, false, F::None, true, u"「商品名稱」為必輸入欄位!"},
    // 三、證書轉換資料
    {L("MaskEdit10"), C::MaskedEdit, 0, u"!AAAAA;1;_", true, F::None, false, {}},
    {L("Edit44"), C::LineEdit, 10, {}, false, F::Digits, true, u"「統一編號」為必須輸入欄位!"},
    {L("Edit32"), C::LineEdit, 150, {}, false, F::None, true, u"「名稱」為必輸入欄位!"},
    {L("Edit33"), C::LineEdit, 200, {}, false, F::None, true, u"「地址」為必輸入欄位!"},
    {L("Edit34"), C::LineEdit, 60, {}, false, F::None, true, u"「負責人」為必輸入欄位!"},
    {L("Edit35"), C::LineEdit, 30, {}, false, F::Telephone, true, u"「電話號碼」為必輸入欄位!"},
    {L("Edit36"), C::LineEdit, 30, {}, false, F::Telephone, true, u"「傳真號碼」為必輸入欄位!"},
    {L("Edit37"), C::LineEdit, 20, {}, false, F::None, true, u"「聯絡人」為必輸入欄位!"},
    {L("Edit38"), C::LineEdit, 60, {}, false, F::None, true, u"「電子郵件」為必輸入欄位!"},
    {L("MaskEdit3"), C::MaskedEdit, 0, u"!aa9a9999999999;0;_", true, F::None, false, u"「原證書號碼」為必輸入欄位!"},
};

using W = WriteForm;

// Rows of one section must stay next to each other, since fieldsOf stops at the first row of
// another section. A key is unique only within its section: NAMECHINESE stands in APPLY_DATA,
// DESIGNED_DATA and TRANS_DATA_M, each time with a different control. Code that looks for a field
// therefore has to compare both section and key.
const FieldDef kFields[] = {
    {L("APPLY_KIND"), L("KIND"), {}, W::Kind},
    {L("APPLY_KIND"), L("FACTURE_CODE"), L("MaskEdit1"), W::KindApplicantCode},
    {L("APPLY_KIND"), L("APPLY_NO"), L("MaskEdit2"), W::KindCertificate},

    {L("APPLY_DATA"), L("NAMECHINESE"), L("Edit1"), W::Trimmed},
    {L("APPLY_DATA"), L("ADDRESSCHINESE"), L("Edit2"), W::Trimmed},
    {L("APPLY_DATA"), L("COMPANYID"), L("Edit41"), W::Trimmed},
    {L("APPLY_DATA"), L("NAMEOFMANAGER"), L("Edit3"), W::Trimmed},
    {L("APPLY_DATA"), L("NAMEOFCONTACT"), L("Edit4"), W::Trimmed},
    {L("APPLY_DATA"), L("TELOFCONTACT"), L("Edit5"), W::Trimmed},
    {L("APPLY_DATA"), L("FAXOFCONTACT"), L("Edit6"), W::Trimmed},
    {L("APPLY_DATA"), L("EMAIL"), L("Edit7"), W::Trimmed},
    {L("APPLY_DATA"), L("ContEMAIL"), L("Edit_c_email"), W::Trimmed},
    {L("APPLY_DATA"), L("NAMEENGLISH"), L("Edit_companyeng"), W::Trimmed},

    {L("PRODUCET_DATA"), L("CNAME"), L("Edit11"), W::Trimmed},
    {L("PRODUCET_DATA"), L("ENAME"), L("EDIT12"), W::Trimmed},
    {L("PRODUCET_DATA"), L("TYPE"), L("Edit13"), W::Trimmed},
    {L("PRODUCET_DATA"), L("MODULE"), {}, W::Mode},

    {L("CASECHANGE"), L("NAMEOFCONTACT"), L("Edit31"), W::Trimmed},
    {L("CASECHANGE"), L("TELOFCONTACT"), L("Edit39"), W::Trimmed},
    {L("CASECHANGE"), L("FAXOFCONTACT"), L("Edit40"), W::Trimmed},

    {L("APPROVE_CASE"), L("APPRVRSP"), L("Memo1"), W::TrimmedWithBreaks},
    {L("APPROVE_CASE"), L("CONTACT"), L("Edit21"), W::Trimmed},
    {L("APPROVE_CASE"), L("CONTACTTEL"), L("Edit22"), W::Trimmed},
    {L("APPROVE_CASE"), L("CONTACTFAX"), L("Edit30"), W::Trimmed},

    {L("DESIGNED_DATA"), L("COMPANYUID"), L("Edit43"), W::Trimmed},
    {L("DESIGNED_DATA"), L("NAMECHINESE"), L("Edit23"), W::Trimmed},
    {L("DESIGNED_DATA"), L("ADDRESSCHINESE"), L("Edit24"), W::Trimmed},
    {L("DESIGNED_DATA"), L("NAMEOFMANAGER"), L("Edit25"), W::Trimmed},
    {L("DESIGNED_DATA"), L("NAMEOFCONTACT"), L("Edit28"), W::Trimmed},
    {L("DESIGNED_DATA"), L("TELOFCONTACT"), L("Edit26"), W::Trimmed},
    {L("DESIGNED_DATA"), L("FAXOFCONTACT"), L("Edit27"), W::Trimmed},
    {L("DESIGNED_DATA"), L("EMAIL"), L("Edit29"), W::Trimmed},
    {L("DESIGNED_DATA"), L("CERTDATE"), L("MaskEdit8"), W::AsShown},
    {L("DESIGNED_DATA"), L("PRODNAME"), L("Edit45"), W::AsShown},

    {L("TRANS_DATA_M"), L("APPLYNO"), L("MaskEdit10"), W::Trimmed},
    {L("TRANS_DATA_M"), L("COMPANYUID"), L("Edit44"), W::Trimmed},
    {L("TRANS_DATA_M"), L("NAMECHINESE"), L("Edit32"), W::Trimmed},
    {L("TRANS_DATA_M"), L("ADDRESSCHINESE"), L("Edit33"), W::Trimmed},
    {L("TRANS_DATA_M"), L("NAMEOFMANAGER"), L("Edit34"), W::Trimmed},
    {L("TRANS_DATA_M"), L("NAMEOFCONTACT"), L("Edit37"), W::Trimmed},
    {L("TRANS_DATA_M"), L("TELOFCONTACT"), L("Edit35"), W::Trimmed},
    {L("TRANS_DATA_M"), L("FAXOFCONTACT"), L("Edit36"), W::Trimmed},
    {L("TRANS_DATA_M"), L("EMAIL"), L("Edit38"), W::Trimmed},
};

using CF = CellForm;

// The position in this array is the grid column, counted from 1, and kFactoryOrder refers to these
// positions. Inserting or moving a column therefore means renumbering that order as well. The key
// of a cell is the stem and the row number, so the name in row 2 is FACTORY_N2.
const ColumnDef kFactoryColumns[] = {
    {L("FACTORY_U"), u"統一編號", L("Edit42"), CF::Trimmed},
    {L("FACTORY_D"), u"國別代碼", L("HCodeBox3"), CF::Code},
    {L("FACTORY_N"), u"廠場名稱", L("Edit8"), CF::Trimmed},
    {L("FACTORY_A"), u"廠址", L("Edit9"), CF::Trimmed},
    {L("FACTORY_O"), u"品管證書核發機構", L("HCodeBox2"), CF::Code},
    {L("FACTORY_R"), u"品管系統驗證證書編號", L("Edit10"), CF::Trimmed},
    {L("FACTORY_C"), u"有效期限", L("MaskEdit5"), CF::PremisesDate},
    {L("FACTORY_E"), u"廠商名稱(英)", L("Edit_factoryename"), CF::Trimmed},
    {L("FACTORY_P"), u"廠商地址(英)", L("Edit_facaddename"), CF::Trimmed},
};
// The file order differs from the screen order: read through the columns above, the numbers give
// the stems ending in U, N, A, R, E, P, O, C, D. Each of 1 to 9 stands exactly once; a number left
// out would keep its column out of the written order.
const int kFactoryOrder[] = {1, 3, 4, 6, 8, 9, 5, 7, 2};

// The stem is the same text as the section name, so row 1 is the key CCC_CODE1 inside the section
// CCC_CODE. A cell showing 1234.56.78.90.1-2 is stored as 123456789012.
const ColumnDef kCccColumns[] = {{L("CCC_CODE"), u"商品號列", L("MaskEdit12"), CF::CommodityCode}};
// The cell text and the stored value differ here, so the one cannot be compared with the other
// without converting the category first.
const ColumnDef kProdColumns[] = {{L("PROD_KIND"), u"產品類別", L("HCodeBox5"), CF::ProductCategory}};
const ColumnDef kSerialColumns[] = {{L("SERIAL_S"), u"系列型號", L("Edit14"), CF::AsShown}};
const ColumnDef kReportColumns[] = {
    {L("REPORT_L"), u"認可試驗室編號", L("Edit15"), CF::AsShown},
    {L("REPORT_R"), u"試驗報告編號", L("Edit16"), CF::AsShown},
};
// Both date columns lose their slashes in the file: 113/05/20 is stored as 1130520. The grid has a
// fifth column that is not described here; it comes from the extraColumns value of 1 in kLists.
const ColumnDef kCertColumns[] = {
    {L("CERT_T"), u"證書類別", L("HCodeBox1"), CF::Code},
    {L("CERT_N"), u"証書號碼", L("Edit17"), CF::AsShown},
    {L("CERT_D"), u"登錄日期", L("MaskEdit6"), CF::Date},
    {L("CERT_E"), u"證書期限", L("MaskEdit4"), CF::Date},
};
// The first header ends in a blank that is part of the text, so a comparison with the header has
// to include it.
const ColumnDef kChangeColumns[] = {
    {L("CASECHANGE_C"), u"變更項目 ", L("HCodeBox4"), CF::Code},
    {L("CASECHANGE_B"), u"變更前", L("Edit19"), CF::AsShown},
    {L("CASECHANGE_A"), u"變更後", L("Edit20"), CF::AsShown},
};
// The original certificate numbers are the list part of a conversion and go to TRANS_DATA_D, while
// the single fields of the same tab go to TRANS_DATA_M.
const ColumnDef kTransColumns[] = {{L("TRANS_N"), u"原證書號碼", L("MaskEdit3"), CF::AsShown}};

// Write orders for the lists whose file order equals their grid order. They are named arrays
// because ListDef keeps only a span, which would dangle if it pointed at a temporary.
const int kOne[] = {1};
const int kTwo[] = {1, 2};
const int kThree[] = {1, 2, 3};
const int kFour[] = {1, 2, 3, 4};

// The spans take their lengths from the arrays, so a column added to a column table is seen at
// once, but it also needs its number in the write order. The sheet is where the grid stands and
// the tab is what decides whether the list exists: AdvSG1 stands on TabSheet5, yet depends on
// ApplicationData, which is TabSheet2. Tab and variant are repeated in kSections for the same
// section, so both tables have to be changed together. CCC_CODE and PROD_KIND exclude each other,
// as inVariant accepts just one of them for a given variant.
const ListDef kLists[] = {
    {L("FACTORY_DATA"), L("FACTORY_COUNT"), L("AdvSG1"), L("TabSheet5"), Tab::ApplicationData, Variant::Both,
     kFactoryColumns, kFactoryOrder, 0},
    {L("CCC_CODE"), L("CCC_COUNT"), L("AdvSG2"), L("TabSheet7"), Tab::ApplicationData, Variant::Commodity,
     kCccColumns, kOne, 0},
    {L("PROD_KIND"), L("PROD_COUNT"), L("AdvSG2_1"), L("TabSheet4"), Tab::ApplicationData, Variant::Voluntary,
     kProdColumns, kOne, 0},
    {L("SERIAL_DATA"), L("SERIAL_COUNT"), L("AdvSG3"), L("TabSheet8"), Tab::ApplicationData, Variant::Both,
     kSerialColumns, kOne, 0},
    {L("REPORT_DATA"), L("REPORT_COUNT"), L("AdvSG4"), L("TabSheet9"), Tab::ApplicationData, Variant::Both,
     kReportColumns, kTwo, 0},
    {L("CERT_DATA"), L("CERT_COUNT"), L("AdvSG5"), L("TabSheet10"), Tab::ApplicationData, Variant::Both,
     kCertColumns, kFour, 1},
    {L("CASECHANGE_DATA"), L("CASECHANGE_COUNT"), L("AdvSG6"), L("TabSheet3"), Tab::CertificateChange,
     Variant::Both, kChangeColumns, kThree, 0},
    {L("TRANS_DATA_D"), L("TRANS_COUNT"), L("AdvSG7"), L("TabSheet13"), Tab::Conversion, Variant::Both,
     kTransColumns, kOne, 0},
};

// Each section marked as a list has its row in kLists, and the other sections, apart from VERSION,
// have rows in kFields. VERSION is also the one section not marked as erased, so its existing
// content is not removed by a save. Moving a row changes the order of the file and can break
// toOrgSection, which names the last section of a tab.
const SectionDef kSections[] = {
    {L("VERSION"), Tab::Kind, Variant::Both, false, false},
    {L("APPLY_KIND"), Tab::Kind, Variant::Both, false, true},
    {L("APPLY_DATA"), Tab::Applicant, Variant::Both, false, true},
    {L("FACTORY_DATA"), Tab::ApplicationData, Variant::Both, true, true},
    {L("PRODUCET_DATA"), Tab::ApplicationData, Variant::Both, false, true},
    {L("CCC_CODE"), Tab::ApplicationData, Variant::Commodity, true, true},
    {L("PROD_KIND"), Tab::ApplicationData, Variant::Voluntary, true, true},
    {L("SERIAL_DATA"), Tab::ApplicationData, Variant::Both, true, true},
    {L("REPORT_DATA"), Tab::ApplicationData, Variant::Both, true, true},
    {L("CERT_DATA"), Tab::ApplicationData, Variant::Both, true, true},
    {L("CASECHANGE"), Tab::CertificateChange, Variant::Both, false, true},
    {L("CASECHANGE_DATA"), Tab::CertificateChange, Variant::Both, true, true},
    {L("APPROVE_CASE"), Tab::Filing, Variant::Both, false, true},
    {L("DESIGNED_DATA"), Tab::Licensee, Variant::Both, false, true},
    {L("TRANS_DATA_M"), Tab::Conversion, Variant::Both, false, true},
    {L("TRANS_DATA_D"), Tab::Conversion, Variant::Both, true, true},
};

} // namespace

// The sheet numbers do not follow the order of the enum (Applicant is TabSheet14), so a name
// cannot be computed from the enum value. Leaving out a default case lets compilers warn when a
// new tab has no name.
QLatin1StringView tabSheetName(Tab tab) {
    switch (tab) {
    case Tab::Kind: return L("TabSheet1");
    case Tab::Applicant: return L("TabSheet14");
    case Tab::ApplicationData: return L("TabSheet2");
    case Tab::CertificateChange: return L("TabSheet3");
    case Tab::Filing: return L("TabSheet11");
    case Tab::Licensee: return L("TabSheet12");
    case Tab::Conversion: return L("TabSheet13");
    }
    // Reached only by a value that is none of the enumerators, which gets an empty name.
    return {};
}

std::span<const ControlDef> controls() { return kControls; }
std::span<const FieldDef> fields() { return kFields; }
std::span<const ListDef> lists() { return kLists; }
std::span<const SectionDef> sections() { return kSections; }

// Callers must test the result, since an unknown name gives null. The scan returns the first
// match, so a second row with the same name would never be found.
const ControlDef* findControl(QLatin1StringView name) {
    for (const auto& c : kControls)
        if (c.name == name) return &c;
    return nullptr;
}

// Searches by section name, not by grid name: "AdvSG1" gives null. A list is found whichever
// variant is running, so the caller still has to ask inVariant.
const ListDef* findList(QLatin1StringView section) {
    for (const auto& l : kLists)
        if (l.section == section) return &l;
    return nullptr;
}

// Finds list sections and single-field sections alike; isList in the result tells them apart.
const SectionDef* findSection(QLatin1StringView name) {
    for (const auto& s : kSections)
        if (s.name == name) return &s;
    return nullptr;
}

// Skips to the first row of the section, then counts rows until the section changes. For
// PRODUCET_DATA it passes 13 rows, counts 4 and stops at the first CASECHANGE row. Names must
// match in full, so CASECHANGE does not take in CASECHANGE_DATA.
std::span<const FieldDef> fieldsOf(QLatin1StringView section) {
    const FieldDef* first = nullptr;
    std::size_t count = 0;
    for (const auto& f : kFields) {
        if (f.section != section) {
            // Once the run has begun, a row of another section ends it; before that, such a row is
            // merely passed over.
            if (first) break;
            continue;
        }
        if (!first) first = &f;
        ++count;
    }
    // A section without single fields, such as VERSION or a list section, gives an empty span, so
    // callers can loop over the result without a test.
    return first ? std::span<const FieldDef>(first, count) : std::span<const FieldDef>();
}

// Commodity means exactly "not voluntary", so the single flag decides both cases.
// Program::isVoluntary() supplies such a flag.
bool inVariant(Variant v, bool voluntary) {
    switch (v) {
    case Variant::Both: return true;
    case Variant::Commodity: return !voluntary;
    case Variant::Voluntary: return voluntary;
    }
    return false;
}

// For kinds 4 to 7 the result is the last section that kSections holds for the matching tab, for
// example TRANS_DATA_D after TRANS_DATA_M for kind 5.
QLatin1StringView toOrgSection(int applyKind) {
    switch (applyKind) {
    case 6: return L("CASECHANGE_DATA");
    case 7: return L("APPROVE_CASE");
    case 4: return L("DESIGNED_DATA");
    case 5: return L("TRANS_DATA_D");
    // Every other number, 0 included, ends here, with the last section of the ApplicationData tab.
    default: return L("CERT_DATA");
    }
}

} // namespace Record
