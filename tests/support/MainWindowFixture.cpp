#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QTest>

MainWindowFixture::MainWindowFixture(const QString& variant, const QStringList& arguments) {
    m_window = std::make_unique<TfmBase1>(variant, arguments);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    m_window->activateWindow();
    (void)QTest::qWaitForWindowActive(m_window.get());
    settle();
}

MainWindowFixture::~MainWindowFixture() {
    m_window->hide();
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
