// Saving an application through the save command and reading it back through the read command into
// a newly started window, for every kind of both variants: the dialogs are answered, and the
// second window shows what the first one held.

#include "app/SaveReadFixture.h"
#include "support/MainWindowFixture.h"

#include "base/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One test case: the variant the windows are started with and the kind of application to fill in.
struct KindCase {
    const char* variant;
    int kind;
};

// Lists the recorded texts for failure output. The unnamed namespace keeps it apart from the
// function of the same name in the other test file.
std::string describe(const MessageRecorder& r) {
    QStringList lines;
    for (const RecordedMessage& m : r.messages())
        lines << m.text;
    return lines.join(u" | "_s).toStdString();
}

class SaveReadRoundTrip : public ::testing::TestWithParam<KindCase> {};

} // namespace

TEST_P(SaveReadRoundTrip, TheReadWindowShowsWhatTheSavedOneHeld) {
    const KindCase c = GetParam();
    const QString variant = QString::fromLatin1(c.variant);
    const bool voluntary = variant == u"KVR5502"_s;
    const QString ext = voluntary ? u".WDX"_s : u".KVR"_s;
    QTemporaryDir dir;
    ScopedWindowsDirectory profile;
    // Chosen without an extension, so the save has to add the variant's own and the read must then
    // ask for the full name.
    const QString chosen = dir.filePath(u"application"_s);
    // Declared outside the block below because its list of requests runs on across both windows:
    // one after the save, two after the read.
    ScopedFileDialogs dialogs;

    std::string saved;
    {
        MainWindowFixture w(variant, {variant});
        SaveRead::fillApplication(w.window(), c.kind, voluntary);
        ASSERT_EQ(w->ApplyKind(), c.kind);
        // Taken before the save and kept as text, so it can outlive the first window and would
        // also reveal a save that altered the fields it writes.
        saved = SaveRead::carried(w->snapshot());
        w.messages().clear();
        dialogs->answers.enqueue(chosen);
        w->SaveCommand();
        ASSERT_EQ(w.messages().messages().size(), 1) << describe(w.messages());
        EXPECT_EQ(w.messages().last().kind, MessageKind::Information);
        EXPECT_EQ(w.messages().last().text, u"儲存完畢!"_s);
        // The premises codes went through the entry area's boxes; both end without a choice.
        EXPECT_EQ(w->HCodeBox2->ItemIndex(), -1);
        EXPECT_EQ(w->HCodeBox3->ItemIndex(), -1);
    }
    ASSERT_EQ(dialogs->requests.size(), 1);
    // A reference into the request list: use it only before the read command, which appends a
    // second request and may move the elements.
    const FileDialogRequest& save = dialogs->requests.first();
    EXPECT_EQ(save.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(save.directory, Platform::dataDirectory());
    EXPECT_EQ(save.fileName, u"TWRPT000"_s);
    EXPECT_EQ(save.defaultExtension, ext);
    // The filter is compared exactly, down to the closing semicolon that only the WDX text has.
    EXPECT_EQ(save.filter, voluntary ? u"WDX Files [*.wdx]|*.wdx|All Files [*.*]|*.*;"_s
                                     : u"KVR Files [*.kvr]|*.kvr|All Files [*.*]|*.*"_s);
    EXPECT_TRUE(save.confirmOverwrite);
    ASSERT_TRUE(QFile::exists(chosen + ext));

    // The first window is gone by now, so whatever this one shows cannot come from the other's
    // controls.
    MainWindowFixture r(variant, {variant});
    r.messages().clear();
    dialogs->answers.enqueue(chosen + ext);
    r->ReadCommand();
    EXPECT_EQ(r->messageText(), u"讀取完畢!"_s) << describe(r.messages());
    // A successful read reports in the message line alone, whereas the save shows an information
    // box.
    EXPECT_TRUE(r.messages().empty()) << describe(r.messages());
    ASSERT_EQ(dialogs->requests.size(), 2);
    EXPECT_EQ(dialogs->requests.last().mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(dialogs->requests.last().directory, Platform::dataDirectory());
    EXPECT_FALSE(dialogs->requests.last().mustExist);

    // Only what a file of this kind carries is compared; fields of sections that belong to other
    // kinds are left out on both sides.
    EXPECT_EQ(SaveRead::carried(r->snapshot()), saved);
    EXPECT_EQ(r->ApplyKind(), c.kind);
}

// Thirteen cases: kinds 1 to 7 for KVR5501 and the same without 4 for KVR5502, where a file's
// KIND=4 is read as 7 and so could not come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, SaveReadRoundTrip,
    ::testing::Values(KindCase{"KVR5501", 1}, KindCase{"KVR5501", 2}, KindCase{"KVR5501", 3},
                      KindCase{"KVR5501", 4}, KindCase{"KVR5501", 5}, KindCase{"KVR5501", 6},
                      KindCase{"KVR5501", 7}, KindCase{"KVR5502", 1}, KindCase{"KVR5502", 2},
                      KindCase{"KVR5502", 3}, KindCase{"KVR5502", 5}, KindCase{"KVR5502", 6},
                      KindCase{"KVR5502", 7}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs each name to be
        // unique; the first case becomes "KVR5501_kind1".
        return std::string(info.param.variant) + "_kind" + std::to_string(info.param.kind);
    });
