#include "controls/StringGrid.h"

#include "base/Fonts.h"

#include "controls/StringGridModel.h"

#include <QAbstractButton>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int kDefaultColWidth = 64;

// The fixed column. Its width is set, never measured: the stock header measures the texts of
// hundreds of rows for its size hint every time a row comes or goes.
class FixedColumnHeader : public QHeaderView {
public:
    explicit FixedColumnHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

// How many lines `text` takes when wrapped at `width`, and how wide its widest line is.
int wrappedLines(const QFont& font, const QString& text, int width, qreal& widest) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The header row. When the columns are fitted into too little width its texts wrap onto a second
// line, broken where the text allows (between Chinese characters, before a bracket).
class ColumnHeader : public QHeaderView {
public:
    explicit ColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    // The grid fixes this header's height (one or two lines of its font), and the view takes a
    // fixed height over any hint. The stock hint measures every header text in bold, loading a
    // bold face at each size the grid passes through, for a figure nobody uses.
    QSize sizeHint() const override {
        if (minimumHeight() == maximumHeight()) return {defaultSectionSize(), maximumHeight()};
        return QHeaderView::sizeHint();
    }

    void setWrapped(bool on) {
        if (m_wrapped == on) return;
        m_wrapped = on;
        viewport()->update();
    }

    // The narrowest width that holds the text in at most two lines, none of them overflowing.
    int twoLineWidth(const QString& text) const {
        if (text.isEmpty()) return 0;
        if (const auto found = m_twoLineWidths.constFind(text); found != m_twoLineWidths.constEnd())
            return *found;
        int low = 1;
        int high = fontMetrics().horizontalAdvance(text) + 1;
        while (low < high) {
            const int width = (low + high) / 2;
            qreal widest = 0;
            if (wrappedLines(font(), text, width, widest) <= 2 && widest <= width)
                high = width;
            else
                low = width + 1;
        }
        m_twoLineWidths.insert(text, low);
        return low;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!m_wrapped) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        const QString text = option.text;
        option.text.clear();
        // The style leaves the painter changed after drawing a section.
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
        QRect box = rect.adjusted(margin, 0, -margin, 0);
        // A text too long for one line breaks into two of about equal length, not into a full
        // line and a short rest.
        if (fontMetrics().horizontalAdvance(text) > box.width()) {
            const int balanced = twoLineWidth(text);
            if (balanced < box.width())
                box = QRect(box.x() + (box.width() - balanced) / 2, box.y(), balanced, box.height());
        }
        painter->save();
        painter->setPen(option.palette.color(QPalette::ButtonText));
        painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        painter->restore();
    }

    void changeEvent(QEvent* event) override {
        QHeaderView::changeEvent(event);
        if (event->type() == QEvent::FontChange) m_twoLineWidths.clear();
    }

private:
    bool m_wrapped = false;
    mutable QHash<QString, int> m_twoLineWidths;
};

// Widths between each column's floor and its desire, within `available`: the largest common cap
// that fits, every column below it getting its desire; the pixels the cap leaves go one each to the
// columns still short of their desire, from the left.
std::vector<int> shareOut(const std::vector<int>& floor, const std::vector<int>& desire, int available) {
    auto widthsAt = [&](int cap) {
        std::vector<int> widths(floor.size());
        for (size_t i = 0; i < floor.size(); ++i)
            widths[i] = std::max(floor[i], std::min(desire[i], cap));
        return widths;
    };
    auto total = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
    int low = 0;
    int high = *std::max_element(desire.begin(), desire.end());
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        if (total(widthsAt(cap)) <= available)
            low = cap;
        else
            high = cap - 1;
    }
    std::vector<int> widths = widthsAt(low);
    int left = available - total(widths);
    for (size_t i = 0; i < widths.size() && left > 0; ++i)
        if (widths[i] < desire[i]) {
            ++widths[i];
            --left;
        }
    return widths;
}

} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), m_model(new StringGridModel(this)) {
    setHorizontalHeader(new ColumnHeader(this));
    setVerticalHeader(new FixedColumnHeader(this));
    // The font first: it fixes the header row's height before the model brings any header text.
    setFont(designFont(QStringLiteral("細明體"), 10));
    setModel(m_model);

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
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &StringGrid::markAllStale);
    connect(m_model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Headers defined before the grid was wide enough show up once their columns exist.
                for (int col = first + 1; col <= last + 1 && col < m_columnHeaders.size(); ++col)
                    m_model->setCell(col, 0, m_columnHeaders[col]);
                markAllStale();
                applySelection();
            });
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, [this] {
        m_col = std::clamp(m_col, 1, ColCount() - 1);
        markAllStale();
        applySelection();
    });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation) {
        if (orientation == Qt::Horizontal) scheduleFit();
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
    if (!m_fitColumns || row < 1 || col < 1 || row >= RowCount() || col >= ColCount()) {
        m_model->setCell(col, row, text);
        return;
    }
    const QString before = m_model->cell(col, row);
    if (before == text) return;
    m_model->setCell(col, row, text);
    noteCellText(col, before, text);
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
    markAllStale();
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
    catchUpFit();
    if (col == 0) return m_fixedColWidth;
    if (col < 0 || col >= ColCount()) return 0;
    return horizontalHeader()->sectionSize(col - 1);
}

