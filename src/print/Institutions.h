#pragma once
// The accepting institutions as the forms print them: the Chinese name is the choice's text, the
// English name exists only in print.

#include <QString>

namespace Institutions {

// The authority itself, which stands on a form where no institution was chosen.
inline const QString kAuthorityChinese = QStringLiteral("QORN");
inline const QString kAuthorityEnglish = QStringLiteral("QORN");

// Entries 1 to 7 of the accepting-institution choice; empty for any other index.
QString chineseName(int entry);
QString englishName(int entry);
// The entry (1 to 7) of a Chinese name as the choice shows it; 0 for anything else.
int entryOf(const QString& chineseName);

} // namespace Institutions
