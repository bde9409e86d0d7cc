#pragma once
// Rules every fill shares: where a list's value stands in a row, the blank placeholder, and how a
// list that is too long for the form's own slots sends the reader to its attached list.

#include "apply/ApplyDocument.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace FillRules {

// The cell of a list row by its column's key stem; the record table says where each column is,
// so a reordered grid cannot send a value into the wrong place on paper. Empty when there is none.
QString cell(const QStringList& row, QLatin1StringView section, QLatin1StringView stem);
QString cell(const ApplyDocument& doc, QLatin1StringView section, int row, QLatin1StringView stem);

// "空白" for a value that is empty or blank, else the value.
QString orBlank(const QString& value);

// "空白" for no entry, the entry's value for one, "如附表" for more: the list is attached then.
QString inlineOrList(const ApplyDocument& doc, QLatin1StringView section, QLatin1StringView stem);

// The three code lines of a form: the first three commodity codes (empty where there are fewer),
// or "如附表" and two empty lines when there are more than three.
QStringList codeLines(const ApplyDocument& doc);
inline constexpr int kCodeLines = 3;

} // namespace FillRules
