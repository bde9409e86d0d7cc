/*
 * Drives the main window through the kinds of application and checks what each leaves shown,
 * enabled, coloured or filled in. A table pairs a kind button and a sub-kind with the expected
 * result, and one test walks it for both variants, reaching the same kind by different clicks
 * because the order changes what is left enabled. The other tests take single rules: clicks that
 * change nothing, mode colours, contents of hidden tabs, change items, prefix padding and the page
 * a tab opens on. Each test builds its own window, so no choice carries over from one to the next.
 */
#include "support/MainWindowFixture.h"

#include "apply/ProgramVariant.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/RadioGroup.h"
#include "controls/THCodeBox.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Titles come in tab order, so comparing the list checks the order of the visible tabs as well as
// which they are.
QStringList shownTabs(const TfmBase1& w) {
    QStringList titles;
    for (int i = 0; i < w.PageControl1->count(); ++i)
        if (w.PageControl1->isTabVisible(i)) titles << w.PageControl1->tabText(i);
    return titles;
}

// Aims six pixels from the left edge, on the button's mark: a radio button ignores clicks beyond
// its mark and caption, so the centre of a widely stretched one could miss. Settling before the
// return lets callers check the window straight away.
void click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    MainWindowFixture::settle();
}

enum class Button { New, Change, Conversion };

struct KindCase {
    Button button;
    // The item index in RadioGroup1, not the kind: under the change button 0, 1, 2, 3 and 4 give
    // kinds 2, 3, 6, 7 and 4.
    int subKind;
    int applyKind;
    QStringList extraTabs; // besides 一、申請類別 and 二、申請人
    bool maskEdit1;
    // Expected for both MaskEdit2 and RadioGroup1, which are enabled together.
    bool changeGroup;
    // Whether RadioGroup2 is visible, by which click came last. The values after a sub-kind click
    // are read for change rows alone.
    bool modeAfterKindClick, modeAfterSubClick;
    bool printAfterKindClick, printAfterSubClick;
};

// Sub-kind 1 shows why both orders are listed: the print command is off when the kind button is
// clicked last, but on when the sub-kind is.
const KindCase kKinds[] = {
    {Button::New, 0, 1, {"三、申請資料"}, true, false, true, true, true, true},
    {Button::Change, 0, 2, {"三、申請資料"}, false, true, true, true, true, true},
    {Button::Change, 1, 3, {"三、申請資料"}, false, true, false, false, false, true},
    {Button::Change, 2, 6, {"三、申請資料", "四、證書資料變更"}, false, true, false, false, false, true},
    {Button::Change, 3, 7, {"三、申請資料", "四、核備申請資料"}, false, true, false, false, false, true},
    {Button::Change, 4, 4, {"三、申請資料", "四、被授權人資料"}, false, true, false, true, true, true},
    // A conversion follows the sub-kind still chosen in the disabled group.
    {Button::Conversion, 3, 5, {"三、證書轉換資料"}, false, false, false, false, false, false},
    {Button::Conversion, 0, 5, {"三、證書轉換資料"}, false, false, true, true, true, true},
};

QRadioButton* buttonOf(TfmBase1& w, Button b) {
    return b == Button::New ? w.RadioButton1 : b == Button::Change ? w.RadioButton2 : w.RadioButton3;
}

