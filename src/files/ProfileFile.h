#pragma once
// The applicant profile: every applicant an application was saved for, under its business number,
// so that typing the number again brings the applicant's details back. Entries are the sections
// APPLY_DATA1 .. APPLY_DATAn, n in DATA_COUNT.Total; they are never removed.

#include <QString>
#include <optional>

class IniFile;

namespace ProfileFile {

struct Applicant {
    QString company; // Company  (APPLY_DATA.NAMECHINESE)
    QString address; // Address  (APPLY_DATA.ADDRESSCHINESE)
    QString name;    // Name     (APPLY_DATA.NAMEOFMANAGER)
    QString regno;   // Regno    (APPLY_DATA.COMPANYID), the key of the entry
    QString officer; // Officer  (APPLY_DATA.NAMEOFCONTACT)
    QString tel;     // Tel      (APPLY_DATA.TELOFCONTACT)
    QString fax;     // Fax      (APPLY_DATA.FAXOFCONTACT)
    QString email;   // Email    (APPLY_DATA.EMAIL)
};

// DATA_COUNT.Total; missing is 0. A text that is no number raises RocDate::NumberConversionError.
int total(const IniFile& ini);

// The number i of the first entry APPLY_DATAi whose Regno equals `regno` exactly (no trimming, case
// and width count), or 0.
int find(const IniFile& ini, const QString& regno);

// The entry found for `regno`, values as read.
std::optional<Applicant> lookUp(const IniFile& ini, const QString& regno);

// The entry found for `regno` in the profile file on disk; a missing file has none. A file that is
// there but cannot be read (no regular file, no permission, too large) raises FileReader::Refused;
// a damaged count raises as total() does.
std::optional<Applicant> lookUpInFile(const QString& fileName, const QString& regno);

// Stores the applicant: over the entry whose Regno equals `matchBy` (the number as the field shows
// it), else as a new entry n + 1. Values are written trimmed. Changes the content only.
void store(IniFile& ini, const Applicant& applicant, const QString& matchBy);

// Stores the applicant in the profile file on disk. The file is read again under a lock beside it
// right before it is changed, so that two running copies saving at once keep each other's
// entries. False when the file could not be written (nothing changed on disk then). A file that is
// there but cannot be read raises FileReader::Refused, and a damaged count raises as total() does;
// nothing is written then either.
bool storeInFile(const QString& fileName, const Applicant& applicant, const QString& matchBy);

} // namespace ProfileFile
