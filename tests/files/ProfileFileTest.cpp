// The applicant profile: entries stored and found by business number, the lookup that typing and
// reading a number starts, and two running copies saving at the same time.

#include "files/ProfileFile.h"

#include "app/SaveReadFixture.h"
#include "apply/RocDate.h"
#include "files/IniFile.h"
#include "support/MainWindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds applicants that differ only in number and company, and checks how ProfileFile keeps them.
// The first tests work on an IniFile in memory: store adds or rewrites an APPLY_DATA section,
// DATA_COUNT's Total says how far entries reach, and find gives an entry's place, or 0. The next
// lets two threads store into one file. The rest use the main window, with the profile at
// TfmBase1::GetIniPath(), to follow a typed, saved or read number to the fields or the message it
// leads to. The address has a blank on either side so that trimming shows.
ProfileFile::Applicant applicant(const QString& regno, const QString& company) {
    return {company, u" 台北市 "_s, u"王"_s, regno, u"陳"_s, u"02-1"_s, u"02-2"_s, u"a@b.tw"_s};
}

} // namespace

TEST(ProfileFile, StoresANewNumberAsTheNextEntryAndAKnownOneInPlace) {
    IniFile ini;
    ProfileFile::store(ini, applicant(u"22099131"_s, u"甲"_s), u"22099131"_s);
    EXPECT_EQ(ini.readString(u"DATA_COUNT"_s, u"Total"_s), u"1"_s);
    // The list is compared whole, so the order of the keys within the section counts as well as
    // their names.
    EXPECT_EQ(ini.readSection(u"APPLY_DATA1"_s),
              (QStringList{u"Company"_s, u"Address"_s, u"Name"_s, u"Regno"_s, u"Officer"_s, u"Tel"_s,
                           u"Fax"_s, u"Email"_s}));
    EXPECT_EQ(ini.readString(u"APPLY_DATA1"_s, u"Address"_s), u"台北市"_s);

    ProfileFile::store(ini, applicant(u"04595257"_s, u"乙"_s), u"04595257"_s);
    // The number already stands in entry 1, so that entry is rewritten and Total stays 2.
    ProfileFile::store(ini, applicant(u"22099131"_s, u"甲二"_s), u"22099131"_s);
    EXPECT_EQ(ini.readString(u"DATA_COUNT"_s, u"Total"_s), u"2"_s);
    EXPECT_EQ(ini.readString(u"APPLY_DATA1"_s, u"Company"_s), u"甲二"_s);
    EXPECT_EQ(ProfileFile::lookUp(ini, u"04595257"_s)->company, u"乙"_s);

    // Entries hold the number trimmed; one shown with a blank after it never matches them.
    ProfileFile::store(ini, applicant(u"04595257 "_s, u"丙"_s), u"04595257 "_s);
    // Neither padded call finds a match, so Total goes from 2 to 3 and then 4. Entries 2, 3 and 4
    // now hold the same trimmed number, and find answers with the first, 2.
    ProfileFile::store(ini, applicant(u"04595257 "_s, u"丙"_s), u"04595257 "_s);
    EXPECT_EQ(ProfileFile::total(ini), 4);
    EXPECT_EQ(ProfileFile::find(ini, u"04595257"_s), 2);
}

TEST(ProfileFile, FindsTheFirstEntryInOrderAndSurvivesDamagedCounts) {
    const IniFile ini = IniFile::fromBytes("[DATA_COUNT]\r\nTotal=2000000000\r\n[apply_data2]\r\nRegno="
                                           "11111111\r\n[APPLY_DATA3]\r\nRegno=11111111\r\n"
                                           "[APPLY_DATA03]\r\nRegno=22222222\r\n");
    // Entry 1 is missing and the section of entry 2 is in small letters; the search passes over
    // the gap and matches the section name without regard to case. Entry 3 holds the same number
    // but comes later.
    EXPECT_EQ(ProfileFile::find(ini, u"11111111"_s), 2);
    // APPLY_DATA03 is not entry 3: the name must carry the plain number, without a leading zero.
    EXPECT_EQ(ProfileFile::find(ini, u"22222222"_s), 0);
    EXPECT_FALSE(ProfileFile::lookUp(ini, u"33333333"_s));

    // Entries past the Total do not count.
    const IniFile short_ =
        IniFile::fromBytes("[DATA_COUNT]\r\nTotal=1\r\n[APPLY_DATA2]\r\nRegno=11111111\r\n");
    EXPECT_EQ(ProfileFile::find(short_, u"11111111"_s), 0);

    const IniFile broken = IniFile::fromBytes("[DATA_COUNT]\r\nTotal=many\r\n");
    // A Total that is not a number throws, while a missing one counts as 0, as the next line
    // shows.
    EXPECT_THROW(ProfileFile::find(broken, u"11111111"_s), RocDate::NumberConversionError);
    EXPECT_EQ(ProfileFile::total(IniFile()), 0);
    // A signed Total is a number, as the platform reads it; it holds no entries.
    const IniFile negative =
        IniFile::fromBytes("[DATA_COUNT]\r\nTotal=-1\r\n[APPLY_DATA1]\r\nRegno=11111111\r\n");
    EXPECT_EQ(ProfileFile::total(negative), -1);
    EXPECT_EQ(ProfileFile::find(negative, u"11111111"_s), 0);
}

