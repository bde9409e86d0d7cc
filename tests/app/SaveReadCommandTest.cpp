// The save and read commands on the real window: the name the file gets, refusals and failures of
// saving, and what reading does with files written by hand, with wrong versions and with values it
// cannot take.

#include "app/SaveReadFixture.h"
#include "support/MainWindowFixture.h"

#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"
#include "files/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using SaveRead::fillApplication;
using SaveRead::readBytes;
using SaveRead::writeFile;

namespace {

// Joins the recorded texts with " | " so that a failed count shows which messages turned up
// instead of only how many.
std::string describe(const MessageRecorder& r) {
    QStringList lines;
    for (const RecordedMessage& m : r.messages())
        lines << m.text;
    return lines.join(u" | "_s).toStdString();
}

// Files may grow to `bytes` only while the object lives, as on a disk that fills up: writes past
// it fail, even for root.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit drops: its default action ends the process, while an
    // ignored signal lets the write return an error that the code under test can handle.
    explicit FileSizeLimit(rlim_t bytes) {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Starting from the previous limit keeps its hard value. Only the soft value is lowered,
        // so the destructor can raise it again without special rights.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The reverse of the constructor's order: the limit goes back up while the signal is still
        // ignored, so there is no moment with both the low limit and the deadly default action.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int);
};

// The opening lines of a file that passes the version check. Tests append their own sections to
// it; the version test spells out its heads itself.
const QStringList kHead{u"[VERSION]"_s, u"Ver=1.0"_s};

// GoogleTest builds a new fixture for each test, so the profile folder, the dialog queue and the
// file folder start out empty. The windows are locals of the test bodies: they are created after
// these members are in place and destroyed before them.
class SaveReadCommand : public ::testing::Test {
protected:
    ScopedWindowsDirectory profile;
    ScopedFileDialogs dialogs;
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Reads the lines through the read command into the window.
    void readLines(MainWindowFixture& w, const QStringList& lines) {
        const QString file = path(u"hand.kvr"_s);
        ASSERT_TRUE(writeFile(file, lines));
        // Emptied before the command so that the messages a test counts afterwards come from this
        // read alone.
        w.messages().clear();
        // The answer has to be queued before the command runs, because the scripted dialog takes
        // it at the moment of the request and an empty queue counts as a cancel.
        dialogs->answers.enqueue(file);
        w->ReadCommand();
    }
};

} // namespace

