/*
 * Paints laid-out pages, given in millimetres, on a device by scaling every coordinate to its
 * dots. drawPage() does one page with a painter that is already active, renderPages() sets up a
 * device and runs through a range, and writePdf() wraps that in a file that only takes its final
 * name on success.
 */
#include "print/ReportRenderer.h"

#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace Report {

namespace {

QFont fontFor(const QString& family, double size) {
    // A few faces and sizes serve a whole printout; building a QFont for every run would dominate
    // a long list.
    static QHash<QString, QFont> cache;
    // Two decimals tell sizes apart, so 10.5 is filed under "10.50".
    const QString key = family + QLatin1Char('/') + QString::number(size, 'f', 2);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QFont font(family);
    font.setPointSizeF(size);
    // Hinting would fit glyphs to the device's pixels and kerning would shift letter pairs;
    // without them a text keeps its proportions at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return *cache.insert(key, font);
}

QPageLayout a4NoMargins() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

void drawPage(QPainter& painter, const Page& page, double dotsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    // The default square cap would lengthen a 0.2 mm rule by 0.1 mm at each end.
    pen.setCapStyle(Qt::FlatCap);
    painter.setBrush(Qt::NoBrush);
    for (const LineRun& line : page.lines) {
        pen.setWidthF(line.width * dotsPerMm);
        painter.setPen(pen);
        painter.drawLine(QLineF(line.line.p1() * dotsPerMm, line.line.p2() * dotsPerMm));
    }
    for (const RectRun& rect : page.rects) {
        pen.setWidthF(rect.width * dotsPerMm);
        painter.setPen(pen);
        const QRectF& r = rect.rect;
        painter.drawRect(
            QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm));
    }
    painter.setPen(Qt::black);
    for (const TextRun& run : page.texts) {
        painter.setFont(fontFor(run.family, run.size));
        // A null rectangle has neither width nor height and means no clipping. The clip is undone
        // by the restore() after the text, so it does not reach the next run.
        const bool clipped = !run.clip.isNull();
        if (clipped) {
            painter.save();
            const QRectF& c = run.clip;
            painter.setClipRect(
                QRectF(c.x() * dotsPerMm, c.y() * dotsPerMm, c.width() * dotsPerMm, c.height() * dotsPerMm));
        }
        // drawText() places text by its baseline: a box top of 20 mm with an ascent of 3 mm draws
        // at 23 mm.
        const QPointF baseline(run.box.left() * dotsPerMm, (run.box.top() + run.ascent) * dotsPerMm);
        if (run.scaleX < 1) {
            painter.save();
            // Moving the origin to the text first keeps its left edge in place; scaling by 0.8
            // alone would pull a text from 100 mm to 80 mm.
            painter.translate(baseline);
            painter.scale(run.scaleX, 1);
            painter.drawText(QPointF(0, 0), run.text);
            painter.restore();
        } else {
            painter.drawText(baseline, run.text);
        }
        if (clipped) painter.restore();
    }
    painter.restore();
}

bool renderPages(QPagedPaintDevice& device, const QList<Page>& pages, int first, int last) {
    if (pages.isEmpty()) return false;
    // Limits of 0 stand for the first and last page. Of 5 pages, 4 to 9 draws 4 and 5, while a
    // start of 6 fails.
    if (first <= 0) first = 1;
    if (last <= 0 || last > pages.size()) last = int(pages.size());
    if (first > last) return false;
    device.setPageLayout(a4NoMargins());
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int i = first; i <= last; ++i) {
        if (i > first && !device.newPage()) return false;
        drawPage(painter, pages.at(i - 1), dotsPerMm);
    }
    return painter.end();
}

bool writePdf(const QList<Page>& pages, const QString& path, QString* error, const QString& title) {
    if (pages.isEmpty()) {
        if (error) *error = QStringLiteral("沒有可列印的頁面");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    bool painted = false;
    {
        // The writer lives in its own block so that it is finished with the file before the file
        // is committed or cancelled.
        QPdfWriter writer(&file);
        // Set before painting, as renderPages() derives its scale from it: 1200 / 25.4 is about
        // 47.2 dots per millimetre.
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("KVR5501"));
        if (!title.isEmpty()) writer.setTitle(title);
        painted = renderPages(writer, pages);
    }
    if (!painted) {
        // Drops the temporary data, so a file already at that path stays as it was.
        file.cancelWriting();
        if (error) *error = QStringLiteral("無法繪製頁面");
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace Report
