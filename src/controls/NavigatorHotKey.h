#pragma once
// The navigator's shortcuts in the suite's own 16-bit form: the virtual key code in the low byte,
// 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt. Windows store and compare them in this form,
// so Qt's key events are translated into it rather than the other way round.

#include <QString>
#include <Qt>
#include <QtGlobal>

using TShortCut = quint16;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// Virtual key code of F1; F1 to F24 follow on.
constexpr quint8 vkF1 = 112;

// A shortcut from a virtual key code and the modifiers held with it.
constexpr TShortCut ShortCut(quint8 virtualKey, Qt::KeyboardModifiers shift = Qt::NoModifier) {
    TShortCut code = virtualKey;
    if (shift & Qt::ShiftModifier) code |= scShift;
    if (shift & Qt::ControlModifier) code |= scCtrl;
    if (shift & Qt::AltModifier) code |= scAlt;
    return code;
}

// The virtual key code of a Qt key, 0 for a key that has none. The keypad modifier picks the keypad
// codes for digits and arithmetic keys.
quint8 VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The shortcut a key press forms; 0 when the key has no virtual key code.
TShortCut ShortCutOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The text shown for a shortcut, as "F12", "Shift+F7" or "Ctrl+Alt+A"; empty for 0 or a key
// without a name.
QString ShortCutToText(TShortCut shortCut);

// The fourteen hot keys of a navigator, one per button, indexed by the button's TButtonID. A new
// set holds the defaults.
struct THNavHotKey {
    TShortCut Help = ShortCut(vkF1 + 0);
    TShortCut Add = ShortCut(vkF1 + 8);
    TShortCut Modify = ShortCut(vkF1 + 9);
    TShortCut Delete = ShortCut(vkF1 + 10);
    TShortCut CopyRecord = ShortCut(vkF1 + 2);
    TShortCut OK = ShortCut(vkF1 + 3);
    TShortCut EnterQuery = ShortCut(vkF1 + 4);
    TShortCut ExecQuery = ShortCut(vkF1 + 5);
    TShortCut Prior = ShortCut(vkF1 + 6);
    TShortCut Next = ShortCut(vkF1 + 7);
    TShortCut First = ShortCut(vkF1 + 6, Qt::ShiftModifier);
    TShortCut Last = ShortCut(vkF1 + 7, Qt::ShiftModifier);
    TShortCut Cancel = ShortCut(vkF1 + 1);
    TShortCut Close = ShortCut(vkF1 + 11);

    static constexpr int Count = 14;

    // `index` is a TButtonID; it must lie in 0..13.
    TShortCut operator[](int index) const;
    TShortCut& operator[](int index);

    friend bool operator==(const THNavHotKey&, const THNavHotKey&) = default;
};
