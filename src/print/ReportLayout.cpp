#include "print/ReportLayout.h"

#include "base/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace Report {

namespace {

// Text is measured at the PDF writer's resolution, where hinting no longer moves glyphs, so the
// widths hold for the preview, the printer and the PDF alike.
constexpr double kMeasureDpi = 1200.0;
constexpr double kDotsPerMm = kMeasureDpi / 25.4;
constexpr double kUnderlineWidth = 0.1;
constexpr double kPrintableLeft = kMargin;
constexpr double kPrintableRight = kMargin + kPrintableWidth;

QRectF printableArea() {
    return QRectF(kMargin, kMargin, kPrintableWidth, kPrintableHeight);
}

// A paint device of the measuring resolution; fonts need one to be measured at a given dpi.
QPaintDevice* measuringDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = int(std::lround(kMeasureDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont makeFont(const QString& family, double size) {
    QFont font(family);
    font.setPointSizeF(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// The metrics of one face and size, made once: a long list asks for the same few sizes
// thousands of times.
struct Metrics {
    QFont font;
    QFontMetricsF metrics;
    double ascent;      // mm
    double height;      // mm, ascent + descent: the line box
    double lineSpacing; // mm, from one line's top to the next
    QHash<QString, double> widths;
    // The Kai face has neither kerning nor ligatures, so a line of it is as wide as its characters'
    // advances added up; that spares shaping every entry of a list of thousands.
    bool perCharacter = false;
    QHash<char16_t, double> advances;

    std::optional<double> sumOfAdvances(const QString& text) {
        double sum = 0;
        for (const QChar c : text) {
            if (c.isSurrogate()) return std::nullopt;
            auto it = advances.constFind(c.unicode());
            if (it == advances.constEnd())
                it = advances.insert(c.unicode(), metrics.horizontalAdvance(c) / kDotsPerMm);
            sum += *it;
        }
        return sum;
    }

    Metrics(const QString& family, double size)
        : font(makeFont(family, size)), metrics(font, measuringDevice()),
          ascent(metrics.ascent() / kDotsPerMm), height(metrics.height() / kDotsPerMm),
          lineSpacing(metrics.lineSpacing() / kDotsPerMm) {
        if (family == kaiFamily()) {
            useTypographicCell(size);
            perCharacter = true;
        }
    }

    // The forms were drawn for a Chinese face whose line is one em: the glyphs' cell from its
    // top to the baseline is the face's typographic ascender. The Kai face here reports a taller
    // line (ascender and descender of its widest glyphs), which would put every Chinese line
    // lower than the form means and into the English line under it; its own typographic
    // metrics give the one-em cell back.
    void useTypographicCell(double size) {
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray os2 = raw.fontTable("OS/2");
        const double unitsPerEm = raw.unitsPerEm();
        if (os2.size() < 74 || unitsPerEm <= 0) return;
        const auto int16At = [&](int offset) {
            return qint16((uchar(os2.at(offset)) << 8) | uchar(os2.at(offset + 1)));
        };
        const double typoAscender = int16At(68), typoDescender = int16At(70), typoLineGap = int16At(72);
        const double em = size * 25.4 / 72.0;
        if (typoAscender <= 0 || typoAscender - typoDescender <= 0) return;
        ascent = em * typoAscender / unitsPerEm;
        height = em * (typoAscender - typoDescender) / unitsPerEm;
        lineSpacing = height + em * std::max(0.0, typoLineGap) / unitsPerEm;
    }

    double width(const QString& text) {
        if (text.isEmpty()) return 0;
        if (perCharacter) {
            if (const std::optional<double> w = sumOfAdvances(text)) return *w;
        }
        auto it = widths.constFind(text);
        if (it != widths.constEnd()) return *it;
        const double w = metrics.horizontalAdvance(text) / kDotsPerMm;
        // Short texts recur (labels, marks, numbers); long ones rarely do and would only fill memory.
        if (text.size() <= 64 && widths.size() < 4096) widths.insert(text, w);
        return w;
    }
};

Metrics& metricsFor(const QString& family, double size) {
    static QHash<QString, std::shared_ptr<Metrics>> cache;
    const QString key = family + QLatin1Char('/') + QString::number(size, 'f', 2);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, std::make_shared<Metrics>(family, size));
    return **it;
}

// The face and line pitch of one item's text.
QString faceFor(const Item& item, const QString& text) {
    return item.kaiAlways ? kaiFamily() : familyFor(text);
}

double lineStep(const Item& item, const Metrics& m) {
    return item.pitch > 0 ? item.pitch * m.font.pointSizeF() * 25.4 / 72.0 : m.lineSpacing;
}

// CR LF, a lone LF or a lone CR each end a line.
QStringList paragraphs(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return {text};
    return text.split(breaks);
}

// The lines of a text wrapped to `width` mm (no wrapping when width <= 0), each line with its
// natural width. Line breaking follows Unicode's rules through Qt's text layout: between Chinese
// characters, at spaces in Latin text, and inside a word only when nothing else fits.
struct WrappedLine {
    QString text;
    double width;
};

QList<WrappedLine> wrap(const QString& text, Metrics& m, double width) {
    QList<WrappedLine> lines;
    for (const QString& para : paragraphs(text)) {
        const double natural = m.width(para);
        if (width <= 0 || natural <= width + 1e-6) {
            lines.append({para, natural});
            continue;
        }
        QTextLayout layout(para, m.font, measuringDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width * kDotsPerMm);
            const QString piece = para.mid(line.textStart(), line.textLength());
            lines.append({piece, line.naturalTextWidth() / kDotsPerMm});
        }
        layout.endLayout();
    }
    return lines;
}

// What one slot or text prints: its text and size.
struct Shown {
    QString text;
    double size;
};

Shown shownText(const Item& item, const FormContent& content) {
    if (item.kind == ItemKind::Text) return {item.text, item.size};
    auto it = content.values.constFind(item.name);
    if (item.name.isEmpty() || it == content.values.constEnd()) return {item.text, item.size};
    return {it->hasText ? it->text : item.text, it->size > 0 ? it->size : item.size};
}

// Lays out the items of one block with its top-left corner at (left, top) on the page; nothing
// prints below `bottom` (the printable area's end). For a Flow body the growing slot is laid out
// by the caller and skipped here.
class BlockPainter {
public:
    BlockPainter(Page& page, double left, double top, double bottom)
        : m_page(page), m_left(left), m_top(top), m_bottom(bottom) {}

    void items(const Block& block, const FormContent& content, const Item* skip = nullptr) {
        for (const Item& item : block.items) {
            if (&item == skip) continue;
            switch (item.kind) {
            case ItemKind::Text:
            case ItemKind::Slot:
                text(item, content);
                break;
            case ItemKind::Box:
                box(item, content);
                break;
            case ItemKind::Line:
                m_page.lines.append(
                    {QLineF(m_left + item.x, m_top + item.y, m_left + item.x2, m_top + item.y2),
                     item.lineWidth});
                break;
            case ItemKind::Frame:
                m_page.rects.append({QRectF(QPointF(m_left + item.x, m_top + item.y),
                                            QPointF(m_left + item.x2, m_top + item.y2))
                                         .normalized(),
                                     item.lineWidth});
                break;
            }
        }
    }

    void edges(const Block& block, double height) {
        const double l = m_left, r = m_left + kPrintableWidth, t = m_top, b = m_top + height;
        if (block.edges.left) m_page.lines.append({QLineF(l, t, l, b), 0.2});
        if (block.edges.right) m_page.lines.append({QLineF(r, t, r, b), 0.2});
        if (block.edges.top) m_page.lines.append({QLineF(l, t, r, t), 0.2});
        if (block.edges.bottom) m_page.lines.append({QLineF(l, b, r, b), 0.2});
    }

    // The lines of a slot or text from `from` (0-based) as far as `limit` (mm, page coordinates)
    // allows, starting at `y` (page coordinates). Returns how many lines it placed.
    qsizetype placeLines(const Item& item, const QList<WrappedLine>& lines, Metrics& m, qsizetype from,
                         double y, double limit, const QRectF& clip) {
        qsizetype placed = 0;
        for (qsizetype i = from; i < lines.size(); ++i) {
            const double top = y + double(i - from) * lineStep(item, m);
            if (top + m.height > limit + 1e-6) break;
            ++placed;
            const WrappedLine& line = lines.at(i);
            if (line.text.isEmpty()) continue;
            double x = m_left + item.x;
            if (item.align == Align::PageCentre)
                x = m_left + (kPrintableWidth - line.width) / 2;
            else if (item.align == Align::Centre && line.width < item.w)
                x = m_left + item.x + (item.w - line.width) / 2;
            QRectF box(x, top, line.width, m.height);
            double scaleX = 1;
            QRectF cut = clip;
            // A fixed text of the form that is longer than the paper allows (a long English line
            // in this program's faces) is set narrower to end at the margin, so it still reads
            // whole; anything else is cut at the margin, as a band cuts what overflows it.
            constexpr double kNarrowest = 0.8;
            const double room = kPrintableRight - box.left();
            if (item.kind == ItemKind::Text && item.width == Width::OwnText &&
                box.left() >= kPrintableLeft - 1e-6 && box.right() > kPrintableRight + 1e-6 &&
                room >= kNarrowest * box.width()) {
                scaleX = room / box.width();
                box.setWidth(room);
            } else if (box.left() < kPrintableLeft - 1e-6 || box.right() > kPrintableRight + 1e-6) {
                cut = (clip.isNull() ? printableArea() : clip.intersected(printableArea()));
            }
            m_page.texts.append(
                {line.text, m.font.family(), m.font.pointSizeF(), box, m.ascent, cut, scaleX});
        }
        return placed;
    }

    void text(const Item& item, const FormContent& content) {
        const Shown shown = shownText(item, content);
        Metrics& m = metricsFor(faceFor(item, shown.text), shown.size);
        const bool wraps = item.width == Width::Box || item.width == Width::Grows;
        const QList<WrappedLine> lines = wrap(shown.text, m, wraps ? item.w : 0);
        const double y = m_top + item.y;
        QRectF clip;
        double limit = m_bottom;
        if (item.width == Width::Fixed)
            clip = QRectF(m_left + item.x, y, item.w, std::max(0.0, m_bottom - y));
        else if (item.width == Width::Box) {
            clip = QRectF(m_left + item.x, y, item.w, item.h);
            limit = std::min(m_bottom, y + item.h);
        }
        const qsizetype placed = placeLines(item, lines, m, 0, y, limit, clip);
        if (item.kind == ItemKind::Slot && item.underline) underline(item, lines, m, y, placed);
    }

    // A thin rule of the slot's width under its last line (under the box for a fixed box).
    void underline(const Item& item, const QList<WrappedLine>& lines, Metrics& m, double y,
                   qsizetype placed) {
        double width = item.w;
        double x = m_left + item.x;
        if (item.width == Width::OwnText) {
            width = 0;
            for (const WrappedLine& line : lines)
                width = std::max(width, line.width);
            if (item.align == Align::PageCentre)
                x = m_left + (kPrintableWidth - width) / 2;
            else if (item.align == Align::Centre && width < item.w)
                x += (item.w - width) / 2;
        }
        if (width <= 0) return;
        double bottom = y + double(std::max<qsizetype>(placed, 1) - 1) * lineStep(item, m) + m.height;
        if (item.width == Width::Box) bottom = y + item.h;
        if (bottom > m_bottom) return;
        m_page.lines.append({QLineF(x, bottom, x + width, bottom), kUnderlineWidth});
    }

    void box(const Item& item, const FormContent& content) {
        const Shown shown = shownText(item, content);
        Metrics& m = metricsFor(kaiFamily(), item.size);
        // The frame is the ideographic space's square, standing on the line's baseline area.
        const double side = m.width(kNoTick);
        const double x = m_left + item.x;
        const double y = m_top + item.y + (m.height - side) / 2;
        m_page.rects.append({QRectF(x, y, side, side), 0.2});
        const QString mark = shown.text.trimmed();
        if (mark.isEmpty() || mark == kNoTick) return;
        const double w = m.width(mark);
        m_page.texts.append({mark, m.font.family(), m.font.pointSizeF(),
                             QRectF(x + (side - w) / 2, m_top + item.y, w, m.height), m.ascent, QRectF()});
    }

private:
    Page& m_page;
    double m_left;
    double m_top;
    double m_bottom;
};

constexpr double kLeft = kMargin;
constexpr double kTop = kMargin;
constexpr double kBottom = kMargin + kPrintableHeight;

Page newPage(const FormDescription& form) {
    Page page;
    page.form = form.name;
    return page;
}

QList<Page> layoutSingle(const FormDescription& form, const FormContent& content) {
    Page page = newPage(form);
    BlockPainter painter(page, kLeft, kTop, kBottom);
    painter.items(form.page, content);
    painter.edges(form.page, std::min(form.page.height, kPrintableHeight));
    return {page};
}

const Item* entrySlot(const Block& block) {
    for (const Item& item : block.items)
        if (item.kind == ItemKind::Slot && item.name == kEntrySlot) return &item;
    return nullptr;
}

// A heading (with its rule) at the top of a new page; returns the page's first free y.
double startPage(QList<Page>& pages, const FormDescription& form, const FormContent& content) {
    pages.append(newPage(form));
    BlockPainter painter(pages.last(), kLeft, kTop, kBottom);
    painter.items(form.heading, content);
    painter.edges(form.heading, form.heading.height);
    const double y = kTop + form.heading.height;
    if (form.ruleUnderHeading) pages.last().lines.append({QLineF(kLeft, y, kLeft + kPrintableWidth, y), 0.2});
    return y;
}

QList<Page> layoutList(const FormDescription& form, const FormContent& content) {
    QList<Page> pages;
    double y = startPage(pages, form, content);
    const double firstFree = y;
    const Item* slotItem = entrySlot(form.entry);
    // The entry slot keeps its size from one entry to the next, as a print-time rule may set it
    // for the rest of the list; each printout starts at the design size.
    SlotContent carried{QString(), slotItem ? slotItem->size : 11};
    FormContent entryContent = content;
    for (const QString& entryText : content.entries) {
        carried.text = entryText;
        if (form.beforeEntry) form.beforeEntry(carried);
        entryContent.values.insert(kEntrySlot, carried);
        // A growing entry slot stretches its block, so a long entry never runs into the next one.
        double height = form.entry.height;
        if (slotItem && slotItem->width == Width::Grows) {
            Metrics& m = metricsFor(faceFor(*slotItem, carried.text),
                                    carried.size > 0 ? carried.size : slotItem->size);
            const qsizetype lines = wrap(carried.text, m, slotItem->w).size();
            const double needed = slotItem->y + double(lines - 1) * lineStep(*slotItem, m) + m.height;
            const double padding = std::max(0.0, form.entry.height - (slotItem->y + m.height));
            height = std::max(height, needed + padding);
        }
        height = std::min(height, kPrintableHeight - form.heading.height);
        if (y + height > kBottom + 1e-6 && y > firstFree + 1e-6) y = startPage(pages, form, content);
        BlockPainter painter(pages.last(), kLeft, y, std::min(kBottom, y + height));
        painter.items(form.entry, entryContent);
        painter.edges(form.entry, height);
        y += height;
    }
    // The closing block is empty paper; it starts a page of its own only when it has something
    // to print.
    const bool closingPrints = !form.closing.items.isEmpty() || form.closing.edges.left ||
                               form.closing.edges.right || form.closing.edges.top ||
                               form.closing.edges.bottom;
    if (y + form.closing.height > kBottom + 1e-6) {
        if (!closingPrints) return pages;
        y = startPage(pages, form, content);
    }
    BlockPainter painter(pages.last(), kLeft, y, std::min(kBottom, y + form.closing.height));
    painter.items(form.closing, content);
    painter.edges(form.closing, form.closing.height);
    return pages;
}

const Item* flowingSlot(const Block& block) {
    for (const Item& item : block.items)
        if (item.kind == ItemKind::Slot && item.width == Width::Grows) return &item;
    return nullptr;
}

QList<Page> layoutFlow(const FormDescription& form, const FormContent& content) {
    QList<Page> pages;
    const double bodyTop = startPage(pages, form, content);
    const Item* body = flowingSlot(form.entry);
    {
        BlockPainter painter(pages.last(), kLeft, bodyTop, kBottom);
        painter.items(form.entry, content, body);
    }
    if (!body) return pages;
    const Shown shown = shownText(*body, content);
    Metrics& m = metricsFor(faceFor(*body, shown.text), shown.size);
    const QList<WrappedLine> lines = wrap(shown.text, m, body->w);
    qsizetype from = 0;
    while (true) {
        BlockPainter painter(pages.last(), kLeft, bodyTop, kBottom);
        const qsizetype placed =
            painter.placeLines(*body, lines, m, from, bodyTop + body->y, kBottom, QRectF());
        from += placed;
        if (from >= lines.size() || placed == 0) break;
        startPage(pages, form, content);
    }
    return pages;
}

} // namespace

QString kaiFamily() {
    return kaiFaceName();
}

QString latinFamily() {
    return QStringLiteral("Liberation Serif");
}

QString familyFor(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Latin letters and their accents, and the general punctuation block (dashes, quotes).
        if (u >= 0x0250 && !(u >= 0x2000 && u <= 0x206F)) return kaiFamily();
    }
    return text.isEmpty() ? kaiFamily() : latinFamily();
}

double textWidth(const QString& text, double size, const QString& family) {
    return metricsFor(family, size).width(text);
}

double lineHeight(double size, const QString& family) {
    return metricsFor(family, size).height;
}

QList<Page> layoutForm(const FormDescription& form, const FormContent& designContent) {
    FormContent content = designContent;
    if (form.beforePrint) form.beforePrint(content);
    switch (form.kind) {
    case FormKind::SinglePage:
        return layoutSingle(form, content);
    case FormKind::List:
        return layoutList(form, content);
    case FormKind::Flow:
        return layoutFlow(form, content);
    }
    return {};
}

QList<Page> layoutPrintout(const Printout& printout) {
    QList<Page> pages;
    for (const PrintoutForm& part : printout)
        if (part.form) pages.append(layoutForm(*part.form, part.content));
    return pages;
}

} // namespace Report