TEST(ProfileFile, TwoCopiesSavingAtOnceKeepEachOthersEntries) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"KVR5501.ini"_s);
    constexpr int perCopy = 20;
    // Each thread stores 20 numbers of its own, 10000000 to 10000019 and 10001000 to 10001019, so
    // no store finds an earlier entry and each must add one. A failed ASSERT_TRUE leaves only this
    // lambda and ends that thread's loop.
    auto copy = [&](int first) {
        for (int i = 0; i < perCopy; ++i) {
            const QString regno = QString::number(10000000 + first + i);
            ASSERT_TRUE(ProfileFile::storeInFile(file, applicant(regno, regno), regno));
        }
    };
    std::thread a(copy, 0);
    std::thread b(copy, 1000);
    // Both threads must be done before the file is read, or the count would depend on timing.
    a.join();
    b.join();
    const IniFile ini(file);
    // If one copy wrote back a file it had read before the other's save, entries would be lost and
    // the total would fall below 40.
    EXPECT_EQ(ProfileFile::total(ini), 2 * perCopy);
    for (int first : {0, 1000})
        for (int i = 0; i < perCopy; ++i)
            EXPECT_GT(ProfileFile::find(ini, QString::number(10000000 + first + i)), 0) << first + i;
    EXPECT_FALSE(QFile::exists(file + u".lock"_s));
}

namespace {

// Each test makes its window in its own body, so the window is built after these members and
// destroyed before them.
class ProfileOnWindow : public ::testing::Test {
protected:
    ScopedWindowsDirectory windows;
    ScopedFileDialogs dialogs;
    QTemporaryDir dir;

    // Writes to the path the window itself uses, so the window finds the entry. A failed assertion
    // leaves only this helper; the test goes on.
    void remember(const QString& regno, const QString& company) {
        ASSERT_TRUE(ProfileFile::storeInFile(TfmBase1::GetIniPath(), applicant(regno, company), regno));
    }
};

} // namespace

TEST_F(ProfileOnWindow, TypingAKnownNumberFillsTheApplicant) {
    MainWindowFixture w;
    // Nothing on record yet: typing changes nothing.
    w->showSheet(w->TabSheet14);
    MainWindowFixture::focus(w->Edit41);
    MainWindowFixture::type(w->Edit41, u"22099131"_s);
    EXPECT_EQ(w->Edit1->text(), QString());

    remember(u"1234567890"_s, u"十碼公司"_s);
    remember(u"22099131"_s, u"八碼公司"_s);
    w->Edit41->clear();
    // Seven characters start no look-up; the eighth, typed next, does.
    MainWindowFixture::type(w->Edit41, u"2209913"_s);
    EXPECT_EQ(w->Edit1->text(), QString());
    MainWindowFixture::type(w->Edit41, u"1"_s);
    EXPECT_EQ(w->Edit1->text(), u"八碼公司"_s);
    EXPECT_EQ(w->Edit2->text(), u"台北市"_s);
    EXPECT_EQ(w->Edit7->text(), u"a@b.tw"_s);

    // The ninth and tenth characters look again: a ten-character number is found at the tenth.
    w->Edit41->clear();
    // Neither the first eight characters nor all nine match an entry, and a miss leaves the fields
    // alone, so the company found earlier is still shown.
    MainWindowFixture::type(w->Edit41, u"123456789"_s);
    EXPECT_EQ(w->Edit1->text(), u"八碼公司"_s);
    MainWindowFixture::type(w->Edit41, u"0"_s);
    EXPECT_EQ(w->Edit1->text(), u"十碼公司"_s);
}

