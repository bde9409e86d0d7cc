/*
 * Checks two helpers: padding a text on the left to a width counted in bytes, and moving the focus
 * along a window's tab order. The focus test builds one window with both reachable and unreachable
 * controls and walks it forwards and backwards.
 */
#include "controls/ControlUtils.h"

#include "controls/ActiveWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(ControlUtils, PadLeftCharCountsBigFiveBytes) {
    struct Case {
        QString text;
        QChar ch;
        int length;
        QString result;
    };
    // A Chinese character counts as two bytes: to reach 5, "中" gets three zeros, not four. A text
    // already at or over the length comes back unchanged, never cut.
    const Case cases[] = {
        {"12", '0', 5, "00012"},
        {"12345", '0', 5, "12345"},
        {"123456", '0', 5, "123456"},
        {QStringLiteral("中"), '0', 5, QStringLiteral("000中")},
        {QStringLiteral("中文"), ' ', 4, QStringLiteral("中文")},
        {"", '*', 3, "***"},
        {"7", '0', 0, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadLeftChar(c.text, c.ch, c.length), c.result) << c.text.toStdString();
}

TEST(ControlUtils, FocusNextControlFollowsTheTabOrderOfTheWindow) {
    ActiveWindow window;
    auto* a = window.add(new QLineEdit);
    auto* label = window.add(new QLabel("no focus"));
    auto* tabs = window.add(new QTabWidget);
    auto* onHiddenPage = new QLineEdit;
    auto* onShownPage = new QLineEdit;
    tabs->addTab(onShownPage, "1");
    tabs->addTab(onHiddenPage, "2");
    // Keeps the tab widget itself from being a stop between the edits.
    tabs->setFocusPolicy(Qt::NoFocus);
    auto* disabled = window.add(new QLineEdit);
    disabled->setEnabled(false);
    auto* clickOnly = window.add(new QLineEdit);
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    auto* b = window.add(new QLineEdit);
    Q_UNUSED(label);
    ASSERT_TRUE(window.activate());

    a->setFocus();
    // False steps forwards, true backwards.
    FocusNextControl(a, false);
    EXPECT_TRUE(onShownPage->hasFocus());
    FocusNextControl(onShownPage, false);
    EXPECT_TRUE(b->hasFocus()) << "the hidden page, the disabled and the click-only edit are passed";
    FocusNextControl(b, false);
    EXPECT_TRUE(a->hasFocus()) << "the order wraps around";
    FocusNextControl(a, true);
    EXPECT_TRUE(b->hasFocus());
    FocusNextControl(b, true);
    EXPECT_TRUE(onShownPage->hasFocus());

    // With the second page in front, the same step from the first edit reaches the edit passed
    // over before.
    tabs->setCurrentIndex(1);
    FocusNextControl(a, false);
    EXPECT_TRUE(onHiddenPage->hasFocus());
}
