#include "controls/THCodeBox.h"
#include "base/Fonts.h"

#include "controls/THCustomCode.h"
#include "support/MessageRecorder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QStringList kCodes{"JP", "TW", "US", "X1", "X1"};
const QStringList kNames{QStringLiteral("日本"), QStringLiteral("台灣,中華民國"), QStringLiteral("美國"),
                         QStringLiteral("27.深層海水"), QStringLiteral("32.深層海水")};

// A shown, active window with a field before and after the box, so that the focus can come in and
// go out; it notes every event the box raises.
class CodeBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        box = new THCodeBox(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        box->setItems(kNames);
        box->setValues(kCodes);
        box->OnChange = [this](QObject* sender) { changes.append(sender); };
        box->OnDropDown = [this](QObject* sender) { dropDowns.append(sender); };
        box->OnEnter = [this](QObject* sender) { events.append({"enter", sender}); };
        box->OnExit = [this](QObject* sender) { events.append({"exit", sender}); };
    }

    void activate() {
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Enter in the code edit moves on; a refused leave returns the focus once events have run.
    void leaveCodeEdit() {
        QTest::keyClick(box->CodeEdit(), Qt::Key_Return);
        QTest::qWait(20);
    }

    // Picks a row from the dropped-down list, as a click on it would.
    void pick(int row) {
        THComboBox* combo = box->ComboBox();
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(view->isVisible());
        view->setCurrentIndex(combo->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_FALSE(view->isVisible());
    }

    QWidget window;
    QLineEdit* before = nullptr;
    THCodeBox* box = nullptr;
    QLineEdit* after = nullptr;
    QList<QObject*> changes;
    QList<QObject*> dropDowns;
    QList<std::pair<QString, QObject*>> events;
};

TEST_F(CodeBoxTest, NewBoxHasTheLibrarysDefaults) {
    THCodeBox fresh;
    EXPECT_EQ(fresh.EditWidth(), 40);
    EXPECT_TRUE(fresh.EditVisible());
    EXPECT_EQ(fresh.CharCase(), ecUpperCase);
    EXPECT_EQ(fresh.MaxLength(), 0);
    EXPECT_FALSE(fresh.ReadOnly());
    EXPECT_TRUE(fresh.TabStop());
    EXPECT_EQ(fresh.Color(), QApplication::palette().color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(fresh.ComboBoxColor(), QColor(192, 192, 192));
    EXPECT_EQ(fresh.StyleLink()->ControlType(), ctNone);
    EXPECT_EQ(fresh.ComboBox()->maxVisibleItems(), 15);
    EXPECT_TRUE(fresh.ComboBox()->EditReadOnly());
    EXPECT_FALSE(fresh.ComboBox()->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(fresh.ItemIndex(), -1);
    EXPECT_FALSE(fresh.ListsLoaded());
}

TEST_F(CodeBoxTest, ArrangesCodeEditAndListSideBySide) {
    THCodeBox lone;
    lone.resize(200, 80);
    lone.show(); // a hidden widget gets its resize event only when shown
    const int partHeight = lone.ComboBox()->sizeHint().height();
    EXPECT_EQ(lone.height(), partHeight + 2);
    EXPECT_EQ(lone.CodeEdit()->geometry(), QRect(0, 0, 40, partHeight));
    EXPECT_EQ(lone.ComboBox()->geometry(), QRect(41, 0, 200 - 41, partHeight));

    lone.setEditWidth(60);
    EXPECT_EQ(lone.CodeEdit()->geometry(), QRect(0, 0, 60, partHeight));
    EXPECT_EQ(lone.ComboBox()->geometry(), QRect(61, 0, 200 - 61, partHeight));

    lone.setEditVisible(false);
    EXPECT_EQ(lone.ComboBox()->geometry(), QRect(0, 0, 200, partHeight));

    // A larger font makes a taller list, and the box follows it.
    QFont big = lone.font();
    big.setPointSize(big.pointSize() * 3);
    lone.setFont(big);
    const int bigHeight = lone.ComboBox()->sizeHint().height();
    EXPECT_GT(bigHeight, partHeight);
    EXPECT_EQ(lone.height(), bigHeight + 2);
    EXPECT_EQ(lone.ComboBox()->height(), bigHeight);
}

TEST_F(CodeBoxTest, TypingACodeSelectsItsName) {
    activate();
    box->CodeEdit()->setFocus();
    QTest::keyClicks(box->CodeEdit(), "tw");
    EXPECT_EQ(box->CodeText(), "TW");
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(box->ComboBox()->currentText(), QStringLiteral("台灣,中華民國"));
    EXPECT_EQ(box->ComboBox()->Value(), "TW");
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last(), box->CodeEdit());

    // With the case kept as typed, the rows still match without regard to case.
    box->setCharCase(ecNormal);
    box->setCodeText("us");
    EXPECT_EQ(box->ItemIndex(), 2);
}

TEST_F(CodeBoxTest, UnknownTypedCodeClearsTheNameAndCannotBeLeft) {
    ScopedMessageRecorder rec;
    activate();
    box->CodeEdit()->setFocus();
    QTest::keyClicks(box->CodeEdit(), "tw");
    ASSERT_EQ(box->ItemIndex(), 1);
    changes.clear();

    QTest::keyClick(box->CodeEdit(), Qt::Key_Z);
    EXPECT_EQ(box->CodeText(), "TWZ");
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(box->ComboBox()->currentText(), QString());
    EXPECT_EQ(changes.size(), 1);

    leaveCodeEdit();
    ASSERT_EQ(rec->messages().size(), 1);
    EXPECT_EQ(rec->last().kind, MessageKind::Error);
    EXPECT_EQ(rec->last().text, QStringLiteral("代碼不存在，請重新輸入！"));
    EXPECT_EQ(rec->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(box->CodeEdit()->hasFocus());
    EXPECT_EQ(box->CodeText(), "TWZ"); // left for the user to correct

    // Corrected, the field can be left; so can an emptied one.
    QTest::keyClick(box->CodeEdit(), Qt::Key_Backspace);
    leaveCodeEdit();
    EXPECT_TRUE(after->hasFocus());
    box->CodeEdit()->setFocus();
    QTest::keyClick(box->CodeEdit(), Qt::Key_Z);
    QTest::keyClick(box->CodeEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box->CodeEdit(), Qt::Key_Backspace);
    ASSERT_EQ(box->CodeText(), QString());
    leaveCodeEdit();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(rec->messages().size(), 1);
}

TEST_F(CodeBoxTest, PaddedCodeIsMatchedBeforeItIsChecked) {
    ScopedMessageRecorder rec;
    box->setItems({QStringLiteral("申請人中文名稱"), QStringLiteral("申請人中文地址")});
    box->setValues({"01", "03"});
    box->setAddChar('0');
    box->setMaxLength(2);
    activate();
    box->CodeEdit()->setFocus();
    QTest::keyClick(box->CodeEdit(), Qt::Key_3);
    EXPECT_EQ(box->ItemIndex(), -1);

    leaveCodeEdit();
    EXPECT_EQ(box->CodeText(), "03");
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_TRUE(rec->empty());
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(CodeBoxTest, CodeSetByTheProgramIsNeverRefused) {
    ScopedMessageRecorder rec;
    activate();
    box->setCodeText("ZZ");
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(changes, QList<QObject*>{box->CodeEdit()});

    box->CodeEdit()->setFocus();
    leaveCodeEdit();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_TRUE(rec->empty());

    // Setting the code it already holds changes nothing.
    box->setCodeText("ZZ");
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(CodeBoxTest, ItemIndexWritesTheRowsCode) {
    box->setItemIndex(2);
    EXPECT_EQ(box->CodeText(), "US");
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(changes.size(), 1);

    box->setItemIndex(-1);
    EXPECT_EQ(box->CodeText(), QString());
    EXPECT_EQ(box->ComboBox()->currentText(), QString());
    EXPECT_EQ(changes.size(), 2);

    // Nothing held, nothing changes.
    box->setItemIndex(-1);
    EXPECT_EQ(changes.size(), 2);

    // A row without a code (more names than codes) leaves the code edit empty.
    box->setItems(kNames + QStringList{QStringLiteral("無代碼")});
    box->setItemIndex(5);
    EXPECT_EQ(box->ItemIndex(), 5);
    EXPECT_EQ(box->CodeText(), QString());
    EXPECT_EQ(box->ComboBox()->Value(), QString());
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(CodeBoxTest, PickingANameWritesItsCodeAndTheFirstRowOfTheCodeWins) {
    activate();
    pick(2);
    EXPECT_EQ(box->CodeText(), "US");
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(changes, QList<QObject*>{box->CodeEdit()});
    EXPECT_EQ(dropDowns, QList<QObject*>{box});

    // Rows 3 and 4 share a code: picking the second selects the first.
    pick(4);
    EXPECT_EQ(box->CodeText(), "X1");
    EXPECT_EQ(box->ItemIndex(), 3);
    EXPECT_EQ(changes.size(), 2);
    pick(4);
    EXPECT_EQ(box->ItemIndex(), 3);
    EXPECT_EQ(changes.size(), 2); // the code did not change

    // A picked code is the program's and never refused.
    ScopedMessageRecorder rec;
    box->CodeEdit()->setFocus();
    leaveCodeEdit();
    EXPECT_TRUE(rec->empty());
}

TEST_F(CodeBoxTest, WithoutTheCodeEditTheBoxIsAPlainList) {
    box->setEditVisible(false);
    activate();
    EXPECT_FALSE(box->CodeEdit()->isVisible());
    EXPECT_TRUE(box->ComboBox()->focusPolicy() & Qt::TabFocus);

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(box->ComboBox()->hasFocus());

    pick(1);
    EXPECT_EQ(box->CodeText(), "TW");
    EXPECT_EQ(changes, QList<QObject*>{box->CodeEdit()});

    box->setEditVisible(true);
    EXPECT_FALSE(box->ComboBox()->focusPolicy() & Qt::TabFocus);
}

TEST_F(CodeBoxTest, ReadOnlyKeepsTheListFromDroppingDown) {
    activate();
    box->setReadOnly(true);
    EXPECT_TRUE(box->CodeEdit()->isReadOnly());
    box->ComboBox()->showPopup();
    EXPECT_FALSE(box->ComboBox()->view()->isVisible());
    box->ComboBox()->setFocus();
    QTest::keyClick(box->ComboBox(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(box->ComboBox()->view()->isVisible());
    EXPECT_TRUE(dropDowns.isEmpty());
    EXPECT_EQ(box->ItemIndex(), -1);

    box->setReadOnly(false);
    EXPECT_TRUE(box->ComboBox()->EditReadOnly()); // the name field stays pick-only
    pick(0);
    EXPECT_EQ(box->CodeText(), "JP");
}

TEST_F(CodeBoxTest, FocusGoesToAPartAndEnterExitCountForTheWholeBox) {
    activate();
    before->setFocus();
    events.clear();

    box->setFocus();
    EXPECT_TRUE(box->CodeEdit()->hasFocus());
    EXPECT_TRUE(box->Focused());
    // Between the parts the focus stays inside the box.
    box->ComboBox()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box->ComboBox(), Qt::Key_Return);
    EXPECT_TRUE(after->hasFocus());
    const QList<std::pair<QString, QObject*>> expected{{"enter", box}, {"exit", box}};
    EXPECT_EQ(events, expected);

    box->setEditVisible(false);
    box->setFocus();
    EXPECT_TRUE(box->ComboBox()->hasFocus());

    // A refused leave is no exit.
    ScopedMessageRecorder rec;
    box->setEditVisible(true);
    box->setFocus();
    events.clear();
    QTest::keyClicks(box->CodeEdit(), "QQ");
    leaveCodeEdit();
    EXPECT_EQ(rec->messages().size(), 1);
    EXPECT_TRUE(box->CodeEdit()->hasFocus());
    EXPECT_TRUE(events.isEmpty());
}

// A table that counts how often it is asked for the classification "COUNTRY".
class CountryTable : public THCustomCode {
public:
    int loads = 0;

protected:
    void LoadClassify(TCodeItem* item) override {
        ++loads;
        if (ClassifyExisted()) return;
        item->Add("JP", QStringLiteral("日本"));
        item->Add("TW", QStringLiteral("台灣,中華民國"));
    }
};

TEST_F(CodeBoxTest, LoadsRowsFromACodeTableOnceAndOnlyIntoAnEmptyList) {
    CountryTable table;
    THCodeBox linked;
    linked.setCode(&table);
    linked.setClassify("COUNTRY");
    EXPECT_TRUE(linked.Items().isEmpty());

    linked.setCodeText("tw");
    EXPECT_TRUE(linked.ListsLoaded());
    EXPECT_EQ(linked.Items(), (QStringList{QStringLiteral("日本"), QStringLiteral("台灣,中華民國")}));
    EXPECT_EQ(linked.Values(), (QStringList{"JP", "TW"}));
    EXPECT_EQ(linked.ItemIndex(), 1);
    linked.setCodeText("JP");
    linked.ComboBox()->showPopup();
    linked.ComboBox()->hidePopup();
    EXPECT_EQ(table.loads, 1);

    // A box that already holds rows never asks its table.
    CountryTable unused;
    box->setCode(&unused);
    box->setClassify("COUNTRY");
    box->ComboBox()->showPopup();
    box->ComboBox()->hidePopup();
    EXPECT_EQ(unused.loads, 0);
    EXPECT_EQ(box->Items(), kNames);

    // The drop-down alone loads too.
    CountryTable other;
    THCodeBox dropped;
    dropped.setCode(&other);
    dropped.setClassify("COUNTRY");
    dropped.ComboBox()->showPopup();
    dropped.ComboBox()->hidePopup();
    EXPECT_EQ(dropped.Items().size(), 2);
    EXPECT_EQ(dropped.ItemIndex(), -1);
}

TEST_F(CodeBoxTest, DestroyedCodeTableUnlinksItself) {
    THCodeBox linked;
    {
        CountryTable table;
        linked.setCode(&table);
    }
    EXPECT_EQ(linked.Code(), nullptr);
    linked.setCodeText("TW"); // no table to ask, nothing to crash on
    EXPECT_EQ(linked.ItemIndex(), -1);
}

TEST_F(CodeBoxTest, StyleColoursTheCodeEditAndSetsTheBoxFont) {
    TStyleSet styles;
    styles.applySuiteScheme();
    box->StyleLink()->setControlType(ctMustKeyin);
    box->StyleLink()->setStyleSet(&styles);
    EXPECT_EQ(box->Color(), QColor(0, 255, 255));
    EXPECT_EQ(box->ComboBoxColor(), QColor(192, 192, 192));
    EXPECT_EQ(box->font().families(), designFont(QStringLiteral("細明體"), 14).families());
    EXPECT_EQ(box->font().pointSize(), 14);
    // The parts follow the box's font.
    EXPECT_EQ(box->ComboBox()->font().pointSize(), 14);
    EXPECT_EQ(box->CodeEdit()->font().pointSize(), 14);
    EXPECT_EQ(box->height(), box->ComboBox()->sizeHint().height() + 2);

    // The code edit's own link goes with the box's, so a refresh does not paint it back.
    box->Loaded();
    box->StyleLink()->setControlType(ctNone);
    styles.MustKeyin().setColor(QColor(1, 2, 3));
    EXPECT_EQ(box->CodeEdit()->StyleLink()->ControlType(), ctNone);
    EXPECT_EQ(box->Color(), styles.None().Color());

    // Without a set the colours stay as they are.
    box->setColor(Qt::red);
    box->StyleLink()->setStyleSet(nullptr);
    EXPECT_EQ(box->Color(), QColor(Qt::red));
}

} // namespace
