#include "controls/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A list of three columns with fitted columns, as the main window's lists are.
struct FittedGrid : ::testing::Test {
    StringGrid grid;

    void SetUp() override {
        QFont font(u"細明體"_s);
        font.setPointSize(14);
        grid.setFont(font);
        grid.setColCount(4);
        grid.setColumnHeaders({QString(), u"變更項目 "_s, u"變更前"_s, u"變更後"_s});
        grid.setRowCount(2);
        grid.setFitColumns(true);
        grid.resize(700, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        settle();
    }

    // Fitting waits for the event loop, so that a fill of many cells fits once.
    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    int text(const QString& s) const { return grid.fontMetrics().horizontalAdvance(s); }
    int header(int col) const { return grid.horizontalHeader()->fontMetrics().horizontalAdvance(grid.Cells(col, 0)); }

    void addRow(const QStringList& cells) {
        const int row = grid.RowCount() - 1;
        grid.setRowCount(grid.RowCount() + 1);
        for (int col = 1; col <= cells.size(); ++col)
            grid.setCells(col, row, cells[col - 1]);
        settle();
    }

    int total() const {
        int sum = 0;
        for (int col = 1; col < grid.ColCount(); ++col)
            sum += grid.ColWidths(col);
        return sum;
    }

    // Each column holds its header and its widest cell whole; the last takes the width left over.
    void expectEverythingWhole() {
        for (int col = 1; col < grid.ColCount(); ++col) {
            int widest = header(col);
            for (int row = 1; row < grid.RowCount(); ++row) {
                widest = std::max(widest, text(grid.Cells(col, row)));
                EXPECT_EQ(grid.cutCellText(col, row), QString()) << col << "," << row;
            }
            EXPECT_GT(grid.ColWidths(col), widest) << "column " << col;
        }
        EXPECT_EQ(total(), grid.viewport()->width());
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
        EXPECT_FALSE(grid.HeadersWrapped());
    }

    // The tooltip the list shows over a cell; empty when none.
    // (A tip put away lingers a moment; a mark put up first tells whether the list showed one.)
    QString toolTipOver(int col, int row) {
        const QString mark = u"-"_s;
        QToolTip::showText(grid.mapToGlobal(QPoint(0, 0)), mark);
        const QPoint at = grid.viewport()->mapFrom(&grid, grid.CellRect(col, row).center());
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::text() == mark ? QString() : QToolTip::text();
    }
};

} // namespace

TEST_F(FittedGrid, ColumnsHoldTheirHeadersAndContentsAndTheLastTakesTheRest) {
    expectEverythingWhole();
    const int emptyFirst = grid.ColWidths(1);
    addRow({u"01"_s, u"臺灣測試電子股份有限公司"_s, u"臺灣測試電子科技股份有限公司"_s});
    expectEverythingWhole();
    // The header, not its short codes, sets the first column's width.
    EXPECT_EQ(grid.ColWidths(1), emptyFirst);
    const int before = grid.ColWidths(2);
    // A longer value widens its column, and narrows it again once it is gone.
    addRow({u"03"_s, u"臺北市中正區重慶南路一段1號B1"_s, u"新竹市"_s});
    expectEverythingWhole();
    EXPECT_GT(grid.ColWidths(2), before);
    grid.RemoveRows(2);
    settle();
    EXPECT_EQ(grid.ColWidths(2), before);
    grid.setCells(2, 1, u"短"_s);
    settle();
    EXPECT_LT(grid.ColWidths(2), before);
    expectEverythingWhole();
    // A wider list gives its new width to the last column alone.
    const int first = grid.ColWidths(1), second = grid.ColWidths(2), last = grid.ColWidths(3);
    grid.resize(grid.width() + 50, grid.height());
    settle();
    EXPECT_EQ(grid.ColWidths(1), first);
    EXPECT_EQ(grid.ColWidths(2), second);
    EXPECT_EQ(grid.ColWidths(3), last + 50);
}

TEST_F(FittedGrid, ACutCellShowsWholeInItsTooltipAndAShortColumnStaysWhole) {
    const QString longName = u"臺灣測試電子科技股份有限公司新竹科學園區第二廠暨研發中心"_s;
    addRow({u"01"_s, longName, longName + u"（英文名稱同前）"_s});
    grid.resize(480, 300);
    settle();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_EQ(total(), grid.viewport()->width());
    // The code column and every header still whole.
    EXPECT_EQ(grid.cutCellText(1, 1), QString());
    for (int col = 1; col < grid.ColCount(); ++col)
        EXPECT_GE(grid.ColWidths(col), grid.HeadersWrapped() ? header(col) / 2 : header(col));
    // The long values are cut, at one width, and the tooltip holds each whole.
    EXPECT_EQ(grid.cutCellText(2, 1), longName);
    EXPECT_EQ(grid.cutCellText(3, 1), longName + u"（英文名稱同前）"_s);
    EXPECT_LE(std::abs(grid.ColWidths(2) - grid.ColWidths(3)), 1);
    EXPECT_EQ(toolTipOver(2, 1), longName);
    EXPECT_EQ(toolTipOver(1, 1), QString());
    // Room enough again: nothing cut, no tooltip.
    grid.resize(1400, 300);
    settle();
    expectEverythingWhole();
    EXPECT_EQ(toolTipOver(2, 1), QString());
    QToolTip::hideText();
}

TEST_F(FittedGrid, HeadersWrapOntoASecondLineOnlyWhenThatMakesRoom) {
    grid.setColCount(10);
    grid.setColumnHeaders({QString(), u"統一編號"_s, u"國別代碼"_s, u"廠場名稱"_s, u"廠址"_s, u"品管證書核發機構"_s,
                           u"品管系統驗證證書編號"_s, u"有效期限"_s, u"廠商名稱(英)"_s, u"廠商地址(英)"_s});
    grid.resize(2000, 300);
    settle();
    expectEverythingWhole();
    const int oneLineHigh = grid.horizontalHeader()->height();
    grid.resize(760, 300);
    settle();
    EXPECT_TRUE(grid.HeadersWrapped());
    EXPECT_GT(grid.horizontalHeader()->height(), oneLineHigh);
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    // The width left over goes to headers it brings back onto one line before the last column.
    EXPECT_GE(grid.ColWidths(4), header(4));
    grid.resize(2000, 300);
    settle();
    EXPECT_FALSE(grid.HeadersWrapped());
    EXPECT_EQ(grid.horizontalHeader()->height(), oneLineHigh);
}

TEST_F(FittedGrid, WithoutFittingWidthsStayAsSet) {
    grid.setFitColumns(false);
    for (int col = 1; col < grid.ColCount(); ++col)
        grid.setColWidths(col, 60);
    addRow({u"01"_s, u"臺灣測試電子股份有限公司"_s, u"臺灣測試電子科技股份有限公司"_s});
    grid.resize(900, 300);
    settle();
    for (int col = 1; col < grid.ColCount(); ++col)
        EXPECT_EQ(grid.ColWidths(col), 60);
    // Cut cells still tell their whole text.
    EXPECT_EQ(grid.cutCellText(2, 1), u"臺灣測試電子股份有限公司"_s);
}
