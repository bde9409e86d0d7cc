/*
 * Reads PDFs through poppler and hands them back as plain Qt values. readPdf turns each page's
 * size and text boxes from points into millimetres; the PdfPage methods then search or join those
 * words, and pdfFonts lists the fonts separately.
 */
#include "support/PdfText.h"

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-page.h>

#include <memory>

namespace {

// A point is 1/72 inch, so a width of 595 pt becomes about 209.9 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

QString toQString(const poppler::ustring& text) {
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

QString PdfPage::text() const {
    QStringList parts;
    for (const PdfWord& word : words)
        parts << word.text;
    return parts.join(QLatin1Char(' '));
}

// Matches inside a single word, so a text that poppler splits over two boxes is not found.
const PdfWord* PdfPage::find(const QString& text) const {
    for (const PdfWord& word : words)
        if (word.text.contains(text)) return &word;
    return nullptr;
}

QList<PdfPage> readPdf(const QString& path) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.toStdString()));
    QList<PdfPage> pages;
    // A missing, damaged or password-locked file yields an empty list, which callers notice by the
    // page count.
    if (!doc || doc->is_locked()) return pages;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        PdfPage out;
        // An unreadable page keeps its place as a blank one of size 0, so list indexes still match
        // page numbers.
        if (!page) {
            pages.append(out);
            continue;
        }
        const poppler::rectf rect = page->page_rect();
        out.width = rect.width() * kMmPerPoint;
        out.height = rect.height() * kMmPerPoint;
        for (const poppler::text_box& box : page->text_list()) {
            const poppler::rectf b = box.bbox();
            out.words.append(
                {toQString(box.text()), QRectF(b.x() * kMmPerPoint, b.y() * kMmPerPoint,
                                               b.width() * kMmPerPoint, b.height() * kMmPerPoint)});
        }
        pages.append(out);
    }
    return pages;
}

QList<std::pair<QString, bool>> pdfFonts(const QString& path) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.toStdString()));
    QList<std::pair<QString, bool>> fonts;
    if (!doc) return fonts;
    for (const poppler::font_info& font : doc->fonts())
        fonts.append({QString::fromStdString(font.name()), font.is_embedded()});
    return fonts;
}
