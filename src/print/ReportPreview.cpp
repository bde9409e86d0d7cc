/*
 * Shows a list of laid-out pages in a window and sends them to a printer or a PDF file. One
 * QPrinter serves the on-screen preview, the print dialog and the print job, so printing sets the
 * A4 layout again and clears the page range before the preview is refreshed. Screen and paper
 * share one painting routine built on drawPage(), while saving goes through writePdf(). The
 * toolbar steers the preview widget, and its page number, buttons and zoom text are read back from
 * that widget. Page numbers count from 1 until a page is looked up in the list.
 */
#include "print/ReportPreview.h"

#include "base/FileDialogProvider.h"
#include "base/MessageProvider.h"
#include "base/Platform.h"
#include "print/ReportRenderer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QValidator>
#include <memory>

namespace Report {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDefaultTitle = u"預覽列印"_s;

// Pages a..b (1-based, inclusive) of `count`, clamped; empty when nothing is left.
struct PageSpan {
    // With last below first the span holds no page, so a default span is empty.
    int first = 1;
    int last = 0;
    bool empty() const { return last < first; }
};

// Both ends at 0 mean that no range was given, so every page is kept. A missing end alone runs to
// the last page: 3 and 0 of 5 pages give 3..5, and 4 to 9 gives 4..5. A start past the end is
// kept: 7 to 9 gives 7..5, which empty() reports and for which paint() draws nothing.
PageSpan clampSpan(int from, int to, int count) {
    if (from <= 0 && to <= 0) return {1, count};
    return {qMax(from, 1), qMin(to <= 0 ? count : to, count)};
}

// A4 portrait without margins: the painter's origin is the paper's corner, as the pages are laid
// out, whatever margins the printer was left with.
void paperLayout(QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
}

// The window owns the printer and the preview borrows it, so the printer is made first and must
// outlive the preview. Left to Qt, the preview would be deleted as a child widget, after the
// members of this class and so after the printer; the destructor therefore deletes it by hand.
class PreviewWindow final : public QMainWindow {
public:
    PreviewWindow(const QList<Page>& pages, const QString& title, QWidget* parent)
        : QMainWindow(parent), m_pages(pages), m_title(title),
          m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(title.isEmpty() ? kDefaultTitle : title + u" - "_s + kDefaultTitle);

        // The print dialog's defaults: A4 portrait, one copy, every page, one-sided.
        paperLayout(*m_printer);
        // These settings belong to the printer rather than to a dialog, so what the user accepts
        // in one print dialog is where the next one in this window starts, except for the page
        // range, which print() resets.
        m_printer->setCopyCount(1);
        m_printer->setCollateCopies(true);
        m_printer->setDuplex(QPrinter::DuplexNone);
        m_printer->setPrintRange(QPrinter::AllPages);
        m_printer->setDocName(title.isEmpty() ? kDefaultTitle : title);

        m_preview = new QPrintPreviewWidget(m_printer.get(), this);
        m_preview->setObjectName(u"preview"_s);
        setCentralWidget(m_preview);
        // The widget asks for this whenever it rebuilds its pages. It gets every page once,
        // whatever range or number of copies the last print job had.
        connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
            paint(*printer, {1, int(m_pages.size())}, 1, true);
        });

        // The toolbar needs m_preview as the target of its connections, and updateControls()
        // writes to the toolbar's widgets, so the order is preview, toolbar, then the
        // previewChanged connection.
        buildToolBar();
        connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] { updateControls(); });
        m_preview->fitToWidth();
        // The keys turn pages and scroll from the start.
        m_preview->setFocus();

        const QRect screen = QGuiApplication::primaryScreen()
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1024, 768);
        // The wanted 900 x 1000 shrinks to the free area of the screen: on one with 1366 x 728
        // available the window opens at 900 x 728.
        resize(qMin(900, screen.width()), qMin(1000, screen.height()));
    }
    // The preview paints through the printer to its last moment, so it goes first.
    ~PreviewWindow() override { delete m_preview; }

