#pragma once

#include <QString>

// Types a new application into the main window key by key, as a user would, and saves pictures
// of the way: the lists being filled, a refused add, a failed whole-application check, the saved
// application. Returns the number of steps that did not end as expected.
int runWalkthrough(const QString& outDir);
