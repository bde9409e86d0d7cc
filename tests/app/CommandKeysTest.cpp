// The window's command keys F2 to F6 over every kind of control that can hold the focus, pressed
// the way the platform delivers a key: through the window system's key handling, which tries the
// window's shortcuts and hands the key to an open drop-down list before any control sees it. Each
// key runs its command once whichever control has the focus, and a list or menu that is open
// when the key comes is closed before the command runs.

#include "support/MainWindowFixture.h"

#include "controls/RadioGroup.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"
#include "controls/THEdit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What is open over the focused control when the key arrives. DropDown needs a control for which
// comboOf finds a list.
enum class Open { Nothing, DropDown, ContextMenu };

struct ControlCase {
    const char* name;
    // Serves both as the form the fixture builds and as the sole entry of its launch arguments.
    const char* variant;
    // Brings the control's tab forward and gives the control that takes the focus.
    std::function<QWidget*(TfmBase1&)> control;
    Open open;
};

void showTab(TfmBase1& w, QWidget* tab) {
    w.PageControl1->setCurrentWidget(tab);
}

// Sets kind 1 and runs radBtn before the tabs are turned, then hands the control back unchanged.
// Callers that need a deeper tab or look the control up afterwards pass nullptr and ignore the
// result.
QWidget* onApplicationData(TfmBase1& w, QWidget* innerTab, QWidget* control) {
    w.setApplyKind(1);
    w.radBtn();
    showTab(w, w.TabSheet2);
    w.PageControl2->setCurrentWidget(innerTab);
    return control;
}

// In the short entries the comma operator turns the tab first and then yields the control. The
// casts give the different control types the one return type the function needs. Each name also
// becomes part of a test name, so it must be unique and made of letters, digits or underscores.
const ControlCase kControls[] = {
    {"LineEdit", "KVR5501", [](TfmBase1& w) { return showTab(w, w.TabSheet14), (QWidget*)w.Edit1; },
     Open::Nothing},
    {"LineEditWithItsMenuOpen", "KVR5501",
     [](TfmBase1& w) { return showTab(w, w.TabSheet14), (QWidget*)w.Edit1; }, Open::ContextMenu},
    {"MaskedEdit", "KVR5501",
     [](TfmBase1& w) {
         w.setApplyKind(1);
         w.radBtn();
         return showTab(w, w.TabSheet1), (QWidget*)w.MaskEdit1;
     },
     Open::Nothing},
    {"Memo", "KVR5501",
     [](TfmBase1& w) {
         // The memo is reached under kind 7, unlike the other fields here, which use kind 1 or
         // leave the kind as it is.
         w.setApplyKind(7);
         w.radBtn();
         return showTab(w, w.TabSheet11), (QWidget*)w.Memo1;
     },
     Open::Nothing},
    {"InstitutionCombo", "KVR5501",
     [](TfmBase1& w) { return showTab(w, w.TabSheet1), (QWidget*)w.HiComboBox1; }, Open::Nothing},
    {"InstitutionComboDroppedDown", "KVR5501",
     [](TfmBase1& w) { return showTab(w, w.TabSheet1), (QWidget*)w.HiComboBox1; }, Open::DropDown},
    {"CodeBoxCode", "KVR5501",
     [](TfmBase1& w) { return onApplicationData(w, w.TabSheet5, w.HCodeBox3->CodeEdit()); }, Open::Nothing},
    {"CodeBoxCodeDroppedDown", "KVR5501",
     [](TfmBase1& w) { return onApplicationData(w, w.TabSheet5, w.HCodeBox3->CodeEdit()); }, Open::DropDown},
    {"CodeBoxList", "KVR5501",
     [](TfmBase1& w) { return onApplicationData(w, w.TabSheet5, w.HCodeBox3->ComboBox()); }, Open::Nothing},
    {"CodeBoxListDroppedDown", "KVR5501",
     [](TfmBase1& w) { return onApplicationData(w, w.TabSheet5, w.HCodeBox3->ComboBox()); }, Open::DropDown},
    // The product-category box shows its list alone.
    {"ListOnlyCodeBox", "KVR5502",
     [](TfmBase1& w) {
         onApplicationData(w, w.TabSheet6, nullptr);
         // The category box sits one level deeper, so a third page control has to be turned after
         // the two outer ones.
         w.PageControl3->setCurrentWidget(w.TabSheet4);
         return (QWidget*)w.HCodeBox5->ComboBox();
     },
     Open::Nothing},
    {"ListOnlyCodeBoxDroppedDown", "KVR5502",
     [](TfmBase1& w) {
         onApplicationData(w, w.TabSheet6, nullptr);
         w.PageControl3->setCurrentWidget(w.TabSheet4);
         return (QWidget*)w.HCodeBox5->ComboBox();
     },
     Open::DropDown},
    {"Grid", "KVR5501", [](TfmBase1& w) { return onApplicationData(w, w.TabSheet5, w.AdvSG1); },
     Open::Nothing},
    {"KindButton", "KVR5501", [](TfmBase1& w) { return showTab(w, w.TabSheet1), (QWidget*)w.RadioButton1; },
     Open::Nothing},
    {"ModeGroupButton", "KVR5501",
     [](TfmBase1& w) {
         onApplicationData(w, w.TabSheet6, nullptr);
         // The focus goes to a button inside the group, not to the group itself, and the button is
         // found as its child.
         return (QWidget*)w.RadioGroup2->findChildren<QRadioButton*>().first();
     },
     Open::Nothing},
    {"TabBar", "KVR5501", [](TfmBase1& w) { return (QWidget*)w.PageControl1->tabBar(); }, Open::Nothing},
    {"ToolbarButton", "KVR5501", [](TfmBase1& w) { return (QWidget*)w.SpeedButton6; }, Open::Nothing},
    {"NavigatorButton", "KVR5501", [](TfmBase1& w) { return (QWidget*)w.NAV->Buttons(tbbClose); },
     Open::Nothing},
};

