// Starting from the desktop: a file named on the command line is read as the read command reads a
// chosen one, while the launcher's positional arguments keep their meaning.

#include "app/DesktopStart.h"
#include "base/Big5.h"
#include "files/ApplicationFile.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// The arguments include the program name as entry 0, both going in and in the expected launch
// arguments. An empty file means there is nothing to open.
struct SplitCase {
    const char* name;
    QStringList arguments;
    QStringList launchArguments;
    QString file;
};

class DesktopStartSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DesktopStartSplit, TellsAFileToOpenFromLaunchArguments) {
    const SplitCase& c = GetParam();
    const DesktopStart::Start start = DesktopStart::split(c.arguments);
    EXPECT_EQ(start.launchArguments, c.launchArguments);
    EXPECT_EQ(start.file, c.file);
}

// Entry 0 is the program name and eight arguments follow. The empty ones hold their places:
// without them the form name at 6 would move to 4.
const QStringList kLauncher{u"KVR5501"_s, u"TEST"_s,    u"secret"_s,       u"測試員"_s, u""_s,
                            u""_s,        u"KVR5501"_s, u"商品驗證登錄"_s, u"AR"_s};

// The switch counts only as argument 1 with at most one argument after it. Then it and the name
// are taken out of the launch arguments. In any other position, or with more behind it, the whole
// list passes through unchanged. A relative name is made absolute against the current directory.
INSTANTIATE_TEST_SUITE_P(
    Forms, DesktopStartSplit,
    ::testing::Values(SplitCase{"NoArguments", {u"KVR5501"_s}, {u"KVR5501"_s}, {}},
                      SplitCase{"OpenAFile",
                                {u"KVR5502"_s, u"--open"_s, u"/home/a/A.WDX"_s},
                                {u"KVR5502"_s},
                                u"/home/a/A.WDX"_s},
                      SplitCase{"OpenARelativeName",
                                {u"KVR5501"_s, u"--open"_s, u"A.KVR"_s},
                                {u"KVR5501"_s},
                                QDir::current().absoluteFilePath(u"A.KVR"_s)},
                      // A start from the menu: the entry's field code stands for no file.
                      SplitCase{"OpenNothing", {u"KVR5501"_s, u"--open"_s}, {u"KVR5501"_s}, {}},
                      SplitCase{"OpenAnEmptyName", {u"KVR5501"_s, u"--open"_s, u""_s}, {u"KVR5501"_s}, {}},
                      // Argument 1 is the launcher's test switch, whatever it holds.
                      SplitCase{"APlainPathIsArgumentOne",
                                {u"KVR5501"_s, u"/home/a/A.KVR"_s},
                                {u"KVR5501"_s, u"/home/a/A.KVR"_s},
                                {}},
                      SplitCase{"TheLaunchersEightArguments", kLauncher, kLauncher, {}},
                      SplitCase{"OpenAmongMoreArguments",
                                {u"KVR5501"_s, u"--open"_s, u"A.KVR"_s, u"x"_s},
                                {u"KVR5501"_s, u"--open"_s, u"A.KVR"_s, u"x"_s},
                                {}},
                      SplitCase{"OpenAsArgumentTwo",
                                {u"KVR5501"_s, u"TEST"_s, u"--open"_s},
                                {u"KVR5501"_s, u"TEST"_s, u"--open"_s},
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ends every line with CR LF, the last one included. The count written is compared with the
// encoded bytes, not the characters, since a Chinese character takes two bytes in Big5. The file
// closes on return, so the content is complete before the window reads it.
bool writeBig5(const QString& path, const QStringList& lines) {
    QFile file(path);
    const QByteArray bytes = Big5::encode(lines.join(u"\r\n"_s) + u"\r\n"_s);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A result shows in one of two places: the message line for a finished or broken-off read, or an
// error box for a refused version. An empty box means that no message may appear at all.
struct OpenCase {
    const char* name;
    QStringList lines;
    QString code;  // the applicant code shown afterwards
    QString panel; // the message line afterwards
    QString box;   // the error box shown, if any
};

class DesktopStartOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(DesktopStartOpen, ReadsTheFileAsTheReadCommandDoes) {
    const OpenCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"A.KVR"_s);
    ASSERT_TRUE(writeBig5(path, c.lines));
    const DesktopStart::Start start = DesktopStart::split({u"KVR5501"_s, u"--open"_s, path});

    MainWindowFixture w(u"KVR5501"_s, start.launchArguments);
    // The switch and the path were taken out by the split, so the window does not mistake them for
    // launcher arguments.
    EXPECT_EQ(w->launchArguments().count(), 0);
    // An older message is put up first, so that an empty line afterwards proves it was removed.
    w->ShowMsg(u"earlier"_s);
    DesktopStart::openFile(w.window(), start.file);

    // Trimmed because the masked field may pad its text with blanks.
    EXPECT_EQ(ApplicationFile::trimmed(w->MaskEdit1->Text()), c.code);
    EXPECT_EQ(w->messageText(), c.panel);
    if (c.box.isEmpty()) {
        EXPECT_TRUE(w.messages().empty()) << w.messages().texts().join(u" | "_s).toStdString();
    } else {
        ASSERT_EQ(w.messages().messages().size(), 1);
        EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
        EXPECT_EQ(w.messages().last().text, c.box);
        EXPECT_TRUE(w.messages().last().beeped);
    }
}

// The section name is accepted in lower case, but the version is compared as text, so 1.00 is
// refused where 1.0 passes. A refused file changes no applicant code. A file that breaks off part
// way keeps what was read before the bad value, here the code 1ABCD.
INSTANTIATE_TEST_SUITE_P(
    Files, DesktopStartOpen,
    ::testing::Values(OpenCase{"Readable",
                               {u"[version]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s,
                                u"FACTURE_CODE=1ABCD"_s, u"[PRODUCET_DATA]"_s, u"MODULE=1"_s},
                               u"1ABCD"_s,
                               u"讀取完畢!"_s,
                               {}},
                      OpenCase{"WrongVersion",
                               {u"[VERSION]"_s, u"Ver=1.00"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s,
                                u"FACTURE_CODE=1ABCD"_s},
                               {},
                               {},
                               u"無法讀取!資料版本不符."_s},
                      OpenCase{"FailsPartWay",
                               {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s,
                                u"FACTURE_CODE=1ABCD"_s, u"[FACTORY_DATA]"_s, u"FACTORY_COUNT=x"_s},
                               u"1ABCD"_s,
                               u"讀取失敗!「FACTORY_COUNT」的值「x」不是整數!"_s,
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A key pressed while only the first tab is built completes the window first; the file named at the
// start is read as it completes, so the key acts on the file.
TEST(DesktopStart, AKeyPressedBeforeTheWindowIsCompleteActsOnTheFileNamedAtStart) {
    // The window is built without the fixture here, so the test records messages itself. Declared
    // first, the recorder outlives the window.
    ScopedMessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"A.KVR"_s);
    ASSERT_TRUE(writeBig5(path, {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s,
                                 u"FACTURE_CODE=1ABCD"_s, u"[PRODUCET_DATA]"_s, u"MODULE=1"_s}));
    TfmBase1 w(u"KVR5501"_s, {u"KVR5501"_s}, nullptr, TfmBase1::Build::FirstTabFirst);
    QString codeOnceRead;
    // The callback holds references to the window, the path and the result, so all of them must
    // live until the window is complete.
    DesktopStart::whenComplete(w, [&] {
        DesktopStart::openFile(w, path);
        // The code is kept here because the key empties the field before the test could look at
        // it.
        codeOnceRead = ApplicationFile::trimmed(w.MaskEdit1->Text());
    });
    w.show();
    QApplication::setActiveWindow(&w);
    // If the window were already complete, the key would prove nothing about the order, so the
    // test stops.
    ASSERT_FALSE(w.isFormComplete());

    QTest::keyClick(w.MaskEdit1, Qt::Key_F2); // the clear command
    EXPECT_EQ(codeOnceRead, u"1ABCD"_s) << "the file is read before the key is handled";
    EXPECT_TRUE(w.MaskEdit1->Text().trimmed().isEmpty()) << "and the key then clears what was read";
    // Lets any work still waiting run. A late or second read would fill the field again and fail
    // the next check.
    MainWindowFixture::settle();
    EXPECT_TRUE(w.MaskEdit1->Text().trimmed().isEmpty()) << "nothing is read after the key";
}

TEST(DesktopStart, LauncherArgumentsKeepTheirMeaningAndOpenNothing) {
    const DesktopStart::Start start = DesktopStart::split(kLauncher);
    ASSERT_TRUE(start.file.isEmpty());
    MainWindowFixture w(u"KVR5501"_s, start.launchArguments);
    // The count leaves out entry 0, so the nine entries give 8, while the indexes below still
    // start from the program name.
    EXPECT_EQ(w->launchArguments().count(), 8);
    EXPECT_EQ(w->launchArguments().at(1), u"TEST"_s);
    EXPECT_EQ(w->launchArguments().at(3), u"測試員"_s);
    EXPECT_EQ(w->launchArguments().at(6), u"KVR5501"_s);
    EXPECT_TRUE(w->readOnlyMode());
}

TEST(DesktopStart, RunsInstalledOnlyFromABinFolderBesideTheDesktopEntries) {
    QTemporaryDir prefix;
    QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(u"bin"_s) && root.mkpath(u"share/applications"_s) && root.mkpath(u"build"_s));
    // The folders alone are not enough: the desktop entry is still missing.
    EXPECT_FALSE(DesktopStart::runsInstalled(root.filePath(u"bin"_s)));
    QFile entry(root.filePath(u"share/applications/kvr5501.desktop"_s));
    // Opening for writing creates the file. It stays empty, so its presence is what counts, not
    // its content.
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    EXPECT_TRUE(DesktopStart::runsInstalled(root.filePath(u"bin"_s)));
    // This folder has the same desktop entry beside it, so the difference lies in the folder's own
    // name.
    EXPECT_FALSE(DesktopStart::runsInstalled(root.filePath(u"build"_s)));
}

} // namespace
