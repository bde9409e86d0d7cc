#pragma once
// The suite's default input method: the one named under "IME_NAME" in the registry key
// "\Software\Qzeon" (off Windows, the settings file that stands for that key), in Chinese mode.
// Controls with UseDefaultIME take it when they finish loading.

#include <QString>

// Input-method modes of an edit.
enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};

// Reads the defaults from the registry store, once; later calls keep the first answer.
void LoadDefaultIme();

// The name of the default input method ("注音" unless the store says otherwise). Loads on first use.
QString DefaultImeName();
// Always the Chinese mode.
TImeMode DefaultImeMode();

namespace DefaultIme {

// The name as a store file gives it: the value "IME_NAME"; an empty or missing value is first
// written as "注音"; a store that cannot be read or written gives "注音".
QString readImeName(const QString& storePath);

// The name used when the store cannot help.
QString fallbackName();

} // namespace DefaultIme
