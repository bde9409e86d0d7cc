#include "controls/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

// A list with fitted columns on the tab behind, as most of the main window's lists start.
struct GridBehindATab : ::testing::Test {
    QTabWidget tabs;
    StringGrid* grid = new StringGrid;

    void SetUp() override {
        tabs.addTab(new QWidget, u"前"_s);
        tabs.addTab(grid, u"後"_s);
        QFont font(u"細明體"_s);
        font.setPointSize(14);
        grid->setFont(font);
        grid->setColCount(3);
        grid->setColumnHeaders({QString(), u"代碼"_s, u"名稱"_s});
        grid->setRowCount(2);
        grid->setCells(1, 1, u"TW"_s);
        grid->setCells(2, 1, u"臺灣測試電子股份有限公司"_s);
        grid->setFitColumns(true);
        tabs.resize(600, 300);
        tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
        settle();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // The column widths as the list is first drawn once its tab comes forward, read from the
    // header itself.
    QList<int> widthsAtFirstPaint() {
        struct FirstPaint : QObject {
            QHeaderView* header = nullptr;
            QList<int> widths;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && widths.isEmpty())
                    for (int i = 0; i < header->count(); ++i) widths << header->sectionSize(i);
                return false;
            }
        } watch;
        watch.header = grid->horizontalHeader();
        grid->viewport()->installEventFilter(&watch);
        tabs.setCurrentIndex(1);
        settle();
        grid->viewport()->removeEventFilter(&watch);
        return watch.widths;
    }

    static int total(const QList<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }
};

TEST_F(GridBehindATab, IsDrawnFittedTheFirstTimeItComesIntoView) {
    const QList<int> drawn = widthsAtFirstPaint();
    ASSERT_FALSE(drawn.isEmpty()) << "the list was never drawn";
    EXPECT_EQ(total(drawn), grid->viewport()->width());
    EXPECT_EQ(grid->cutCellText(2, 1), QString());
}

// Coming back at the size it had, the list gets no resize of its own to refit on.
TEST_F(GridBehindATab, WhatWasWrittenOutOfSightIsFittedWhenItComesBackAtTheSameSize) {
    tabs.setCurrentIndex(1);
    settle();
    const int width = grid->viewport()->width();
    tabs.setCurrentIndex(0);
    settle();
    grid->setCells(1, 1, u"TW-TUVAP-2026"_s);
    settle();
    const QList<int> drawn = widthsAtFirstPaint();
    ASSERT_EQ(grid->viewport()->width(), width);
    ASSERT_EQ(drawn.size(), 2) << "the list was never drawn";
    EXPECT_EQ(drawn[0], grid->ColWidths(1));
    EXPECT_EQ(total(drawn), width);
    EXPECT_EQ(grid->cutCellText(1, 1), QString());
}

} // namespace
