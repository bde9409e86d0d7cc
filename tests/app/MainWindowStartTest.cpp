/*
 * Builds the main window through MainWindowFixture and compares what it shows and does with fixed
 * expectations: first the whole start state in both variants, then the toolbar, the function keys,
 * the read-only launch, the settings path and the messages. Each test makes its own fixture,
 * reaches the window's controls through -> and the recorded message boxes through messages(). The
 * start state is driven by a table: the test parameter is an index into kVariants, and the row
 * gives both the program name to start and the values to expect. Fixtures come first in every
 * test, because static answers such as ProgramId() and GetIniPath() depend on the variant started.
 */
#include "support/MainWindowFixture.h"

#include "apply/ProgramVariant.h"
#include "controls/MaskedEdit.h"
#include "controls/RadioGroup.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"

#include <QAction>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Walks all tabs in order and keeps the visible ones, because count() includes hidden tabs. The
// result can therefore be compared with an exact list, where an extra or misplaced tab fails as
// well as a missing one.
QStringList shownTabs(QTabWidget* tabs) {
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i)) titles << tabs->tabText(i);
    return titles;
}

struct VariantCase {
    const char* startedAs;
    const char* title;
    const char* certPrefix;
    // A function rather than a widget, since the table is built before any window exists. The
    // lambdas capture nothing, which is what lets them convert to this plain pointer.
    QWidget* (*hiddenProductTab)(TfmBase1&);
    int subKinds;
    // Compared with the items of RadioGroup2 as a whole list, so wording, order and number all
    // count.
    QStringList modes;
    bool institutionShown;
    // Expected twice: as the heading of column 5 in AdvSG1 and as the text of Label15.
    const char* header5;
    const char* header6;
};

class MainWindowStart : public ::testing::TestWithParam<int> {};

const VariantCase kVariants[] = {
    {"KVR5501",
     "商品驗證登錄(KVR5501)",
     "CI",
     [](TfmBase1& w) -> QWidget* { return w.TabSheet4; },
     5,
     {"模式一", "模式二加三", "模式二加四", "模式二加五", "模式二加六", "模式二加七", "模式二加四五七"},
     true,
     "品管證書核發機構",
     "品管系統驗證證書編號"},
    {"KVR5502",
     "自願性產品驗證登錄(KVR5502)",
     "V",
     [](TfmBase1& w) -> QWidget* { return w.TabSheet7; },
     4,
     {"產品試驗加符合型式聲明模式", "產品試驗加工廠檢查模式"},
     false,
     "工廠檢查機構",
     "工廠檢查報告編號"},
};

