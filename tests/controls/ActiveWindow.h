#pragma once
// A shown, active top-level window for tests that move the focus: focus only moves inside the
// active window. It notes the keys that reach it, i.e. the keys its controls passed on.

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class ActiveWindow : public QWidget {
public:
    ActiveWindow() { new QVBoxLayout(this); }

    template <typename T> T* add(T* control) {
        layout()->addWidget(control);
        return control;
    }

    // Shows the window and waits until it is the active one.
    bool activate() {
        show();
        QApplication::setActiveWindow(this);
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    QList<int> keysReceived;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // QTest presses the modifier keys themselves first; those are no keys of the test.
        const int key = event->key();
        if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
            return;
        keysReceived.append(key);
    }
};
