#include "controls/StringGrid.h"

#include "controls/StringGridModel.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kDefaultColWidth = 64;

// The fixed column. Its width is set, never measured: the stock header measures the texts of
// hundreds of rows for its size hint every time a row comes or goes.
class FixedColumnHeader : public QHeaderView {
public:
    explicit FixedColumnHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), m_model(new StringGridModel(this)) {
    setVerticalHeader(new FixedColumnHeader(this));
    setModel(m_model);
    setFont(QFont(QStringLiteral("細明體"), 10));

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(true);
    // Scrolling to the selected row is deferred to the event loop, so that filling a long list row
    // by row never waits for the view to lay out every row it has so far.
    setAutoScroll(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The selection must stay visible while the user types into the entry fields beside the grid.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    // Row 0 and column 0 are the two header views; they do nothing of their own on a click.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setSectionsMovable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(1);
        header->viewport()->installEventFilter(this);
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // The view's corner button stands where cell (0, 0) is; it is painted with that cell's text.
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner) m_corner->installEventFilter(this);

    connect(m_model, &StringGridModel::cornerChanged, this, [this] {
        updateFixedColumnWidth();
        if (m_corner) m_corner->update();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &StringGrid::keepSelectedRow);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &StringGrid::keepSelectedRow);
    connect(m_model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Headers defined before the grid was wide enough show up once their columns exist.
                for (int col = first + 1; col <= last + 1 && col < m_columnHeaders.size(); ++col)
                    m_model->setCell(col, 0, m_columnHeaders[col]);
                applySelection();
            });
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, [this] {
        m_col = std::clamp(m_col, 1, ColCount() - 1);
        applySelection();
    });

    applyRowHeight();
    updateFixedColumnWidth();
    applySelection();
}

StringGrid::~StringGrid() = default;

QString StringGrid::Cells(int col, int row) const {
    return m_model->cell(col, row);
}

void StringGrid::setCells(int col, int row, const QString& text) {
    m_model->setCell(col, row, text);
}

QStringList StringGrid::Rows(int row) const {
    return m_model->rowCells(row);
}

int StringGrid::RowCount() const {
    return m_model->gridRowCount();
}

void StringGrid::setRowCount(int count) {
    m_model->setGridRowCount(count);
}

int StringGrid::ColCount() const {
    return m_model->gridColCount();
}

void StringGrid::setColCount(int count) {
    m_model->setGridColCount(count);
}

void StringGrid::InsertRows(int row, int count) {
    m_model->insertGridRows(row, count);
}

void StringGrid::RemoveRows(int row, int count) {
    m_model->removeGridRows(row, count);
}

void StringGrid::ClearRows(int row, int count) {
    m_model->clearGridRows(row, count);
}

void StringGrid::keepSelectedRow() {
    // The model's own bookkeeping lets the current index follow its row; the grid's selection is a
    // row number instead, so it is put back where it was.
    m_row = std::clamp(m_row, 1, RowCount() - 1);
    applySelection();
}

void StringGrid::setRow(int row) {
    if (row < 1 || row >= RowCount()) return;
    m_row = row;
    applySelection();
    scheduleScroll();
}

void StringGrid::setCol(int col) {
    if (col < 1 || col >= ColCount()) return;
    m_col = col;
    applySelection();
    scheduleScroll();
}

void StringGrid::applySelection() {
    const QModelIndex at = m_model->index(m_row - 1, m_col - 1);
    if (selectionModel()->currentIndex() == at && selectionModel()->isRowSelected(at.row(), {})) return;
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StringGrid::scheduleScroll() {
    if (m_scrollPending) return;
    m_scrollPending = true;
    QTimer::singleShot(0, this, [this] {
        m_scrollPending = false;
        scrollTo(m_model->index(m_row - 1, m_col - 1));
    });
}

void StringGrid::setColumnHeaders(const QStringList& headers) {
    m_columnHeaders = headers;
    for (int col = 0; col < headers.size(); ++col)
        m_model->setCell(col, 0, headers[col]);
}

void StringGrid::setColumnHeader(int col, const QString& text) {
    if (col < 0) return;
    if (m_columnHeaders.size() <= col) m_columnHeaders.resize(col + 1);
    m_columnHeaders[col] = text;
    m_model->setCell(col, 0, text);
}

int StringGrid::ColWidths(int col) const {
    if (col == 0) return m_fixedColWidth;
    if (col < 0 || col >= ColCount()) return 0;
    return horizontalHeader()->sectionSize(col - 1);
}

void StringGrid::setColWidths(int col, int width) {
    width = std::max(width, 0);
    if (col == 0) {
        m_fixedColWidth = width;
        updateFixedColumnWidth();
    } else if (col > 0 && col < ColCount()) {
        horizontalHeader()->resizeSection(col - 1, width);
    }
}

void StringGrid::setDefaultRowHeight(int height) {
    m_rowHeight = std::max(height, 1);
    applyRowHeight();
}

void StringGrid::applyRowHeight() {
    const int height = m_rowHeight > 0 ? m_rowHeight : fontMetrics().height() + 6;
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void StringGrid::updateFixedColumnWidth() {
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const int needed = verticalHeader()->fontMetrics().horizontalAdvance(Cells(0, 0)) + 2 * margin + 2;
    verticalHeader()->setFixedWidth(std::max(m_fixedColWidth, needed));
}

QRect StringGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    if (col == 0 && row == 0) return m_corner ? m_corner->geometry() : QRect();
    if (row == 0) {
        const QHeaderView* header = horizontalHeader();
        const QRect local(header->sectionViewportPosition(col - 1), 0, header->sectionSize(col - 1),
                          header->viewport()->height());
        return local.translated(header->viewport()->mapTo(this, QPoint(0, 0)));
    }
    if (col == 0) {
        const QHeaderView* header = verticalHeader();
        const QRect local(0, header->sectionViewportPosition(row - 1), header->viewport()->width(),
                          header->sectionSize(row - 1));
        return local.translated(header->viewport()->mapTo(this, QPoint(0, 0)));
    }
    return visualRect(m_model->index(row - 1, col - 1)).translated(viewport()->mapTo(this, QPoint(0, 0)));
}

QPoint StringGrid::MouseToCell(const QPoint& pos) const {
    if (m_corner && m_corner->isVisible() && m_corner->geometry().contains(pos)) return {0, 0};
    const QHeaderView* top = horizontalHeader();
    if (top->isVisible() && top->geometry().contains(pos)) {
        const int section = top->logicalIndexAt(top->viewport()->mapFrom(this, pos));
        return section < 0 ? QPoint(-1, -1) : QPoint(section + 1, 0);
    }
    const QHeaderView* left = verticalHeader();
    if (left->isVisible() && left->geometry().contains(pos)) {
        const int section = left->logicalIndexAt(left->viewport()->mapFrom(this, pos));
        return section < 0 ? QPoint(-1, -1) : QPoint(0, section + 1);
    }
    if (viewport()->geometry().contains(pos)) {
        const QModelIndex at = indexAt(viewport()->mapFrom(this, pos));
        if (at.isValid()) return {at.column() + 1, at.row() + 1};
    }
    return {-1, -1};
}

void StringGrid::notifyClick(int row, int col) {
    emit clickCell(row, col);
    if (OnClickCell) OnClickCell(this, row, col);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    m_pressed = {-1, -1};
    if (event->button() != Qt::LeftButton) return;
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) return;
    m_pressed = {at.column() + 1, at.row() + 1};
    m_col = m_pressed.x();
    setRow(m_pressed.y());
}