TEST_P(MainWindowStart, ShowsTheVariantsStartState) {
    const VariantCase& c = kVariants[GetParam()];
    MainWindowFixture w(QString::fromUtf8(c.startedAs));
    EXPECT_EQ(Program::ProgramId(), QString::fromUtf8(c.startedAs));
    EXPECT_EQ(Program::CertPrefix(), QString::fromUtf8(c.certPrefix));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));

    // An exact list, so every other tab of PageControl1 has to be hidden at the start.
    EXPECT_EQ(shownTabs(w->PageControl1), (QStringList{"一、申請類別", "二、申請人", "三、申請資料"}));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet1);
    EXPECT_EQ(w->PageControl2->currentWidget(), w->TabSheet5);
    QWidget* hidden = c.hiddenProductTab(w.window());
    EXPECT_FALSE(w->PageControl3->isTabVisible(w->PageControl3->indexOf(hidden)));

    EXPECT_TRUE(w->RadioButton1->isChecked());
    EXPECT_EQ(w->ApplyKind(), 1);
    EXPECT_TRUE(w->MaskEdit1->isEnabled());
    EXPECT_FALSE(w->MaskEdit2->isEnabled());
    EXPECT_FALSE(w->RadioGroup1->isEnabled());
    // The group is disabled but still holds a choice: index 0 has to be set even while the user
    // cannot change it.
    EXPECT_EQ(w->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(w->RadioGroup1->count(), c.subKinds);
    EXPECT_EQ(w->RadioGroup2->Items(), c.modes);
    EXPECT_EQ(w->ApplyMode(), 0);
    EXPECT_TRUE(w->RadioGroup2->button(0)->isChecked()); // shown as chosen, too
    EXPECT_TRUE(w->RadioGroup1->button(0)->isChecked());
    // isVisible() is true only if all parents are visible too, so this also requires the group to
    // lie on a page that is on screen.
    EXPECT_TRUE(w->RadioGroup2->isVisible());

    EXPECT_EQ(w->HiComboBox1->isVisible(), c.institutionShown);
    EXPECT_EQ(w->Label31->isVisible(), c.institutionShown);
    // Checked in both variants, also where the box itself is hidden.
    EXPECT_EQ(w->HiComboBox1->currentIndex(), 0);
    EXPECT_EQ(w->MaskEdit2->Text(), Program::certificatePlaceholder());
    // The certificate to convert starts with the prefix too, in both variants.
    EXPECT_EQ(w->MaskEdit3->Text(), Program::CertPrefix() + QString(Program::isVoluntary() ? 13 : 12, u' '));

    // The relabelled premises headers are there before any row exists.
    EXPECT_EQ(w->AdvSG1->Cells(5, 0), QString::fromUtf8(c.header5));
    EXPECT_EQ(w->AdvSG1->Cells(6, 0), QString::fromUtf8(c.header6));
    EXPECT_EQ(w->Label15->text(), QString::fromUtf8(c.header5));
    // A grid without data still has two rows: row 0 with the headings and one more below it.
    for (const Record::ListDef& list : Record::lists()) {
        EXPECT_EQ(w->grid(list.grid)->Cells(0, 0), QStringLiteral("0")) << QString(list.grid).toStdString();
        EXPECT_EQ(w->grid(list.grid)->RowCount(), 2);
    }
    // Both print buttons are enabled on an empty form; missing input is reported when the command
    // runs, not by greying out the button.
    EXPECT_TRUE(w->SpeedButton60->isEnabled());
    EXPECT_TRUE(w->SpeedButton0->isEnabled());
    EXPECT_EQ(w->panDBMode->text(), QStringLiteral("瀏覽"));
    EXPECT_TRUE(w->messageText().isEmpty());
}

// The values are indexes into kVariants. A new row there is tested only once its index is added
// here.
INSTANTIATE_TEST_SUITE_P(BothVariants, MainWindowStart, ::testing::Values(0, 1));

TEST(MainWindow, ToolbarLaysOutAsTwoRowsWithCloseLast) {
    MainWindowFixture w;
    const QList<QToolButton*> own{w->SpeedButton6,  w->SpeedButton5, w->SpeedButton4,
                                  w->SpeedButton60, w->SpeedButton0, w->SpeedButton69};
    // Read together with ys: the first five buttons share y = 0, and the sixth, SpeedButton69,
    // starts the second row at (0, 25).
    const int xs[] = {0, 112, 242, 371, 505, 0};
    const int ys[] = {0, 0, 0, 0, 0, 25};
    for (int i = 0; i < own.size(); ++i) {
        EXPECT_EQ(own[i]->pos(), QPoint(xs[i], ys[i])) << i;
    }
    QToolButton* close = w->NAV->Buttons(tbbClose);
    EXPECT_TRUE(close->isVisible());
    // Position and size: the button starts at x = 179 in the second row and ends at 25 + 25 = 50,
    // within the bar's height of 51.
    EXPECT_EQ(close->geometry(), QRect(179, 25, 179, 25));
    EXPECT_EQ(close->text(), QStringLiteral("結束F12"));
    EXPECT_EQ(w->NAV->height(), 51);
    for (int id = 0; id < NavButtonCount; ++id) {
        if (id != tbbClose) {
            EXPECT_FALSE(w->NAV->Buttons(TButtonID(id))->isVisible()) << id;
        }
    }
}

