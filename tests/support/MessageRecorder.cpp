/*
 * Logs each box and returns an answer at once instead of waiting for a person; the scoped class
 * swaps the recorder in as message provider and later hands the previous one back.
 */
#include "support/MessageRecorder.h"

int MessageRecorder::show(QWidget*, const MessageRequest& request) {
    m_messages.append(
        {request.kind, request.caption, request.text, request.buttons, request.customButtons, m_pendingBeep});
    // A beep counts for one box, the next shown.
    m_pendingBeep = false;
    if (!m_answers.isEmpty()) return m_answers.dequeue();
    if (!request.customButtons.isEmpty()) return 0;
    if (request.buttons & QMessageBox::Ok) return QMessageBox::Ok;
    if (request.buttons & QMessageBox::Yes) return QMessageBox::Yes;
    return QMessageBox::Ok;
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& m : m_messages) out << m.text;
    return out;
}

ScopedMessageRecorder::ScopedMessageRecorder() {
    auto recorder = std::make_unique<MessageRecorder>();
    // Taken before the move below, which leaves `recorder` null.
    m_recorder = recorder.get();
    m_previous = MessageProvider::install(std::move(recorder));
}

ScopedMessageRecorder::~ScopedMessageRecorder() { MessageProvider::install(std::move(m_previous)); }
