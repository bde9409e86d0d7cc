// The navigator on its own, as the main window uses it: layout, captions, hot keys and the button
// states without any data bound.

#include "controls/THCoreNavigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Drives one navigator through gtest and compares what it does with tables of expected geometry,
// captions, key codes and events. The layout tests set the visible buttons and sizes, let the
// navigator arrange itself and read back the rectangles. The caption and picture tests read the
// buttons after a setter has run. The tests on the window fixture put the navigator in a shown
// window with a log on its handlers, so the order of events is checked together with their effect.
// Some tables run every case on one navigator, and there each case must set or clear whatever the
// previous one left behind.
QString rectText(const QRect& r) {
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A plain control of a given size put inside the navigator, as a window's own command buttons are.
QWidget* addControl(THCoreNavigator& nav, int width, int height) {
    // The navigator becomes the parent, so it finds the button among its children and deletes it
    // with itself. The test keeps only a plain pointer.
    auto* control = new QToolButton(&nav);
    control->resize(width, height);
    return control;
}

// Records every event the navigator raises, in order.
struct EventLog {
    QStringList entries;

    // Takes over all four handler slots, so a test that assigns one of them afterwards must do its
    // own logging for it. BeforeActive leaves its bool untouched here, which means that logging
    // alone never refuses an action.
    void attach(THCoreNavigator& nav) {
        nav.BeforeActive = [this](QObject*, TButtonID id, bool&) { entries << QString("before %1").arg(id); };
        nav.AfterActive = [this](QObject*, TButtonID id) { entries << QString("after %1").arg(id); };
        nav.OnDone = [this](QObject*, TButtonID id) { entries << QString("done %1").arg(id); };
        nav.OnDBModeChange = [this](QObject*, TDBMode mode) { entries << QString("mode %1").arg(mode); };
    }
};

// Buttons come first, then the added controls in the order they were made, then Close. An item
// that would pass the right edge starts a new row. In the first case five controls end at 654, and
// 654 + 179 = 833 is over 792, so the sixth moves to row two and Close follows it at x = 179. At a
// width of 1000 the sixth fits, but Close would end at 833 + 179 = 1012 and wraps instead.
TEST(NavigatorLayout, PlacesButtonsAndControlsInRows) {
    struct Case {
        const char* name;
        TVisibleButtons visible;
        int buttonWidth;
        bool controlSize;
        int clientWidth;
        QList<QSize> controls;
        QList<QRect> expectedControls;
        // Close has the size of the last added control, or the plain button size when there is
        // none, as in the default buttons case where it is 90 by 25.
        QRect expectedClose;
        // With AutoSize the height is the sum of the row steps plus 1: two rows of 25 give 51,
        // three give 76, and three steps of 40 give 121.
        int expectedHeight;
        // Only a sample of the buttons, enough to pin the row breaks. At 90 wide in 400, four fit
        // (360) and a fifth would need 450, so Prior opens the second row and Cancel the third.
        QList<std::pair<TButtonID, QRect>> expectedButtons = {};
    };
    const Case cases[] = {
        {"main window: Close only, six own buttons wrapping into a second row",
         {tbbClose},
         60,
         false,
         792,
         {{112, 25}, {130, 25}, {129, 25}, {134, 25}, {149, 25}, {179, 25}},
         {{0, 0, 112, 25},
          {112, 0, 130, 25},
          {242, 0, 129, 25},
          {371, 0, 134, 25},
          {505, 0, 149, 25},
          {0, 25, 179, 25}},
         {179, 25, 179, 25},
         51},
        {"wider window: the sixth fits in row one, Close then wraps",
         {tbbClose},
         60,
         false,
         1000,
         {{112, 25}, {130, 25}, {129, 25}, {134, 25}, {149, 25}, {179, 25}},
         {{0, 0, 112, 25},
          {112, 0, 130, 25},
          {242, 0, 129, 25},
          {371, 0, 134, 25},
          {505, 0, 149, 25},
          {654, 0, 179, 25}},
         {0, 25, 179, 25},
         51},
        {"default buttons wrap when one more of the same width would not fit",
         THCoreNavigator::defaultVisibleButtons(),
         90,
         false,
         400,
         {},
         {},
         {90, 50, 90, 25},
         76,
         {{tbbAdd, {0, 0, 90, 25}},
          {tbbOK, {270, 0, 90, 25}},
          {tbbPrior, {0, 25, 90, 25}},
          {tbbLast, {270, 25, 90, 25}},
          {tbbCancel, {0, 50, 90, 25}}}},
        {"a taller control makes its row taller, and Close takes the last control's size",
         {tbbAdd, tbbClose},
         60,
         false,
         200,
         {{100, 40}, {80, 30}},
         {{60, 0, 100, 40}, {0, 40, 80, 30}},
         {80, 40, 80, 30},
         81,
         {{tbbAdd, {0, 0, 60, 25}}}},
        {"the row height only grows: a lower control after a tall row still steps by the tall one",
         {tbbAdd, tbbClose},
         60,
         false,
         200,
         {{100, 40}, {120, 20}},
         {{60, 0, 100, 40}, {0, 40, 120, 20}},
         {0, 80, 120, 20},
         121},
        {"ControlSize gives the other controls the button size",
         {tbbAdd, tbbClose},
         60,
         true,
         200,
         {{100, 40}, {80, 30}},
         {{60, 0, 60, 25}, {120, 0, 60, 25}},
         {0, 25, 60, 25},
         51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THCoreNavigator nav;
        nav.setVisibleButtons(c.visible);
        nav.setButtonWidth(c.buttonWidth);
        nav.setControlSize(c.controlSize);
        nav.setAutoSize(true);
        QList<QWidget*> controls;
        for (const QSize& size : c.controls)
            controls << addControl(nav, size.width(), size.height());
        // The starting height of 70 matches none of the expected heights, so a right result can
        // only come from AutoSize.
        nav.resize(c.clientWidth, 70);
        // This navigator is never shown, so the test asks for the arrangement itself instead of
        // waiting for show or resize events.
        nav.ArrangeButtons();

        for (int i = 0; i < controls.size(); ++i)
            EXPECT_EQ(rectText(controls[i]->geometry()), rectText(c.expectedControls[i])) << "control " << i;
        EXPECT_EQ(rectText(nav.Buttons(tbbClose)->geometry()), rectText(c.expectedClose));
        for (const auto& [id, rect] : c.expectedButtons)
            EXPECT_EQ(rectText(nav.Buttons(id)->geometry()), rectText(rect)) << "button " << id;
        EXPECT_EQ(nav.height(), c.expectedHeight);
    }
}

TEST(NavigatorLayout, ButtonsOutsideTheVisibleSetAreTakenOff) {
    QWidget window;
    auto* nav = new THCoreNavigator(&window);
    nav->setVisibleButtons({tbbHelp, tbbClose});
    // isVisible() is false for a child of a hidden window, so the window must be shown before the
    // loop can tell the two kinds of button apart. Showing it also stands in for a call to
    // ArrangeButtons.
    window.show();
    for (int i = 0; i < NavButtonCount; ++i) {
        const auto id = TButtonID(i);
        EXPECT_EQ(nav->Buttons(id)->isVisible(), id == tbbHelp || id == tbbClose) << "button " << i;
    }
    EXPECT_EQ(nav->Buttons(tbbHelp)->geometry(), QRect(0, 0, 90, 25));
    EXPECT_EQ(nav->Buttons(tbbClose)->geometry(), QRect(90, 0, 90, 25));
}

TEST(NavigatorLayout, FollowsResizesAndLateControlsInAWindowLayout) {
    // As the base window has it: docked at the top of a vertical layout.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; adding it to the layout hands it to the window, which then deletes
    // it.
    auto* nav = new THCoreNavigator;
    nav->setVisibleButtons({tbbClose});
    nav->setButtonWidth(60);
    nav->setAutoSize(true);
    column->addWidget(nav);
    column->addWidget(new QLineEdit, 1);
    const int widths[] = {112, 130, 129, 134, 149, 179};
    QList<QWidget*> controls;
    for (int w : widths)
        controls << addControl(*nav, w, 25);
    window.resize(792, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Geometry is read only after pending events have run, because the layout and the navigator's
    // own height may still be settling.
    QCoreApplication::processEvents();
    EXPECT_EQ(nav->width(), 792);
    EXPECT_EQ(controls[5]->pos(), QPoint(0, 25));
    EXPECT_EQ(nav->Buttons(tbbClose)->pos(), QPoint(179, 25));
    EXPECT_EQ(nav->height(), 51);

    // Narrow enough for three to a row: three rows.
    window.resize(400, 400);
    QCoreApplication::processEvents();
    // 112 + 130 + 129 = 371 fits in 400 and a fourth control would end at 505, so it opens row
    // two. There 134 + 149 = 283, and 179 more would make 462, which sends the sixth to row three.
    EXPECT_EQ(controls[3]->pos(), QPoint(0, 25));
    EXPECT_EQ(controls[5]->pos(), QPoint(0, 50));
    EXPECT_EQ(nav->height(), 76);

    // A control put in later is placed too, after the others and before Close.
    auto* late = addControl(*nav, 50, 25);
    QCoreApplication::processEvents();
    EXPECT_EQ(late->pos(), QPoint(179, 50));
    // Close now takes the late control's width of 50 and ends at 279. At its former width of 179
    // it would have ended at 408, past the edge, and wrapped.
    EXPECT_EQ(nav->Buttons(tbbClose)->pos(), QPoint(229, 50));
}

TEST(NavigatorLayout, NewNavigatorHasItsDefaults) {
    THCoreNavigator nav;
    EXPECT_EQ(nav.height(), THCoreNavigator::DefaultHeight);
    EXPECT_EQ(nav.ButtonWidth(), 90);
    EXPECT_EQ(nav.ButtonHeight(), 25);
    EXPECT_FALSE(nav.AutoSize());
    EXPECT_TRUE(nav.Flat());
    EXPECT_TRUE(nav.HotKeyUse());
    EXPECT_TRUE(nav.ConfirmDelete());
    EXPECT_EQ(nav.DBMode(), dbmBrowse);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into separate macro arguments.
    EXPECT_EQ(nav.VisibleButtons(), (TVisibleButtons{tbbAdd, tbbModify, tbbDelete, tbbOK, tbbPrior, tbbNext,
                                                     tbbFirst, tbbLast, tbbCancel, tbbClose}));
    for (int i = 0; i < NavButtonCount; ++i) {
        QToolButton* b = nav.Buttons(TButtonID(i));
        EXPECT_TRUE(b->autoRaise());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << "a toolbar click must leave the focus where it is";
        EXPECT_TRUE(b->icon().isNull()) << "no pictures without an image list";
        EXPECT_EQ(b->autoRepeat(), i == tbbPrior || i == tbbNext);
    }
    EXPECT_EQ(nav.Buttons(tbbNext)->autoRepeatDelay(), 400);
    EXPECT_EQ(nav.Buttons(tbbNext)->autoRepeatInterval(), 100);
}

TEST(NavigatorHotKeys, DefaultsFollowTheButtonOrder) {
    const THNavHotKey keys;
    // One code per button in id order. 112 is F1 and the codes run on from there, so 123 is F12;
    // Shift is a bit set on top of the key.
    const TShortCut expected[NavButtonCount] = {112, 120, 121, 122,           114,           115, 116,
                                                117, 118, 119, 118 | scShift, 119 | scShift, 113, 123};
    for (int i = 0; i < NavButtonCount; ++i)
        EXPECT_EQ(keys[i], expected[i]) << "button " << i;
    // 118 is F7 and the Shift bit is 0x2000, or 8192, which add up to 8310. The named fields and
    // the index must give the same key.
    EXPECT_EQ(keys.First, 8310);
    EXPECT_EQ(keys.Close, keys[tbbClose]);
}

// Each row is checked in two steps, from Qt key to code and from code to text. Shift is 0x2000,
// Ctrl 0x4000 and Alt 0x8000, so Shift+Ctrl gives 0x6000. The keypad modifier leaves no bit of its
// own but can choose another code: 5 is 101 on the keypad and '5' on the main row. Qt reports
// Shift+Tab as Key_Backtab, which must come back to Tab with Shift. A key without a code gives 0,
// whose text is empty.
TEST(NavigatorHotKeys, ShortCutsFromQtKeysAndTheirTexts) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        TShortCut code;
        const char* text;
    };
    const Case cases[] = {
        {Qt::Key_F12, Qt::NoModifier, 123, "F12"},
        {Qt::Key_F1, Qt::NoModifier, 112, "F1"},
        {Qt::Key_F7, Qt::ShiftModifier, 8310, "Shift+F7"},
        {Qt::Key_A, Qt::ControlModifier, 0x4000 | 'A', "Ctrl+A"},
        {Qt::Key_F4, Qt::AltModifier, 0x8000 | 115, "Alt+F4"},
        {Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier, 0x6000 | 46, "Shift+Ctrl+Del"},
        {Qt::Key_Return, Qt::NoModifier, 13, "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, "Enter"},
        {Qt::Key_5, Qt::KeypadModifier, 101, "Num 5"},
        {Qt::Key_5, Qt::NoModifier, '5', "5"},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0x2000 | 9, "Shift+Tab"},
        {Qt::Key_PageDown, Qt::NoModifier, 34, "PgDn"},
        {Qt::Key_unknown, Qt::NoModifier, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortCutOfQtKey(c.key, c.modifiers), c.code);
        EXPECT_EQ(ShortCutToText(c.code), QString::fromLatin1(c.text));
    }
}

// The hot key text is joined straight onto the caption with no space, and it is part of the
// caption: with ShowCaption off the text stays empty even when ShowHotKey is on.
TEST(NavigatorCaptions, FollowShowCaptionAndShowHotKey) {
    struct Case {
        bool showCaption;
        bool showHotKey;
        const char* close;
        const char* first;
        const char* execQuery;
    };
    const Case cases[] = {
        {true, false, "結束", "首筆", "執行查詢"},
        {true, true, "結束F12", "首筆Shift+F7", "執行查詢F6"},
        {false, true, "", "", ""},
        {false, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("ShowCaption %1 ShowHotKey %2").arg(c.showCaption).arg(c.showHotKey).toStdString());
        THCoreNavigator nav;
        nav.setShowHotKey(c.showHotKey);
        nav.setShowCaption(c.showCaption);
        EXPECT_EQ(nav.Buttons(tbbClose)->text(), QString::fromUtf8(c.close));
        EXPECT_EQ(nav.Buttons(tbbFirst)->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(nav.Buttons(tbbExecQuery)->text(), QString::fromUtf8(c.execQuery));
    }
}

TEST(NavigatorCaptions, ANewHotKeyShowsOnlyWhenCaptionsAreRewritten) {
    THCoreNavigator nav;
    nav.setShowHotKey(true);
    // HotKey() gives access to the navigator's own keys, so this write takes effect without the
    // navigator being told. vkF1 + 3 is F4.
    nav.HotKey().Close = ShortCut(vkF1 + 3, Qt::AltModifier);
    EXPECT_EQ(nav.Buttons(tbbClose)->text(), QStringLiteral("結束F12"));
    // Switching the setting off and on again is what rewrites the captions with the new key.
    nav.setShowHotKey(false);
    nav.setShowHotKey(true);
    EXPECT_EQ(nav.Buttons(tbbClose)->text(), QStringLiteral("結束Alt+F4"));
}

TEST(NavigatorPictures, BuiltInPicturesOnlyAfterAnImageListIsRemoved) {
    THCoreNavigator nav;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Pictures are matched to buttons by id, so a list of one reaches only Help, whose id is 0.
    nav.setImages({QIcon(red)});
    EXPECT_TRUE(nav.hasImages());
    EXPECT_FALSE(nav.Buttons(tbbHelp)->icon().isNull());
    EXPECT_TRUE(nav.Buttons(tbbAdd)->icon().isNull()) << "the list has no second picture";
    // Clearing does not return to the state of a new navigator, which has no icons at all; from
    // here on every button has a built-in one.
    nav.clearImages();
    for (int i = 0; i < NavButtonCount; ++i)
        EXPECT_FALSE(nav.Buttons(TButtonID(i))->icon().isNull());
}

// Gives each test a fresh shown window with only Close on the panel. The window owns the
// navigator, so closing through Close can be seen as the window being hidden while both objects
// live on.
class NavigatorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        nav = new THCoreNavigator(&window);
        nav->setShowHotKey(true);
        nav->setVisibleButtons({tbbClose});
        // Attached before the window is shown, so anything raised by showing would be logged too.
        // Tests that compare the whole log without clearing it rely on setup raising nothing.
        log.attach(*nav);
        window.show();
    }

    QWidget window;
    THCoreNavigator* nav = nullptr;
    EventLog log;
};

