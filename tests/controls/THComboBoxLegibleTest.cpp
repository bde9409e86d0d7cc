#include "controls/THComboBox.h"

#include "controls/ActiveWindow.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kIssuers{u"台灣檢驗科技股份有限公司"_s, u"Japan Testing Center for Construction Materials"_s,
                           u"Japan Gas Appliances Inspection Association"_s, u"QORN"_s};

struct NarrowCombo : ::testing::Test {
    ActiveWindow window;
    THComboBox* combo = window.add(new THComboBox);

    void SetUp() override {
        combo->setFixedWidth(140);
        ASSERT_TRUE(window.activate());
    }

    int popupWidth() {
        combo->showPopup();
        const int width = combo->view()->window()->width();
        combo->hidePopup();
        return width;
    }

    // Every row of the open list shows its text whole.
    void expectRowsWhole() {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < combo->count(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            EXPECT_GE(list->visualRect(index).width(), metrics.horizontalAdvance(combo->itemText(row)))
                << combo->itemText(row).toStdString();
        }
        combo->hidePopup();
    }

    // The tooltip the box shows under the mouse; empty when it shows none.
    // (A tip put away lingers a moment; a mark put up first tells whether the box showed one.)
    QString toolTipShown() {
        const QString mark = u"-"_s;
        QToolTip::showText(window.mapToGlobal(QPoint(0, 0)), mark);
        QHelpEvent help(QEvent::ToolTip, combo->rect().center(), combo->mapToGlobal(combo->rect().center()));
        QApplication::sendEvent(combo, &help);
        return QToolTip::text() == mark ? QString() : QToolTip::text();
    }
};

} // namespace

TEST_F(NarrowCombo, TheListOpensAsWideAsItsWidestEntry) {
    for (const bool editable : {false, true}) {
        combo->setEditable(editable);
        combo->clear();
        combo->addItems(kIssuers);
        EXPECT_GT(popupWidth(), combo->width());
        expectRowsWhole();
        // More rows than the list shows at once: the scroll bar takes none of the text's room.
        for (int i = 0; i < 20; ++i)
            combo->addItem(u"第%1號"_s.arg(i));
        expectRowsWhole();
    }
    // Short entries: the list keeps the box's width.
    combo->clear();
    combo->addItems({u"TW"_s, u"JP"_s});
    EXPECT_EQ(popupWidth(), combo->width());
}

TEST_F(NarrowCombo, AnEntryWiderThanTheScreenOpensNoWiderThanTheScreen) {
    combo->addItem(QString(400, u'檢'));
    EXPECT_LE(popupWidth(), combo->screen()->availableGeometry().width());
}

TEST_F(NarrowCombo, ACutNameShowsWholeInTheTooltipAndOnlyThen) {
    for (const bool editable : {false, true}) {
        combo->setEditable(editable);
        combo->clear();
        combo->addItems({u"台灣,中華民國"_s, u"日本"_s, kIssuers[1]});
        combo->setToolTip(u"國別代碼"_s);
        combo->setCurrentIndex(1);
        EXPECT_EQ(combo->cutText(), QString());
        // A name shown whole: the box's own tooltip as ever.
        EXPECT_EQ(toolTipShown(), u"國別代碼"_s);
        combo->setCurrentIndex(2);
        EXPECT_EQ(combo->cutText(), kIssuers[1]);
        EXPECT_EQ(toolTipShown(), kIssuers[1]);
        // Wide enough again: no longer cut.
        combo->setFixedWidth(combo->fontMetrics().horizontalAdvance(kIssuers[1]) + 80);
        EXPECT_EQ(combo->cutText(), QString());
        combo->setFixedWidth(140);
        combo->setToolTip({});
        combo->setCurrentIndex(-1);
        EXPECT_EQ(combo->cutText(), QString());
    }
    QToolTip::hideText();
}
