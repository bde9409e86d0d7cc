/*
 * Checks that the program's variant follows from its own file name, with KVR5501 as the result
 * when nothing matches.
 */
#include "apply/ProgramVariant.h"

#include <gtest/gtest.h>

TEST(ProgramVariant, TheFileNameChoosesTheVariant) {
    struct Case {
        const char* name;
        const char* variant;
    };
    // The name may stand anywhere in the last path part, after either kind of slash; an empty name
    // gives the default.
    const Case cases[] = {
        {"KVR5502.exe", "KVR5502"},
        {"setupKVR5502v2.exe", "KVR5502"},
        {"KVR5502", "KVR5502"},
        {"kvr5502.exe", "KVR5501"}, // the match is case-sensitive
        {"KVR5501", "KVR5501"},
        {"/opt/KVR5502/KVR5501", "KVR5501"}, // a folder of that name does not count
        {"C:\\KVR5502\\KVR5501.exe", "KVR5501"},
        {"/usr/local/bin/KVR5502", "KVR5502"},
        {"", "KVR5501"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Program::variantFromFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.variant)) << c.name;
}