TEST_F(NavigatorWindow, WithoutBindingOnlyHelpAndCloseAreEnabled) {
    for (int i = 0; i < NavButtonCount; ++i) {
        const auto id = TButtonID(i);
        // Help is enabled although it is not on the panel: being enabled and being visible are
        // separate states.
        EXPECT_EQ(nav->Buttons(id)->isEnabled(), id == tbbHelp || id == tbbClose) << "button " << i;
    }
    // Close follows the navigator's own enabled state.
    nav->setEnabled(false);
    // isEnabledTo stops short of the navigator, so this reads the button's own state. isEnabled()
    // would be false for any child of a disabled navigator and would prove nothing.
    EXPECT_FALSE(nav->Buttons(tbbClose)->isEnabledTo(nav));
    nav->setEnabled(true);
    EXPECT_TRUE(nav->Buttons(tbbClose)->isEnabled());
}

// A key acts only if hot keys are on, the modifiers match exactly, and its button is both on the
// panel and enabled. When two buttons share a key, Help is taken before Close, but only while it
// is on the panel: with 123 on both, F12 raises help in one case and closes the window in the
// other.
TEST_F(NavigatorWindow, HotKeys) {
    struct Case {
        const char* name;
        TVisibleButtons visible;
        bool hotKeyUse;
        TShortCut helpKey; // Help's hot key for the case
        int key;
        Qt::KeyboardModifiers modifiers;
        bool handled;
        bool windowOpen;
        QStringList events;
    };
    const QStringList closed = {"before 13", "after 13", "done 13"};
    const QStringList help = {"before 0", "after 0", "done 0"};
    const Case cases[] = {
        {"F12 closes the window", {tbbClose}, true, 112, Qt::Key_F12, {}, true, false, closed},
        {"hot keys off", {tbbClose}, false, 112, Qt::Key_F12, {}, false, true, {}},
        {"Shift+F12 is another key", {tbbClose}, true, 112, Qt::Key_F12, Qt::ShiftModifier, false, true, {}},
        {"Add is not on the panel", {tbbClose}, true, 112, Qt::Key_F9, {}, false, true, {}},
        {"Add is on the panel but disabled", {tbbAdd, tbbClose}, true, 112, Qt::Key_F9, {}, false, true, {}},
        {"Help not on the panel", {tbbClose}, true, 112, Qt::Key_F1, {}, false, true, {}},
        {"Help on the panel", {tbbHelp, tbbClose}, true, 112, Qt::Key_F1, {}, true, true, help},
        {"same key on Help and Close: Help wins",
         {tbbHelp, tbbClose},
         true,
         123,
         Qt::Key_F12,
         {},
         true,
         true,
         help},
        {"same key, Help off the panel: Close", {tbbClose}, true, 123, Qt::Key_F12, {}, true, false, closed},
        {"a key with no code", {tbbClose}, true, 112, Qt::Key_unknown, {}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens the window again after a case that closed it; all cases share one window and
        // navigator.
        window.show();
        log.entries.clear();
        nav->setVisibleButtons(c.visible);
        nav->setHotKeyUse(c.hotKeyUse);
        // Set in every case, since a Help key of 123 would otherwise carry over into the next one.
        nav->HotKey().Help = c.helpKey;
        EXPECT_EQ(nav->DoHotKey(c.key, c.modifiers), c.handled);
        EXPECT_EQ(window.isVisible(), c.windowOpen);
        EXPECT_EQ(log.entries, c.events);
    }
}

TEST_F(NavigatorWindow, DisabledButtonRaisesNothing) {
    // With every button on the panel, only the disabled state can be what stops them.
    nav->setVisibleButtons(TVisibleButtons::all());
    for (TButtonID id : {tbbAdd, tbbFirst, tbbOK, tbbExecQuery}) {
        // Both ways in are tried, the navigator's own call and Qt's click(), and neither may raise
        // an event or change the mode.
        nav->ClickButton(id);
        nav->Buttons(id)->click();
    }
    EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(", ").toStdString();
    EXPECT_EQ(nav->DBMode(), dbmBrowse);
}

TEST_F(NavigatorWindow, RefusedCloseKeepsTheWindowOpen) {
    // Replaces the handler set by the log, so it writes the entry itself before refusing.
    nav->BeforeActive = [this](QObject*, TButtonID id, bool& can) {
        log.entries << QString("before %1").arg(id);
        can = false;
    };
    nav->ClickButton(tbbClose);
    EXPECT_TRUE(window.isVisible());
    // A refusal skips both the closing and AfterActive, but OnDone still runs, so OnDone alone
    // does not mean that the action took place.
    EXPECT_EQ(log.entries, (QStringList{"before 13", "done 13"}));
}

TEST_F(NavigatorWindow, HelpGoesOnWhateverBeforeActiveAnswers) {
    nav->setVisibleButtons({tbbHelp, tbbClose});
    nav->BeforeActive = [this](QObject*, TButtonID id, bool& can) {
        log.entries << QString("before %1").arg(id);
        can = false;
    };
    nav->ClickButton(tbbHelp);
    // The same refusal has no effect on Help: AfterActive is still raised.
    EXPECT_EQ(log.entries, (QStringList{"before 0", "after 0", "done 0"}));
}

// The cases depend on their order, because each starts from the mode the previous one set. The
// first asks for dbmBrowse, which a new navigator already has, so nothing is raised. Of these
// modes only a change to dbmModify disables the browsing buttons. Setting dbmModify a second time
// raises nothing and leaves the buttons as they are.
TEST_F(NavigatorWindow, SetDBMode) {
    const TButtonID browsing[] = {tbbFirst, tbbPrior, tbbNext, tbbLast, tbbDelete};
    struct Case {
        TDBMode mode;
        bool raised;
        bool browsingButtonsEnabled;
    };
    const Case cases[] = {
        {dbmBrowse, false, true}, {dbmAdd, true, true},     {dbmAdd, false, true},   {dbmQuery, true, true},
        {dbmModify, true, false}, {dbmModify, false, true}, {dbmDelete, true, true}, {dbmBrowse, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("mode %1").arg(c.mode).toStdString());
        // Enabled by hand before each call, since without data they start disabled and the change
        // to dbmModify disables them again. A button found disabled afterwards was therefore
        // disabled by this call.
        for (TButtonID id : browsing)
            nav->Buttons(id)->setEnabled(true);
        nav->Buttons(tbbAdd)->setEnabled(true);
        log.entries.clear();
        nav->SetDBMode(c.mode);
        EXPECT_EQ(nav->DBMode(), c.mode);
        EXPECT_EQ(log.entries, c.raised ? QStringList{QString("mode %1").arg(c.mode)} : QStringList{});
        for (TButtonID id : browsing)
            EXPECT_EQ(nav->Buttons(id)->isEnabledTo(nav), c.browsingButtonsEnabled) << "button " << id;
        // Add is the control sample: the change to dbmModify must leave it enabled.
        EXPECT_TRUE(nav->Buttons(tbbAdd)->isEnabledTo(nav));
    }
}

} // namespace