void StringGrid::mouseMoveEvent(QMouseEvent*) {
    // No dragging of the selection: only the row a button went down on is selected.
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pressed = m_pressed;
    m_pressed = {-1, -1};
    const QModelIndex at = indexAt(event->position().toPoint());
    if (pressed.x() < 0 || !at.isValid() || QPoint(at.column() + 1, at.row() + 1) != pressed) return;
    notifyClick(pressed.y(), pressed.x());
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a click of its own; nothing opens for editing.
    mousePressEvent(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    const int last = RowCount() - 1;
    const int page =
        std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) - 1);
    int row = m_row;
    int col = m_col;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(1, m_row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(last, m_row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(1, m_row - page);
        break;
    case Qt::Key_PageDown:
        row = std::min(last, m_row + page);
        break;
    case Qt::Key_Home:
        row = 1;
        break;
    case Qt::Key_End:
        row = last;
        break;
    case Qt::Key_Left:
        col = std::max(1, m_col - 1);
        break;
    case Qt::Key_Right:
        col = std::min(ColCount() - 1, m_col + 1);
        break;
    default:
        // Everything else belongs to the window (its shortcuts and key routing), and typing never
        // searches or edits the grid.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (row == m_row && col == m_col) return;
    m_col = col;
    setRow(row);
    notifyClick(m_row, m_col);
}

bool StringGrid::headerMouse(QObject* watched, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool corner = watched == m_corner;
    QHeaderView* top = horizontalHeader();
    const bool isTop = watched == top->viewport();

    auto cellAt = [&](const QPoint& pos) -> QPoint {
        if (corner) return m_corner->rect().contains(pos) ? QPoint(0, 0) : QPoint(-1, -1);
        if (isTop) {
            const int section = top->logicalIndexAt(pos);
            return section < 0 ? QPoint(-1, -1) : QPoint(section + 1, 0);
        }
        const int section = verticalHeader()->logicalIndexAt(pos);
        return section < 0 ? QPoint(-1, -1) : QPoint(0, section + 1);
    };

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_pressed = {-1, -1};
        if (mouse->button() != Qt::LeftButton) return !isTop;
        if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
        m_pressed = cellAt(mouse->position().toPoint());
        m_headerLengthAtPress = top->length();
        // A click on the fixed column selects its row; one on the header row leaves the selection.
        if (m_pressed.x() == 0 && m_pressed.y() > 0) setRow(m_pressed.y());
        // The header row passes its presses on so that columns can still be resized.
        return !isTop;
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton) return !isTop;
        const QPoint pressed = m_pressed;
        m_pressed = {-1, -1};
        const bool resized = isTop && top->length() != m_headerLengthAtPress;
        if (pressed.x() >= 0 && !resized && cellAt(mouse->position().toPoint()) == pressed)
            notifyClick(pressed.y(), pressed.x());
        return !isTop;
    }
    default:
        return false;
    }
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == m_corner || watched == horizontalHeader()->viewport() ||
                      watched == verticalHeader()->viewport();
    if (!ours) return QTableView::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::Paint:
        if (watched != m_corner) return false;
        paintCorner(m_corner);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return headerMouse(watched, event);
    default:
        return false;
    }
}

void StringGrid::paintCorner(QAbstractButton* corner) {
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.state |= QStyle::State_Raised | QStyle::State_Enabled;
    option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    option.text = Cells(0, 0);
    option.textAlignment = Qt::AlignCenter;
    option.fontMetrics = verticalHeader()->fontMetrics();
    QPainter painter(corner);
    painter.setFont(verticalHeader()->font());
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

void StringGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        applyRowHeight();
        updateFixedColumnWidth();
    }
}
