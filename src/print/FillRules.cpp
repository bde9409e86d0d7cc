/*
 * Finds list values by column stem through the record table and turns them into the texts that
 * form slots print. The document overload of cell picks the row and passes it to the row overload;
 * inlineOrList and codeLines look at the row count first.
 */
#include "print/FillRules.h"

#include "apply/RecordTables.h"
#include "print/ReportForm.h"

using namespace Qt::StringLiterals;

namespace FillRules {

QString cell(const QStringList& row, QLatin1StringView section, QLatin1StringView stem) {
    const Record::ListDef* list = Record::findList(section);
    if (!list) return {};
    // A column's index in the table is also its index in the row; value() gives an empty string
    // when the row is shorter.
    for (qsizetype i = 0; i < qsizetype(list->columns.size()); ++i)
        if (list->columns[i].stem == stem) return row.value(i);
    return {};
}

QString cell(const ApplyDocument& doc, QLatin1StringView section, int row, QLatin1StringView stem) {
    const QList<QStringList> rows = doc.rows(section);
    // codeLines relies on this check: with one code, rows 1 and 2 come back empty.
    if (row < 0 || row >= rows.size()) return {};
    return cell(rows.at(row), section, stem);
}

QString orBlank(const QString& value) {
    return value.trimmed().isEmpty() ? Report::kBlank : value;
}

QString inlineOrList(const ApplyDocument& doc, QLatin1StringView section, QLatin1StringView stem) {
    switch (doc.rowCount(section)) {
    case 0:
        return Report::kBlank;
    case 1:
        return cell(doc, section, 0, stem);
    default:
        return Report::kSeeList;
    }
}

QStringList codeLines(const ApplyDocument& doc) {
    const auto section = "CCC_CODE"_L1;
    if (doc.rowCount(section) > kCodeLines) return {Report::kSeeList, QString(), QString()};
    QStringList lines;
    for (int i = 0; i < kCodeLines; ++i)
        lines << cell(doc, section, i, "CCC_CODE"_L1);
    return lines;
}

} // namespace FillRules
