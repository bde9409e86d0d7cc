// The launcher link as the suite's launcher meets it: kvr-launcher and the built program, each in
// its own process; under a real X server with a window manager where the window's class and
// state are what is looked at.

#include "support/KvrToolRun.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"
#include "window/LauncherLink.h"
#include "window/LinkFixture.h"
#include "window/SharedMemory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace {

const QString kBuild = QStringLiteral(KVR_BUILD_DIR);

QString launcherPath() { return kBuild + "/kvr-launcher"; }

ToolRun launcher(const QStringList& args,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return runProcess(launcherPath(), args, env, 30000);
}

bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
    return QTest::qWaitFor(condition, ms);
}

// The command line of a running process, its arguments as the kernel shows them to every user.
QByteArray commandLine(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 childOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().split(' ').value(0).toLongLong();
}

// A copy of the program in a folder of the test's, so that its action log beside it is the test's.
class ProgramCopy : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        program = m_dir.filePath("bin/KVR5501");
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("bin")));
        ASSERT_TRUE(QFile::copy(kBuild + "/KVR5501", program));
        // With its control module where an installed program finds it.
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("lib/kvr55")));
        ASSERT_TRUE(QFile::copy(kBuild + "/modules/libkvr55-control.so",
                                m_dir.filePath("lib/kvr55/libkvr55-control.so")));
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime());
    }
    QString programLog() const { return m_dir.filePath("bin/Action.Log"); }
    QStringList programLogEvents() const { return eventsOf(programLog()); }
    QString socketFor(const QString& className) const {
        return LauncherLink::controlSocketPath(className, runtime());
    }

    QString program;
    QProcessEnvironment env;
};

using LauncherProcess = ProgramCopy;

TEST_F(LauncherProcess, ArgumentTwoNeverShowsOnACommandLine) {
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(launcherPath(), {"run", program, "TEST", "s3cr3t-word", "王小明", "4", "5", "KVRPROC", "標題", "A"});
    ASSERT_TRUE(run.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(socketFor("KVRPROC")); })) << "the program never answered";
    const qint64 programPid = childOf(run.processId());
    ASSERT_GT(programPid, 0);
    for (qint64 pid : {run.processId(), programPid}) {
        const QByteArray args = commandLine(pid);
        EXPECT_FALSE(args.contains("s3cr3t")) << pid;
        EXPECT_TRUE(args.contains("***")) << pid;
        EXPECT_TRUE(args.contains("KVRPROC"));
    }
    QProcess ps;
    ps.start("ps", {"-o", "args=", "-p", QString::number(programPid)});
    ASSERT_TRUE(ps.waitForFinished());
    const QString shown = QString::fromUtf8(ps.readAllStandardOutput());
    EXPECT_TRUE(shown.contains("TEST ***")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("s3cr3t")) << shown.toStdString();

    EXPECT_EQ(launcher({"send", "KVRPROC", "0"}, env).status, 0);
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0);
    const QStringList events = programLogEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0), "動作: 程式執行 (ParamStr: " + program + " TEST *** 王小明 4 5 KVRPROC 標題 A )");
    EXPECT_EQ(events.at(1), "動作: 程式結束");
    EXPECT_FALSE(QFileInfo::exists(socketFor("KVRPROC"))) << "the channel closes with the program";
}

TEST_F(LauncherProcess, CommandsAndTheirErrors) {
    const QString config = QDir(qEnvironmentVariable("QORN_WINDOWS_DIR")).filePath("QORNCFG.ini");
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[APServer]\r\napserver1=prod1\r\napserver2=\r\napserver3=prod3\r\n"
                "[TESTAPServer]\r\napserver1=test1\r\n");
    }
    struct Case {
        QStringList args;
        int status;
        const char* out;
    };
    const Case cases[] = {
        {{"servers"}, 0, "prod1\nprod3\n"},
        {{"servers", "TEST"}, 0, "localhost\ntest1\n"},
        {{"servers", "", "pw", "", "", "", "", "*標題"}, 0, "test1\n"},
        {{"servers", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 2, ""},
        {{}, 2, ""},
        {{"fly"}, 2, ""},
        {{"send", "KVRNONE"}, 2, ""},
        {{"send", "KVRNONE", "-1"}, 2, ""},
        {{"send", "KVRNONE", "1"}, 1, ""},
        {{"run"}, 2, ""},
        {{"run", m_dir.filePath("no-such-program")}, 127, ""},
    };
    for (const Case& c : cases) {
        const ToolRun r = launcher(c.args, env);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.args.join(' ').toStdString();
        if (c.status == 1) {
            EXPECT_TRUE(r.err.contains("no program with the window class \"KVRNONE\" is running")) << r.err.toStdString();
        }
    }
    QFile::remove(config);
}