private:
    QAction* addAction(QToolBar* bar, const QString& text, const QString& name,
                       const QKeySequence& key = {}) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        if (!key.isEmpty()) action->setShortcut(key);
        return action;
    }

    void buildToolBar() {
        QToolBar* bar = addToolBar(u"預覽列印"_s);
        bar->setObjectName(u"previewToolBar"_s);
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

        m_print = addAction(bar, u"列印…"_s, u"printAction"_s, QKeySequence::Print);
        connect(m_print, &QAction::triggered, this, [this] { print(); });
        m_savePdf = addAction(bar, u"存成 PDF…"_s, u"savePdfAction"_s, QKeySequence::Save);
        connect(m_savePdf, &QAction::triggered, this, [this] { savePdf(); });
        bar->addSeparator();

        m_first = addAction(bar, u"第一頁"_s, u"firstPageAction"_s, Qt::Key_Home);
        // Naming m_preview as the context ends the connection when the preview is deleted, so the
        // lambda cannot run after that.
        connect(m_first, &QAction::triggered, m_preview, [this] { goTo(1); });
        m_previous = addAction(bar, u"上一頁"_s, u"previousPageAction"_s, Qt::Key_PageUp);
        connect(m_previous, &QAction::triggered, m_preview, [this] { goTo(m_preview->currentPage() - 1); });
        m_pageEdit = new QLineEdit(bar);
        m_pageEdit->setObjectName(u"pageNumber"_s);
        m_pageEdit->setAlignment(Qt::AlignRight);
        m_pageEdit->setMaximumWidth(m_pageEdit->fontMetrics().horizontalAdvance(u"000000"_s));
        // The upper bound is at least 1 so that an empty printout still gives a valid range. On
        // Enter the field reports editingFinished only for a number the validator accepts, so
        // typing 7 for 5 pages and pressing Enter does not reach goTo().
        m_pageEdit->setValidator(new QIntValidator(1, qMax(1, int(m_pages.size())), m_pageEdit));
        connect(m_pageEdit, &QLineEdit::editingFinished, this, [this] { goTo(m_pageEdit->text().toInt()); });
        bar->addWidget(m_pageEdit);
        m_pageCount = new QLabel(bar);
        m_pageCount->setObjectName(u"pageCount"_s);
        bar->addWidget(m_pageCount);
        m_next = addAction(bar, u"下一頁"_s, u"nextPageAction"_s, Qt::Key_PageDown);
        connect(m_next, &QAction::triggered, m_preview, [this] { goTo(m_preview->currentPage() + 1); });
        m_last = addAction(bar, u"最後一頁"_s, u"lastPageAction"_s, Qt::Key_End);
        connect(m_last, &QAction::triggered, m_preview, [this] { goTo(m_preview->pageCount()); });
        bar->addSeparator();

        QAction* fitWidth = addAction(bar, u"符合寬度"_s, u"fitWidthAction"_s);
        connect(fitWidth, &QAction::triggered, m_preview, &QPrintPreviewWidget::fitToWidth);
        QAction* fitPage = addAction(bar, u"整頁"_s, u"fitPageAction"_s);
        connect(fitPage, &QAction::triggered, m_preview, &QPrintPreviewWidget::fitInView);
        m_zoom = new QComboBox(bar);
        m_zoom->setObjectName(u"zoomFactor"_s);
        m_zoom->setEditable(true);
        // A typed factor such as 110% is applied without joining the list of presets.
        m_zoom->setInsertPolicy(QComboBox::NoInsert);
        for (int percent : {25, 50, 75, 100, 125, 150, 200, 300, 400})
            m_zoom->addItem(QString::number(percent) + u'%');
        // textActivated comes only from the user, so the setEditText() in updateControls() does
        // not lead back here. "125%" loses its sign and becomes the factor 1.25. Text that is no
        // number, or lies outside 10 to 1000, leaves the zoom alone, and updateControls() then
        // puts the factor in force back into the box.
        connect(m_zoom, &QComboBox::textActivated, this, [this](const QString& text) {
            QString digits = text;
            digits.remove(u'%');
            bool ok = false;
            const double percent = digits.trimmed().toDouble(&ok);
            if (ok && percent >= 10 && percent <= 1000) m_preview->setZoomFactor(percent / 100.0);
            updateControls();
        });
        bar->addWidget(m_zoom);
        QAction* zoomIn = addAction(bar, u"放大"_s, u"zoomInAction"_s, QKeySequence::ZoomIn);
        connect(zoomIn, &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
        QAction* zoomOut = addAction(bar, u"縮小"_s, u"zoomOutAction"_s, QKeySequence::ZoomOut);
        connect(zoomOut, &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
        bar->addSeparator();

        QAction* close = addAction(bar, u"關閉"_s, u"closeAction"_s, Qt::Key_Escape);
        connect(close, &QAction::triggered, this, &QWidget::close);

        // Nothing to print or save in an empty printout.
        m_print->setEnabled(!m_pages.isEmpty());
        m_savePdf->setEnabled(!m_pages.isEmpty());
        updateControls();
    }

    // The preview tells of a page turned by scrolling, not of one it was told to show.
    void goTo(int page) {
        m_preview->setCurrentPage(page);
        updateControls();
    }

    // Everything shown is taken from the preview rather than tracked here, so this can be called
    // at any time once the toolbar is built. With no pages the current page counts as 0, which
    // makes all four comparisons below false and disables the navigation; on page 5 of 5 only the
    // two forward buttons are off.
    void updateControls() {
        const int count = m_preview->pageCount();
        const int current = count > 0 ? m_preview->currentPage() : 0;
        m_pageEdit->setText(QString::number(current));
        m_pageEdit->setEnabled(count > 0);
        m_pageCount->setText(u" / %1 頁 "_s.arg(count));
        m_first->setEnabled(current > 1);
        m_previous->setEnabled(current > 1);
        m_next->setEnabled(current < count);
        m_last->setEnabled(current < count);
        m_zoom->setEditText(QString::number(qRound(m_preview->zoomFactor() * 100)) + u'%');
    }

    // Draws the pages of `span` on the printer, `copies` times over (collated or page by page).
    void paint(QPrinter& printer, PageSpan span, int copies, bool collate) {
        // Returning before begin() matters: starting a painter on the printer would already open a
        // print job.
        if (m_pages.isEmpty() || span.empty()) return;
        QPainter painter;
        if (!painter.begin(&printer)) return;
        // Page coordinates are millimetres, so at 600 dots per inch one millimetre is about 23.6
        // dots.
        const double dotsPerMm = printer.resolution() / 25.4;
        bool first = true;
        // The page break comes before each sheet but the first, so no blank sheet is left at the
        // end. One painter stays active over the whole job.
        const auto one = [&](int index) {
            if (!first) printer.newPage();
            first = false;
            drawPage(painter, m_pages.at(index - 1), dotsPerMm);
        };
        // For pages 2 to 3 in two copies, collated output runs 2, 3, 2, 3 and the other order 2,
        // 2, 3, 3.
        if (collate) {
            for (int c = 0; c < copies; ++c)
                for (int p = span.first; p <= span.last; ++p)
                    one(p);
        } else {
            for (int p = span.first; p <= span.last; ++p)
                for (int c = 0; c < copies; ++c)
                    one(p);
        }
        painter.end();
    }

    void print() {
        if (m_pages.isEmpty()) return;
        const int count = int(m_pages.size());
        QPrintDialog dialog(m_printer.get(), this);
        dialog.setWindowTitle(u"列印"_s);
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        dialog.setMinMax(1, count);
        if (dialog.exec() != QDialog::Accepted) return;

        const bool range = m_printer->printRange() == QPrinter::PageRange;
        // The printer's from and to are only consulted when the user chose a range. They are read
        // here because they are reset to 0 at the end.
        const PageSpan span =
            range ? clampSpan(m_printer->fromPage(), m_printer->toPage(), count) : PageSpan{1, count};
        // A printer that cannot make copies itself gets each page as many times as asked.
        const int copies = m_printer->supportsMultipleCopies() ? 1 : qMax(1, m_printer->copyCount());
        // The dialog may have changed the paper; the pages are A4 and print from its corner.
        paperLayout(*m_printer);
        paint(*m_printer, span, copies, m_printer->collateCopies());
        // Back to previewing every page.
        m_printer->setPrintRange(QPrinter::AllPages);
        m_printer->setFromTo(0, 0);
        m_preview->updatePreview();
    }

    // The suffix test looks at what follows the last dot: "list" becomes "list.pdf", while
    // "list.v2" counts as having a suffix and keeps its name. A cancelled dialog gives an empty
    // path and nothing is written.
    void savePdf() {
        if (m_pages.isEmpty()) return;
        FileDialogRequest request;
        request.mode = FileDialogRequest::Mode::Save;
        request.directory = Platform::dataDirectory();
        request.fileName = (m_title.isEmpty() ? kDefaultTitle : m_title) + u".pdf"_s;
        request.filter = u"PDF 檔案 [*.pdf]|*.pdf|所有檔案 [*.*]|*.*"_s;
        request.defaultExtension = u".pdf"_s;
        request.confirmOverwrite = true;
        QString path = FileDialogProvider::current().getFileName(this, request);
        if (path.isEmpty()) return;
        // A typed name without an extension gets one, as the platform dialog's default suffix does.
        if (QFileInfo(path).suffix().isEmpty()) path += request.defaultExtension;
        QString error;
        if (!writePdf(m_pages, path, &error, m_title)) {
            MessageProvider::current().beep();
            // Both values go into one arg() call, so a path that itself contains "%2" is not
            // mistaken for the second placeholder. The colon and line break appear only when there
            // is an error text to follow them.
            showMessage(this, MessageKind::Error,
                        u"無法寫入 PDF 檔案 %1%2"_s.arg(QDir::toNativeSeparators(path),
                                                        error.isEmpty() ? QString() : u"：\n"_s + error));
        }
    }

    // The window's own copy, so the caller's list may go away while the window is open.
    QList<Page> m_pages;
    QString m_title;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QAction* m_print = nullptr;
    QAction* m_savePdf = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    QLineEdit* m_pageEdit = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoom = nullptr;
};

} // namespace

QWidget* showPreview(const QList<Page>& pages, const QString& title, QWidget* parent) {
    // A main window stays a window of its own even with a parent, but it is deleted with that
    // parent. The returned pointer is valid only until the window closes.
    auto* window = new PreviewWindow(pages, title, parent);
    window->show();
    return window;
}

} // namespace Report
