#include "base/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace StartupProbe {

namespace {

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_done) return false;
        m_done = true;
        // The clock every process of the machine shares, so the benchmark can subtract the moment
        // it started the program.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        watched->removeEventFilter(this);
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

void watch(QWidget* window) {
    if (!window || qEnvironmentVariableIsEmpty("KVR_STARTUP_PROBE")) return;
    new FirstPaint(window);
}

} // namespace StartupProbe
