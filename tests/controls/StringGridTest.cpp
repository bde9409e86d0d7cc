#include "controls/StringGrid.h"

#include "base/Fonts.h"
#include "support/FaceRuns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Four columns holding rows "a", "b", "c" in column 1 (and "a2", ... in column 2), with the count
// in the corner as the detail lists keep it, and the blank append row after them.
void fill(StringGrid& grid) {
    grid.setColCount(4);
    grid.setColumnHeaders({QString(), u"統一編號"_s, u"國別代碼"_s, u"廠場名稱"_s});
    grid.setRowCount(5);
    const QStringList values{"a", "b", "c"};
    for (int i = 0; i < values.size(); ++i) {
        grid.setCells(1, i + 1, values[i]);
        grid.setCells(2, i + 1, values[i] + "2");
    }
    grid.setCells(0, 0, "3");
}

QStringList column(const StringGrid& grid, int col) {
    QStringList cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.append(grid.Cells(col, row));
    return cells;
}

class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        fill(grid);
        grid.resize(420, 260);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QStringList column(int col) const { return ::column(grid, col); }

    // Clicks the middle of a cell on whichever part of the grid draws it.
    void clickCell(int col, int row, bool twice = false) {
        const QPoint at = grid.CellRect(col, row).center();
        QWidget* target = grid.childAt(at);
        ASSERT_NE(target, nullptr);
        const QPoint local = target->mapFrom(&grid, at);
        if (twice)
            QTest::mouseDClick(target, Qt::LeftButton, {}, local);
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
    }

    StringGrid grid;
};

} // namespace

TEST_F(StringGridTest, CellsAreReadAndWrittenByColumnAndRow) {
    EXPECT_EQ(grid.Cells(1, 2), "b");
    EXPECT_EQ(grid.Cells(2, 2), "b2");
    EXPECT_EQ(grid.Cells(3, 2), QString());
    EXPECT_EQ(grid.Rows(3), QStringList({QString(), "c", "c2", QString()}));
    EXPECT_EQ(grid.Cells(0, 0), "3");

    grid.setCells(3, 1, u"台灣,中華民國"_s);
    EXPECT_EQ(grid.Cells(3, 1), u"台灣,中華民國"_s);
    EXPECT_EQ(grid.model()->index(0, 2).data().toString(), u"台灣,中華民國"_s);

    // Outside the grid nothing is read or written.
    for (const QPoint& p : {QPoint(4, 1), QPoint(1, 5), QPoint(-1, 1), QPoint(1, -1)}) {
        grid.setCells(p.x(), p.y(), "x");
        EXPECT_EQ(grid.Cells(p.x(), p.y()), QString()) << p.x() << "," << p.y();
    }
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 5);
}

TEST_F(StringGridTest, HeaderRowAndCornerShowRowZero) {
    EXPECT_EQ(grid.Cells(1, 0), u"統一編號"_s);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), u"統一編號"_s);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), u"廠場名稱"_s);
    // The fixed column shows column 0 of the data rows, empty here, never row numbers.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), QString());

    // The corner is drawn with the count it holds.
    auto* corner = grid.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    const QImage three = corner->grab().toImage();
    grid.setCells(0, 0, "0");
    QApplication::processEvents();
    EXPECT_NE(corner->grab().toImage(), three);
}

TEST_F(StringGridTest, ColumnHeadersGoIntoTheHeaderCells) {
    EXPECT_EQ(grid.ColumnHeaders(), QStringList({QString(), u"統一編號"_s, u"國別代碼"_s, u"廠場名稱"_s}));
    EXPECT_EQ(grid.Cells(0, 0), "3"); // the count written after the headers stays

    grid.setColumnHeader(2, u"工廠檢查機構"_s);
    EXPECT_EQ(grid.Cells(2, 0), u"工廠檢查機構"_s);
    EXPECT_EQ(grid.ColumnHeaders().value(2), u"工廠檢查機構"_s);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), u"工廠檢查機構"_s);

    // Headers of columns the grid does not have yet appear when it grows.
    grid.setColumnHeaders({QString(), "A", "B", "C", "D", "E"});
    EXPECT_EQ(grid.Cells(4, 0), QString());
    grid.setColCount(6);
    EXPECT_EQ(grid.Cells(4, 0), "D");
    EXPECT_EQ(grid.Cells(5, 0), "E");
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 5); // the selected row spans them too

    // Writing a header cell directly leaves the definitions alone.
    grid.setCells(0, 0, "12");
    EXPECT_EQ(grid.ColumnHeaders().value(0), QString());
}