void StringGrid::setColWidths(int col, int width) {
    // A width set by hand holds until the next fit, not the one still owed.
    catchUpFit();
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
    const int secondLine = m_wrapHeaders ? horizontalHeader()->fontMetrics().lineSpacing() : 0;
    horizontalHeader()->setFixedHeight(height + secondLine);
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
        markAllStale();
    }
}

void StringGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    catchUpFit();
}

bool StringGrid::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = indexAt(help->pos());
        const QString text = at.isValid() ? cutCellText(at.column() + 1, at.row() + 1) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(at));
        return true;
    }
    case QEvent::Resize:
        scheduleFit();
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

// ---- column fitting

void StringGrid::setFitColumns(bool on) {
    if (on == m_fitColumns) return;
    m_fitColumns = on;
    if (on) {
        markAllStale();
        return;
    }
    m_wrapHeaders = false;
    static_cast<ColumnHeader*>(horizontalHeader())->setWrapped(false);
    applyRowHeight();
}

int StringGrid::cellTextPadding() const {
    // As the item delegate lays a cell out: the focus frame's margin and one pixel on either side
    // of the text, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * margin + (showGrid() ? 1 : 0);
}

bool StringGrid::HeadersWrapped() const {
    catchUpFit();
    return m_wrapHeaders;
}

QString StringGrid::cutCellText(int col, int row) const {
    if (col < 1 || row < 1 || col >= ColCount() || row >= RowCount()) return {};
    const QString text = Cells(col, row);
    if (text.isEmpty()) return {};
    return textWidth(text) > ColWidths(col) - cellTextPadding() ? text : QString();
}

int StringGrid::textWidth(const QString& text) const {
    return fontMetrics().horizontalAdvance(text);
}

bool StringGrid::mayBeWider(const QString& text, int width) const {
    return qsizetype(m_maxCharWidth) * text.size() > width;
}

void StringGrid::noteCellText(int col, const QString& before, const QString& after) {
    scheduleFit();
    if (m_stale.value(col, true)) return;
    int& widest = m_widest[col];
    if (!after.isEmpty() && mayBeWider(after, widest)) {
        const int width = textWidth(after);
        if (width > widest) {
            widest = width;
            return;
        }
    }
    // The text written over may have been the one that made the column this wide.
    if (!before.isEmpty() && mayBeWider(before, widest - 1) && textWidth(before) >= widest) m_stale[col] = true;
}

void StringGrid::markAllStale() {
    if (!m_fitColumns) return;
    m_widest.resize(ColCount());
    m_stale.fill(true, ColCount());
    scheduleFit();
}

void StringGrid::remeasureColumns() {
    const QFontMetrics metrics = fontMetrics();
    // A bound on any text's width by its length, so that most texts need no measuring.
    m_maxCharWidth = std::max({metrics.maxWidth(), metrics.horizontalAdvance(QChar(0x4E2D)),
                               metrics.horizontalAdvance(QLatin1Char('W'))}) +
                     1;
    m_widest.resize(ColCount());
    m_stale.resize(ColCount(), true);
    for (int col = 1; col < ColCount(); ++col) {
        if (!m_stale[col]) continue;
        int widest = 0;
        for (int row = 1; row < RowCount(); ++row) {
            const QString text = m_model->cell(col, row);
            if (!text.isEmpty() && mayBeWider(text, widest)) widest = std::max(widest, textWidth(text));
        }
        m_widest[col] = widest;
        m_stale[col] = false;
    }
}

