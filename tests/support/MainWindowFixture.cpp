/*
 * Builds the window under an already installed message recorder, brings it to an active, complete
 * state, and runs the event loop after each action so that queued work is done before a test
 * looks.
 */
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

MainWindowFixture::MainWindowFixture(const QString& variant, const QStringList& arguments) {
    // Built as the program builds its window: the first tab first, the rest once it shows.
    m_window = std::make_unique<TfmBase1>(variant, arguments, nullptr, TfmBase1::Build::FirstTabFirst);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    m_window->activateWindow();
    (void)QTest::qWaitForWindowActive(m_window.get());
    // A timeout is recorded as a failure, yet the form is still completed so that the test meets a
    // whole one.
    if (!QTest::qWaitFor([this] { return m_window->isFormComplete(); }, 5000)) {
        ADD_FAILURE() << "the window did not complete its form after it showed";
        m_window->completeForm();
    }
    settle();
}

MainWindowFixture::~MainWindowFixture() {
    m_window->hide();
    // Destroyed before the last settle(), so work this queues still runs with the recorder
    // installed.
    m_window.reset();
    settle();
}

void MainWindowFixture::focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    settle();
}

void MainWindowFixture::type(QWidget* widget, const QString& text) {
    for (QChar c : text) QTest::keyClicks(widget, QString(c));
    settle();
}

void MainWindowFixture::settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