TEST_F(StringGridTest, GrowingAddsBlankRowsAndShrinkingDropsThem) {
    grid.setRowCount(3);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(column(1), QStringList({"a", "b"}));

    // Rows dropped take their cells with them: growing again gives blank rows.
    grid.setRowCount(6);
    EXPECT_EQ(column(1), QStringList({"a", "b", "", "", ""}));
    EXPECT_EQ(grid.Rows(3), QStringList({"", "", "", ""}));

    // The fixed row and one row besides it always stay.
    grid.setRowCount(0);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0), u"統一編號"_s);
    EXPECT_EQ(grid.Cells(1, 1), "a");
}

TEST_F(StringGridTest, ShrinkingColumnsDropsTheirCells) {
    grid.setColCount(2);
    EXPECT_EQ(grid.Cells(2, 1), QString());
    grid.setColCount(4);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(2, 1), QString());
    EXPECT_EQ(grid.Cells(2, 0), u"國別代碼"_s); // the header comes back from its definition
    EXPECT_EQ(grid.Cells(1, 1), "a");
    grid.setColCount(1);
    EXPECT_EQ(grid.ColCount(), 2);
}

TEST(StringGrid, InsertingAndRemovingRowsKeepsTheOtherRows) {
    struct Case {
        const char* what;
        bool insert;
        int row, count;
        QStringList column1; // rows 1 .. RowCount - 1 afterwards
    };
    const Case cases[] = {
        {"insert before the first", true, 1, 1, {"", "a", "b", "c", ""}},
        {"insert in the middle", true, 2, 2, {"a", "", "", "b", "c", ""}},
        {"insert at the end", true, 5, 1, {"a", "b", "c", "", ""}},
        {"remove the first", false, 1, 1, {"b", "c", ""}},
        {"remove from the middle", false, 2, 2, {"a", ""}},
        {"remove the blank row", false, 4, 1, {"a", "b", "c"}},
        {"remove past the end", false, 3, 10, {"a", "b"}},
        {"remove cannot take the header", false, 0, 2, {"b", "c", ""}},
        {"remove keeps one row", false, 1, 99, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid grid;
        fill(grid);
        if (c.insert)
            grid.InsertRows(c.row, c.count);
        else
            grid.RemoveRows(c.row, c.count);
        EXPECT_EQ(column(grid, 1), c.column1);
        EXPECT_EQ(column(grid, 2).first(), c.column1.first().isEmpty() ? "" : c.column1.first() + "2");
        EXPECT_EQ(grid.Cells(1, 0), u"統一編號"_s);
        EXPECT_EQ(grid.Cells(0, 0), "3");
    }
}

TEST_F(StringGridTest, ClearRowsEmptiesCellsButKeepsRows) {
    grid.ClearRows(2, 2);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(column(1), QStringList({"a", "", "", ""}));
    EXPECT_EQ(column(2), QStringList({"a2", "", "", ""}));
}

TEST_F(StringGridTest, TheSelectedRowIsAWholeDataRowNeverTheHeader) {
    EXPECT_EQ(grid.Row(), 1);
    grid.setRow(3);
    EXPECT_EQ(grid.Row(), 3);
    for (int col = 0; col < grid.ColCount() - 1; ++col)
        EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(2, col))) << col;
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);

    for (int refused : {0, -1, 5, 99}) {
        grid.setRow(refused);
        EXPECT_EQ(grid.Row(), 3) << refused;
    }
    grid.setRow(4); // the blank append row can be selected
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(StringGridTest, TheSelectionStaysAtItsRowNumberWhenRowsComeAndGo) {
    grid.setRow(2);
    grid.RemoveRows(2, 1); // the row after it moves up into the selection
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Cells(1, grid.Row()), "c");
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1, {}));

    grid.InsertRows(1, 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Cells(1, grid.Row()), "a");

    // When the grid becomes too short the selection moves to its last row.
    grid.setRow(grid.RowCount() - 1);
    grid.RemoveRows(grid.Row(), 1);
    EXPECT_EQ(grid.Row(), grid.RowCount() - 1);
    grid.setRowCount(2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0, {}));
}

TEST_F(StringGridTest, AClickSelectsItsRowAndNotifies) {
    struct Case {
        int col, row;
        int selectedAfter; // Row() after the click
    };
    const Case cases[] = {
        {2, 3, 3}, // a data cell
        {1, 4, 4}, // the blank append row
        {0, 2, 2}, // the fixed column selects its row
        {3, 0, 2}, // the header row leaves the selection
        {0, 0, 2}, // so does the corner
    };
    QSignalSpy spy(&grid, &StringGrid::clickCell);
    QList<QPoint> viaCallback;
    QObject* sender = nullptr;
    int rowSeenByHandler = -1;
    grid.OnClickCell = [&](QObject* s, int row, int col) {
        sender = s;
        viaCallback.append({col, row});
        rowSeenByHandler = grid.Row();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("cell %1,%2").arg(c.col).arg(c.row).toStdString());
        spy.clear();
        viaCallback.clear();
        clickCell(c.col, c.row);
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toInt(), c.row);
        EXPECT_EQ(spy[0][1].toInt(), c.col);
        EXPECT_EQ(viaCallback, QList<QPoint>{QPoint(c.col, c.row)});
        EXPECT_EQ(sender, &grid);
        // The handler already sees the row the click selected.
        EXPECT_EQ(rowSeenByHandler, c.selectedAfter);
        EXPECT_EQ(grid.Row(), c.selectedAfter);
    }
}

