// kvr-tool as a user runs it: the built program on files the program saved and on files written by
// hand, its JSON, its exit status and what it says on standard error.

#include "app/SaveReadFixture.h"
#include "support/MainWindowFixture.h"

#include "files/ApplicationFile.h"
#include "files/IniFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Result of one run. The status stays at -1 when the program did not start, did not end in time or
// crashed, so it matches none of the exit statuses 0, 1 and 2 that the tests expect.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
    // Output that is not a JSON object parses to an empty object, and lookups in it yield empty
    // defaults. The tests therefore assert the status before they read from it.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Starts the built program directly, with no shell between, so blanks and non-ASCII text in an
// argument need no quoting. Blocks until the program ends.
ToolRun kvrTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KVR_BUILD_DIR "/kvr-tool"), arguments);
    ToolRun run;
    // Also false when the program could not be started. The run then goes back with status -1 and
    // both texts empty.
    if (!process.waitForFinished(60000)) return run;
    // After a crash exitCode() means nothing, so a crash is reported as -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Each test gets its own temporary folder, removed with the fixture, so fixed names such as saved1
// or bad.kvr cannot meet files of another test.
class KvrTool : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedWindowsDirectory profile;

    // Returns the path even if the write failed: the failure is recorded, but the test goes on and
    // the tool then meets a missing or partial file.
    QString hand(const QString& name, const QStringList& lines) {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(SaveRead::writeFile(file, lines));
        return file;
    }

    // A complete application of the kind, saved by the program's own save command.
    QString saved(const QString& variant, int kind) {
        ScopedFileDialogs dialogs;
        MainWindowFixture w(variant, {variant});
        SaveRead::fillApplication(w.window(), kind, variant == u"KVR5502"_s);
        // The name is given without an extension and the returned path has one, so the callers
        // also depend on the save adding it: kind 1 of KVR5501 is saved1.KVR, kind 7 of KVR5502 is
        // saved7.WDX.
        const QString file = dir.filePath(u"saved%1"_s.arg(kind));
        // The answer must be queued before SaveCommand(), which asks for the file name while it
        // runs.
        dialogs->answers.enqueue(file);
        w->SaveCommand();
        return file + (variant == u"KVR5502"_s ? u".WDX"_s : u".KVR"_s);
    }
};

} // namespace

TEST_F(KvrTool, ShowsAFileTheProgramSavedAsTheWindowHoldsIt) {
    const ToolRun commodity = kvrTool({u"show"_s, saved(u"KVR5501"_s, 1)});
    ASSERT_EQ(commodity.status, 0) << commodity.err.toStdString();
    const QJsonObject c = commodity.json();
    EXPECT_EQ(c[u"variant"_s].toString(), u"KVR5501"_s);
    EXPECT_EQ(c[u"kind"_s].toInt(), 1);
    EXPECT_EQ(c[u"mode"_s].toInt(), 1);
    const QJsonObject fields = c[u"fields"_s].toObject();
    EXPECT_EQ(fields[u"APPLY_DATA.NAMECHINESE"_s].toString(), u"台灣許功蓋股份有限公司"_s);
    EXPECT_EQ(fields[u"APPLY_KIND.FACTURE_CODE"_s].toString(), u"1ABCD"_s);
    EXPECT_EQ(fields[u"TO_ORG"_s].toString(), u"財團法人台灣大電力研究試驗中心"_s);
    // The count catches a field lost from the output or added to it, even one that is not looked
    // up by name here.
    EXPECT_EQ(fields.size(), qsizetype(Record::fields().size()) + 1);
    const QJsonObject lists = c[u"lists"_s].toObject();
    // A list that the variant does not have is left out altogether, not shown empty. The KVR5502
    // half checks the same for CCC_CODE.
    EXPECT_FALSE(lists.contains(u"PROD_KIND"_s));
    const QJsonArray premises = lists[u"FACTORY_DATA"_s].toArray();
    ASSERT_EQ(premises.size(), 2);
    EXPECT_EQ(premises[0].toObject()[u"FACTORY_C"_s].toString(), u"199/12/31"_s);
    EXPECT_EQ(premises[0].toObject()[u"FACTORY_O"_s].toString(), u"TW-SGS"_s);
    EXPECT_EQ(lists[u"CCC_CODE"_s].toArray()[1].toObject()[u"CCC_CODE"_s].toString(), u"8504.40.00.00.1-0"_s);
    const QJsonArray messages = c[u"messages"_s].toArray();
    ASSERT_EQ(messages.size(), 1);
    // Compares the whole object, so an additional key in the message would fail as well.
    EXPECT_EQ(messages[0].toObject(), (QJsonObject{{u"kind"_s, u"message"_s}, {u"text"_s, u"讀取完畢!"_s}}));

    // The run above had no option and reported KVR5501; the other variant has to be named.
    const ToolRun voluntary = kvrTool({u"show"_s, saved(u"KVR5502"_s, 7), u"--variant"_s, u"KVR5502"_s});
    ASSERT_EQ(voluntary.status, 0) << voluntary.err.toStdString();
    const QJsonObject v = voluntary.json();
    EXPECT_EQ(v[u"kind"_s].toInt(), 7);
    EXPECT_EQ(v[u"fields"_s].toObject()[u"APPROVE_CASE.APPRVRSP"_s].toString(), u"工廠遷移\r\n第二行"_s);
    EXPECT_EQ(v[u"lists"_s].toObject()[u"PROD_KIND"_s].toArray()[1].toObject()[u"PROD_KIND"_s].toString(),
              u"3.冷媒壓縮機"_s);
    EXPECT_FALSE(v[u"lists"_s].toObject().contains(u"CCC_CODE"_s));
}

