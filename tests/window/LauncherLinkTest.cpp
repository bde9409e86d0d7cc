// The launcher link inside the program: window class, control channel, action log, error log,
// server list and shared memory block, on real base windows.

#include "window/ActionLog.h"
#include "window/ControlChannel.h"
#include "window/LauncherLink.h"
#include "window/ServerList.h"
#include "window/SharedMemory.h"
#include "window/TfmBase.h"
#include "base/Platform.h"
#include "controls/StringGrid.h"
#include "files/IniFile.h"
#include "support/MessageRecorder.h"
#include "support/QStringPrinting.h"
#include "window/LinkFixture.h"

#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class LinkWindow : public TfmBase {
public:
    explicit LinkWindow(const QStringList& args) : TfmBase(args) { create(); }
};

QStringList withProgram(const QStringList& args) { return QStringList{QStringLiteral("prog")} + args; }

// Writes `count` numbered lines, each with its line end unless `lastEnded` is false.
void writeLines(const QString& path, int count, bool lastEnded = true) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int n = 1; n <= count; ++n) {
        f.write("line " + QByteArray::number(n));
        if (n < count || lastEnded) f.write("\n");
    }
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- window class, log and error handler by the number of arguments

using LaunchRules = LinkFixture;

TEST_F(LaunchRules, ClassLogAndErrorHandlerComeWithMoreThanFiveArguments) {
    const QString longClass = QString(70, QLatin1Char('L'));
    struct Case {
        const char* name;
        QStringList args;
        QString className; // empty: none, and no log, no channel, no error handler
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"five", {"TEST", "pw", "王小明", "4", "5"}, {}},
        {"six", {"a", "pw", "c", "d", "e", "KVRSIX"}, "KVRSIX"},
        {"eight", {"a", "pw", "王小明", "d", "e", "KVREIGHT", "商品驗證登錄", "AR"}, "KVREIGHT"},
        {"long class", {"a", "pw", "c", "d", "e", longClass}, longClass.left(63)},
    };
    const QString date = fileRocDate(QCoreApplication::applicationFilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::setExceptionHandler({});
        QFile::remove(logPath());
        // Trimmed at every start, launched or not.
        writeLines(logPath(), 3001);
        ScopedMessageRecorder boxes;
        const QStringList args = withProgram(c.args);
        {
            LinkWindow w(args);
            const LaunchArguments launch(args);
            EXPECT_EQ(w.windowTitle(), launch.at(6) + " " + launch.at(7) + "      作業人員：" + launch.at(3) +
                                           " 程式日期版本：" + date);
            w.show();
            EXPECT_EQ(w.windowClassName(), c.className);
            const bool launched = !c.className.isEmpty();
            EXPECT_EQ(w.controlChannel() != nullptr && w.controlChannel()->isListening(), launched);
            if (launched) {
                EXPECT_EQ(QCoreApplication::applicationName(), c.className);
                EXPECT_EQ(w.controlChannel()->socketPath(), LauncherLink::controlSocketPath(c.className));
            }

            const QStringList before = logLines();
            ASSERT_EQ(before.size(), 3000 + (launched ? 1 : 0));
            EXPECT_EQ(before.first(), "line 2");

            Application::handleException(std::make_exception_ptr(ESharedMemoryError("boom")), &w);
            ASSERT_EQ(boxes->messages().size(), 1);
            EXPECT_EQ(boxes->last().text, "boom");
            EXPECT_EQ(boxes->last().caption, launched ? QGuiApplication::applicationDisplayName() : QString())
                << "launched: the application title; else the standard box";
            if (c.args.size() == 8) {
                EXPECT_EQ(boxes->last().caption, "商品驗證登錄");
            }
            EXPECT_EQ(logLines().size(), before.size() + (launched ? 1 : 0));
        }
        const QStringList events = logEvents();
        if (c.className.isEmpty()) {
            EXPECT_EQ(events.size(), 3000);
            EXPECT_FALSE(events.join('\n').contains("動作"));
        } else {
            ASSERT_EQ(events.size(), 3003);
            EXPECT_TRUE(events.at(3000).startsWith("動作: 程式執行 (ParamStr: "));
            EXPECT_TRUE(events.at(3001).startsWith("錯誤: 程式執行錯誤 "));
            EXPECT_EQ(events.at(3002), "動作: 程式結束");
            for (const QString& e : events)
                EXPECT_FALSE(e.contains("pw"));
        }
    }
}

