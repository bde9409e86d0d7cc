// Arbitrary bytes as an application file, read as both variants read it. Beyond not crashing or
// hanging, a read ends in one of its three outcomes with a document of the shape the window can
// hold, and whatever was read can be saved and read again: into a fresh file and over the very
// bytes it came from, as a save over an existing file does.
//
// Built by scripts/fuzz.sh; the unit tests include this file to replay the inputs kept under
// tests/data/fuzz-regressions/appfile/, with KVR_FUZZ_ENTRY and KVR_FUZZ_CHECK defined their way.

#include "apply/CodeTables.h"
#include "apply/RecordTables.h"
#include "files/ApplicationFile.h"
#include "files/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzTarget.h"

namespace {

void checkShape(const ApplyDocument& doc, bool voluntary) {
    KVR_FUZZ_CHECK(doc.kind >= 1 && doc.kind <= 7);
    KVR_FUZZ_CHECK(!(voluntary && doc.kind == 4));
    KVR_FUZZ_CHECK(doc.mode >= -1 && doc.mode < ApplicationFile::modeCount(voluntary));
    KVR_FUZZ_CHECK(doc.toOrg.isEmpty() || CodeTables::institutionIndex(doc.toOrg) > 0);
    for (const Record::ListDef& list : Record::lists()) {
        const QList<QStringList> rows = doc.rows(QString(list.section));
        KVR_FUZZ_CHECK(rows.size() <= ApplicationFile::kMaxRows);
        if (!Record::inVariant(list.variant, voluntary)) {
            KVR_FUZZ_CHECK(rows.isEmpty());
        }
        for (const QStringList& row : rows)
            KVR_FUZZ_CHECK(row.size() == qsizetype(list.columns.size()));
    }
}

// What the reader gave, the writer writes so that the reader takes it back whole.
void checkSavedReadsBack(IniFile& ini, const ApplyDocument& doc, bool voluntary) {
    ApplicationFile::write(ini, doc);
    const ApplicationFile::Parsed again =
        ApplicationFile::parse(IniFile::fromBytes(ini.toBytes()), voluntary);
    KVR_FUZZ_CHECK(again.result.outcome == ApplicationFile::ReadOutcome::Restored);
    KVR_FUZZ_CHECK(again.document.kind == doc.kind);
    KVR_FUZZ_CHECK(again.document.mode == doc.mode);
    KVR_FUZZ_CHECK(again.document.toOrg == doc.toOrg);
    for (const Record::ListDef& list : Record::lists()) {
        if (!ApplicationFile::shownForKind(list.shownBy, doc.kind)) continue;
        KVR_FUZZ_CHECK(again.document.rowCount(QString(list.section)) == doc.rowCount(QString(list.section)));
    }
}

} // namespace

KVR_FUZZ_ENTRY(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool voluntary : {false, true}) {
        IniFile ini = IniFile::fromBytes(bytes);
        const ApplicationFile::Parsed parsed = ApplicationFile::parse(ini, voluntary);
        if (parsed.result.outcome != ApplicationFile::ReadOutcome::Restored) continue;
        KVR_FUZZ_CHECK(parsed.result.failureText.isEmpty());
        checkShape(parsed.document, voluntary);
        IniFile fresh;
        checkSavedReadsBack(fresh, parsed.document, voluntary);
        checkSavedReadsBack(ini, parsed.document, voluntary);
    }
    return 0;
}
