// Replays every input the INI fuzz target ever choked on, through the very same checks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// These stand before the include so that the target is built with them: its entry can be called
// below, and a failed check is recorded without stopping the replay.
#define KVR_FUZZ_ENTRY static int iniFuzzOneInput
#define KVR_FUZZ_CHECK(condition) EXPECT_TRUE(condition) << #condition
#include "../../fuzz/ini_fuzz.cpp"

namespace {

TEST(IniFileFuzzRegression, ReplaysKeptInputs) {
    const QDir dir(QStringLiteral(KVR_TEST_DATA_DIR "/fuzz-regressions/ini"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // At least one input is kept, so an empty list means a wrong path and must not pass.
    ASSERT_FALSE(names.isEmpty()) << dir.path().toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        iniFuzzOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
}

} // namespace