TEST(KindSections, EveryKindShowsItsTabsAndControls) {
    for (const char* variant : {"KVR5501", "KVR5502"}) {
        for (const KindCase& c : kKinds) {
            const bool voluntary = QString::fromUtf8(variant) == QLatin1String("KVR5502");
            if (voluntary && c.applyKind == 4) continue; // no authorisation there
            SCOPED_TRACE(std::string(variant) + " kind " + std::to_string(c.applyKind) + " sub " +
                         std::to_string(c.subKind));

            // The kind button clicked while the sub-kind is already chosen.
            {
                MainWindowFixture w(QString::fromUtf8(variant));
                click(w->RadioButton2);
                w->RadioGroup1->setItemIndex(c.subKind);
                // The change button is already chosen here and clicking it again would run no
                // handler, so a change row goes to RadioButton1 and back.
                if (c.button != Button::Change) click(buttonOf(w.window(), c.button));
                else {
                    click(w->RadioButton1);
                    click(w->RadioButton2);
                }
                EXPECT_EQ(w->ApplyKind(), c.applyKind);
                EXPECT_EQ(shownTabs(w.window()), QStringList({"一、申請類別", "二、申請人"}) + c.extraTabs);
                EXPECT_EQ(w->MaskEdit1->isEnabled(), c.maskEdit1);
                EXPECT_EQ(w->MaskEdit2->isEnabled(), c.changeGroup);
                EXPECT_EQ(w->RadioGroup1->isEnabled(), c.changeGroup);
                EXPECT_EQ(w->RadioGroup2->isVisible(), c.modeAfterKindClick) << "mode after kind click";
                EXPECT_EQ(w->SpeedButton0->isEnabled(), c.printAfterKindClick) << "print after kind click";
                EXPECT_TRUE(w->SpeedButton60->isEnabled());
                EXPECT_TRUE(w->HiComboBox1->isEnabled());
            }
            // The sub-kind clicked while the change kind is chosen.
            if (c.button == Button::Change) {
                MainWindowFixture w(QString::fromUtf8(variant));
                click(w->RadioButton2);
                // Starts from another item so that the click is a real change: item 1 is reached
                // from 2, the others from 1.
                w->RadioGroup1->setItemIndex(c.subKind == 1 ? 2 : 1);
                click(w->RadioGroup1->button(c.subKind));
                EXPECT_EQ(w->ApplyKind(), c.applyKind);
                EXPECT_EQ(w->RadioGroup2->isVisible(), c.modeAfterSubClick) << "mode after sub-kind click";
                EXPECT_EQ(w->SpeedButton0->isEnabled(), c.printAfterSubClick) << "print after sub-kind click";
            }
        }
    }
}

TEST(KindSections, AClickOnTheChosenItemRunsNothing) {
    MainWindowFixture w;
    click(w->RadioButton2);
    w->RadioGroup1->setItemIndex(1); // extension: print attachments off after the kind click
    click(w->RadioButton1);
    click(w->RadioButton2);
    ASSERT_FALSE(w->SpeedButton0->isEnabled());
    click(w->RadioButton2); // already chosen: no handler, the command stays off
    EXPECT_FALSE(w->SpeedButton0->isEnabled());
    // A click that did choose this sub-kind would turn the command on, as its table row says, so
    // its staying off shows that no handler ran.
    click(w->RadioGroup1->button(1)); // already chosen too
    EXPECT_FALSE(w->SpeedButton0->isEnabled());
}

TEST(KindSections, ModesColourThePremisesCertificateFields) {
    MainWindowFixture w;
    const QColor aqua(0, 255, 255);
    // Running the modes in order also checks that the colour is taken away again: mode 4 marks the
    // fields and mode 5 must clear them.
    for (int mode = 0; mode < 7; ++mode) {
        w->RadioGroup2->setItemIndex(mode);
        const bool marked = mode == 2 || mode == 3 || mode == 4;
        EXPECT_EQ(w->Edit10->color() == aqua, marked) << mode;
        EXPECT_EQ(w->MaskEdit5->color() == aqua, marked) << mode;
        EXPECT_EQ(w->HCodeBox2->CodeEdit()->color() == aqua, marked) << mode;
    }
    MainWindowFixture voluntary(QStringLiteral("KVR5502"));
    voluntary->RadioGroup2->setItemIndex(1);
    EXPECT_NE(voluntary->Edit10->color(), aqua);
}

// By the table, kind 6 shows the certificate change tab and kind 1 does not, so going 6, 1, 6
// hides the list and brings it back.
TEST(KindSections, HiddenSectionsKeepTheirContents) {
    MainWindowFixture w;
    click(w->RadioButton2);
    w->RadioGroup1->setItemIndex(2);
    w->AdvSG6->setCells(1, 1, QStringLiteral("01"));
    w->AdvSG6->setCells(0, 0, QStringLiteral("1"));
    w->setApplyKind(1);
    EXPECT_FALSE(w->isTabShown(w->TabSheet3));
    w->setApplyKind(6);
    EXPECT_TRUE(w->isTabShown(w->TabSheet3));
    EXPECT_EQ(w->AdvSG6->Cells(1, 1), QStringLiteral("01"));
}

