/*
 * Contrast here is computed from gamma-corrected luminance: ratio compares two colours through it,
 * and readableGrey tries greys from white downwards until one passes against every background
 * given. makeDisabledTextReadable gathers the backgrounds, asks for one grey and writes it into
 * the palette it was handed.
 */
#include "controls/TextContrast.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace TextContrast {

namespace {

double luminance(const QColor& colour) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Against white at 4.5 the search stops at level 118 (about 4.54), since 119 gives about 4.48. An
// empty list returns white; when no level from 255 to 1 passes, black is returned without being
// measured.
QColor readableGrey(const QList<QColor>& backgrounds, double least) {
    for (int level = 255; level > 0; --level) {
        const QColor grey(level, level, level);
        if (std::all_of(backgrounds.begin(), backgrounds.end(),
                        [&](const QColor& background) { return ratio(grey, background) >= least; }))
            return grey;
    }
    return QColor(0, 0, 0);
}

void makeDisabledTextReadable(QPalette& palette, const QList<QColor>& otherBackgrounds) {
    QList<QColor> backgrounds = otherBackgrounds;
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        backgrounds << palette.color(QPalette::Disabled, role);
    const QColor grey = readableGrey(backgrounds);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grey);
}

} // namespace TextContrast
