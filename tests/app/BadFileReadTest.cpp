// Files that are no application file to be read: a named pipe, a device, a folder, a missing name,
// a file without read permission, a link loop, a file past the size limit. The read command and
// kvr-tool refuse each at once, naming the file and the reason, without reading from it, waiting
// on it or changing anything on the window. Every one of them used to hang, fill the memory or
// be called a wrong version.

#include "app/SaveReadFixture.h"
#include "support/KvrToolRun.h"
#include "support/MainWindowFixture.h"

#include "files/FileReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Who { Anyone, NotRoot };

struct BadFile {
    const char* what;
    // Makes the thing in `dir` and gives its name.
    std::function<QString(const QDir& dir)> make;
    // The message, with %1 for the name as given.
    QString message;
    Who who = Who::Anyone;
};

QString opening(const QString& reason) {
    return u"無法開啟檔案「%1」："_s + reason;
}

constexpr qint64 kSparse = qint64(64) << 30;

const BadFile kBadFiles[] = {
    {"named pipe",
     [](const QDir& dir) {
         const QString name = dir.filePath(u"pipe.KVR"_s);
         return ::mkfifo(QFile::encodeName(name).constData(), 0644) == 0 ? name : QString();
     },
     opening(u"這是具名管道，不是一般檔案"_s)},
    {"endless device", [](const QDir&) { return u"/dev/zero"_s; }, opening(u"這是裝置，不是一般檔案"_s)},
    {"random device", [](const QDir&) { return u"/dev/urandom"_s; }, opening(u"這是裝置，不是一般檔案"_s)},
    {"folder",
     [](const QDir& dir) { return dir.mkdir(u"folder.KVR"_s) ? dir.filePath(u"folder.KVR"_s) : QString(); },
     opening(u"這是資料夾，不是檔案"_s)},
    {"missing file", [](const QDir& dir) { return dir.filePath(u"missing.KVR"_s); },
     opening(u"檔案不存在"_s)},
    {"link to nowhere",
     [](const QDir& dir) {
         const QString name = dir.filePath(u"dangling.KVR"_s);
         return QFile::link(dir.filePath(u"gone.KVR"_s), name) ? name : QString();
     },
     opening(u"檔案不存在"_s)},
    {"link loop",
     [](const QDir& dir) {
         const QString one = dir.filePath(u"loop1.KVR"_s);
         const QString two = dir.filePath(u"loop2.KVR"_s);
         return QFile::link(two, one) && QFile::link(one, two) ? one : QString();
     },
     opening(u"符號連結繞成了迴圈"_s)},
    {"no read permission",
     [](const QDir& dir) {
         const QString name = dir.filePath(u"locked.KVR"_s);
         if (!SaveRead::writeFile(name, {u"[VERSION]"_s, u"Ver=1.0"_s})) return QString();
         return QFile::setPermissions(name, QFileDevice::WriteOwner) ? name : QString();
     },
     opening(u"沒有讀取的權限"_s), Who::NotRoot},
    {"sparse file of 64 GiB",
     [](const QDir& dir) {
         const QString name = dir.filePath(u"big.KVR"_s);
         QFile file(name);
         return file.open(QIODevice::WriteOnly) && file.resize(kSparse) ? name : QString();
     },
     u"檔案「%1」有68719476736位元組，超過可讀取的上限{limit}位元組，未讀取!"_s},
};

void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.what;
}

std::string nameOf(const ::testing::TestParamInfo<BadFile>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.what; *c; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(*c)) : *c;
        upper = false;
    }
    return name;
}

// kvr-tool in its own process; `inChild` runs in the child just before the tool starts. Only a
// hang would come near the wait; an answer takes a fraction of a second.
ToolRun kvrTool(const QStringList& arguments, const std::function<void()>& inChild) {
    return runProcess(QStringLiteral(KVR_BUILD_DIR "/kvr-tool"), arguments,
                      QProcessEnvironment::systemEnvironment(), 60000, inChild);
}

// A gigabyte of address space is plenty for the tool, and far from what reading a device or a
// sparse file of 64 GiB would take: a tool that read one would fail on it instead of answering.
void boundedMemory() {
    rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
    ::setrlimit(RLIMIT_AS, &limit);
}

// Root reads every file whatever its permissions; the refusal is seen from an ordinary user.
constexpr uid_t kNobody = 65534;

void ordinaryUser() {
    boundedMemory();
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
}