TEST_F(LaunchRules, StartEventShowsEveryArgumentWithTheSecretStarredOut) {
    const QString exe = QCoreApplication::applicationFilePath();
    {
        LinkWindow w({exe, "a", "b", "c", "d", "e", "f"});
        w.show();
    }
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    const QString prefix = QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d ") +
                           QRegularExpression::escape(Platform::startedFileName()) + " - ";
    EXPECT_TRUE(QRegularExpression(prefix).match(lines.at(0)).hasMatch()) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(0).section(" - ", 1), "動作: 程式執行 (ParamStr: " + exe + " a *** c d e f )");
    EXPECT_EQ(lines.at(1).section(" - ", 1), "動作: 程式結束");
    EXPECT_EQ(ActionLog::line("x", QDateTime(QDate(2004, 7, 5), QTime(9, 8, 7))),
              "2004/07/05 09:08:07 " + Platform::startedFileName() + " - x");
}

// ---- trimming and failures

using ActionLogFile = LinkFixture;

TEST_F(ActionLogFile, TrimKeepsTheNewest3000Lines) {
    struct Case {
        int lines;
        bool lastEnded;
        const char* first; // the first line left
        int left;
    };
    const Case cases[] = {
        {2999, true, "line 1", 2999}, {3000, true, "line 1", 3000}, {3001, true, "line 2", 3000},
        {3001, false, "line 2", 3000}, {4500, true, "line 1501", 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        writeLines(logPath(), c.lines, c.lastEnded);
        const QByteArray before = contentOf(logPath());
        ActionLog::TrimActionLog();
        const QByteArray after = contentOf(logPath());
        if (c.left == c.lines) {
            EXPECT_EQ(after, before) << "untouched";
        }
        const QStringList lines = logLines();
        ASSERT_EQ(lines.size(), c.left);
        EXPECT_EQ(lines.first(), c.first);
        EXPECT_EQ(lines.last(), "line " + QString::number(c.lines));
        EXPECT_TRUE(before.endsWith(after));
    }
}

TEST_F(ActionLogFile, FailuresLeaveTheLogAsItWasAndNeverStall) {
    // Held by another running program that is trimming or appending: trimming gives way.
    writeLines(logPath(), 3001);
    const QByteArray full = contentOf(logPath());
    {
        QLockFile other(logPath() + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        ActionLog::TrimActionLog();
        EXPECT_EQ(contentOf(logPath()), full);
    }
    if (::geteuid() != 0) {
        // Unreadable (an administrator reads anything, so only for an ordinary user).
        QFile::setPermissions(logPath(), QFile::WriteOwner);
        ActionLog::TrimActionLog();
        QFile::setPermissions(logPath(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(contentOf(logPath()), full);
    }
    QFile::remove(logPath());

    // Something that is no file under the log's name: a folder, a pipe nobody writes or reads.
    ASSERT_TRUE(QDir(logFolder()).mkdir("Action.Log"));
    ActionLog::TrimActionLog();
    ActionLog::WriteActionLog("x");
    EXPECT_TRUE(QFileInfo(logPath()).isDir());
    ASSERT_TRUE(QDir(logFolder()).rmdir("Action.Log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);
    ActionLog::TrimActionLog();
    ActionLog::WriteActionLog("x");
    {
        LinkWindow w(withProgram({"a", "pw", "c", "d", "e", "KVRFIFO"}));
        w.show(); // returns: the window starts with the log unusable
        EXPECT_TRUE(w.isVisible());
    }
    QFile::remove(logPath());

    // A folder that cannot be made: the way to it passes through a file.
    writeLines(logFolder() + "/Action.Log", 1);
    ActionLog::setFolder(logFolder() + "/Action.Log/sub");
    ActionLog::WriteActionLog("x");
    ActionLog::TrimActionLog();
}

TEST_F(ActionLogFile, InstalledProgramLogsIntoTheStateFolder) {
    ActionLog::setFolder({});
    const QString beside = QDir(Platform::executableDirectory()).filePath("Action.Log");
    if (QFileInfo(Platform::executableDirectory()).isWritable()) {
        EXPECT_EQ(ActionLog::filePath(), beside);
    }
    if (::geteuid() == 0) GTEST_SKIP() << "an administrator can write into any folder";
    EXPECT_EQ(ActionLog::filePath(), QDir(Platform::stateDirectory()).filePath("Action.Log"));
}

// ---- the error event

class Thrower : public QObject {
    Q_OBJECT
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw ESharedMemoryError("File Mapping Map View Error");
        return QObject::event(e);
    }
};

using ErrorLog = LinkFixture;

TEST_F(ErrorLog, ErrorEventNamesSenderAndErrorExactly) {
    struct Case {
        const char* objectName;
        const char* text;
    };
    const Case cases[] = {
        {"Edit41", "錯誤: 程式執行錯誤 (SenderClassName: \"Thrower\", SenderName: \"Edit41\", "
                   "ExceptionClassName: \"ESharedMemoryError\", Message: \"File Mapping Map View Error\")"},
        {"", "錯誤: 程式執行錯誤 (SenderClassName: \"Thrower\", ExceptionClassName: \"ESharedMemoryError\", "
             "Message: \"File Mapping Map View Error\")"},
    };
    ScopedMessageRecorder boxes;
    LinkWindow w(withProgram({"a", "pw", "c", "d", "e", "KVRERR", "錯誤測試"}));
    w.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        Thrower sender;
        sender.setObjectName(QString::fromUtf8(c.objectName));
        QEvent event(QEvent::User);
        // As an uncaught error arrives: out of an event handler, through the application object.
        QCoreApplication::sendEvent(&sender, &event);
        EXPECT_EQ(logEvents().last(), QString::fromUtf8(c.text));
        EXPECT_EQ(boxes->last().caption, "錯誤測試");
        EXPECT_EQ(boxes->last().text, "File Mapping Map View Error");
    }
    // Any other thing thrown, with no sender named: the application object stands in.
    UncaughtError::Failure f = UncaughtError::describe(std::make_exception_ptr(42));
    EXPECT_EQ(f.errorClass, "int");
    EXPECT_EQ(f.senderClass, QCoreApplication::instance()->metaObject()->className());
    // A message with a line break stays one line of the log.
    f.message = "one\ntwo";
    EXPECT_FALSE(ActionLog::line(ActionLog::errorEvent(f)).contains('\n'));
}

// ---- the server list

struct ServerCase {
    const char* name;
    QStringList args; // arguments 1 to 8
    QStringList expected;
};

TEST(ServerListRules, TestModeStarAndKeyOrder) {
    // Keys out of order in the file, an empty value, a key past 30, a number with a leading zero.
    const IniFile config = IniFile::fromBytes("[APServer]\r\napserver2=prod2\r\napserver1=prod1\r\n"
                                              "apserver3=\r\napserver30=prod30\r\napserver31=prod31\r\n"
                                              "apserver04=prod04\r\n"
                                              "[TESTAPServer]\r\napserver1=test1\r\napserver5=test5\r\n"
                                              "apserver31=test31\r\n");
    const QString def = QStringLiteral("default.ap");
    const ServerCase cases[] = {
        {"production", {"", "", "王小明", "", "", "KVR5501", "標題"}, {"prod1", "prod2", "prod30"}},
        {"TEST in argument 1", {"xTESTx"}, {"default.ap", "test1", "test5"}},
        {"test in lower case", {"test"}, {"prod1", "prod2", "prod30"}},
        {"測試 in argument 3", {"", "", "測試人員"}, {"default.ap", "test1", "test5"}},
        {"star in argument 7", {"", "", "", "", "", "", "*標題"}, {"test1", "test5"}},
        {"star later in argument 7", {"", "", "", "", "", "", "標題*"}, {"prod1", "prod2", "prod30"}},
        {"test mode and star", {"TEST", "", "", "", "", "", "*標題"}, {"default.ap", "test1", "test5"}},
    };
    for (const ServerCase& c : cases) {
        const LaunchArguments args(withProgram(c.args));
        EXPECT_EQ(ServerList::servers(args, config, def), c.expected) << c.name;
    }
    // Without the file: nothing, or the default alone in test mode.
    EXPECT_TRUE(ServerList::servers(LaunchArguments(withProgram({"a"})), IniFile(), def).isEmpty());
    EXPECT_EQ(ServerList::servers(LaunchArguments(withProgram({"TEST"})), IniFile(), def), QStringList{def});
}

using ServerBroker = LinkFixture;

TEST_F(ServerBroker, FirstWindowBuildsTheBrokerFromTheConfigurationFile) {
    const QString config = ServerList::configPath();
    const QString store = Platform::registryStorePath();
    QDir().mkpath(QFileInfo(config).absolutePath());
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[TESTAPServer]\r\napserver2=ap2\r\napserver1=ap1\r\n");
    }
    const QByteArray savedStore = contentOf(store);
    const bool hadStore = QFileInfo::exists(store);
    {
        LinkWindow plain(withProgram({"a", "pw", "c"}));
        EXPECT_EQ(plain.broker(), nullptr) << "no production servers: no broker";
    }
    {
        LinkWindow w(withProgram({"TEST"}));
        ASSERT_NE(w.broker(), nullptr);
        EXPECT_EQ(w.broker()->objectName(), "SOB");
        EXPECT_EQ(w.broker()->parent(), &w);
        EXPECT_TRUE(w.broker()->LoadBalanced);
        QStringList names;
        for (const auto& s : w.broker()->Servers) {
            names << s.ComputerName;
            EXPECT_TRUE(s.Enabled);
        }
        EXPECT_EQ(names, (QStringList{"localhost", "ap1", "ap2"}));
        // A second window is not the application's first: it builds no list.
        LinkWindow second(withProgram({"TEST"}));
        EXPECT_EQ(second.broker(), nullptr);
    }
    {
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write("\n[General]\nTEST_APSERVER=apserver.test\n");
    }
    EXPECT_EQ(ServerList::servers(LaunchArguments(withProgram({"TEST"}))),
              (QStringList{"apserver.test", "ap1", "ap2"}));
    QFile::remove(config);
    if (hadStore) {
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(savedStore);
    } else {
        QFile::remove(store);
    }
}

// ---- the control message

class ControlMessage : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        window = std::make_unique<LinkWindow>(withProgram({"a", "pw", "c", "d", "e", "KVRCTL", "控制"}));
        grid = new StringGrid(window->panMain);
        window->panMain->setLayout(new QVBoxLayout);
        window->panMain->layout()->addWidget(grid);
        window->resize(600, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_NE(window->controlChannel(), nullptr);
        path = window->controlChannel()->socketPath();
        ASSERT_TRUE(QFileInfo(path).absolutePath() == runtime());
    }
    void TearDown() override {
        window.reset();
        LinkFixture::TearDown();
    }

    // Sends the bytes over one connection and waits until the window let it go.
    void send(const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        socket.flush();
        socket.disconnectFromServer();
        QTest::qWait(100);
    }

    std::unique_ptr<LinkWindow> window;
    StringGrid* grid = nullptr;
    QString path;
};

TEST_F(ControlMessage, EachWordParameterActsOnTheWindow) {
    send("WM_SETAP 1\n");
    EXPECT_TRUE(window->isMinimized());
    send("WM_SETAP 2\n");
    EXPECT_FALSE(window->isMinimized());
    send("WM_SETAP 1\nWM_SETAP 3\n");
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());

    // 4: the parts placed again from the layout, and the grids painted again.
    const QRect placed = window->panMain->geometry();
    window->panMain->setGeometry(1, 1, 10, 10);
    int paints = 0;
    struct PaintCounter : QObject {
        int& n;
        explicit PaintCounter(int& count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } counter(paints);
    grid->viewport()->installEventFilter(&counter);
    send("WM_SETAP 4\r\n");
    EXPECT_EQ(window->panMain->geometry(), placed);
    EXPECT_GT(paints, 0);

    // Numbers without an action do nothing.
    for (const char* n : {"5", "65536", "4294967295"}) {
        send(QByteArray("WM_SETAP ") + n + "\n");
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMinimized()) << n;
    }
}

TEST_F(ControlMessage, EndsTheProgramAtOnceWithoutTheCloseQuestion) {
    ScopedMessageRecorder boxes;
    bool closeAsked = false;
    struct CloseWatch : QObject {
        bool& asked;
        explicit CloseWatch(bool& a) : asked(a) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close) asked = true;
            return false;
        }
    } watch(closeAsked);
    window->installEventFilter(&watch);
    QTimer::singleShot(0, [&] { send("WM_SETAP 0\n"); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // the program did not end
    // The program's event loop, which the message ends.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(closeAsked);
    EXPECT_TRUE(boxes->empty());
}

TEST_F(ControlMessage, MalformedAndOverlongLinesChangeNothing) {
    const QByteArray bad[] = {
        "WM_SETAP\n", "WM_SETAP \n", "WM_SETAP -1\n", "WM_SETAP +1\n", "wm_setap 1\n", "WM_SETAP 1 2\n",
        "WM_SETAP  1\n", "WM_SETAP 0x1\n", "WM_SETAP 1.0\n", "WM_SETAP 99999999999\n", "WM_SETMENU 1\n",
        " WM_SETAP 1\n", "WM_SETAP 1", // no line end: never a message
        "WM_SETAP " + QByteArray(200, '0') + "1\n", QByteArray(100000, 'x'),
    };
    for (const QByteArray& line : bad) {
        send(line);
        EXPECT_FALSE(window->isMinimized()) << line.left(40).constData();
    }
    // A malformed line ends its connection: what follows it is not taken either.
    send("garbage\nWM_SETAP 1\n");
    EXPECT_FALSE(window->isMinimized());
    send("WM_SETAP 1\n");
    EXPECT_TRUE(window->isMinimized()) << "the channel still answers";
}

TEST_F(ControlMessage, AFloodOfConnectionsNeitherBlocksNorShutsOut) {
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int n = 0; n < 200; ++n) {
        auto s = std::make_unique<QLocalSocket>();
        s->connectToServer(path);
        flood.push_back(std::move(s));
    }
    QTest::qWait(200);
    // The window goes on answering events, and the launcher still gets through.
    QElapsedTimer clock;
    clock.start();
    send("WM_SETAP 1\n");
    EXPECT_TRUE(window->isMinimized());
    // Idle connections do not stay.
    QTest::qWait(ControlChannel::idleTimeoutMs + 500);
    int open = 0;
    for (auto& s : flood)
        if (s->state() == QLocalSocket::ConnectedState) ++open;
    EXPECT_EQ(open, 0);
}

