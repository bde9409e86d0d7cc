#pragma once

#include <QFont>
#include <QString>

// Maps the font names the forms and controls ask for ("細明體", "新細明體", "標楷體", "System")
// onto the faces installed on this machine. Call once after QApplication.
//
// The Ming names resolve to a family list, not to one face: Latin letters, digits and ASCII
// punctuation come from the Latin face, and everything it lacks (all of Chinese) falls through to
// the Ming face. So every control that asks for the Ming type gets both, with no setting of its
// own.
void installFontSubstitutions();

// The type a form asks for by name, at a size: a font that names the faces standing in for it
// (the name itself when none does). Qt would find them through the same substitution, but only
// after asking fontconfig for the fallbacks of a name no installed face carries, once for every
// name and script: the window's first picture paid for that several times over.
QFont designFont(const QString& family, int points);

// The face that stands for Ming (細明體) and Kai (標楷體) type.
QString mingFaceName();
QString kaiFaceName();
// The face of the Latin letters and digits shown on screen next to Ming type: one that keeps
// l, 1 and I, and 0 and O, apart.
QString latinFaceName();
