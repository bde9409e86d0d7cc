// Replays the application-file fuzz target's seeds and every input it ever choked on, through the
// very same checks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// Both macros must come before the include that takes them up: the entry gets a name callable from
// here, and a failed check becomes a test failure showing its condition while the replay goes on.
#define KVR_FUZZ_ENTRY static int appFileFuzzOneInput
#define KVR_FUZZ_CHECK(condition) EXPECT_TRUE(condition) << #condition
#include "../../fuzz/appfile_fuzz.cpp"

namespace {

// Returns the number of files run; a missing or empty folder gives 0.
int replay(const QString& folder) {
    const QDir dir(folder);
    int replayed = 0;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        appFileFuzzOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        ++replayed;
    }
    return replayed;
}

TEST(ApplicationFileFuzzRegression, ReplaysSeedsAndKeptInputs) {
    // Without seeds the test would pass unchecked, so zero fails here; the kept inputs may be
    // none.
    EXPECT_GT(replay(QStringLiteral(KVR_TEST_DATA_DIR "/../../fuzz/seeds-appfile")), 0);
    replay(QStringLiteral(KVR_TEST_DATA_DIR "/fuzz-regressions/appfile"));
}

} // namespace
