#pragma once
// Helpers shared by the library's edits and combo boxes: moving the focus along the tab order,
// left padding by Big5 bytes, and the rules that decide when the user really leaves a field.

#include <QChar>
#include <QString>
#include <functional>

class QFocusEvent;
class QKeyEvent;
class QObject;
class QWidget;

// Asked when the user leaves a field; setting canLeave to false keeps the focus there.
using TValidEvent = std::function<void(QObject* sender, bool& canLeave)>;
using TNotifyEvent = std::function<void(QObject* sender)>;
// Asked for every printable character typed; setting key to a null QChar refuses it.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// Moves the focus of the control's window to the next control of the tab order (or the previous
// one), skipping what cannot take the focus from the keyboard: hidden, disabled, no tab stop.
void FocusNextControl(QWidget* control, bool backwards = false);

// Puts `ch` in front of the text until it is `length` Big5 bytes long; a text of that length or
// longer comes back unchanged.
QString PadLeftChar(const QString& text, QChar ch, int length);

namespace ControlUtils {

// Whether a key event would insert its text, by the rule the platform's line edit follows: a
// printable text, and no Ctrl without Alt (Ctrl with Alt is AltGr on some keyboards).
bool insertsText(const QKeyEvent* event);

// Whether a focus-out means the user leaves the control for another control of the same window.
// Window deactivation (a message box, another program), context menus and pop-ups are no leave,
// nor is the brief visit of a control the focus only passes while it returns to a refused field.
bool isLeave(const QWidget* control, const QFocusEvent* event);

// Whether a focus-in means the user enters the control, by the same rules. The focus coming back
// into a field that refused to be left is no new entry either.
bool isEnter(const QWidget* control, const QFocusEvent* event);

// Puts the focus back into the control once the focus change under way has finished (a control
// cannot take the focus back from inside its own focus-out). The controls the focus passes
// through meanwhile see neither an enter nor a leave.
void returnFocus(QWidget* control);

// Whether a returnFocus() is still on its way.
bool focusReturnPending();

// Asks OnValid (canLeave starts true); a refusal returns the focus to the control.
bool askCanLeave(QWidget* control, const TValidEvent& onValid);

} // namespace ControlUtils
