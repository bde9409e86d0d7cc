// What the start-up figure compares the program with: the least a Qt Widgets program does to show
// a main window, built as the program is built, watched by the same probe.

#include "base/StartupProbe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    StartupProbe::watch(&window);
    window.show();
    return app.exec();
}
