#pragma once
// A grid of text cells with one fixed header row (row 0) and one fixed narrow column (column 0), as
// the windows of the suite use their string grids for detail lists. Cells are addressed as
// Cells(col, row). The whole selected row is highlighted; the fixed row can never be selected, and
// no cell is edited in place. The header row and the fixed column stay in view while the data
// scrolls; the corner cell (0, 0) is shown as text like any header cell.

#include <QStringList>
#include <QTableView>
#include <functional>

class StringGridModel;
class QAbstractButton;

class StringGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(QStringList ColumnHeaders READ ColumnHeaders WRITE setColumnHeaders)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)

public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // Text of a cell; empty outside the grid. Writing outside the grid does nothing.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);
    // The cells of one row, one per column.
    QStringList Rows(int row) const;

    // Both counts include the fixed row and column and are at least 2. Growing adds blank rows
    // (columns) at the end; shrinking drops the last ones with their cells.
    int RowCount() const;
    void setRowCount(int count);
    int ColCount() const;
    void setColCount(int count);

    // Blank rows put in before `row` (1 .. RowCount); rows taken out from `row` on. The rows around
    // keep their cells. The fixed row stays, and so does one row besides it.
    void InsertRows(int row, int count = 1);
    void RemoveRows(int row, int count = 1);
    // Empties every cell of the rows; the rows stay.
    void ClearRows(int row, int count = 1);

    // The selected row, 1 .. RowCount - 1. It is a position: when rows are put in or taken out it
    // keeps its number (so after removing the selected row the following one is selected), moving
    // up only when the grid becomes too short. Setting the fixed row or a row outside the grid is
    // ignored. Setting it by program raises no notification.
    int Row() const { return m_row; }
    void setRow(int row);
    // The current column within the selected row, 1 .. ColCount - 1.
    int Col() const { return m_col; }
    void setCol(int col);

    // The column headers, by column (entry 0 belongs to column 0). Setting a header writes it both
    // into this list and into the column's header cell in row 0; a header cell written directly
    // (as the row count in cell (0, 0) is) leaves the list alone.
    QStringList ColumnHeaders() const { return m_columnHeaders; }
    void setColumnHeaders(const QStringList& headers);
    void setColumnHeader(int col, const QString& text);

    // Column widths in pixels. Column 0 is drawn at least as wide as its header cell's text needs,
    // so the count there stays readable whatever width was asked.
    int ColWidths(int col) const;
    void setColWidths(int col, int width);
    int DefaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int height);

    // Columns fitted to the grid's visible width, refitted as cells, headers, font or width change.
    // When every header and widest cell fits, each column is that wide and the last one takes the
    // free width. When not, the short columns (codes, dates, numbers) stay whole, the headers wrap
    // to a second line if that makes room, and the long columns share what is left, cut at one
    // common width; only when the headers alone are too wide does the grid scroll sideways. Off by
    // default. Widths set by hand hold until the next fit. A grid out of sight is fitted when it
    // comes into view, before it is drawn, or when its widths are read or set.
    bool FitColumns() const { return m_fitColumns; }
    void setFitColumns(bool on);
    // Whether the header row is two lines high, because the fit wrapped headers.
    bool HeadersWrapped() const;

    // The whole text of a data cell that is drawn cut short, as its tooltip shows it; empty when the
    // cell shows all of its text.
    QString cutCellText(int col, int row) const;

    // Where a cell is drawn, in this widget's coordinates; empty for a cell outside the grid.
    QRect CellRect(int col, int row) const;
    // Grid coordinates of the cell drawn at a point in this widget's coordinates; (-1, -1) when
    // there is none.
    QPoint MouseToCell(const QPoint& pos) const;

    // Raised after a mouse click on a cell, the header row included, once the selection has moved
    // to the clicked row, and after the keyboard moved the selection.
    std::function<void(QObject* sender, int row, int col)> OnClickCell;

signals:
    void clickCell(int row, int col);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void notifyClick(int row, int col);
    void applySelection();
    void scheduleScroll();
    void keepSelectedRow();
    void updateFixedColumnWidth();
    void paintCorner(QAbstractButton* corner);
    bool headerMouse(QObject* watched, QEvent* event);
    void applyRowHeight();
    // Column fitting: the widest cell text of each column is kept up to date as cells are written
    // (measuring only texts that could be wider), and measured afresh after rows went away.
    void noteCellText(int col, const QString& before, const QString& after);
    int textWidth(const QString& text) const;
    bool mayBeWider(const QString& text, int width) const;
    void markAllStale();
    void remeasureColumns();
    void scheduleFit();
    void fitColumns();
    void fitNow();
    void catchUpFit() const;
    int cellTextPadding() const;

    StringGridModel* m_model;
    QAbstractButton* m_corner = nullptr;
    QStringList m_columnHeaders;
    int m_row = 1;
    int m_col = 1;
    int m_fixedColWidth = 24;
    int m_rowHeight = 0;
    bool m_scrollPending = false;
    // The cell a mouse button went down on, in grid coordinates; a click is raised when the button
    // comes up over the same cell.
    QPoint m_pressed{-1, -1};
    int m_headerLengthAtPress = 0;

    bool m_fitColumns = false;
    bool m_fitPending = false;
    bool m_wrapHeaders = false;
    bool m_fitting = false;
    bool m_fitWhenShown = false;
    // By column (entry 0 unused): the widest cell text in pixels, and whether it must be measured
    // afresh because the text that was widest may have gone.
    QList<int> m_widest;
    QList<bool> m_stale;
    // No character is wider than this; it bounds a text's width by its length.
    int m_maxCharWidth = 0;
};
