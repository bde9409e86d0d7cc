/*
 * Builds the program's message boxes and reports which button was pressed. showMessage() packs its
 * arguments into a request and passes it to the provider in the static slot; the default provider
 * dresses a QMessageBox through prepareMessageBox(), runs it and turns the press into a number.
 * The request decides what that number means: a standard button's value, or a position among the
 * custom labels.
 */
#include "base/MessageProvider.h"

#include "base/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPushButton>

QFont messageFace() { return designFont(QStringLiteral("新細明體"), 14); }

QList<QAbstractButton*> prepareMessageBox(QMessageBox& box, const MessageRequest& request) {
    box.setFont(messageFace());
    box.setWindowTitle(request.caption.isEmpty() ? standardCaption(request.kind) : request.caption);
    box.setText(request.text);
    switch (request.kind) {
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    }
    QList<QAbstractButton*> custom;
    // A single custom label is enough to leave request.buttons unused; the two sets are never
    // mixed in one box.
    if (request.customButtons.isEmpty()) {
        box.setStandardButtons(request.buttons);
    } else {
        for (const QString& label : request.customButtons)
            custom << box.addButton(label, QMessageBox::ActionRole);
        // The first label becomes the default button, the one Enter presses. first() needs a
        // non-empty list, which this branch guarantees.
        box.setDefaultButton(qobject_cast<QPushButton*>(custom.first()));
    }
    // The box's icon tells its kind; a picture on every button only repeats a generic tick or cross.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    return custom;
}

namespace {

class DialogProvider final : public MessageProvider {
public:
    int show(QWidget* parent, const MessageRequest& request) override {
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        const QList<QAbstractButton*> custom = prepareMessageBox(box, request);
        const int pressed = box.exec();
        // For custom buttons the result of exec() is no usable index, so the clicked button is
        // looked up in the list, which has the order of the labels: with "是" and "否", pressing "否"
        // gives 1. If no button was clicked, indexOf gives -1.
        return custom.isEmpty() ? pressed : static_cast<int>(custom.indexOf(box.clickedButton()));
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
    // Moved out before the slot is refilled, so that the caller receives the old provider alive
    // and can install it again later.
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
    // A plain box has no title of its own and falls through to the application's display name.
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
