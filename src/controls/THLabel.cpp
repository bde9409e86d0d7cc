/*
 * Keeps the label's background in the Window role of its palette, and passes the core label to its
 * style link as the control to be styled.
 */
#include "controls/THLabel.h"

THCustomLabel::THCustomLabel(QWidget* parent) : QLabel(parent) {}

THCustomLabel::THCustomLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QColor THCustomLabel::color() const {
    return palette().color(QPalette::Window);
}

void THCustomLabel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // A QLabel does not fill its background by default, so the colour would otherwise stay unseen.
    setAutoFillBackground(true);
}

THCoreLabel::THCoreLabel(QWidget* parent) : THCustomLabel(parent), TStyleLinkHolder(this) {}

THCoreLabel::THCoreLabel(const QString& text, QWidget* parent)
    : THCustomLabel(text, parent), TStyleLinkHolder(this) {}

THLabel::THLabel(QWidget* parent) : THCoreLabel(parent) {}

THLabel::THLabel(const QString& text, QWidget* parent) : THCoreLabel(text, parent) {}