TEST(MainWindow, FunctionKeysCallTheirCommandsEvenWithTheButtonDisabled) {
    MainWindowFixture w;
    struct Case {
        Qt::Key key;
        QAction* action;
    };
    const Case cases[] = {{Qt::Key_F2, w->Action1},
                          {Qt::Key_F3, w->Action2},
                          {Qt::Key_F4, w->Action3},
                          {Qt::Key_F5, w->Action4},
                          {Qt::Key_F6, w->Action5}};
    // With the buttons disabled, a key that worked by clicking its button would do nothing, so a
    // trigger counted below must have come by way of the action.
    for (QToolButton* b :
         {w->SpeedButton6, w->SpeedButton5, w->SpeedButton4, w->SpeedButton60, w->SpeedButton0})
        b->setEnabled(false);
    for (const auto& c : cases) {
        QSignalSpy spy(c.action, &QAction::triggered);
        // Sent to an input field, so the keys must work while the user is typing.
        QTest::keyClick(w->Edit1, c.key);
        // Exactly one: a key bound twice would fail just as a dead one does.
        EXPECT_EQ(spy.count(), 1) << c.key;
    }
}

TEST(MainWindow, F12ClosesTheWindowAndF9DoesNothing) {
    MainWindowFixture w;
    MainWindowFixture::focus(w->MaskEdit1);
    QTest::keyClick(w->MaskEdit1, Qt::Key_F9);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w->MaskEdit1, Qt::Key_F12);
    MainWindowFixture::settle();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w.messages().empty()); // closing is never questioned
}

TEST(MainWindow, ReadOnlyLaunchShowsTheQueryButtonsAndDisplayColours) {
    struct Case {
        const char* arg8;
        bool readOnly;
    };
    // The match is exact: reversed letters, a lower-case letter and an empty argument all give the
    // normal mode.
    const Case cases[] = {{"AR", true}, {"RA", false}, {"Ar", false}, {"", false}};
    for (const auto& c : cases) {
        // The variant name is element 0, which puts the tested value at index 8.
        QStringList args{"KVR5501", "1", "2", "3", "4", "5", "6", "7", QString::fromUtf8(c.arg8)};
        MainWindowFixture w(QStringLiteral("KVR5501"), args);
        EXPECT_EQ(w->readOnlyMode(), c.readOnly) << c.arg8;
        EXPECT_EQ(w->NAV->Buttons(tbbEnterQuery)->isVisible(), c.readOnly) << c.arg8;
        // Holds in all four cases: where the query button is shown, it is still disabled at the
        // start.
        EXPECT_FALSE(w->NAV->Buttons(tbbEnterQuery)->isEnabled());
        EXPECT_EQ(w->HCodeBox3->StyleLink()->ControlType() == ctDisplay, c.readOnly) << c.arg8;
    }
}

TEST(MainWindow, SettingsFileLiesInTheWindowsDirectory) {
    MainWindowFixture w(QStringLiteral("KVR5502"));
    const QString path = TfmBase1::GetIniPath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/KVR5502.ini"))) << path.toStdString();
    // Catches a folder that already ends in a slash being joined with one more before the file
    // name.
    EXPECT_FALSE(path.contains(QStringLiteral("//")));
}

TEST(MainWindow, MessageLineChangesOnlyWhenTheTextDoes) {
    MainWindowFixture w;
    w->ShowMsg(QStringLiteral("讀取完畢!"));
    EXPECT_EQ(w->messageText(), QStringLiteral("讀取完畢!"));
    // An empty text must clear the line, not leave the earlier message standing.
    w->ShowMsg(QString());
    EXPECT_TRUE(w->messageText().isEmpty());
}

TEST(MainWindow, ErrorBoxesBeepFirstAndInformationBoxesDoNot) {
    MainWindowFixture w;
    w->ErrorMsg(QStringLiteral("x"));
    w->InfoMsg(QStringLiteral("y"));
    // ASSERT, because the lines below index elements 0 and 1 and must not run on a shorter list.
    ASSERT_EQ(w.messages().messages().size(), 2);
    EXPECT_EQ(w.messages().messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(w.messages().messages()[0].beeped);
    EXPECT_EQ(w.messages().messages()[1].kind, MessageKind::Information);
    EXPECT_FALSE(w.messages().messages()[1].beeped);
}

} // namespace
