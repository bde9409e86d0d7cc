/*
 * Button labels with an icon beside their text are painted here, and other elements go to the base
 * style. One layout calculation serves both the painting and the public rectangle queries, so the
 * two agree on position. It reads the geometry of sibling buttons afresh on each call and keeps no
 * state, so the parent must have placed its buttons before the result means anything.
 */
#include "controls/ToolbarButtonStyle.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>

namespace {

// Inside the raised frame a hovered flat button shows.
constexpr int kFrame = 1;
constexpr int kWidestGap = 4;
constexpr int kNarrowestGap = 1;

// How far right of its own left edge the button's content starts: under the nearest left edge of
// a button in a row above that falls within this button.
int columnIndent(const QToolButton* button) {
    const QWidget* bar = button->parentWidget();
    if (!bar) return 0;
    const QRect own = button->geometry();
    int column = -1;
    // Direct children share the parent's coordinates, so their geometries compare directly. Hidden
    // buttons are passed over because their geometry takes up no visible place.
    for (const QToolButton* other : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (other == button || other->isHidden()) continue;
        const QRect at = other->geometry();
        // With this button spanning 40 to 99 and buttons above starting at 10, 52 and 80, the 10
        // is out of range and 52 wins, giving an indent of 12. A button in the same row fails the
        // test on its bottom edge.
        if (at.bottom() >= own.top() || at.left() < own.left() || at.left() > own.right()) continue;
        if (column < 0 || at.left() < column) column = at.left();
    }
    return column < 0 ? 0 : column - own.left();
}

struct Layout {
    QRect picture;
    QRect caption;
};

Layout layoutOf(const QToolButton* button) {
    const QRect inner = button->rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    const QSize pictureSize = button->icon().isNull() ? QSize(0, 0) : button->iconSize();
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
    // The gap between picture and caption gives way first when the button is narrow; the indent
    // only as far as the content still fits.
    const int spare = inner.width() - pictureSize.width() - textWidth;
    // A spare of 10 gives a gap of 4 and leaves up to 6 for the indent; a spare of 2 gives a gap
    // of 2 and no indent; a negative spare still keeps a gap of 1.
    const int gap = pictureSize.isEmpty() ? 0 : std::clamp(spare, kNarrowestGap, kWidestGap);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    const int indent = std::clamp(columnIndent(button), 0, std::max(0, spare - gap));
    const int left = inner.left() + indent;
    Layout layout;
    layout.picture = QRect(QPoint(left, inner.top() + (inner.height() - pictureSize.height()) / 2), pictureSize);
    // QRect::right() is the last pixel inside, hence the + 1 to get the width up to the edge; the
    // outer max gives an empty caption instead of a negative width.
    layout.caption = QRect(left + pictureSize.width() + gap, inner.top(),
                           std::max(0, inner.right() + 1 - (left + pictureSize.width() + gap)), inner.height());
    return layout;
}

} // namespace

// The QProxyStyle constructor takes a base style, not a QObject parent, so ownership is set
// separately.
ToolbarButtonStyle::ToolbarButtonStyle(QObject* parent) : QProxyStyle() {
    setParent(parent);
}

QRect ToolbarButtonStyle::pictureRect(const QToolButton* button) { return layoutOf(button).picture; }

QRect ToolbarButtonStyle::captionRect(const QToolButton* button) { return layoutOf(button).caption; }

void ToolbarButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    const auto* button = qobject_cast<const QToolButton*>(widget);
    if (element != CE_ToolButtonLabel || !tool || !button || tool->toolButtonStyle != Qt::ToolButtonTextBesideIcon ||
        tool->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const Layout layout = layoutOf(button);
    const bool enabled = tool->state & State_Enabled;
    // The highlighted picture needs both hover and auto-raise, and a disabled button keeps the
    // disabled picture even under the mouse.
    QIcon::Mode mode = QIcon::Normal;
    if (!enabled)
        mode = QIcon::Disabled;
    else if ((tool->state & State_MouseOver) && (tool->state & State_AutoRaise))
        mode = QIcon::Active;
    tool->icon.paint(painter, layout.picture, Qt::AlignCenter, mode, tool->state & State_On ? QIcon::On : QIcon::Off);
    painter->setFont(tool->font);
    drawItemText(painter, layout.caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, tool->palette,
                 enabled, tool->text, QPalette::ButtonText);
}
