#pragma once
// The window's rows are laid out for the height Ming type gives an edit, a combo or a radio
// button. The Latin face that the Ming names resolve to first (so that l and 1 differ) has a
// descent one pixel deeper, which, over the rows of the tallest tab, pushes the window past the
// 668 pixels it is made for. Fields asking for Ming type are therefore sized by the Ming face's
// line, as before; the extra pixel of descent falls inside the field's own margin, so no letter
// is cut.
//
// Installed once on the application, so that every edit, combo and code box gets it.

#include <QFont>
#include <QHash>
#include <QProxyStyle>

class FieldRowStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;

    // How many pixels taller a line of `font` is than a line of the Ming face at its size: more
    // than 0 only for a font whose Ming name the Latin face stands in front of.
    static int extraLineHeight(const QFont& font);

private:
    // Every size hint of a field asks, and a window has only a few fonts.
    mutable QHash<QFont, int> m_extraLineHeights;
};
