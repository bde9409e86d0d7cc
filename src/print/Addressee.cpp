/*
 * Chooses the English addressee line by testing for the authority first and then for a known
 * institution, where entry 0 means no match and falls through to the default text. The derivation
 * reads the Chinese slot, so that slot must be set beforehand.
 */
#include "print/Addressee.h"

#include "print/Institutions.h"

namespace Addressee {

QString englishLine(const QString& chinese, bool authorityWithTo) {
    if (chinese == Institutions::kAuthorityChinese)
        return authorityWithTo ? kToAuthority : Institutions::kAuthorityEnglish;
    if (const int entry = Institutions::entryOf(chinese)) return Institutions::englishName(entry);
    return kToAuthority;
}

void deriveEnglish(Report::FormContent& content, bool authorityWithTo) {
    const QString chinese = content.textOr(kChineseSlot, Institutions::kAuthorityChinese);
    content.setText(kEnglishSlot, englishLine(chinese, authorityWithTo));
}

} // namespace Addressee