TEST_F(KvrTool, ShowsAHandWrittenFileWithTheMessagesOfTheRead) {
    // Section and key names in another case and blanks around the version are accepted.
    // FACTORY_C1=1150230 is 30 February of year 115, a day that does not exist: it adds an error
    // message, yet the read goes on and the status is 0.
    const QString file =
        hand(u"hand.kvr"_s,
             {u"[version]"_s, u"ver= 1.0 "_s, u"[APPLY_KIND]"_s, u"KIND=2"_s, u"APPLY_NO=CI12345678901"_s,
              u"[FACTORY_DATA]"_s, u"FACTORY_COUNT=1"_s, u"FACTORY_C1=1150230"_s, u"[PRODUCET_DATA]"_s,
              u"MODULE=0"_s, u"[CERT_DATA]"_s, u"CERT_COUNT=1"_s, u"CERT_D1=1100101"_s});
    const ToolRun run = kvrTool({u"show"_s, file});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject j = run.json();
    EXPECT_EQ(j[u"kind"_s].toInt(), 2);
    // MODULE=0 in the file is shown as mode -1.
    EXPECT_EQ(j[u"mode"_s].toInt(), -1);
    // An absent key would also read as an empty string, so this does not tell the two apart.
    EXPECT_EQ(j[u"fields"_s].toObject()[u"TO_ORG"_s].toString(), QString());
    EXPECT_EQ(j[u"lists"_s].toObject()[u"CERT_DATA"_s].toArray()[0].toObject()[u"CERT_D"_s].toString(),
              u"110/01/01"_s);
    const QJsonArray messages = j[u"messages"_s].toArray();
    ASSERT_EQ(messages.size(), 2);
    // Messages keep the order of the read: the bad date first, the closing message last.
    EXPECT_EQ(messages[0].toObject()[u"kind"_s].toString(), u"error"_s);
    EXPECT_TRUE(messages[0].toObject()[u"text"_s].toString().contains(u"[1150230]"_s));
    EXPECT_EQ(messages[1].toObject()[u"text"_s].toString(), u"讀取完畢!"_s);
}