TEST_F(ControlMessage, AnotherUserCannotReachTheWindow) {
    if (::geteuid() != 0) GTEST_SKIP() << "playing another user needs an administrator to switch users";
    // Another user runs this: connects as nobody and asks for a minimise.
    const auto asNobody = [this] {
        const QByteArray socketPath = QFile::encodeName(path);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(1);
            const char line[] = "WM_SETAP 1\n";
            ssize_t written = ::write(fd, line, sizeof line - 1);
            ::usleep(200000);
            ::_exit(written > 0 ? 0 : 2);
        }
        int status = 0;
        // The window must go on answering while the other user tries.
        while (::waitpid(child, &status, WNOHANG) == 0)
            QTest::qWait(20);
        QTest::qWait(100);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The socket is the user's alone: the other user cannot even connect.
    EXPECT_EQ(asNobody(), 1);
    EXPECT_FALSE(window->isMinimized());
    // Even when the folder and socket are opened to everyone, the peer's user is checked.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0711);
    ::chmod(QFile::encodeName(runtime()).constData(), 0777);
    ::chmod(QFile::encodeName(path).constData(), 0777);
    EXPECT_EQ(asNobody(), 0) << "connected and wrote";
    EXPECT_FALSE(window->isMinimized());
    ::chmod(QFile::encodeName(runtime()).constData(), 0700);
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    send("WM_SETAP 1\n");
    EXPECT_TRUE(window->isMinimized());
}

