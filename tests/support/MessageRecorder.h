#pragma once
// Stands in for every modal box during a test: notes each one and answers it from a queue, so that
// a test sees exactly what a person would have been shown.

#include "base/MessageProvider.h"
#include "support/QStringPrinting.h"

#include <QList>
#include <QQueue>
#include <memory>

struct RecordedMessage {
    MessageKind kind;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    QStringList customButtons;
    bool beeped; // a beep came right before the box
};

class MessageRecorder final : public MessageProvider {
public:
    int show(QWidget* parent, const MessageRequest& request) override;
    void beep() override { m_pendingBeep = true; ++m_beeps; }
    int beeps() const { return m_beeps; }

    // The answer for the next box; boxes beyond the queue get OK (or Yes, or the first custom button).
    void queueAnswer(int answer) { m_answers.enqueue(answer); }

    const QList<RecordedMessage>& messages() const { return m_messages; }
    QStringList texts() const;
    bool empty() const { return m_messages.isEmpty(); }
    const RecordedMessage& last() const { return m_messages.last(); }
    void clear() {
        m_messages.clear();
        m_beeps = 0;
        m_pendingBeep = false;
    }

private:
    QList<RecordedMessage> m_messages;
    QQueue<int> m_answers;
    bool m_pendingBeep = false;
    int m_beeps = 0;
};

// Installs a recorder for the life of the object and restores the previous provider afterwards.
class ScopedMessageRecorder {
public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

    MessageRecorder* operator->() const { return m_recorder; }
    MessageRecorder& operator*() const { return *m_recorder; }

private:
    MessageRecorder* m_recorder;
    std::unique_ptr<MessageProvider> m_previous;
};
