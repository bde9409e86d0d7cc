#include "controls/ControlUtils.h"

#include <QKeyEvent>

#include "base/Big5.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void FocusNextControl(QWidget* control, bool backwards) {
    if (!control) return;
    QWidget* window = control->window();
    QWidget* w = control;
    for (;;) {
        w = backwards ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == control) return;
        if (w->window() != window) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        if (!w->isEnabled() || !w->isVisibleTo(window) || w->isHidden()) continue;
        // A widget that hands its focus on appears in the chain through its proxy.
        if (w->focusProxy()) continue;
        w->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return;
    }
}

QString PadLeftChar(const QString& text, QChar ch, int length) {
    return Big5::padLeftBytes(text, ch, length);
}

namespace ControlUtils {

bool insertsText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    return !(mods & Qt::ControlModifier) || (mods & Qt::AltModifier);
}
namespace {

QPointer<QWidget>& returning() {
    static QPointer<QWidget> target;
    return target;
}

bool movesWithinWindow(const QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

bool isLeave(const QWidget* control, const QFocusEvent* event) {
    if (!control || !movesWithinWindow(event)) return false;
    if (!returning().isNull()) return false;
    const QWidget* window = control->window();
    if (!window->isVisible() || !control->isVisible() || !control->isEnabled()) return false;
    // The focus must have gone to another control of the same window; a drop-down list or any
    // other window taking it leaves the user where he was.
    const QWidget* now = QApplication::focusWidget();
    return now && now != control && now->window() == window;
}

bool isEnter(const QWidget* control, const QFocusEvent* event) {
    if (!control || !movesWithinWindow(event)) return false;
    if (!returning().isNull()) {
        if (returning() == control) returning().clear();
        return false;
    }
    return true;
}

void returnFocus(QWidget* control) {
    if (!control) return;
    returning() = control;
    QTimer::singleShot(0, control, [control] {
        if (returning() != control) return;
        if (control->hasFocus() || !control->isVisible() || !control->isEnabled()) {
            returning().clear();
            return;
        }
        // The focus-in (if the window is active) arrives inside setFocus; an inactive window only
        // notes its focus widget. Either way the return is over afterwards.
        control->setFocus(Qt::OtherFocusReason);
        returning().clear();
    });
}

bool focusReturnPending() {
    return !returning().isNull();
}

bool askCanLeave(QWidget* control, const TValidEvent& onValid) {
    bool canLeave = true;
    if (onValid) onValid(control, canLeave);
    if (!canLeave) returnFocus(control);
    return canLeave;
}

} // namespace ControlUtils