// ---- the shared memory block

using SharedBlock = LinkFixture;

TEST_F(SharedBlock, HeldFromCreationToDestructionInTheRuntimeFolder) {
    const QString key = LauncherLink::sharedMemoryKeyPath(LauncherLink::sharedMemoryName());
    EXPECT_EQ(QFileInfo(key).absolutePath(), runtime());
    {
        LinkWindow w(withProgram({}));
        ASSERT_NE(w.sharedMemory(), nullptr);
        EXPECT_NE(w.sharedMemory()->Memory(), nullptr);
        EXPECT_EQ(w.sharedMemory()->keyPath(), key);
        // Opened, not made again, by a second holder: the launcher's block is the program's.
        TSharedMemory other(LauncherLink::sharedMemoryName(), 256);
        static_cast<char*>(other.Memory())[0] = 'S';
        EXPECT_EQ(static_cast<char*>(w.sharedMemory()->Memory())[0], 'S');
    }
    EXPECT_FALSE(QFileInfo::exists(key)) << "the last holder gone, the block goes";
}

TEST_F(SharedBlock, FailuresRaiseTheirMessages) {
    const auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const ESharedMemoryError& e) {
            return e.what();
        }
        return "none";
    };
    // Neither opened nor made: the folder of its key is not there.
    EXPECT_EQ(message([&] { TSharedMemory m("X", 256, m_dir.filePath("missing/folder")); }),
              "Shared Memory Create File Mapping Error.");
    // Held by another at a smaller size: cannot be mapped at 256 bytes.
    {
        QSharedMemory small;
        small.setNativeKey(LauncherLink::sharedMemoryKeyPath("small"));
        ASSERT_TRUE(small.create(16));
        EXPECT_EQ(message([&] { TSharedMemory m("small", 256); }), "File Mapping Map View Error");
    }
    // Left at a smaller size by a program that is gone: made again at the right size.
    EXPECT_EQ(message([&] { TSharedMemory m("small", 256); }), "none");
    // Its key gone from under it: closing fails.
    EXPECT_EQ(message([&] {
                  TSharedMemory m("gone", 256);
                  QFile::remove(m.keyPath());
                  m.close();
              }),
              "TFileMapping close handle error");

    // The window cannot be made without its block.
    const QString file = m_dir.filePath("file");
    writeLines(file, 1);
    qputenv("XDG_RUNTIME_DIR", file.toUtf8());
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", file.toUtf8());
    EXPECT_EQ(message([] { LinkWindow w(withProgram({})); }), "Shared Memory Create File Mapping Error.");
    qputenv("TMPDIR", tmp);
    if (tmp.isEmpty()) qunsetenv("TMPDIR");
}

} // namespace

#include "LauncherLinkTest.moc"