class BadFileRead : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        // Reachable by the ordinary user the permission case runs the tool as.
        ASSERT_TRUE(dir.isValid());
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
        name = GetParam().make(QDir(dir.path()));
        ASSERT_FALSE(name.isEmpty()) << "could not make the " << GetParam().what;
        expected = GetParam().message.arg(name).replace(
            u"{limit}"_s, QString::number(FileReader::largestApplicationFile()));
    }

    bool asRoot() const { return ::geteuid() == 0; }

    QTemporaryDir dir{u"/tmp/kvr-bad-file-XXXXXX"_s};
    ScopedWindowsDirectory profile;
    ScopedFileDialogs dialogs;
    QString name;
    QString expected;
};

} // namespace

TEST_P(BadFileRead, TheReadCommandRefusesItWithTheFileAndTheReasonAndLeavesTheWindowAsItWas) {
    if (GetParam().who == Who::NotRoot && asRoot()) GTEST_SKIP() << "root reads files of any permission";
    MainWindowFixture w;
    w->setApplyKind(6);
    w->radBtn();
    SaveRead::setText(w.window(), "Edit1", u"未存檔的名稱"_s);
    SaveRead::setText(w.window(), "Edit_companyeng", u"Unsaved Ltd."_s);
    const ApplyDocument before = w->snapshot();

    dialogs->answers.enqueue(name);
    w->ReadCommand();

    ASSERT_EQ(w.messages().messages().size(), 1);
    EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
    EXPECT_TRUE(w.messages().last().beeped);
    EXPECT_EQ(w.messages().last().text, expected);
    const ApplyDocument after = w->snapshot();
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.lists, before.lists);
    EXPECT_EQ(after.toOrg, before.toOrg);
    EXPECT_EQ(w->messageText(), QString());
}

TEST_P(BadFileRead, KvrToolRefusesItWithTheFileAndTheReasonInBoundedMemory) {
    const bool permission = GetParam().who == Who::NotRoot;
    const std::function<void()> child = permission && asRoot() ? ordinaryUser : boundedMemory;
    const QString out = dir.filePath(u"out.KVR"_s);
    const QStringList commands[] = {{u"show"_s, name}, {u"check"_s, name}, {u"resave"_s, name, out}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const ToolRun run = kvrTool(command, child);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, expected + u'\n');
    }
    EXPECT_FALSE(QFile::exists(out));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BadFileRead, ::testing::ValuesIn(kBadFiles), nameOf);

TEST(FileSizeLimit, IsASettingAndAFileOneByteOverItIsRefusedBeforeItIsRead) {
    ScopedWindowsDirectory profile;
    ScopedFileDialogs dialogs;
    QTemporaryDir dir;
    const QString store = QDir(profile.path()).filePath(u"Qzeon-registry.ini"_s);
    EXPECT_EQ(FileReader::sizeLimit(), FileReader::largestApplicationFile());
    ASSERT_TRUE(SaveRead::writeFile(store, {u"[General]"_s, u"IME_NAME=注音"_s, u"MAX_FILE_BYTES=1000"_s}));
    EXPECT_EQ(FileReader::sizeLimit(), 1000);

    // An application padded to exactly the limit, and the same with one byte more.
    QByteArray bytes = "[VERSION]\r\nVer=1.0\r\n[APPLY_KIND]\r\nKIND=5\r\n[APPLY_DATA]\r\nNAMECHINESE=";
    bytes += QByteArray(1000 - bytes.size() - 2, 'A') + "\r\n";
    ASSERT_EQ(bytes.size(), 1000);
    const QString fits = dir.filePath(u"fits.KVR"_s);
    const QString over = dir.filePath(u"over.KVR"_s);
    for (const auto& [file, content] : {std::pair{fits, bytes}, std::pair{over, bytes + ' '}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }

    MainWindowFixture w;
    dialogs->answers.enqueue(fits);
    w->ReadCommand();
    EXPECT_EQ(w->messageText(), u"讀取完畢!"_s);
    EXPECT_EQ(w->ApplyKind(), 5);
    dialogs->answers.enqueue(over);
    w->ReadCommand();
    EXPECT_EQ(w.messages().texts(),
              QStringList{u"檔案「%1」有1001位元組，超過可讀取的上限1000位元組，未讀取!"_s.arg(over)});

    // A setting that is no positive whole number is no setting.
    for (const QString& value : {u"0"_s, u"-5"_s, u"1e9"_s, u""_s, u"99999999999999999999999"_s}) {
        ASSERT_TRUE(SaveRead::writeFile(store, {u"[General]"_s, u"MAX_FILE_BYTES="_s + value}));
        EXPECT_EQ(FileReader::sizeLimit(), FileReader::largestApplicationFile()) << value.toStdString();
    }
}
