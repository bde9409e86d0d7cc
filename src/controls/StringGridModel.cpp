/*
 * Stores the grid's texts as one string list per row and presents them to Qt's table view. Grid
 * row 0 and column 0 are served by headerData, the rest by data, so a model index is always one
 * less than its grid coordinate. Writes go through setCell, which picks the signal that fits the
 * cell's place. Changes to the row or column count are wrapped in Qt's begin/end calls, which must
 * name the model range before the storage changes.
 */
#include "controls/StringGridModel.h"

#include <algorithm>

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {
    // The fixed row and one data row, the least that the count setters and removeGridRows allow.
    m_rows.resize(2);
}

void StringGridModel::setGridRowCount(int count) {
    count = std::max(count, 2);
    const int old = gridRowCount();
    if (count > old)
        insertGridRows(old, count - old);
    else if (count < old)
        removeGridRows(count, old - count);
}

void StringGridModel::setGridColCount(int count) {
    count = std::max(count, 2);
    const int old = m_colCount;
    if (count > old) {
        // Model columns: growing from 2 to 5 announces 1 to 3, the new grid columns 2 to 4.
        beginInsertColumns({}, old - 1, count - 2);
        m_colCount = count;
        endInsertColumns();
    } else if (count < old) {
        beginRemoveColumns({}, count - 1, old - 2);
        m_colCount = count;
        // Cells past the new width must go, or growing the grid again would bring their old texts
        // back. Shorter rows have nothing to drop.
        for (QStringList& row : m_rows)
            if (row.size() > count) row.resize(count);
        endRemoveColumns();
    }
}

QString StringGridModel::cell(int col, int row) const {
    if (row < 0 || row >= gridRowCount() || col < 0 || col >= m_colCount) return {};
    const QStringList& cells = m_rows[row];
    return col < cells.size() ? cells[col] : QString();
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= gridRowCount() || col < 0 || col >= m_colCount) return;
    QStringList& cells = m_rows[row];
    if (col >= cells.size()) {
        // A missing cell already reads as blank, so the row's list need not grow.
        if (text.isEmpty()) return;
        cells.resize(col + 1);
    } else if (cells[col] == text) {
        return;
    }
    cells[col] = text;

    if (row == 0 && col == 0)
        emit cornerChanged();
    else if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else {
        const QModelIndex at = index(row - 1, col - 1);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

QStringList StringGridModel::rowCells(int row) const {
    QStringList cells;
    if (row < 0 || row >= gridRowCount()) return cells;
    cells = m_rows[row];
    // Pads the copy to full width; the stored row stays short.
    cells.resize(m_colCount);
    return cells;
}

void StringGridModel::insertGridRows(int row, int count) {
    // A row equal to the row count appends at the end.
    row = std::clamp(row, 1, gridRowCount());
    if (count <= 0) return;
    beginInsertRows({}, row - 1, row + count - 2);
    m_rows.insert(row, count, QStringList());
    endInsertRows();
}

void StringGridModel::removeGridRows(int row, int count) {
    if (row < 1) {
        // Rows above row 1 are taken off the count: row -1 with count 4 becomes rows 1 and 2.
        count += row - 1;
        row = 1;
    }
    // The grid keeps one row besides the fixed one.
    count = std::min(count, gridRowCount() - row);
    // Reached only when removal starts at row 1 and runs to the end: of 5 rows, 1 to 3 go and the
    // last stays.
    if (gridRowCount() - count < 2) count = gridRowCount() - 2;
    if (count <= 0 || row >= gridRowCount()) return;
    beginRemoveRows({}, row - 1, row + count - 2);
    m_rows.remove(row, count);
    endRemoveRows();
}

void StringGridModel::clearGridRows(int row, int count) {
    // Row 0 is not spared here: clearing from it blanks the headers too.
    const int first = std::max(row, 0);
    const int end = std::min(row + count, gridRowCount());
    for (int r = first; r < end; ++r)
        for (int c = 0; c < m_colCount; ++c)
            setCell(c, r, QString());
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : gridRowCount() - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_colCount - 1;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.column() + 1, index.row() + 1);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool horizontal = orientation == Qt::Horizontal;
    switch (role) {
    case Qt::DisplayRole:
        return horizontal ? cell(section + 1, 0) : cell(0, section + 1);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(horizontal ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    // Rows are edited through the entry fields beside the grid, never in the cells.
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}
