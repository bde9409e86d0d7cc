/*
 * Converts an application between its in-memory document and INI text, in both directions and
 * driven by the record tables, so that writer and reader walk the same sections. Writing turns
 * each field or cell into its file form through fieldToFile and cellToFile. Reading checks the
 * version, settles the kind, and only then walks the sections, since the kind decides which of
 * them are shown. Values pass through a RestoreTarget; DocumentTarget is the one that fills a
 * plain ApplyDocument for parse. Conversion errors travel as exceptions as far as restore, which
 * turns them into a ReadResult.
 */
#include "files/ApplicationFile.h"

#include "apply/CodeTables.h"
#include "apply/RocDate.h"
#include "base/Big5.h"
#include "files/IniFile.h"

#include <algorithm>

namespace ApplicationFile {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kVersionSection = u"VERSION"_s;
const QString kKindSection = u"APPLY_KIND"_s;

// Kinds 1 and 5 are left out: for them fieldToFile writes an empty certificate number whatever the
// document holds.
bool usesCertificateNumber(int kind) {
    return kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7;
}

// The key under which a field lives in ApplyDocument::fields. DocumentTarget stores by it and
// fieldToFile looks up by it, so both must build it here.
QString fieldName(const Record::FieldDef& field) {
    return QString(field.section) + u'.' + QString(field.key);
}

// A value in a message: whole when short, else its beginning, so that a damaged file of
// megabytes does not fill the message line.
QString quoted(const QString& value) {
    // Counted in Big5 bytes, not characters: 40 bytes are 20 double-byte characters. The ellipsis
    // comes on top of them.
    constexpr int shown = 40;
    if (Big5::byteLength(value) <= shown) return value;
    return Big5::leftBytes(value, shown) + u'…';
}

// KIND, MODULE or a count as the file holds it; a signed number is a number. One that is none
// ends the read with a text naming the key and the value.
int number(const QString& key, const QString& text) {
    try {
        return RocDate::toSignedInteger(text);
    } catch (const RocDate::NumberConversionError&) {
        // Rethrown as ReadError because restore passes on that type's text; a
        // NumberConversionError reaching it would end in its last catch, which has no text.
        throw ReadError(u"「%1」的值「%2」不是整數!"_s.arg(key, quoted(text)));
    }
}

// A list's count. Beyond the bound it fails with its own text before anything is made of it,
// however many digits it has; a count below zero holds no rows.
int rowCount(const QString& countKey, const QString& text) {
    const QStringView digits = QStringView(text).trimmed();
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                                            [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The length is tested first. Nine digits are at most 999999999, which fits an int, so toInt
    // cannot overflow and a count of thirty digits is refused without being converted.
    if (allDigits && (digits.size() > 9 || digits.toInt() > kMaxRows))
        throw ReadError(
            u"「%1」的筆數%2超過上限%3筆!"_s.arg(countKey, quoted(digits.toString())).arg(kMaxRows));
    // Text with a sign is not all digits and comes straight here: "-3" becomes -3 and then 0 rows.
    return std::max(0, number(countKey, text));
}

// Puts the values of a non-list section into the target one by one. The mode goes through setMode,
// because the target has to bring the number into its range; everything else is handed over as
// text.
void readFields(const IniFile& ini, const Record::SectionDef& section, RestoreTarget& target) {
    const QString name(section.name);
    for (const Record::FieldDef& field : Record::fieldsOf(section.name)) {
        const QString value = trimmed(ini.readString(name, QString(field.key)));
        switch (field.write) {
        case Record::WriteForm::Mode:
            target.setMode(number(QString(field.key), value));
            break;
        case Record::WriteForm::TrimmedWithBreaks:
            target.setField(field, breaksToLines(value));
            break;
        default:
            target.setField(field, value);
            break;
        }
    }
}

CellValue readCell(const Record::ColumnDef& column, const QString& key, const QString& stored) {
    // Stored and shown start out equal, so a form without a case of its own shows the file's value
    // unchanged. The cases below replace only what is shown.
    CellValue value{stored, stored, {}};
    switch (column.form) {
    case Record::CellForm::PremisesDate:
    case Record::CellForm::Date: {
        try {
            const RocDate::Normalized date = column.form == Record::CellForm::PremisesDate
                                                 ? RocDate::normalizePremisesDate(stored)
                                                 : RocDate::RocDateNormalize(stored);
            value.shown = date.text;
            // A date refused by the calendar does not end the read: its error travels with the
            // cell and the target decides what to do with it. Only characters that are no digits
            // stop the read, in the catch below.
            value.dateError = date.error;
        } catch (const RocDate::NumberConversionError&) {
            throw ReadError(u"「%1」的日期「%2」含有數字以外的字元!"_s.arg(key, quoted(stored)));
        }
        break;
    }
    case Record::CellForm::CommodityCode:
        value.shown = regroupCommodityCode(stored);
        break;
    case Record::CellForm::ProductCategory:
        // The file holds the category's value while the cell shows its display text; cellToFile
        // goes the other way when saving.
        value.shown = CodeTables::productDisplayOfValue(stored);
        break;
    default:
        break;
    }
    return value;
}

void readList(const IniFile& ini, const Record::ListDef& list, RestoreTarget& target) {
    const QString section(list.section);
    const QString countKey(list.countKey);
    // The default "0" lets a list whose count is absent read as an empty list.
    const int count = rowCount(countKey, trimmed(ini.readString(section, countKey, u"0"_s)));

    // The key names of a row are made once; only the row number changes.
    QStringList stems;
    // writeOrder holds 1-based column numbers, hence the - 1. Stem i belongs to writeOrder[i], and
    // the loop below relies on the two staying in step.
    for (int column : list.writeOrder)
        stems << QString(list.columns[column - 1].stem);

    // Must come before the first appendRow and setCell: DocumentTarget picks the list it fills
    // here and lets go of it in endList.
    target.beginList(list);
    for (int row = 1; row <= count; ++row) {
        target.appendRow(list, row);
        const QString suffix = QString::number(row);
        for (qsizetype i = 0; i < stems.size(); ++i) {
            const int column = list.writeOrder[i];
            // Stem and row number joined, so row 12 of a stem "X" is read from "X12". The same key
            // names the cell in an error text.
            const QString key = stems.at(i) + suffix;
            const QString stored = trimmed(ini.readString(section, key));
            target.setCell(list, row, column, readCell(list.columns[column - 1], key, stored));
        }
    }
    target.endList(list, count);
}

// The document a newly started window would hold after reading the file.
class DocumentTarget final : public RestoreTarget {
public:
    // Keeps a reference to the document, which must outlive the target.
    DocumentTarget(ApplyDocument& doc, bool voluntary) : m_doc(doc), m_voluntary(voluntary) {}

    void begin() override {
        m_doc = ApplyDocument();
        // The fresh document has lost the variant, so it is set again before anything below
        // depends on it.
        m_doc.voluntary = m_voluntary;
        for (const Record::FieldDef& field : Record::fields())
            m_doc.fields.insert(fieldName(field), QString());
        // Has to follow the loop, which has just set every field, KIND and MODULE included, to an
        // empty string.
        writeKindAndMode();
        for (const Record::ListDef& list : Record::lists())
            if (Record::inVariant(list.variant, m_voluntary)) m_doc.lists.insert(QString(list.section), {});
    }
    void setCertificateNumber(const QString& applyNo) override {
        // An empty number is replaced by the prefix and twelve blanks: 13 characters for "V", 14
        // for "CI".
        const QString prefix = m_voluntary ? u"V"_s : u"CI"_s;
        m_doc.fields.insert(u"APPLY_KIND.APPLY_NO"_s,
                            applyNo.isEmpty() ? prefix + QString(12, u' ') : applyNo);
    }
    void setApplicantCode(const QString& code) override {
        m_doc.fields.insert(u"APPLY_KIND.FACTURE_CODE"_s, code);
    }
    int setKind(int kind) override {
        // A number outside 1 to 7 changes nothing. In the voluntary variant 4 is taken as 7, so a
        // file with KIND 4 shows the Filing tab and not the Licensee tab.
        if (kind >= 1 && kind <= 7) m_doc.kind = (m_voluntary && kind == 4) ? 7 : kind;
        writeKindAndMode();
        // The kind now in force, not the one passed in; restore needs it to find the section of
        // TO_ORG.
        return m_doc.kind;
    }
    // Answers from the document's kind, so setKind must have run before the sections are walked.
    bool isShown(Record::Tab tab) override { return shownForKind(tab, m_doc.kind); }
    void setField(const Record::FieldDef& field, const QString& value) override {
        m_doc.fields.insert(fieldName(field), value);
    }
    void setMode(int module) override {
        const int modes = modeCount(m_voluntary);
        // The file counts modes from 1, the document from 0, with -1 for none. With seven modes, 3
        // gives 2, 9 is cut to 7 and gives 6, and 0 or less gives -1.
        m_doc.mode = module <= 0 ? -1 : std::min(module, modes) - 1;
        writeKindAndMode();
    }
    void beginList(const Record::ListDef& list) override {
        // Points at the list inside the document, so the rows are built in place; valid until
        // endList resets it.
        m_rows = &m_doc.lists[QString(list.section)];
        m_rows->clear();
    }
    void appendRow(const Record::ListDef& list, int) override {
        // The row gets every column at once, empty, so setCell can index any of them and a column
        // absent from writeOrder still exists.
        m_rows->append(QStringList(list.columns.size(), QString()));
    }
    // Row and column count from 1. A plain document keeps only the shown text; the stored value
    // and the date error are dropped.
    void setCell(const Record::ListDef&, int row, int column, const CellValue& value) override {
        (*m_rows)[row - 1][column - 1] = value.shown;
    }
    void endList(const Record::ListDef&, int) override { m_rows = nullptr; }
    void setToOrg(const QString& institution) override {
        // Only an index above 0 is accepted, so entry 0 of the table and a negative index both
        // leave the institution empty.
        const int index = CodeTables::institutionIndex(institution);
        m_doc.toOrg = index > 0 ? CodeTables::institutions()[index].toString() : QString();
    }

private:
    void writeKindAndMode() {
        // The kind and mode exist twice, as numbers and as field text. Whatever changes either
        // number must call this to keep them equal; mode -1 appears as "0".
        m_doc.fields.insert(u"APPLY_KIND.KIND"_s, QString::number(m_doc.kind));
        m_doc.fields.insert(u"PRODUCET_DATA.MODULE"_s, QString::number(m_doc.mode + 1));
    }

    ApplyDocument& m_doc;
    bool m_voluntary;
    QList<QStringList>* m_rows = nullptr;
};

} // namespace

// Written by write and compared by restore, so a change here makes files saved before it read as
// WrongVersion.
QString version() {
    return u"1.0"_s;
}

// The text is kept twice: as a std::string for what() and as a QString for text(), which spares
// callers a conversion back.
WriteError::WriteError(const QString& fileName)
    : std::runtime_error(u"Unable to write to %1"_s.arg(fileName).toStdString()),
      m_text(u"Unable to write to %1"_s.arg(fileName)) {}

ReadError::ReadError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

QString notHeldText(const QString& field, qsizetype length, qsizetype held) {
    return u"「%1」的值有%2個字元，欄位只容得下%3個，未讀取!"_s.arg(field).arg(length).arg(held);
}

bool shownForKind(Record::Tab tab, int kind) {
    switch (tab) {
    case Record::Tab::Kind:
    case Record::Tab::Applicant:
        return true;
    case Record::Tab::ApplicationData:
        // Kind 5 is the exception: it has the Conversion tab and no application data. A kind
        // outside 1 to 7 shows just the first two tabs.
        return kind >= 1 && kind <= 7 && kind != 5;
    case Record::Tab::CertificateChange:
        return kind == 6;
    case Record::Tab::Filing:
        return kind == 7;
    case Record::Tab::Licensee:
        return kind == 4;
    case Record::Tab::Conversion:
        return kind == 5;
    }
    return false;
}

int modeCount(bool voluntary) {
    return voluntary ? 2 : 7;
}

QString trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Everything up to U+0020 counts as blank, which takes in tabs, line breaks and NUL. Unlike
    // QString::trimmed, it keeps wider Unicode spaces such as the full-width U+3000.
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    // Text with nothing to remove is returned as it is, sharing its data; text of blanks alone
    // comes out empty.
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

QString regroupCommodityCode(const QString& stored) {
    // "123456789012" becomes "1234.56.78.90.1-2". mid past the end yields nothing, so a short code
    // keeps its separators ("123456" gives "1234.56...-" and an empty one "....-"), and characters
    // after the twelfth are dropped.
    return stored.mid(0, 4) + u'.' + stored.mid(4, 2) + u'.' + stored.mid(6, 2) + u'.' + stored.mid(8, 2) +
           u'.' + stored.mid(10, 1) + u'-' + stored.mid(11, 1);
}

QString breaksToLines(const QString& stored) {
    // Tested first so that the usual text without a break is returned without being copied.
    if (!stored.contains(u"<br>"_s)) return stored;
    QString text = stored;
    return text.replace(u"<br>"_s, u"\r\n"_s);
}

QString linesToBreaks(const QString& text) {
    // Only the pair CR LF is converted; a lone LF or CR goes to the file as it stands.
    if (!text.contains(u"\r\n"_s)) return text;
    QString stored = text;
    return stored.replace(u"\r\n"_s, u"<br>"_s);
}

QString fieldToFile(const Record::FieldDef& field, const ApplyDocument& doc) {
    // A field the document lacks gives an empty value, so its key is still written.
    const QString value = doc.fields.value(fieldName(field));
    switch (field.write) {
    case Record::WriteForm::Trimmed:
        return trimmed(value);
    case Record::WriteForm::AsShown:
        return value;
    case Record::WriteForm::TrimmedWithBreaks:
        return linesToBreaks(trimmed(value));
    case Record::WriteForm::Kind:
        // Taken from the document's number and not from the field text, as the mode is below.
        return QString::number(doc.kind);
    case Record::WriteForm::KindApplicantCode:
        // The applicant code belongs to kind 1; for other kinds the key is written empty even if
        // the document still holds a code.
        return doc.kind == 1 ? trimmed(value) : QString();
    case Record::WriteForm::KindCertificate:
        return usesCertificateNumber(doc.kind) ? trimmed(value) : QString();
    case Record::WriteForm::Mode:
        // The reverse of setMode: -1 is written as 0, which reads back as -1.
        return QString::number(doc.mode + 1);
    }
    return value;
}

QString cellToFile(const Record::ColumnDef& column, const QString& cell) {
    switch (column.form) {
    case Record::CellForm::AsShown:
        return cell;
    case Record::CellForm::Trimmed:
    // A code is the cell itself: looking it up in its table changes nothing of what is written.
    case Record::CellForm::Code:
        return trimmed(cell);
    case Record::CellForm::Date: {
        QString stored = cell;
        // Only the separators go: "113/01/05" is stored as "1130105".
        return stored.remove(u'/');
    }
    // Every premises value is written trimmed, the expiry date too.
    case Record::CellForm::PremisesDate:
        return trimmed(cell).remove(u'/');
    case Record::CellForm::CommodityCode: {
        QString stored = cell;
        // Undoes regroupCommodityCode: "1234.56.78.90.1-2" is stored as "123456789012".
        return stored.remove(u'.').remove(u'-');
    }
    case Record::CellForm::ProductCategory:
        return CodeTables::productValueOfDisplay(cell);
    }
    return cell;
}

void write(IniFile& ini, const ApplyDocument& doc, const TabShown& shown) {
    // The caller's own test wins when there is one; an empty std::function must not be called, so
    // the kind decides instead.
    const auto isShown = [&](Record::Tab tab) { return shown ? shown(tab) : shownForKind(tab, doc.kind); };
    for (const Record::SectionDef& section : Record::sections()) {
        if (!Record::inVariant(section.variant, doc.voluntary) || !isShown(section.shownBy)) continue;
        const QString name(section.name);
        // Clears keys the new content would not overwrite. If a list shrinks from five rows to
        // two, the keys of rows 3 to 5 would otherwise remain.
        if (section.erased) ini.eraseSection(name);
        if (name == kVersionSection) {
            ini.writeString(name, u"Ver"_s, version());
        } else if (section.isList) {
            const Record::ListDef* list = Record::findList(section.name);
            const QList<QStringList> rows = doc.rows(name);
            ini.writeString(name, QString(list->countKey), QString::number(rows.size()));
            QStringList stems;
            for (int column : list->writeOrder)
                stems << QString(list->columns[column - 1].stem);
            for (qsizetype r = 0; r < rows.size(); ++r) {
                const QString suffix = QString::number(r + 1);
                const QStringList& row = rows.at(r);
                for (qsizetype i = 0; i < stems.size(); ++i) {
                    const int column = list->writeOrder[i];
                    // value() yields an empty string for a column the row does not have, so a
                    // short row still writes each of its keys.
                    ini.writeString(name, stems.at(i) + suffix,
                                    cellToFile(list->columns[column - 1], row.value(column - 1)));
                }
            }
        } else {
            for (const Record::FieldDef& field : Record::fieldsOf(section.name))
                ini.writeString(name, QString(field.key), fieldToFile(field, doc));
        }
    }
    // The accepting institution has no section of its own; the reader looks for it by the same rule.
    if (!doc.voluntary)
        ini.writeString(QString(Record::toOrgSection(doc.kind)), u"TO_ORG"_s, trimmed(doc.toOrg));
}

ReadResult restore(const IniFile& ini, bool voluntary, RestoreTarget& target) {
    // Checked before begin(), the first call that may change the target.
    if (ini.readString(kVersionSection, u"Ver"_s) != version()) return {ReadOutcome::WrongVersion, {}};
    try {
        target.begin();
        target.setCertificateNumber(trimmed(ini.readString(kKindSection, u"APPLY_NO"_s)));
        target.setApplicantCode(trimmed(ini.readString(kKindSection, u"FACTURE_CODE"_s)));
        // From here on the kind the target settled on counts, which can differ from the file's
        // number.
        const int kind = target.setKind(number(u"KIND"_s, trimmed(ini.readString(kKindSection, u"KIND"_s))));
        for (const Record::SectionDef& section : Record::sections()) {
            // Both were dealt with above. Reading the kind section again as plain fields would,
            // for one, put an empty APPLY_NO over the prefix and blanks the target made of it.
            if (section.name == kVersionSection || section.name == kKindSection) continue;
            if (!Record::inVariant(section.variant, voluntary) || !target.isShown(section.shownBy)) continue;
            if (section.isList)
                readList(ini, *Record::findList(section.name), target);
            else
                readFields(ini, section, target);
        }
        if (!voluntary)
            target.setToOrg(trimmed(ini.readString(QString(Record::toOrgSection(kind)), u"TO_ORG"_s)));
    } catch (const ReadError& e) {
        // The target is not rolled back; it keeps the values it was given before the failure.
        return {ReadOutcome::Failed, e.text()};
    } catch (const RocDate::PremisesDateError& e) {
        return {ReadOutcome::Failed, QString::fromStdString(e.what())};
    } catch (...) {
        // Anything else that stops the read has no text of its own to show.
        return {ReadOutcome::Failed, {}};
    }
    return {};
}

Parsed parse(const IniFile& ini, bool voluntary) {
    Parsed parsed;
    DocumentTarget target(parsed.document, voluntary);
    // Set here as well because on a wrong version restore returns before begin() and the document
    // would lack its variant.
    parsed.document.voluntary = voluntary;
    parsed.result = restore(ini, voluntary, target);
    return parsed;
}

} // namespace ApplicationFile
