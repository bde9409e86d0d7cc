#include "controls/FieldRowStyle.h"

#include "base/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>

int FieldRowStyle::extraLineHeight(const QFont& font) {
    // A font asks for Ming type by a Ming name, or by the faces that stand in for one, the Ming
    // face among them; a font asking for the Latin face alone keeps its own line.
    const QStringList asked = font.families();
    if (!asked.isEmpty() && asked.first() == latinFaceName() && !asked.contains(mingFaceName())) return 0;
    if (QFontInfo(font).family() != latinFaceName()) return 0;
    // The Ming line is that of the face drawing the font's Chinese, which the font has loaded (or
    // is about to) for the field's own text; asking for the Ming face by itself would load it a
    // second time, with all the font configuration's rules applied anew, only to read its height.
    QTextLayout layout(QStringLiteral("中"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) return 0;
    const QRawFont ming = runs.first().rawFont();
    return std::max(0, QFontMetrics(font).height() - qRound(ming.ascent() + ming.descent()));
}

QSize FieldRowStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                      const QWidget* widget) const {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if ((type != CT_LineEdit && type != CT_ComboBox && type != CT_RadioButton && type != CT_CheckBox) ||
        !widget)
        return size;
    const QFont& font = widget->font();
    auto known = m_extraLineHeights.constFind(font);
    if (known == m_extraLineHeights.constEnd())
        known = m_extraLineHeights.insert(font, extraLineHeight(font));
    size.rheight() -= *known;
    return size;
}