TEST_F(LauncherProcess, ABlockLeftByAProgramThatDiedDoesNotStopTheStart) {
    // The launcher makes the block and dies without letting it go; its program with it.
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(launcherPath(), {"run", "sleep", "60"});
    ASSERT_TRUE(run.waitForStarted());
    const QString key = LauncherLink::sharedMemoryKeyPath(LauncherLink::sharedMemoryName(), runtime());
    ASSERT_TRUE(waitFor([&] { return childOf(run.processId()) > 0 && QFileInfo::exists(key); }));
    const qint64 child = childOf(run.processId());
    ::kill(pid_t(run.processId()), SIGKILL);
    ::kill(pid_t(child), SIGKILL);
    run.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(key)) << "the block is left behind";

    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program2;
    program2.setProcessEnvironment(env);
    program2.start(program, {"a", "pw", "c", "d", "e", "KVRSTALE"});
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(socketFor("KVRSTALE")); })) << "the program did not start";
    EXPECT_EQ(launcher({"send", "KVRSTALE", "0"}, env).status, 0);
    ASSERT_TRUE(program2.waitForFinished(20000));
    EXPECT_EQ(program2.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(key)) << "the last holder gone, the block goes";
}

TEST_F(LauncherProcess, ManyProgramsOpeningAndDroppingTheBlockAtOnceAllGetIt) {
    // Each launcher makes or opens the block, starts a program that ends at once, and lets go.
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int n = 0; n < 32; ++n) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->start(launcherPath(), {"run", "true"});
            runs.push_back(std::move(p));
        }
        for (auto& p : runs) {
            ASSERT_TRUE(p->waitForFinished(30000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(LauncherLink::sharedMemoryKeyPath(LauncherLink::sharedMemoryName(), runtime())));
}

// ---- under a real X server

class XServer {
public:
    XServer() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return;
        // Xvfb picks a free display itself and writes its number on the descriptor it is given:
        // tests running side by side never pick the same one, nor take another's server for theirs.
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000)) number += m_server.readAllStandardOutput();
        if (!number.trimmed().isEmpty() && m_server.state() == QProcess::Running)
            m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~XServer() {
        for (QProcess* p : {&m_windowManager, &m_server})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished();
                }
            }
    }
    bool running() const { return !m_display.isEmpty(); }
    QString display() const { return m_display; }
    void startWindowManager(const QProcessEnvironment& env) {
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.start("openbox", {});
        m_windowManager.waitForStarted();
        QTest::qWait(500);
    }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

// The program's copy with an X server of the test's own, which the environment names.
class LauncherUnderX : public ProgramCopy {
protected:
    void SetUp() override {
        ProgramCopy::SetUp();
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        x = std::make_unique<XServer>();
        ASSERT_TRUE(x->running()) << "Xvfb did not start";
        env.insert("DISPLAY", x->display());
        env.insert("QT_QPA_PLATFORM", "xcb");
    }
    void TearDown() override {
        x.reset();
        ProgramCopy::TearDown();
    }

    std::unique_ptr<XServer> x;
};

// What a tool of the X server prints (xdotool, xprop, import).
ToolRun x11(const QString& tool, const QStringList& args, const QProcessEnvironment& env) {
    return runProcess(tool, args, env, 20000);
}