TEST_F(ProfileOnWindow, SavingTwiceUnderOneNumberKeepsOneEntryWithTheLatestDetails) {
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 1, false);
    // The answer must be queued before the command runs, since the file dialog takes it from
    // there.
    dialogs->answers.enqueue(dir.filePath(u"first"_s));
    w->SaveCommand();
    const IniFile first(TfmBase1::GetIniPath());
    EXPECT_EQ(ProfileFile::total(first), 1);
    EXPECT_EQ(first.readString(u"APPLY_DATA1"_s, u"Regno"_s), u"22099131"_s);

    SaveRead::setText(w.window(), "Edit5", u"07-7654321"_s);
    dialogs->answers.enqueue(dir.filePath(u"second"_s));
    w->SaveCommand();
    // The profile is loaded again, because the first object holds what the file said before the
    // second save.
    const IniFile second(TfmBase1::GetIniPath());
    EXPECT_EQ(ProfileFile::total(second), 1);
    EXPECT_EQ(second.readString(u"APPLY_DATA1"_s, u"Tel"_s), u"07-7654321"_s);
    // The English name and the contact's e-mail are not remembered.
    EXPECT_FALSE(second.readSection(u"APPLY_DATA1"_s).contains(u"NAMEENGLISH"_s));
}

TEST_F(ProfileOnWindow, ReadingANumberOnRecordTakesItsNameAndAddressOverTheFiles) {
    remember(u"22099131"_s, u"記錄中的公司"_s);
    const QString file = dir.filePath(u"a.kvr"_s);
    ASSERT_TRUE(SaveRead::writeFile(file, {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=5"_s,
                                           u"[APPLY_DATA]"_s, u"NAMECHINESE=檔案中的公司"_s,
                                           u"ADDRESSCHINESE=檔案地址"_s, u"COMPANYID=22099131"_s,
                                           u"NAMEOFMANAGER=檔案負責人"_s}));
    {
        MainWindowFixture w;
        dialogs->answers.enqueue(file);
        w->ReadCommand();
        // Restoring COMPANYID starts the look-up, which replaces the name and address from the
        // file with those on record.
        EXPECT_EQ(w->Edit1->text(), u"記錄中的公司"_s);
        EXPECT_EQ(w->Edit2->text(), u"台北市"_s);
        EXPECT_EQ(w->Edit3->text(), u"檔案負責人"_s); // restored after the number
    }
    MainWindowFixture w;
    // With the look-up off, the same file and the same record leave the file's own name in place.
    w->profileLookup = false;
    dialogs->answers.enqueue(file);
    w->ReadCommand();
    EXPECT_EQ(w->Edit1->text(), u"檔案中的公司"_s);
}

TEST_F(ProfileOnWindow, ADamagedCountStopsTheSaveWithTheConversionError) {
    ASSERT_TRUE(SaveRead::writeFile(TfmBase1::GetIniPath(), {u"[DATA_COUNT]"_s, u"Total=x"_s}));
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 1, false);
    // Cleared so that the list compared below holds only what the save reports.
    w.messages().clear();
    dialogs->answers.enqueue(dir.filePath(u"app"_s));
    w->SaveCommand();
    EXPECT_EQ(w.messages().texts(), QStringList{u"'x' is not a valid integer value"_s});
    EXPECT_FALSE(QFile::exists(dir.filePath(u"app.KVR"_s)));
}

TEST_F(ProfileOnWindow, AProfileThatIsNoRegularFileIsNamedWithTheReasonAndNeverWaitedOn) {
    // A pipe where the profile should be: opening it to read would wait for a writer for ever.
    const QString profile = TfmBase1::GetIniPath();
    // mkfifo makes no missing parent folders, so they must exist first.
    QDir().mkpath(QFileInfo(profile).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(profile).constData(), 0644), 0);
    const QString message = u"無法開啟檔案「%1」：這是具名管道，不是一般檔案"_s.arg(profile);

    MainWindowFixture w;
    w->showSheet(w->TabSheet14);
    MainWindowFixture::focus(w->Edit41);
    MainWindowFixture::type(w->Edit41, u"22099131"_s);
    // One message for all eight characters typed: the profile is tried at the eighth, not at each
    // key.
    EXPECT_EQ(w.messages().texts(), QStringList{message});
    EXPECT_EQ(w->Edit1->text(), QString());

    SaveRead::fillApplication(w.window(), 1, false);
    w.messages().clear();
    dialogs->answers.enqueue(dir.filePath(u"app"_s));
    w->SaveCommand();
    EXPECT_EQ(w.messages().texts(), QStringList{message});
    EXPECT_FALSE(QFile::exists(dir.filePath(u"app.KVR"_s)));
    EXPECT_FALSE(QFileInfo(profile).isFile()); // still the pipe: nothing was written over it
}
