#pragma once
// The look of a toolbar's speed buttons with a picture beside the caption: picture and caption
// start at the button's left edge rather than floating in its middle, so that the buttons of one
// row read as columns; a button in a later row starts them under the left edge of the first button
// above it that begins within its width, so that the rows share one grid of columns. The button's
// place and size stay what the toolbar made them.

#include <QProxyStyle>

class QToolButton;

class ToolbarButtonStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ToolbarButtonStyle(QObject* parent = nullptr);

    // Where the picture and the caption of the button are drawn, in its own coordinates.
    static QRect pictureRect(const QToolButton* button);
    static QRect captionRect(const QToolButton* button);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
