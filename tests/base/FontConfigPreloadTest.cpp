// The font configuration read beside the application object's start: the environment it reads
// while the platform may take the start-up notice out of it.

#include "base/FontConfigPreload.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QList<QByteArray> environment() {
    QList<QByteArray> entries;
    for (char** e = environ; *e; ++e) entries << QByteArray(*e);
    return entries;
}

bool isNotice(const QByteArray& entry) {
    return entry.startsWith("DESKTOP_STARTUP_ID=") || entry.startsWith("XDG_ACTIVATION_TOKEN=");
}

TEST(FontConfigPreload, PutsTheStartUpNoticesLastAndLeavesEveryOtherVariableAsItWas) {
    struct Case {
        const char* desktop;    // DESKTOP_STARTUP_ID, or not set
        const char* activation; // XDG_ACTIVATION_TOKEN, or not set
    };
    const Case cases[] = {
        {"kvr-test_TIME42", nullptr},
        {nullptr, "token-7"},
        {"kvr-test_TIME43", "token-8"},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.desktop ? c.desktop : "-") << " " << (c.activation ? c.activation : "-"));
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("XDG_ACTIVATION_TOKEN");
        if (c.activation) qputenv("XDG_ACTIVATION_TOKEN", c.activation);
        if (c.desktop) qputenv("DESKTOP_STARTUP_ID", c.desktop);
        // Variables after the notices, as a desktop's environment may well have them.
        qputenv("KVR_AFTER_THE_NOTICE", "1");
        qputenv("KVR_AFTER_THE_NOTICE_TOO", "2");
        QList<QByteArray> before = environment();
        before.removeIf(isNotice);

        {
            FontConfigPreload preload;
            preload.finish();
        }

        QList<QByteArray> after = environment();
        QList<QByteArray> notices;
        while (!after.isEmpty() && isNotice(after.last())) notices.prepend(after.takeLast());
        EXPECT_EQ(after, before) << "every other variable in its place";
        QList<QByteArray> expected;
        if (c.desktop) expected << QByteArray("DESKTOP_STARTUP_ID=") + c.desktop;
        if (c.activation) expected << QByteArray("XDG_ACTIVATION_TOKEN=") + c.activation;
        EXPECT_EQ(notices, expected) << "the notices last, as they were";
    }
    for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "KVR_AFTER_THE_NOTICE", "KVR_AFTER_THE_NOTICE_TOO"})
        qunsetenv(name);
}

} // namespace