// The search for the variant's own extension ignores case and position: "A.kvr" and "A.KVR.OLD"
// stay as they are, while "A.wdx" in KVR5501 becomes "A.wdx.KVR" because the other variant's
// extension does not count.
TEST_F(SaveReadCommand, AddsTheExtensionOnlyToANameThatLacksItAnywhere) {
    struct Case {
        const char* variant;
        QString chosen;
        QString written;
    };
    const Case cases[] = {
        {"KVR5501", u"A.kvr"_s, u"A.kvr"_s},
        {"KVR5501", u"A"_s, u"A.KVR"_s},
        {"KVR5501", u"A.KVR.OLD"_s, u"A.KVR.OLD"_s},
        {"KVR5501", u"A.wdx"_s, u"A.wdx.KVR"_s},
        {"KVR5502", u"B"_s, u"B.WDX"_s},
        {"KVR5502", u"B.Wdx"_s, u"B.Wdx"_s},
        {"KVR5502", u"B.kvr"_s, u"B.kvr.WDX"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        const QString variant = QString::fromLatin1(c.variant);
        MainWindowFixture w(variant, {variant});
        // The application must pass the whole check, or the save would stop before it asks for a
        // name and the queued answer would stay unused.
        fillApplication(w.window(), 1, variant == u"KVR5502"_s);
        dialogs->answers.enqueue(path(c.chosen));
        w->SaveCommand();
        EXPECT_TRUE(QFileInfo(path(c.written)).isFile());
        // The count catches a second file under another name, such as one with and one without the
        // added extension.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        // The folder is shared by all cases, so the file must go before the next one expects a
        // count of one.
        QFile::remove(path(c.written));
    }
}

TEST_F(SaveReadCommand, WritesNothingWhenTheCheckRefusesOrTheDialogIsCancelled) {
    MainWindowFixture w;
    w.messages().clear();
    w->SaveCommand();
    // The check comes before the dialog: an empty window is refused without the user being asked
    // for a name.
    EXPECT_TRUE(dialogs->requests.isEmpty());
    ASSERT_FALSE(w.messages().empty());
    EXPECT_EQ(w.messages().last().text, u"「受理機構」為必輸欄位!"_s);

    fillApplication(w.window(), 1, false);
    w.messages().clear();
    w->SaveCommand(); // no answer queued: cancelled
    // One request in total, since the refused attempt above made none.
    EXPECT_EQ(dialogs->requests.size(), 1);
    EXPECT_TRUE(w.messages().empty()) << describe(w.messages());
    // Cancelling leaves the applicant profile unwritten too; it is stored only once a name has
    // been chosen.
    EXPECT_FALSE(QFile::exists(TfmBase1::GetIniPath()));
}

TEST_F(SaveReadCommand, AFileThatCannotBeWrittenStopsTheSaveWithItsName) {
    MainWindowFixture w;
    fillApplication(w.window(), 1, false);
    const QString blocked = path(u"blocked.KVR"_s);
    // A folder of that name makes opening the file fail whatever the user's rights, so the test
    // also holds when run as root. The name already has the extension, so the message must show it
    // unchanged.
    ASSERT_TRUE(QDir().mkpath(blocked)); // a folder where the file should go
    w.messages().clear();
    dialogs->answers.enqueue(blocked);
    w->SaveCommand();
    ASSERT_EQ(w.messages().messages().size(), 1) << describe(w.messages());
    EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
    EXPECT_EQ(w.messages().last().text, u"Unable to write to "_s + blocked);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // The applicant was stored before the file was tried.
    EXPECT_TRUE(QFile::exists(TfmBase1::GetIniPath()));
}

TEST_F(SaveReadCommand, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    const QString file = path(u"old.KVR"_s);
    ASSERT_TRUE(writeFile(file, {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=5"_s}));
    const QByteArray old = readBytes(file);
    MainWindowFixture w;
    fillApplication(w.window(), 1, false);
    w.messages().clear();
    {
        // 512 bytes is less than the finished file needs, as the last line of this test confirms,
        // so the write starts and then breaks off. The block lifts the limit before the checks
        // run.
        const FileSizeLimit full(512);
        w->WriteToFile(file);
    }
    EXPECT_EQ(readBytes(file), old);
    ASSERT_EQ(w.messages().messages().size(), 1) << describe(w.messages());
    EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
    EXPECT_EQ(w.messages().last().text, u"Unable to write to "_s + file);
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"old.KVR"_s});

    // With room on the disk the same write goes through.
    w.messages().clear();
    w->WriteToFile(file);
    EXPECT_EQ(w.messages().texts(), QStringList{u"儲存完畢!"_s});
    EXPECT_GT(readBytes(file).size(), 512);
}

TEST_F(SaveReadCommand, AProfileThatCannotBeWrittenStopsTheSaveBeforeTheFile) {
    const QString notAFolder = path(u"plain-file"_s);
    ASSERT_TRUE(writeFile(notAFolder, {u"x"_s}));
    // A path below a plain file can never be created, not even by root. This object replaces the
    // fixture's profile folder for the rest of the test and must exist before the window does.
    const ScopedWindowsDirectory unwritable(notAFolder + u"/windows"_s);
    MainWindowFixture w;
    fillApplication(w.window(), 1, false);
    w.messages().clear();
    dialogs->answers.enqueue(path(u"app.KVR"_s));
    w->SaveCommand();
    ASSERT_EQ(w.messages().messages().size(), 1) << describe(w.messages());
    EXPECT_EQ(w.messages().last().text, u"Unable to write to "_s + TfmBase1::GetIniPath());
    // The profile is written first, and its failure ends the save, so the chosen file is never
    // created.
    EXPECT_FALSE(QFile::exists(path(u"app.KVR"_s)));
}

TEST_F(SaveReadCommand, AWrongVersionLeavesTheWindowAsItWas) {
    // The version is compared as text, not as a number: "1.00" is refused, and so is "1.0 " whose
    // trailing blank is protected by the quotes. The third file has no Ver entry at all.
    const QStringList refused[] = {
        {u"[VERSION]"_s, u"Ver=1.00"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s},
        {u"[VERSION]"_s, u"Ver=\"1.0 \""_s, u"[APPLY_KIND]"_s, u"KIND=1"_s},
        {u"[VERSION]"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s},
    };
    MainWindowFixture w;
    // Kind 6 and the typed name differ from what the refused files hold (KIND=1, no name), so a
    // read that changed anything before checking the version would be noticed.
    w->setApplyKind(6);
    SaveRead::setText(w.window(), "Edit1", u"未存檔的名稱"_s);
    for (const QStringList& lines : refused) {
        SCOPED_TRACE(lines[1].toStdString());
        readLines(w, lines);
        ASSERT_EQ(w.messages().messages().size(), 1);
        EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
        EXPECT_TRUE(w.messages().last().beeped);
        EXPECT_EQ(w.messages().last().text, u"無法讀取!資料版本不符."_s);
        EXPECT_EQ(w->Edit1->text(), u"未存檔的名稱"_s);
        EXPECT_EQ(w->ApplyKind(), 6);
    }

    // A blank between "=" and the version is no part of the value.
    readLines(w, {u"[VERSION]"_s, u"Ver= 1.0"_s, u"[APPLY_KIND]"_s, u"KIND=5"_s});
    EXPECT_EQ(w->messageText(), u"讀取完畢!"_s);
    // The accepted file has no applicant section, and the name typed earlier is gone: a successful
    // read empties fields the file does not mention.
    EXPECT_EQ(w->Edit1->text(), QString());
    EXPECT_EQ(w->ApplyKind(), 5);
}

TEST_F(SaveReadCommand, AFailedReadSaysSoInTheMessageLineAndKeepsWhatCameBefore) {
    struct Case {
        const char* what;
        QStringList premises;
        QString message;
    };
    // The failing lines sit in the premises section, between the applicant and the product.
    // 2000000000 still fits a 32-bit int, so it is parsed as a number and then refused by the
    // upper limit of 100000, unlike "兩", which is no number at all.
    const Case cases[] = {
        {"premises date",
         {u"FACTORY_COUNT=2"_s, u"FACTORY_N1=一廠"_s, u"FACTORY_N2=二廠"_s, u"FACTORY_C2=3001231"_s},
         u"讀取失敗!生產廠場的「有效期限」日期格式不正確!"_s},
        {"count no number", {u"FACTORY_COUNT=兩"_s}, u"讀取失敗!「FACTORY_COUNT」的值「兩」不是整數!"_s},
        {"count far too large",
         {u"FACTORY_COUNT=2000000000"_s},
         u"讀取失敗!「FACTORY_COUNT」的筆數2000000000超過上限100000筆!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowFixture w;
        readLines(w, kHead +
                         QStringList{u"[APPLY_KIND]"_s, u"KIND=1"_s, u"[APPLY_DATA]"_s,
                                     u"NAMECHINESE=甲公司"_s, u"[FACTORY_DATA]"_s} +
                         c.premises + QStringList{u"[PRODUCET_DATA]"_s, u"CNAME=電冰箱"_s, u"MODULE=1"_s});
        EXPECT_EQ(w->messageText(), c.message);
        // These failures are reported in the message line only; no box is shown.
        EXPECT_TRUE(w.messages().empty()) << describe(w.messages());
        EXPECT_EQ(w->Edit1->text(), u"甲公司"_s);
        EXPECT_EQ(w->Edit11->text(), QString()); // after the failure: never read
    }
    // The rows read before the failing one stay in the list.
    MainWindowFixture w;
    // Row 1 is complete and the bad date belongs to row 2, so the read fails after the first row
    // has reached the grid. Cells takes the column first: column 3 of row 1 is the premises name.
    readLines(w, kHead + QStringList{u"[APPLY_KIND]"_s, u"KIND=1"_s, u"[FACTORY_DATA]"_s,
                                     u"FACTORY_COUNT=2"_s, u"FACTORY_N1=一廠"_s, u"FACTORY_C2=9991231"_s});
    EXPECT_EQ(w->AdvSG1->Cells(3, 1), u"一廠"_s);
}

TEST_F(SaveReadCommand, AValueLongerThanAnEditHoldsComesBackWholeAndTypingKeepsTheFieldsLimit) {
    // Past the 32,767 characters of the platform's edit, in a field, a code and a list cell.
    const QString name = QString(40000, u'名');
    // The distinct ending shows that the tail survived; 35,004 characters are past the edit's
    // limit too.
    const QString serial = QString(35000, u'S') + u"-end"_s;
    MainWindowFixture w;
    readLines(w,
              kHead + QStringList{u"[APPLY_KIND]"_s, u"KIND=1"_s, u"[APPLY_DATA]"_s, u"NAMEENGLISH="_s + name,
                                  u"NAMECHINESE=甲公司"_s, u"[PRODUCET_DATA]"_s, u"MODULE=1"_s,
                                  u"[SERIAL_DATA]"_s, u"SERIAL_COUNT=1"_s, u"SERIAL_S1="_s + serial});
    ASSERT_EQ(w->messageText(), u"讀取完畢!"_s);
    EXPECT_EQ(w->Edit_companyeng->text(), name);
    EXPECT_EQ(w->snapshot().rows(u"SERIAL_DATA"_s), (QList<QStringList>{{serial}}));

    // The field still lets the user type no more than its 150 bytes.
    MainWindowFixture::focus(w->Edit_companyeng);
    // The caret goes to the end with nothing selected, so the key press would have to add a
    // character and cannot simply replace a selection.
    w->Edit_companyeng->end(false);
    MainWindowFixture::type(w->Edit_companyeng, u"X"_s);
    // The text is far over the limit already. The key is refused, but the surplus is not cut off.
    EXPECT_EQ(w->Edit_companyeng->text(), name);
    w->Edit1->clear();
    MainWindowFixture::focus(w->Edit1);
    for (int i = 0; i < 80; ++i)
        QTest::sendKeyEvent(QTest::Click, w->Edit1, Qt::Key_A, u"乙"_s, Qt::NoModifier);
    // The character takes two bytes in Big5, so 75 of them fill the 150 bytes and the last five of
    // the 80 key presses are dropped.
    EXPECT_EQ(w->Edit1->text(), QString(75, u'乙'));

    w->WriteToFile(path(u"long.kvr"_s));
    // Reading the saved file entry by entry shows that the long values also survive writing,
    // independently of the window.
    const IniFile saved(path(u"long.kvr"_s));
    EXPECT_EQ(saved.readString(u"APPLY_DATA"_s, u"NAMEENGLISH"_s), name);
    EXPECT_EQ(saved.readString(u"SERIAL_DATA"_s, u"SERIAL_S1"_s), serial);
}

TEST_F(SaveReadCommand, RestoresListsAsTheirGridsHoldThem) {
    MainWindowFixture w;
    readLines(w, kHead + QStringList{
                             u"[APPLY_KIND]"_s,
                             u"KIND=6"_s,
                             u"APPLY_NO=CI12345678901"_s,
                             u"[FACTORY_DATA]"_s,
                             u"FACTORY_COUNT=2"_s,
                             u"FACTORY_U1=22099131"_s,
                             u"FACTORY_O1=tw-sgs"_s,
                             u"FACTORY_C1=1151231"_s,
                             u"FACTORY_D1=tw"_s,
                             u"FACTORY_C2=1150230"_s, // no such day
                             u"[PRODUCET_DATA]"_s,
                             u"MODULE=0"_s,
                             u"[CCC_CODE]"_s,
                             u"CCC_COUNT=2"_s,
                             u"CCC_CODE1=841810001001"_s,
                             u"[CASECHANGE_DATA]"_s,
                             u"CASECHANGE_COUNT=1"_s,
                             u"CASECHANGE_C1=16"_s,
                             u"CASECHANGE_B1=增列系列型號"_s,
                             u"CASECHANGE_A1=RF-2"_s,
                         });
    // A day that does not exist does not fail the read, unlike the dates in the failure test
    // above: the end message is still the one for success.
    EXPECT_EQ(w->messageText(), u"讀取完畢!"_s);
    // The refused date showed the calendar's box and left "//"; the read went on.
    ASSERT_EQ(w.messages().messages().size(), 1) << describe(w.messages());
    EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
    EXPECT_TRUE(w.messages().last().text.contains(u"1150230"_s));

    StringGrid* premises = w->AdvSG1;
    EXPECT_EQ(premises->Cells(0, 0), u"2"_s);
    // Four rows for two premises: the header, the two entries and one spare row at the end.
    EXPECT_EQ(premises->RowCount(), 4);
    // mid(1) skips the row's leading cell. Country and certificate body come back in capitals, and
    // 1151231 is split into 115/12/31; entries missing from the file give empty cells.
    EXPECT_EQ(premises->Rows(1).mid(1),
              (QStringList{u"22099131"_s, u"TW"_s, {}, {}, u"TW-SGS"_s, {}, u"115/12/31"_s, {}, {}}));
    EXPECT_EQ(premises->Cells(7, 2), u"//"_s);
    // The codes went through the entry area's boxes, which are left without a choice.
    EXPECT_EQ(w->HCodeBox2->ItemIndex(), -1);
    EXPECT_EQ(w->HCodeBox3->ItemIndex(), -1);
    EXPECT_EQ(w->IssuerCountry(), QString());

    EXPECT_EQ(w->AdvSG2->Cells(0, 0), u"2"_s);
    // The mask spreads the twelve digits 841810001001 as 4, 2, 2, 2, 1 and 1. The missing second
    // code leaves just the mask's separators.
    EXPECT_EQ(w->AdvSG2->Cells(1, 1), u"8418.10.00.10.0-1"_s);
    EXPECT_EQ(w->AdvSG2->Cells(1, 2), u"....-"_s); // counted, never stored

    EXPECT_EQ(w->AdvSG6->Rows(1).mid(1), (QStringList{u"16"_s, u"增列系列型號"_s, u"RF-2"_s}));
    EXPECT_EQ(w->HCodeBox4->ItemIndex(), -1);
    EXPECT_EQ(w->Edit19->text(), QString());
    EXPECT_EQ(w->Edit20->text(), QString());

    // MODULE counts from one and the mode from zero, so MODULE=0 gives -1, no choice.
    EXPECT_EQ(w->ApplyMode(), -1);
    EXPECT_EQ(w->MaskEdit2->Text(), u"CI12345678901"_s);
}

TEST_F(SaveReadCommand, TakesTheKindModeAndInstitutionAsTheVariantOffersThem) {
    struct Case {
        const char* variant;
        QStringList lines;
        int kind;
        int mode;
        QString institution;
    };
    const QString ctec = u"財團法人台灣電子檢驗中心"_s;
    const QString itri = u"財團法人工業技術研究院"_s;
    // MODULE=3 gives mode 2, and values beyond the choices end at the last one: 99 becomes 6 in
    // KVR5501, 7 becomes 1 in KVR5502. The institution comes from the section that belongs to the
    // kind, so DESIGNED_DATA wins over CERT_DATA for kind 4; an unknown name leaves no choice, and
    // blanks around a known one are ignored. KVR5502 turns KIND=4 into 7.
    const Case cases[] = {
        {"KVR5501",
         {u"[APPLY_KIND]"_s, u"KIND=4"_s, u"[PRODUCET_DATA]"_s, u"MODULE=99"_s, u"[CERT_DATA]"_s,
          u"TO_ORG="_s + ctec, u"[DESIGNED_DATA]"_s, u"TO_ORG="_s + itri},
         4,
         6,
         itri},
        {"KVR5501",
         {u"[APPLY_KIND]"_s, u"KIND=5"_s, u"[TRANS_DATA_D]"_s, u"TO_ORG=某機構"_s},
         5,
         0,
         QString()},
        {"KVR5501",
         {u"[APPLY_KIND]"_s, u"KIND=7"_s, u"[PRODUCET_DATA]"_s, u"MODULE=3"_s, u"[APPROVE_CASE]"_s,
          u"TO_ORG= "_s + ctec + u" "_s},
         7,
         2,
         ctec},
        {"KVR5502",
         {u"[APPLY_KIND]"_s, u"KIND=4"_s, u"[PRODUCET_DATA]"_s, u"MODULE=7"_s, u"[APPROVE_CASE]"_s,
          u"APPRVRSP=a<br>b"_s},
         7,
         1,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u' ').toStdString());
        const QString variant = QString::fromLatin1(c.variant);
        MainWindowFixture w(variant, {variant});
        // Some institution is chosen beforehand, so that a read which left the box alone would not
        // pass for one that set or cleared it.
        w->HiComboBox1->setCurrentIndex(3);
        readLines(w, kHead + c.lines);
        EXPECT_EQ(w->messageText(), u"讀取完畢!"_s);
        EXPECT_EQ(w->ApplyKind(), c.kind);
        EXPECT_EQ(w->ApplyMode(), c.mode);
        if (variant == u"KVR5501"_s) {
            EXPECT_EQ(w->HiComboBox1->currentText(), c.institution);
        }
        if (c.kind == 7) {
            EXPECT_TRUE(w->isTabShown(w->TabSheet11));
        }
    }
}

TEST_F(SaveReadCommand, ALineBreakTypedAsTextComesBackAsALineBreak) {
    MainWindowFixture w;
    fillApplication(w.window(), 7, false);
    SaveRead::setText(w.window(), "Memo1", u"第一行\r\n第二行<br>第三行"_s);
    dialogs->answers.enqueue(path(u"filing"_s));
    w->SaveCommand();
    // Both the real line break and the typed "<br>" are stored as "<br>", which keeps the memo on
    // one line of the file. The text is encoded first because the file holds Big5 bytes.
    EXPECT_TRUE(
        readBytes(path(u"filing.KVR"_s)).contains(Big5::encode(u"APPRVRSP=第一行<br>第二行<br>第三行"_s)));

    MainWindowFixture r;
    dialogs->answers.enqueue(path(u"filing.KVR"_s));
    r->ReadCommand();
    // The file no longer tells the two kinds apart, so each "<br>" returns as CR LF and the memo
    // has three lines instead of two.
    EXPECT_EQ(r->Memo1->Text(), u"第一行\r\n第二行\r\n第三行"_s);
}
