#pragma once
// Where every value of an application lives: one table of the window's input controls, one of the
// file's single fields and one of its lists. The snapshot, the file writer and reader, clearing,
// the checks and printing are all driven from here; no other place lists the fields again.

#include <QLatin1StringView>
#include <QStringView>
#include <span>

namespace Record {

// The tab sheets whose being shown decides whether a section exists for the chosen kind.
enum class Tab {
    Kind,              // TabSheet1  "一、申請類別"   always
    Applicant,         // TabSheet14 "二、申請人"     always
    ApplicationData,   // TabSheet2  "三、申請資料"
    CertificateChange, // TabSheet3  "四、證書資料變更"
    Filing,            // TabSheet11 "四、核備申請資料"
    Licensee,          // TabSheet12 "四、被授權人資料"
    Conversion,        // TabSheet13 "三、證書轉換資料"
};

// The tab sheet's designer name.
QLatin1StringView tabSheetName(Tab tab);

enum class Variant { Both, Commodity, Voluntary };

enum class ControlClass { LineEdit, MaskedEdit, Memo, CodeBox, Combo };

// Characters a field lets through as typed.
enum class CharFilter { None, Telephone, Digits };

// One input control of the main window.
struct ControlDef {
    QLatin1StringView name; // designer name, also the widget's objectName
    ControlClass controlClass;
    int limit;          // input limit in Big5 bytes; 0: none
    QStringView mask;   // edit mask of a masked edit
    bool upperCase;
    CharFilter filter;
    bool required;      // drawn in the must-fill colour in a new window
    QStringView hint;   // its hint text; the whole-application check shows it for an empty field
};

std::span<const ControlDef> controls();
const ControlDef* findControl(QLatin1StringView name);

// How a single field's text goes into the file.
enum class WriteForm {
    Trimmed,
    AsShown,
    TrimmedWithBreaks, // the memo: trimmed, each CR LF as "<br>"
    Kind,              // APPLY_KIND.KIND: the kind code, from the kind controls
    KindApplicantCode, // APPLY_KIND.FACTURE_CODE: only for a new application
    KindCertificate,   // APPLY_KIND.APPLY_NO: only for a change application
    Mode,              // PRODUCET_DATA.MODULE: the chosen mode's index + 1
};

struct FieldDef {
    QLatin1StringView section;
    QLatin1StringView key;
    QLatin1StringView control; // empty for KIND and MODULE, which come from radio groups
    WriteForm write;
};

// How a list cell goes into the file and comes back.
enum class CellForm {
    AsShown,        // written as shown, read trimmed
    Trimmed,        // written trimmed
    Code,           // a code box's code, trimmed
    Date,           // "/" removed when written; yyy/mm/dd when read
    PremisesDate,   // as Date, and when read its first character must be 0, 1 or 2
    CommodityCode,  // "." and "-" removed when written; the separators put back when read
    ProductCategory,// display text on screen, the category's value in the file
};

struct ColumnDef {
    QLatin1StringView stem;  // key stem: row i is stored as stem + i
    QStringView header;      // column header in the commodity variant
    QLatin1StringView entry; // the entry control that feeds the column
    CellForm form;
};

struct ListDef {
    QLatin1StringView section;
    QLatin1StringView countKey;
    QLatin1StringView grid;
    QLatin1StringView sheet; // the (inner) tab sheet the grid stands on
    Tab shownBy;             // the list exists while this tab is shown
    Variant variant;
    std::span<const ColumnDef> columns; // grid columns 1..n in order
    std::span<const int> writeOrder;    // 1-based grid columns in the order the file holds them
    int extraColumns;                   // empty columns after the last one (the grid has them, the file not)
};

// A section of the file, in the order the writer writes them.
struct SectionDef {
    QLatin1StringView name;
    Tab shownBy;
    Variant variant;
    bool isList;
    bool erased; // removed and written anew on every save
};

std::span<const SectionDef> sections();
std::span<const FieldDef> fields();
std::span<const ListDef> lists();

const ListDef* findList(QLatin1StringView section);
const SectionDef* findSection(QLatin1StringView name);
// The single fields of one section, in writer order.
std::span<const FieldDef> fieldsOf(QLatin1StringView section);

// Whether a section or list belongs to the running variant.
bool inVariant(Variant v, bool voluntary);

// The section that holds TO_ORG for a kind: the one written last for it.
QLatin1StringView toOrgSection(int applyKind);

} // namespace Record
