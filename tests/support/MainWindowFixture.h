#pragma once
// A real main window for a test, built as the program builds it: shown, active, complete, and
// with every box recorded.

#include "app/TfmBase1.h"
#include "support/MessageRecorder.h"
#include "support/QStringPrinting.h"

#include <memory>

class MainWindowFixture {
public:
    // `variant` is the file name the program is taken to be started as ("KVR5501", "KVR5502").
    explicit MainWindowFixture(const QString& variant = QStringLiteral("KVR5501"),
                               const QStringList& arguments = {QStringLiteral("KVR5501")});
    ~MainWindowFixture();

    TfmBase1* operator->() const { return m_window.get(); }
    TfmBase1& window() const { return *m_window; }
    MessageRecorder& messages() const { return *m_messages; }

    // Focus into a control and wait until it has it.
    static void focus(QWidget* widget);
    // Types text key by key into the focused control.
    static void type(QWidget* widget, const QString& text);
    // Lets queued focus returns and deferred work run.
    static void settle();

private:
    ScopedMessageRecorder m_messages;
    std::unique_ptr<TfmBase1> m_window;
};
