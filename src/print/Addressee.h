#pragma once
// The addressee block under "此致" on the commodity declarations and letters: a Chinese line that
// the print command sets to the accepting institution, and an English line the form derives from
// it when it prints.

#include "print/ReportForm.h"

namespace Addressee {

inline const QString kChineseSlot = QStringLiteral("addressee");
inline const QString kEnglishSlot = QStringLiteral("addresseeEnglish");
// The design text of the English line.
inline const QString kToAuthority = QStringLiteral("To:QORN");

// The English line for a Chinese line: "QORN" for the authority ("To:QORN" where
// `authorityWithTo`, as the conformity declaration has it), an institution's English name for
// its Chinese name, and the design text "To:QORN" for anything else, the empty line included.
QString englishLine(const QString& chinese, bool authorityWithTo = false);

// The print-time rule: sets the English line from the Chinese line the content holds (its
// design text, the authority, when no fill set it).
void deriveEnglish(Report::FormContent& content, bool authorityWithTo = false);

} // namespace Addressee