void StringGrid::scheduleFit() {
    if (!m_fitColumns || m_fitPending) return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, &StringGrid::fitColumns, Qt::QueuedConnection);
}

void StringGrid::fitColumns() {
    m_fitPending = false;
    if (!m_fitColumns || m_fitting) return;
    // A grid out of sight (on a tab behind) is fitted as it comes into view, before it is drawn, or
    // when its widths are asked for.
    m_fitWhenShown = !isVisible();
    if (!m_fitWhenShown) fitNow();
}

void StringGrid::catchUpFit() const {
    // The widths a caller reads are those of a fitted grid, in sight or not.
    if (m_fitWhenShown && m_fitColumns && !m_fitting) const_cast<StringGrid*>(this)->fitNow();
}

void StringGrid::fitNow() {
    m_fitWhenShown = false;
    m_fitting = true;
    remeasureColumns();

    const int count = ColCount() - 1;
    const QHeaderView* header = horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const int headerPadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // A little air beyond what the text needs, so that a text does not touch the grid line.
    const int cellPadding = cellTextPadding() + 4;
    const int available = viewport()->width();
    // A column whose widest text is no wider than this is short (a code, a date, a number) and is
    // kept whole as long as any column can be.
    const int shortWidth = std::min(10 * fontMetrics().horizontalAdvance(QChar(0x4E2D)), available / 3);

    std::vector<int> oneLine(count), content(count);
    for (int i = 0; i < count; ++i) {
        const QString text = Cells(i + 1, 0);
        oneLine[i] = (text.isEmpty() ? 0 : headerMetrics.horizontalAdvance(text)) + headerPadding;
        content[i] = m_widest[i + 1] > 0 ? m_widest[i + 1] + cellPadding : 0;
    }
    auto total = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };

    std::vector<int> widths(count);
    for (int i = 0; i < count; ++i)
        widths[i] = std::max(oneLine[i], content[i]);
    bool wrap = false;
    if (total(widths) > available) {
        // Only columns that do not all fit whole need to know how narrow two lines make them.
        std::vector<int> twoLines(count);
        for (int i = 0; i < count; ++i)
            twoLines[i] =
                static_cast<const ColumnHeader*>(header)->twoLineWidth(Cells(i + 1, 0)) + headerPadding;
        bool shared = false;
        for (const bool twoLine : {false, true}) {
            const std::vector<int>& headers = twoLine ? twoLines : oneLine;
            std::vector<int> floor(count), desire(count);
            for (int i = 0; i < count; ++i) {
                desire[i] = std::max(headers[i], content[i]);
                floor[i] = content[i] > shortWidth ? headers[i] : desire[i];
            }
            if (total(floor) > available) continue;
            widths = shareOut(floor, desire, available);
            wrap = twoLine;
            shared = true;
            break;
        }
        if (!shared) {
            // Not even the short columns fit whole: every column gives way, down to its header.
            std::vector<int> desire(count);
            for (int i = 0; i < count; ++i)
                desire[i] = std::max(twoLines[i], content[i]);
            widths = total(twoLines) >= available ? twoLines : shareOut(twoLines, desire, available);
            wrap = true;
        }
    }
    if (wrap) {
        // Width left over goes first to headers that it brings back onto one line, those that need
        // least first; when all of them are, the header row is one line high again.
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return oneLine[a] - widths[a] < oneLine[b] - widths[b]; });
        bool allOneLine = true;
        for (const int i : order) {
            const int need = oneLine[i] - widths[i];
            if (need <= 0) continue;
            if (need <= available - total(widths))
                widths[i] += need;
            else
                allOneLine = false;
        }
        if (allOneLine) wrap = false;
    }
    if (count > 0 && total(widths) < available) widths.back() += available - total(widths);

    if (wrap != m_wrapHeaders) {
        m_wrapHeaders = wrap;
        static_cast<ColumnHeader*>(horizontalHeader())->setWrapped(wrap);
        applyRowHeight();
    }
    for (int i = 0; i < count; ++i)
        if (horizontalHeader()->sectionSize(i) != widths[i]) horizontalHeader()->resizeSection(i, widths[i]);
    m_fitting = false;
}
