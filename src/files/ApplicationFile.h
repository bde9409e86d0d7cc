#pragma once
// The application file: one application in an INI file, section by section as the record tables
// list them. The writer takes the application as the window shows it; the reader walks the file in
// the writer's order and hands each value, already converted, to a target that puts it in place:
// the main window (with the reactions typing would run) or a plain ApplyDocument.
//
// Nothing here knows a widget, so the reader can be fuzzed and measured on its own.

#include "apply/ApplyDocument.h"
#include "apply/RecordTables.h"

#include <QString>
#include <functional>
#include <stdexcept>

class IniFile;

namespace ApplicationFile {

// The only version the reader accepts, exactly as VERSION.Ver holds it.
QString version();

// Rows a list may declare. Far beyond any real application (a few hundred rows at most), yet a
// count of billions in a damaged file must not make the reader try to build them.
inline constexpr int kMaxRows = 100000;

// A save that could not be completed: "Unable to write to <file>".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& fileName);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A read that stops with a text for the message line (after "讀取失敗!").
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The text of a read that stops because a control cannot hold a value whole: the field (its
// SECTION.KEY), the value's length and what the control kept of it, in characters.
QString notHeldText(const QString& field, qsizetype length, qsizetype held);

// Whether the tab of a section is shown for a kind, as the kind controls show them.
bool shownForKind(Record::Tab tab, int applyKind);

// The verification modes the variant offers.
int modeCount(bool voluntary);

// ---- writing --------------------------------------------------------------------------------

// Whether a section's tab is shown at the moment of writing.
using TabShown = std::function<bool(Record::Tab)>;

// The value a single field gets in the file.
QString fieldToFile(const Record::FieldDef& field, const ApplyDocument& doc);
// The value a list cell gets in the file.
QString cellToFile(const Record::ColumnDef& column, const QString& cell);

// Writes the application into the file's content (not to disk): VERSION, then every section the
// kind shows in its order, erased and written anew, then TO_ORG into the section written last
// (commodity variant). Sections the kind does not show stay as the file holds them. Without
// `shown` the tabs follow the kind.
void write(IniFile& ini, const ApplyDocument& doc, const TabShown& shown = {});

// ---- reading --------------------------------------------------------------------------------

// A value read for a list cell.
struct CellValue {
    QString stored;    // the file's value, trimmed
    QString shown;     // what the cell shows
    QString dateError; // for a stored date the calendar refuses: its error text ("//" is shown)
};

// Where the reader puts what it reads, in file order. Any exception thrown here ends the read as a
// failure, as one of the reader's own does.
class RestoreTarget {
public:
    virtual ~RestoreTarget() = default;
    // The version matched; the target empties itself before the values come.
    virtual void begin() = 0;
    virtual void setCertificateNumber(const QString& applyNo) = 0; // APPLY_KIND.APPLY_NO
    virtual void setApplicantCode(const QString& code) = 0;        // APPLY_KIND.FACTURE_CODE
    // The kind read from the file; returns the kind chosen afterwards (a number the variant does
    // not offer leaves the kind as it was).
    virtual int setKind(int kind) = 0;
    virtual bool isShown(Record::Tab tab) = 0;
    virtual void setField(const Record::FieldDef& field, const QString& value) = 0;
    // PRODUCET_DATA.MODULE as read: ApplyMode + 1.
    virtual void setMode(int module) = 0;
    // The list is emptied, then rows 1 to n are appended one by one and filled key by key.
    virtual void beginList(const Record::ListDef& list) = 0;
    virtual void appendRow(const Record::ListDef& list, int row) = 0;
    // Grid column `column` (1-based) of row `row`.
    virtual void setCell(const Record::ListDef& list, int row, int column, const CellValue& value) = 0;
    virtual void endList(const Record::ListDef& list, int count) = 0;
    virtual void setToOrg(const QString& institution) = 0;
};

enum class ReadOutcome {
    Restored,
    WrongVersion, // VERSION.Ver is not "1.0" (or the file is missing): nothing was touched
    Failed,       // stopped part-way; what came before stays
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Restored;
    QString failureText; // for Failed: the text after "讀取失敗!" (may be empty)
};

// Reads the file into the target, in the writer's order.
ReadResult restore(const IniFile& ini, bool voluntary, RestoreTarget& target);

// The conversions of the reader.
QString regroupCommodityCode(const QString& stored); // c1-c4 "." c5-c6 "." c7-c8 "." c9-c10 "." c11 "-" c12
QString breaksToLines(const QString& stored);        // "<br>" to CR LF
QString linesToBreaks(const QString& text);          // CR LF to "<br>"
// With leading and trailing blanks and control characters removed.
QString trimmed(const QString& text);

// A file read into a plain document, as a newly started window would hold it afterwards.
struct Parsed {
    ReadResult result;
    ApplyDocument document;
};
Parsed parse(const IniFile& ini, bool voluntary);

} // namespace ApplicationFile