struct CommandKey {
    Qt::Key key;
    // A pointer to member lets the table exist before any window does; each test applies it to its
    // own window.
    QAction* TfmBase1::*action;
};

const CommandKey kKeys[] = {
    {Qt::Key_F2, &TfmBase1::Action1}, {Qt::Key_F3, &TfmBase1::Action2}, {Qt::Key_F4, &TfmBase1::Action3},
    {Qt::Key_F5, &TfmBase1::Action4}, {Qt::Key_F6, &TfmBase1::Action5},
};

// Finds the list that belongs to a focused control. The control may be the combo itself, or the
// code field of a code box, whose parent then supplies the combo. Anything else gives nullptr.
THCustomComboBox* comboOf(QWidget* control) {
    if (auto* combo = qobject_cast<THCustomComboBox*>(control)) return combo;
    if (auto* box = qobject_cast<THCodeBox*>(control->parentWidget())) return box->ComboBox();
    return nullptr;
}

// Opens the list or menu and lets the window settle, so the popup is active when the caller checks
// for it. With Nothing it returns at once.
void open(QWidget* control, Open what) {
    switch (what) {
    case Open::Nothing:
        return;
    case Open::DropDown:
        comboOf(control)->showPopup();
        break;
    case Open::ContextMenu: {
        // The event is marked as coming from the keyboard and carries the same point twice, in the
        // control's and in screen coordinates.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(control, &menu);
        break;
    }
    }
    MainWindowFixture::settle();
}

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandKeys : public ::testing::TestWithParam<ControlCase> {};

} // namespace

// One window serves all five keys of a case, so each round has to set up its own starting state
// and clean up after itself.
TEST_P(CommandKeys, EachKeyRunsItsCommandOnceAndClosesAnOpenListFirst) {
    const ControlCase& c = GetParam();
    MainWindowFixture w(QString::fromLatin1(c.variant), {QString::fromLatin1(c.variant)});
    for (const CommandKey& k : kKeys) {
        // The key codes are consecutive, so F4 gives 3 + 1 = 4.
        SCOPED_TRACE("F" + std::to_string(k.key - Qt::Key_F1 + 1));
        // Called anew for each key, because the command before may have moved the tab or the
        // focus.
        QWidget* control = c.control(w.window());
        MainWindowFixture::focus(control);
        // Without the focus in place the key would test some other control, so the round stops
        // here.
        ASSERT_EQ(QApplication::focusWidget(), control);
        open(control, c.open);
        ASSERT_EQ(QApplication::activePopupWidget() != nullptr, c.open != Open::Nothing);

        // All five actions are watched, so a key that also sets off a neighbour's command is
        // caught. The spies are held by pointer because a QSignalSpy cannot be copied or moved.
        std::vector<std::unique_ptr<QSignalSpy>> runs;
        for (const CommandKey& other : kKeys)
            runs.push_back(std::make_unique<QSignalSpy>(w.window().*other.action, &QAction::triggered));
        // Read while the action is being triggered. A list closed only after the command would
        // look just the same once the key is done.
        bool listOpenWhenRun = false;
        const QMetaObject::Connection watch =
            QObject::connect(w.window().*k.action, &QAction::triggered,
                             [&] { listOpenWhenRun = QApplication::activePopupWidget(); });

        QTest::keyClick(w->windowHandle(), k.key);
        MainWindowFixture::settle();
        // The lambda refers to a local of this round, so it must be gone before the next key
        // triggers anything.
        QObject::disconnect(watch);

        for (std::size_t i = 0; i < std::size(kKeys); ++i)
            EXPECT_EQ(runs[i]->count(), kKeys[i].key == k.key ? 1 : 0)
                << "F" << (kKeys[i].key - Qt::Key_F1 + 1);
        EXPECT_FALSE(listOpenWhenRun);
        // F4 opens no list of its own: the drop-down keys are Alt+Down and the mouse.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // Commands may leave messages behind; they are dropped so that the next key starts with an
        // empty record.
        w.messages().clear();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFocusedControl, CommandKeys, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                             return std::string(info.param.name);
                         });

// The combo stands alone here, without the window and its F4 action, so the key reaches the combo
// itself and shows what it does with it.
TEST(CommandKeysDropDown, F4OpensNoListOfAComboOnItsOwnButAltDownDoes) {
    THComboBox combo;
    combo.addItems({u"甲"_s, u"乙"_s});
    combo.show();
    QApplication::setActiveWindow(&combo);
    MainWindowFixture::focus(&combo);
    QTest::keyClick(&combo, Qt::Key_F4);
    MainWindowFixture::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier);
    MainWindowFixture::settle();
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    // Closes the list before the combo goes out of scope.
    combo.hidePopup();
}

TEST(CommandKeysDropDown, AltDownStillOpensTheListAndF12ClosesItWithTheWindow) {
    MainWindowFixture w;
    w->PageControl1->setCurrentWidget(w->TabSheet1);
    MainWindowFixture::focus(w->HiComboBox1);
    QTest::keyClick(w->windowHandle(), Qt::Key_Down, Qt::AltModifier);
    MainWindowFixture::settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // The key goes to the window while the list is open, and one press has to close both.
    QTest::keyClick(w->windowHandle(), Qt::Key_F12);
    MainWindowFixture::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(w->isVisible());
}
