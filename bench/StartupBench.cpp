// Start-up: the time from starting the program to the first paint of its main window, against a
// minimal Qt Widgets program that shows one QMainWindow (bench/startup/MinimalWindow.cpp), built
// the same way and started the same way, side by side in one run. Both are started as a user
// starts them, as processes of their own, so the figure holds what a user waits for: loading the
// libraries, the application object, fonts, building and showing the window.
//
// On the offscreen platform always; on an X server too when Xvfb is installed, which the run
// starts for itself (or, without Xvfb, the display the run was given). The two are started in
// pairs, one right after the other, and the figure is the ratio of their medians over every pair
// of the run: a start varies by ten milliseconds and more as the machine is busier or not, which
// two series taken one after the other would each catch at another moment.

#include "Figures.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

enum class Display { Offscreen, X };

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// An X server of the run's own, started on first use and stopped when the run ends.
class XServer {
public:
    static XServer& instance() {
        static XServer server;
        return server;
    }
    // The display name, empty when there is none to be had.
    QString display() {
        if (!m_tried) start();
        return m_display;
    }
    ~XServer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    void start() {
        m_tried = true;
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (xvfb.isEmpty()) {
            m_display = qEnvironmentVariable("DISPLAY");
            return;
        }
        // Xvfb picks a free display itself and writes its number on the descriptor it is given.
        m_process.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s,
                               u"-nolisten"_s, u"tcp"_s});
        QByteArray number;
        while (!number.contains('\n') && m_process.waitForReadyRead(10000))
            number += m_process.readAllStandardOutput();
        if (number.trimmed().isEmpty()) return;
        m_display = u":"_s + QString::fromLatin1(number.trimmed());
    }

    QProcess m_process;
    QString m_display;
    bool m_tried = false;
};

// Every start sees the same fresh places, never the user's own profile or folders.
const QProcessEnvironment& environment(Display display) {
    static QTemporaryDir home;
    static std::optional<QProcessEnvironment> offscreen;
    static std::optional<QProcessEnvironment> x;
    std::optional<QProcessEnvironment>& env = display == Display::Offscreen ? offscreen : x;
    if (!env) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QORN_WINDOWS_DIR", "QORN_DATA_DIR", "HOME", "XDG_CONFIG_HOME",
                                 "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            e.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name).toLower()));
        e.insert(u"KVR_STARTUP_PROBE"_s, u"1"_s);
        if (display == Display::Offscreen) {
            e.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        } else {
            e.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
            e.insert(u"DISPLAY"_s, XServer::instance().display());
        }
        env = e;
    }
    return *env;
}

// Starts the program and waits for its window's first paint: the nanoseconds from the start, or
// nothing when it did not show.
std::optional<qint64> timeToShown(const QString& program, Display display) {
    QProcess process;
    process.setProcessEnvironment(environment(display));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started = monotonicNs();
    process.start(program, {});
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    process.waitForFinished(30000);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("shown ")) return std::nullopt;
    bool ok = false;
    const qint64 shown = line.mid(6).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return shown - started;
}

// The starts of one display, in pairs: the program's and the minimal window's, taken one right
// after the other (in turn first), so that whatever the machine does meanwhile weighs on both.
struct Pairs {
    std::vector<double> program; // seconds
    std::vector<double> minimal;
};

Pairs& pairsOf(Display display) {
    static Pairs pairs[2];
    return pairs[display == Display::Offscreen ? 0 : 1];
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The iteration time is the program's start; the minimal window's median goes beside it.
void startup(benchmark::State& state, Display display) {
    if (display == Display::X && XServer::instance().display().isEmpty()) {
        state.SkipWithError("no X server (Xvfb is not installed and DISPLAY is not set)");
        return;
    }
    const QString programs[] = {QString::fromLocal8Bit(KVR_STARTUP_PROGRAM), QString::fromLocal8Bit(KVR_MINIMAL_WINDOW)};
    // The first start after a build pays for the disk and the font cache; no user waits for that
    // twice.
    for (const QString& program : programs)
        if (!timeToShown(program, display)) {
            state.SkipWithError("a window did not show");
            return;
        }
    Pairs& pairs = pairsOf(display);
    for (auto _ : state) {
        const bool programFirst = pairs.program.size() % 2 == 0;
        std::optional<qint64> first = timeToShown(programs[programFirst ? 0 : 1], display);
        std::optional<qint64> second = timeToShown(programs[programFirst ? 1 : 0], display);
        if (!first || !second) {
            state.SkipWithError("a window did not show");
            return;
        }
        if (!programFirst) std::swap(first, second);
        pairs.program.push_back(double(*first) / 1e9);
        pairs.minimal.push_back(double(*second) / 1e9);
        state.SetIterationTime(double(*first) / 1e9);
    }
    state.counters["minimal_window_median_ms"] = median(pairs.minimal) * 1e3;
}

BENCHMARK_CAPTURE(startup, Offscreen, Display::Offscreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);
BENCHMARK_CAPTURE(startup, Xvfb, Display::X)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

// The median program start over the median minimal-window start, of every pair of the run.
int pairRatio(const char* name, Display display) {
    return Figures::add(name, [display](const Figures::Results&) -> std::optional<double> {
        const Pairs& pairs = pairsOf(display);
        if (pairs.program.empty()) return std::nullopt;
        return median(pairs.program) / median(pairs.minimal);
    });
}

[[maybe_unused]] const int kOffscreenRatio = pairRatio("startup_ratio_vs_minimal_window", Display::Offscreen);
[[maybe_unused]] const int kXvfbRatio = pairRatio("startup_ratio_vs_minimal_window_xvfb", Display::X);

} // namespace
