/*
 * Turns Qt keys into virtual-key codes and packed shortcut values, and those values into readable
 * text. ShortCutOfQtKey() gets the code from VirtualKeyOfQtKey() and has ShortCut() add the
 * modifiers; ShortCutToText() takes the value apart again. The index operators reach the members
 * of THNavHotKey by button position through a table of member pointers, so the table's order
 * decides which button gets which key.
 */
#include "controls/NavigatorHotKey.h"

#include <array>

namespace {

// In the order of TButtonID, which is the order of the buttons and of their pictures.
constexpr std::array<TShortCut THNavHotKey::*, THNavHotKey::Count> kMembers = {
    &THNavHotKey::Help,       &THNavHotKey::Add,   &THNavHotKey::Modify,     &THNavHotKey::Delete,
    &THNavHotKey::CopyRecord, &THNavHotKey::OK,    &THNavHotKey::EnterQuery, &THNavHotKey::ExecQuery,
    &THNavHotKey::Prior,      &THNavHotKey::Next,  &THNavHotKey::First,      &THNavHotKey::Last,
    &THNavHotKey::Cancel,     &THNavHotKey::Close,
};

struct NamedKey {
    quint8 virtualKey;
    const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {8, "BkSp"}, {9, "Tab"},     {13, "Enter"},  {27, "Esc"},    {32, "Space"},  {33, "PgUp"},   {34, "PgDn"},
    {35, "End"}, {36, "Home"},   {37, "Left"},   {38, "Up"},     {39, "Right"},  {40, "Down"},   {45, "Ins"},
    {46, "Del"}, {106, "Num *"}, {107, "Num +"}, {109, "Num -"}, {110, "Num ."}, {111, "Num /"},
};

} // namespace

TShortCut THNavHotKey::operator[](int index) const {
    Q_ASSERT(index >= 0 && index < Count);
    // The assertion is gone in release builds, so callers must keep the index from 0 to Count - 1
    // themselves.
    return this->*kMembers[index];
}

TShortCut& THNavHotKey::operator[](int index) {
    Q_ASSERT(index >= 0 && index < Count);
    return this->*kMembers[index];
}

// Gives 0 for a key that has no code here, which ShortCutOfQtKey() passes on as no shortcut.
quint8 VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return quint8(vkF1 + (qtKey - Qt::Key_F1));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return quint8('A' + (qtKey - Qt::Key_A));
    // Qt reports the same key for both digit blocks, so the keypad flag decides: 5 gives 101 on
    // the keypad and 53, the code of '5', on the main row.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return quint8(keypad ? 96 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    // This key and the four below have a code only on the keypad; their main-block versions give
    // 0.
    case Qt::Key_Asterisk:
        return keypad ? 106 : 0;
    case Qt::Key_Plus:
        return keypad ? 107 : 0;
    case Qt::Key_Minus:
        return keypad ? 109 : 0;
    case Qt::Key_Period:
        return keypad ? 110 : 0;
    case Qt::Key_Slash:
        return keypad ? 111 : 0;
    default:
        return 0;
    }
}

TShortCut ShortCutOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const quint8 vk = VirtualKeyOfQtKey(qtKey, modifiers);
    if (vk == 0) return 0;
    // Back-tab is how Qt reports Shift+Tab; the shift is in the key, so make sure it is in the code.
    if (qtKey == Qt::Key_Backtab) modifiers |= Qt::ShiftModifier;
    return ShortCut(vk, modifiers);
}

QString ShortCutToText(TShortCut shortCut) {
    // The low byte is the key and the modifier flags lie above it. A value with 'A', scShift and
    // scCtrl reads "Shift+Ctrl+A", in that fixed order.
    const quint8 vk = quint8(shortCut & 0xFF);
    QString name;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        name = QChar(vk);
    else if (vk >= vkF1 && vk < vkF1 + 24)
        name = QStringLiteral("F%1").arg(vk - vkF1 + 1);
    else if (vk >= 96 && vk <= 105)
        name = QStringLiteral("Num %1").arg(vk - 96);
    else {
        for (const NamedKey& k : kNamedKeys)
            if (k.virtualKey == vk) name = QString::fromLatin1(k.name);
    }
    // A key without a name gives empty text even when modifiers are set, so a lone "Ctrl+" is
    // never returned.
    if (name.isEmpty()) return {};
    QString text;
    if (shortCut & scShift) text += QStringLiteral("Shift+");
    if (shortCut & scCtrl) text += QStringLiteral("Ctrl+");
    if (shortCut & scAlt) text += QStringLiteral("Alt+");
    return text + name;
}