TEST_F(KvrTool, ARefusedOrFailedReadSaysWhyOnStandardError) {
    struct Case {
        QStringList lines;
        QString message;
    };
    // The version is compared as text: 1.00 is refused although it equals 1.0 as a number. The
    // date 5001231 ends the read, while 1150230 in the test above only adds a message.
    const Case cases[] = {
        {{u"[VERSION]"_s, u"Ver=1.00"_s}, u"無法讀取!資料版本不符."_s},
        {{u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s, u"[FACTORY_DATA]"_s,
          u"FACTORY_COUNT=1"_s, u"FACTORY_C1=5001231"_s},
         u"讀取失敗!生產廠場的「有效期限」日期格式不正確!"_s},
        {{u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=一"_s},
         u"讀取失敗!「KIND」的值「一」不是整數!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Both commands read the file first, so a failed read must look the same from either:
        // status 1, nothing on standard output, and the message with one line end as the whole of
        // standard error.
        for (const char* command : {"show", "check"}) {
            const ToolRun run = kvrTool({QString::fromLatin1(command), hand(u"bad.kvr"_s, c.lines)});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, QString());
            EXPECT_EQ(run.err, c.message + u'\n');
        }
    }
}

// A passing check is silent with status 0. A failing one has status 1 like a failed read, but its
// complaint goes to standard output, which is how a caller tells them apart.
TEST_F(KvrTool, ChecksTheWholeApplication) {
    for (int kind : {1, 4, 5}) {
        const ToolRun passes = kvrTool({u"check"_s, saved(u"KVR5501"_s, kind)});
        EXPECT_EQ(passes.status, 0) << kind << passes.out.toStdString() << passes.err.toStdString();
        EXPECT_EQ(passes.out, QString());
    }
    // The option is written as one word with an equals sign here and as two words in the show
    // test; both forms must work.
    const ToolRun voluntary = kvrTool({u"check"_s, saved(u"KVR5502"_s, 6), u"--variant=KVR5502"_s});
    EXPECT_EQ(voluntary.status, 0) << voluntary.out.toStdString();

    const QString incomplete =
        hand(u"incomplete.kvr"_s, {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=5"_s,
                                   u"[TRANS_DATA_D]"_s, u"TO_ORG=財團法人台灣電子檢驗中心"_s});
    const ToolRun fails = kvrTool({u"check"_s, incomplete});
    EXPECT_EQ(fails.status, 1);
    // The file lacks nearly everything, yet exactly one complaint is expected, and the closing
    // message of the read is not printed.
    EXPECT_EQ(fails.out, u"「統一編號」至少輸入8碼!\n"_s);
}

TEST_F(KvrTool, ResavesWithTheWritersRules) {
    const QString in = hand(u"in.kvr"_s, {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=7"_s,
                                          u"APPLY_NO=CI12345678901"_s, u"FACTURE_CODE=1ABCD"_s,
                                          u"[PRODUCET_DATA]"_s, u"MODULE=2"_s, u"[CCC_CODE]"_s,
                                          u"CCC_COUNT=1"_s, u"CCC_CODE1=841810001001"_s, u"[APPROVE_CASE]"_s,
                                          u"APPRVRSP= a<br>b "_s, u"TO_ORG=財團法人台灣電子檢驗中心"_s});
    const QString out = dir.filePath(u"out.kvr"_s);
    // The target exists beforehand with a section of its own, to show below that a resave writes
    // into the file and keeps what it does not replace.
    ASSERT_TRUE(SaveRead::writeFile(out, {u"[DESIGNED_DATA]"_s, u"NAMECHINESE=留下"_s}));
    const ToolRun run = kvrTool({u"resave"_s, in, out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    const IniFile written(out);
    // The default "-" separates a key written empty from a key that is missing: the code 1ABCD
    // must be blanked, not left out.
    EXPECT_EQ(written.readString(u"APPLY_KIND"_s, u"FACTURE_CODE"_s, u"-"_s),
              QString()); // not a new application
    // The blanks around the value are gone, while the <br> inside it stays as written.
    EXPECT_EQ(written.readString(u"APPROVE_CASE"_s, u"APPRVRSP"_s), u"a<br>b"_s);
    EXPECT_EQ(written.readString(u"APPROVE_CASE"_s, u"TO_ORG"_s), u"財團法人台灣電子檢驗中心"_s);
    EXPECT_EQ(written.readString(u"CCC_CODE"_s, u"CCC_CODE1"_s), u"841810001001"_s);
    EXPECT_EQ(written.readString(u"DESIGNED_DATA"_s, u"NAMECHINESE"_s), u"留下"_s);

    // A folder as target cannot be opened for writing.
    const ToolRun blocked = kvrTool({u"resave"_s, in, dir.path()});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, u"Unable to write to "_s + dir.path() + u'\n');
}

namespace {

// The value of a key line in a file's bytes, as written (nothing trimmed).
QByteArray rawValue(const QByteArray& file, const QByteArray& key) {
    // The line end in front ties the match to the start of a line, so the key is not found inside
    // a value or a longer key. Sections are ignored: the first such line in the file counts.
    const qsizetype at = file.indexOf("\r\n" + key + '=');
    if (at < 0) return {};
    // Skips the two bytes of the line end, the key and the equals sign. For EMAIL found at 0 that
    // is 2 + 5 + 1 = 8, the first byte of the value.
    const qsizetype begin = at + 2 + key.size() + 1;
    return file.mid(begin, file.indexOf("\r\n", begin) - begin);
}

} // namespace

TEST_F(KvrTool, ResavesAValueOfTenMegabytesByteForByte) {
    // Far past the 32,767 characters an edit of the platform holds and the 150 bytes the field
    // lets the user type: Big5 and ASCII mixed, as a damaged or hand-edited file may have it.
    QByteArray value;
    const QByteArray piece = Big5::encode(u"Taiwan 台灣許功蓋 Electric Co., Ltd. "_s);
    // Adds whole pieces only, so no two-byte Big5 character is cut; the value ends slightly above
    // 10 MB.
    while (value.size() < 10 * 1024 * 1024)
        value += piece;
    // The piece ends in a blank, and outer blanks do not survive a resave. Ending in letters makes
    // an exact comparison possible.
    value += "end";
    const QString in = dir.filePath(u"long.kvr"_s);
    {
        // The file is closed at the end of this block, so all bytes are written before the tool
        // opens it.
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = "[VERSION]\r\nVer=1.0\r\n[APPLY_KIND]\r\nKIND=5\r\n[APPLY_DATA]\r\n"
                                 "NAMECHINESE=甲\r\nNAMEENGLISH=" +
                                 value + "\r\nEMAIL=a@b.tw\r\n";
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const QString out = dir.filePath(u"long-out.kvr"_s);
    const ToolRun run = kvrTool({u"resave"_s, in, out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray written = SaveRead::readBytes(out);
    const QByteArray back = rawValue(written, "NAMEENGLISH");
    EXPECT_EQ(back.size(), value.size());
    // On failure this reports only false, without the bytes; the size check before it gives the
    // two lengths.
    EXPECT_TRUE(back == value);
    // The key after the long value shows that reading and writing went on correctly behind it.
    EXPECT_EQ(rawValue(written, "EMAIL"), "a@b.tw");
}

TEST_F(KvrTool, RefusesWhatItWasNotAskedForCorrectly) {
    // Covers missing, surplus and unknown words, an option without its value, a variant in the
    // wrong case and an unknown option. No file a or b is made.
    const QStringList wrong[] = {
        {},
        {u"show"_s},
        {u"show"_s, u"a"_s, u"b"_s},
        {u"resave"_s, u"a"_s},
        {u"print"_s, u"a"_s},
        {u"show"_s, u"a"_s, u"--variant"_s},
        {u"show"_s, u"a"_s, u"--variant"_s, u"kvr5502"_s},
        {u"show"_s, u"a"_s, u"--verbose"_s},
    };
    for (const QStringList& arguments : wrong) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = kvrTool(arguments);
        // Status 2 is kept for wrong usage, apart from the 1 of a failed read, check or write.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.startsWith(u"usage: kvr-tool"_s));
    }
}
