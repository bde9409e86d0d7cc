#pragma once
// Text colours chosen by their contrast with the background they stand on, so that greyed-out
// text stays readable on every role colour the style set gives a field.

#include <QColor>
#include <QList>

class QPalette;

namespace TextContrast {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), by their relative
// luminance as the accessibility guidelines define it.
double ratio(const QColor& a, const QColor& b);

// The least contrast readable text needs (the guidelines' level for normal text).
constexpr double kReadable = 4.5;

// The lightest grey with at least `least` contrast on every one of the backgrounds: as faint as a
// disabled text can look and still be read.
QColor readableGrey(const QList<QColor>& backgrounds, double least = kReadable);

// Makes the disabled text of `palette` readable on its own disabled backgrounds and on
// `otherBackgrounds` (the role colours fields may be painted in).
void makeDisabledTextReadable(QPalette& palette, const QList<QColor>& otherBackgrounds);

} // namespace TextContrast