TEST_F(StringGridTest, CellsAreNeverEditedInPlace) {
    clickCell(1, 2);
    clickCell(1, 2, true);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);

    grid.setFocus();
    QTest::keyClicks(&grid, "xyz");
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(grid.Cells(1, 2), "b");
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(StringGridTest, KeyboardMovesTheSelectionAndNotifies) {
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    QSignalSpy spy(&grid, &StringGrid::clickCell);
    struct Case {
        Qt::Key key;
        int rowAfter;
        bool notified;
    };
    const Case cases[] = {
        {Qt::Key_Up, 1, false}, // already on the first data row; the header row is out of reach
        {Qt::Key_Down, 2, true}, {Qt::Key_End, 4, true},      {Qt::Key_Down, 4, false},
        {Qt::Key_Home, 1, true}, {Qt::Key_PageDown, 4, true},
    };
    for (const Case& c : cases) {
        spy.clear();
        QTest::keyClick(&grid, c.key);
        EXPECT_EQ(grid.Row(), c.rowAfter) << c.key;
        ASSERT_EQ(spy.size(), c.notified ? 1 : 0) << c.key;
        if (c.notified) {
            EXPECT_EQ(spy[0][0].toInt(), c.rowAfter);
        }
    }
    // Setting the row by program is no user action and raises nothing.
    spy.clear();
    grid.setRow(2);
    EXPECT_EQ(spy.size(), 0);
}

TEST_F(StringGridTest, ColumnWidthsAndTheFixedColumn) {
    grid.setColWidths(2, 120);
    EXPECT_EQ(grid.ColWidths(2), 120);
    EXPECT_EQ(grid.CellRect(2, 0).width(), 120);
    EXPECT_NEAR(grid.CellRect(2, 1).width(), 120, 1); // less the grid line
    EXPECT_EQ(grid.CellRect(2, 0).left(), grid.CellRect(2, 1).left());

    grid.setColWidths(0, 12);
    EXPECT_EQ(grid.ColWidths(0), 12);
    // The count in the corner stays readable however narrow the column was made.
    grid.setCells(0, 0, "100000");
    QApplication::processEvents();
    const int needed = grid.verticalHeader()->fontMetrics().horizontalAdvance("100000");
    EXPECT_GE(grid.CellRect(0, 0).width(), needed);
    EXPECT_EQ(grid.CellRect(0, 1).width(), grid.CellRect(0, 0).width());
    EXPECT_EQ(grid.CellRect(1, 1).left(), grid.CellRect(1, 0).left());
}

TEST_F(StringGridTest, ChineseTextUsesTheMingFaceAndFitsTheRows) {
    // A cell of mixed text: its Chinese in the Ming face, its Latin letters and digits in the
    // Latin face.
    const QString mixed = u"臺灣測試 examp1e.com.tw 10"_s;
    EXPECT_EQ(facesDrawing(grid.font(), mixed, u"臺灣測試"_s), faces(mingFaceName()));
    EXPECT_EQ(facesDrawing(grid.font(), mixed, u"examp1e.com.tw 10"_s), faces(latinFaceName()));
    const int textHeight = QFontMetrics(grid.font()).height();
    EXPECT_GE(grid.CellRect(1, 1).height(), textHeight);
    EXPECT_GE(grid.CellRect(1, 0).height(), textHeight);
    // A row's cells stay at a fixed height; a new row is as high as the others.
    grid.setRowCount(grid.RowCount() + 1);
    QApplication::processEvents();
    EXPECT_EQ(grid.CellRect(1, grid.RowCount() - 1).height(), grid.CellRect(1, 1).height());
}

TEST_F(StringGridTest, MouseToCellFindsEveryPart) {
    for (const QPoint& cell : {QPoint(0, 0), QPoint(2, 0), QPoint(0, 3), QPoint(3, 2)})
        EXPECT_EQ(grid.MouseToCell(grid.CellRect(cell.x(), cell.y()).center()), cell);
    EXPECT_EQ(grid.MouseToCell(QPoint(grid.width() - 5, grid.height() - 5)), QPoint(-1, -1));
}