TEST_F(LauncherUnderX, TheLauncherFindsMinimisesRestoresAndEndsTheProgram) {
    x->startWindowManager(env);

    QProcess run;
    run.setProcessEnvironment(env);
    run.start(launcherPath(), {"run", program, "TEST", "s3cr3t", "王小明", "4", "5", "KVR5501", "商品驗證登錄", "A"});
    ASSERT_TRUE(run.waitForStarted());
    QString window;
    ASSERT_TRUE(waitFor([&] {
        window = x11("xdotool", {"search", "--onlyvisible", "--class", "^KVR5501$"}, env).out.trimmed();
        return !window.isEmpty();
    })) << "no window of the class KVR5501";
    window = window.split('\n').first();
    EXPECT_TRUE(x11("xprop", {"-id", window, "WM_CLASS"}, env).out.contains("\"KVR5501\"")) << "WM_CLASS";
    EXPECT_TRUE(x11("xdotool", {"getwindowname", window}, env).out.contains("商品驗證登錄(KVR5501)"));
    const QString shots = qEnvironmentVariable("KVR_LAUNCHER_SHOTS");
    if (!shots.isEmpty()) x11("import", {"-window", "root", shots + "/launched.png"}, env);

    const auto state = [&] { return x11("xprop", {"-id", window, "WM_STATE"}, env).out; };
    ASSERT_EQ(launcher({"send", "KVR5501", "1"}, env).status, 0);
    EXPECT_TRUE(waitFor([&] { return state().contains("Iconic"); }, 5000)) << state().toStdString();
    ASSERT_EQ(launcher({"send", "KVR5501", "2"}, env).status, 0);
    EXPECT_TRUE(waitFor([&] { return state().contains("Normal"); }, 5000)) << state().toStdString();
    if (!shots.isEmpty()) {
        QTest::qWait(1000); // painted again
        x11("import", {"-window", "root", shots + "/restored.png"}, env);
    }

    ASSERT_EQ(launcher({"send", "KVR5501", "0"}, env).status, 0);
    // Ended without a question: nothing is left waiting for an answer.
    ASSERT_TRUE(run.waitForFinished(10000)) << "the program is still running";
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(launcher({"send", "KVR5501", "1"}, env).status, 1) << "nothing answers any more";
    const QStringList events = programLogEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0), "動作: 程式執行 (ParamStr: " + program + " TEST *** 王小明 4 5 KVR5501 商品驗證登錄 A )");
    EXPECT_EQ(events.at(1), "動作: 程式結束");
}

// Started by a desktop that shows a busy pointer until the program's window is up, the program
// tells it once the window shows: the desktop's start-up notice reaches the platform however the
// program starts.
TEST_F(LauncherUnderX, TheDesktopHearsThatTheProgramHasStarted) {
    env.insert("DESKTOP_STARTUP_ID", "kvr-test_TIME42");
    // The notice that the start is over goes to the screen's root window.
    QProcess listener;
    listener.setProcessEnvironment(env);
    listener.start("xev", {"-root", "-event", "property"});
    ASSERT_TRUE(listener.waitForStarted());
    // Listening once it hears a property of the root change.
    QByteArray heard;
    ASSERT_TRUE(waitFor([&] {
        x11("xprop", {"-root", "-f", "KVR_TEST_READY", "8s", "-set", "KVR_TEST_READY", "1"}, env);
        heard += listener.readAllStandardOutput();
        return heard.contains("KVR_TEST_READY");
    }, 10000)) << "xev did not start listening";

    QProcess started;
    started.setProcessEnvironment(env);
    started.start(program, {});
    ASSERT_TRUE(started.waitForStarted());
    ASSERT_TRUE(waitFor([&] {
        return !x11("xdotool", {"search", "--onlyvisible", "--class", "^KVR5501$"}, env).out.trimmed().isEmpty();
    })) << "no window of the class KVR5501";
    EXPECT_TRUE(waitFor([&] {
        heard += listener.readAllStandardOutput();
        return heard.contains("_NET_STARTUP_INFO_BEGIN");
    }, 10000)) << heard.toStdString();

    for (QProcess* p : {&started, &listener}) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

TEST_F(LauncherUnderX, WithoutItsBlockTheProgramShowsTheErrorAndDoesNotStart) {
    // No runtime folder can be had: the variable names a file, and so does the temporary folder.
    const QString file = m_dir.filePath("file");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    env.insert("XDG_RUNTIME_DIR", file);
    env.insert("TMPDIR", file);
    QProcess program2;
    program2.setProcessEnvironment(env);
    program2.start(program, {"a", "pw", "c", "d", "e", "KVRNOBLOCK", "標題"});
    QString box;
    ASSERT_TRUE(waitFor([&] {
        box = x11("xdotool", {"search", "--onlyvisible", "--name", "^Error$"}, env).out.trimmed();
        return !box.isEmpty();
    })) << "no error box";
    const QString shots = qEnvironmentVariable("KVR_LAUNCHER_SHOTS");
    if (!shots.isEmpty()) x11("import", {"-window", "root", shots + "/no-block.png"}, env);
    EXPECT_TRUE(x11("xdotool", {"search", "--onlyvisible", "--class", "KVRNOBLOCK"}, env).out.isEmpty())
        << "the window never came up";
    x11("xdotool", {"key", "--window", box.split('\n').first(), "Return"}, env);
    ASSERT_TRUE(program2.waitForFinished(10000));
    EXPECT_EQ(program2.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program2.exitCode(), 0);
}

} // namespace
