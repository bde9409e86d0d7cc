#pragma once

#include <QString>

// Maps the font names the forms and controls ask for ("細明體", "新細明體", "標楷體", "System")
// onto the Traditional Chinese faces installed on this machine. Call once after QApplication.
void installFontSubstitutions();

// The face that stands for Ming (細明體) and Kai (標楷體) type.
QString mingFaceName();
QString kaiFaceName();
