#include "files/ProfileFile.h"

#include "apply/RocDate.h"
#include "files/ApplicationFile.h"
#include "files/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace ProfileFile {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEntryPrefix = u"APPLY_DATA"_s;

QString entry(int i) {
    return kEntryPrefix + QString::number(i);
}

// The highest i for which the file holds a section APPLY_DATAi. Past it every entry reads as
// empty, so a search need not walk a Total of millions one missing section at a time.
int lastEntry(const IniFile& ini) {
    int last = 0;
    for (const QString& section : ini.readSections()) {
        const QString name = section.trimmed();
        if (!name.startsWith(kEntryPrefix, Qt::CaseInsensitive)) continue;
        const QString digits = name.mid(kEntryPrefix.size());
        bool ok = false;
        const int i = digits.toInt(&ok);
        // Windows finds APPLY_DATA3 under that spelling only, not as APPLY_DATA03 or APPLY_DATA+3.
        if (ok && i > last && QString::number(i) == digits) last = i;
    }
    return last;
}

void writeEntry(IniFile& ini, int i, const Applicant& a) {
    using ApplicationFile::trimmed;
    const QString section = entry(i);
    ini.writeString(section, u"Company"_s, trimmed(a.company));
    ini.writeString(section, u"Address"_s, trimmed(a.address));
    ini.writeString(section, u"Name"_s, trimmed(a.name));
    ini.writeString(section, u"Regno"_s, trimmed(a.regno));
    ini.writeString(section, u"Officer"_s, trimmed(a.officer));
    ini.writeString(section, u"Tel"_s, trimmed(a.tel));
    ini.writeString(section, u"Fax"_s, trimmed(a.fax));
    ini.writeString(section, u"Email"_s, trimmed(a.email));
}

} // namespace

int total(const IniFile& ini) {
    return RocDate::toSignedInteger(
        ApplicationFile::trimmed(ini.readString(u"DATA_COUNT"_s, u"Total"_s, u"0"_s)));
}

int find(const IniFile& ini, const QString& regno) {
    const int n = total(ini);
    const int last = std::min(n, lastEntry(ini));
    for (int i = 1; i <= last; ++i)
        if (ini.readString(entry(i), u"Regno"_s) == regno) return i;
    // Entries past the last section read as empty.
    if (regno.isEmpty() && n > last) return last + 1;
    return 0;
}

std::optional<Applicant> lookUpInFile(const QString& fileName, const QString& regno) {
    const IniFile ini(fileName);
    if (!ini.errorString().isEmpty()) throw FileReader::Refused(ini.failureMessage());
    return lookUp(ini, regno);
}

std::optional<Applicant> lookUp(const IniFile& ini, const QString& regno) {
    const int i = find(ini, regno);
    if (i == 0) return std::nullopt;
    const QString section = entry(i);
    Applicant a;
    a.company = ini.readString(section, u"Company"_s);
    a.address = ini.readString(section, u"Address"_s);
    a.name = ini.readString(section, u"Name"_s);
    a.regno = ini.readString(section, u"Regno"_s);
    a.officer = ini.readString(section, u"Officer"_s);
    a.tel = ini.readString(section, u"Tel"_s);
    a.fax = ini.readString(section, u"Fax"_s);
    a.email = ini.readString(section, u"Email"_s);
    return a;
}

void store(IniFile& ini, const Applicant& applicant, const QString& matchBy) {
    const int n = total(ini);
    if (const int i = find(ini, matchBy); i > 0) {
        writeEntry(ini, i, applicant);
        return;
    }
    ini.writeString(u"DATA_COUNT"_s, u"Total"_s, QString::number(n + 1));
    writeEntry(ini, n + 1, applicant);
}

bool storeInFile(const QString& fileName, const Applicant& applicant, const QString& matchBy) {
    // Off Windows the folder standing in for the Windows directory may not exist yet.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QLockFile lock(fileName + u".lock"_s);
    // Another copy holds the lock only for the moment of one save; a lock left by a copy that
    // died is taken over once it is older than that.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000)) return false;
    IniFile ini(fileName);
    // A profile that exists but cannot be read must not be replaced by one holding a single entry.
    if (!ini.errorString().isEmpty()) throw FileReader::Refused(ini.failureMessage());
    store(ini, applicant, matchBy);
    return ini.flush();
}

} // namespace ProfileFile
