#pragma once
// Which installed faces really draw a stretch of text in a given font, after substitution and
// fallback: what a control shows, not what its font asks for.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QString>
#include <QTextLayout>

// The families of the faces that draw text[from, from + length) when the whole text is laid out
// in `font`, case-folded (a fallback face may report its family in lower case).
inline QSet<QString> facesDrawing(const QFont& font, const QString& text, int from, int length) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    QSet<QString> faces;
    for (const QGlyphRun& run : layout.glyphRuns(from, length))
        if (!run.glyphIndexes().isEmpty()) faces.insert(run.rawFont().familyName().toCaseFolded());
    return faces;
}

// A family as facesDrawing() names it.
inline QSet<QString> faces(const QString& family) { return {family.toCaseFolded()}; }

// The families of the faces that draw `part`, found in `text`.
inline QSet<QString> facesDrawing(const QFont& font, const QString& text, const QString& part) {
    const int at = static_cast<int>(text.indexOf(part));
    return at < 0 ? QSet<QString>{} : facesDrawing(font, text, at, static_cast<int>(part.size()));
}
