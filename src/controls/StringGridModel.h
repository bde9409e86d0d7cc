#pragma once
// The cells of a string grid. The grid's row 0 and column 0 are fixed: the view shows them in its
// headers, so the item model covers only the cells from (1, 1) on and offers row 0 and column 0 as
// header data. Grid coordinates (column, row) are used throughout the public functions.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(QObject* parent = nullptr);

    // Both counts include the fixed row and column; neither goes below 2.
    int gridRowCount() const { return int(m_rows.size()); }
    int gridColCount() const { return m_colCount; }
    void setGridRowCount(int count);
    void setGridColCount(int count);

    // Empty for a cell outside the grid; writing outside the grid does nothing.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // All cells of a grid row, one per column.
    QStringList rowCells(int row) const;

    // Blank rows put in before `row` (1 .. row count) and rows taken out from `row` on; the fixed
    // row is never removed and the ranges are cut to the grid.
    void insertGridRows(int row, int count);
    void removeGridRows(int row, int count);
    // Empties the cells of the rows, which stay.
    void clearGridRows(int row, int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The corner cell (0, 0) changed; no header section shows it.
    void cornerChanged();

private:
    // A row holds only as many cells as were written to it; the missing ones are blank. That keeps a
    // blank row at one empty list however wide the grid is.
    QList<QStringList> m_rows;
    int m_colCount = 2;
};
