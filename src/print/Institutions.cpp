/*
 * Converts between entry numbers and institution names, the Chinese from the code table and the
 * English from an array here.
 */
#include "print/Institutions.h"

#include "apply/CodeTables.h"

namespace Institutions {

namespace {

// Must keep the order of the choice's entries: entry 1 reads index 0, entry 7 index 6.
const char16_t* const kEnglish[] = {
    u"ELECTRONICS TESTING CENTER, TAIWAN",
    u"Taiwan Electric Research & Testing Center",
    u"Department of Certification Fire Protection and Safety Research Center National Cheng Kung University",
    u"Taiwan Architecture & Building Center",
    u"Metal Industries Research & Development Centre",
    u"Precision Machinery Research and Development Center",
    u"Industrial Technology Research Institute",
};

} // namespace

QString chineseName(int entry) {
    const auto names = CodeTables::institutions();
    if (entry < 1 || entry >= static_cast<int>(names.size())) return {};
    return names[entry].toString();
}

QString englishName(int entry) {
    if (entry < 1 || entry > 7) return {};
    return QString::fromUtf16(kEnglish[entry - 1]);
}

// Index 0 and negative results both become 0, for which chineseName and englishName return empty
// text.
int entryOf(const QString& name) {
    const int index = CodeTables::institutionIndex(name);
    return index < 1 ? 0 : index;
}

} // namespace Institutions
