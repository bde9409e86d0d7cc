#pragma once
// The pictures of the main window's toolbar commands, and the toolbar's look with them.

#include <QIcon>
#include <QList>

class QToolButton;
class QWidget;

enum class Command { Clear, Save, Read, PrintApplication, PrintAttachments, TechnicalDocument, Close };

// The desktop icon theme's picture for the command, or the program's own drawing where the theme
// has none or no desktop theme is in use.
QIcon commandPicture(Command command);

// Puts each command's picture beside its caption on the toolbar's buttons (in Command order, Close
// last), flat and raised under the mouse, their contents on the toolbar's common column grid.
// `window` owns the look the buttons share.
void dressToolbar(QWidget* window, const QList<QToolButton*>& buttons);
