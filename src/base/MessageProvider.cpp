#include "base/MessageProvider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace {

class DialogProvider final : public MessageProvider {
public:
    int show(QWidget* parent, const MessageRequest& request) override {
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        box.setWindowTitle(request.caption.isEmpty() ? standardCaption(request.kind) : request.caption);
        box.setText(request.text);
        switch (request.kind) {
        case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
        case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
        }
        if (!request.customButtons.isEmpty()) {
            QList<QAbstractButton*> buttons;
            for (const QString& label : request.customButtons)
                buttons << box.addButton(label, QMessageBox::ActionRole);
            box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
            box.exec();
            return static_cast<int>(buttons.indexOf(box.clickedButton()));
        }
        box.setStandardButtons(request.buttons);
        return box.exec();
    }
};

std::unique_ptr<MessageProvider>& slot() {
    static std::unique_ptr<MessageProvider> provider = std::make_unique<DialogProvider>();
    return provider;
}

} // namespace

void MessageProvider::beep() { QApplication::beep(); }

MessageProvider& MessageProvider::current() { return *slot(); }

std::unique_ptr<MessageProvider> MessageProvider::install(std::unique_ptr<MessageProvider> provider) {
    auto previous = std::move(slot());
    slot() = provider ? std::move(provider) : std::make_unique<DialogProvider>();
    return previous;
}

QString standardCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Plain: break;
    }
    return QApplication::applicationDisplayName();
}

int showMessage(QWidget* parent, MessageKind kind, const QString& text, QMessageBox::StandardButtons buttons,
                const QString& caption) {
    MessageRequest request;
    request.kind = kind;
    request.text = text;
    request.buttons = buttons;
    request.caption = caption;
    return MessageProvider::current().show(parent, request);
}