TEST(KindSections, ChangeItemPreparesTheBeforeAndAfterFields) {
    MainWindowFixture w;
    w->setApplyKind(6);
    struct Case {
        const char* code;
        bool beforeReadOnly;
        const char* before;
        bool afterReadOnly;
        const char* after;
    };
    // The order matters: 01 follows 16 and 03 follows 19, so a field locked by one item must be
    // editable again after the next.
    const Case cases[] = {
        {"16", true, "增列系列型號", false, ""}, {"01", false, "", false, ""}, {"17", false, "", true, "註銷系列型號"},
        {"25", false, "", true, "刪除系列型號"}, {"19", false, "", true, "減列生產廠場"}, {"03", false, "", false, ""},
    };
    for (const auto& c : cases) {
        // Filled before each code so that an expected empty text proves the field was cleared, not
        // merely never filled.
        w->Edit19->setText(QStringLiteral("x"));
        w->Edit20->setText(QStringLiteral("y"));
        w->HCodeBox4->setCodeText(QString::fromUtf8(c.code));
        EXPECT_EQ(w->Edit19->isReadOnly(), c.beforeReadOnly) << c.code;
        EXPECT_EQ(w->Edit19->text(), QString::fromUtf8(c.before)) << c.code;
        EXPECT_EQ(w->Edit20->isReadOnly(), c.afterReadOnly) << c.code;
        EXPECT_EQ(w->Edit20->text(), QString::fromUtf8(c.after)) << c.code;
    }
    // No item chosen leaves both as they are.
    w->Edit19->setText(QStringLiteral("kept"));
    w->HCodeBox4->setItemIndex(-1);
    EXPECT_EQ(w->Edit19->text(), QStringLiteral("kept"));
}

TEST(KindSections, ShowingTheKindTabPadsABarePrefix) {
    struct Case {
        const char* variant;
        QString before;
        QString after;
    };
    // A bare prefix is padded with blanks to the 14 characters set below: CI gets 12 and V gets
    // 13. A number already begun, such as CI12, stays as it is.
    const Case cases[] = {
        {"KVR5501", QStringLiteral("CI"), QStringLiteral("CI") + QString(12, ' ')},
        {"KVR5501", QStringLiteral("CI12"), QStringLiteral("CI12")},
        {"KVR5502", QStringLiteral("V"), QStringLiteral("V") + QString(13, ' ')},
    };
    for (const auto& c : cases) {
        MainWindowFixture w(QString::fromUtf8(c.variant));
        w->MaskEdit2->setMaxLength(14);
        w->MaskEdit2->setText(c.before);
        // Leaves the kind tab and returns, since selecting the tab already in front changes
        // nothing and the padding would not run.
        w->PageControl1->setCurrentWidget(w->TabSheet14);
        w->PageControl1->setCurrentWidget(w->TabSheet1);
        // Blanks after CI12 are disregarded, while for a bare prefix they are the result and are
        // compared in full.
        EXPECT_EQ(w->MaskEdit2->Text().trimmed() == QStringLiteral("CI12") ? QStringLiteral("CI12") : w->MaskEdit2->Text(), c.after) << c.variant;
    }
}

TEST(KindSections, ProductPageOpensOnTheVariantsCodeList) {
    for (const char* variant : {"KVR5501", "KVR5502"}) {
        MainWindowFixture w(QString::fromUtf8(variant));
        w->PageControl1->setCurrentWidget(w->TabSheet2);
        // Put on a page that neither variant expects, so the check passes only if opening
        // TabSheet6 moves it.
        w->PageControl3->setCurrentWidget(w->TabSheet8);
        w->PageControl2->setCurrentWidget(w->TabSheet6);
        EXPECT_EQ(w->PageControl3->currentWidget(), Program::isVoluntary() ? w->TabSheet4 : w->TabSheet7) << variant;
    }
}

// Kind 4 does not exist in this variant and becomes 7, which is why the table test skips its kind
// 4 row there.
TEST(KindSections, VoluntaryKindFourFallsOnFiling) {
    MainWindowFixture w(QStringLiteral("KVR5502"));
    w->setApplyKind(4);
    EXPECT_EQ(w->ApplyKind(), 7);
}

} // namespace
