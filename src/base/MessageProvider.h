#pragma once
// Every modal box the program shows goes through one provider, so that tests can record what a
// person would have seen and answer for them.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <memory>

class QAbstractButton;
class QFont;
class QWidget;

enum class MessageKind {
    Error,       // error icon; ErrorMsg and the controls' own refusals
    Information, // information icon; InfoMsg
    Confirmation,// question icon; ConfirmMsg
    Warning,     // warning icon
    Plain,       // no icon; the platform's plain message box
};

struct MessageRequest {
    MessageKind kind = MessageKind::Plain;
    QString caption;   // empty: the kind's standard title
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // Buttons with texts of their own (as "是" and "否"); when given, they replace `buttons` and
    // the answer is the index of the button pressed.
    QStringList customButtons;
};

class MessageProvider {
public:
    virtual ~MessageProvider() = default;
    // Shows the box modally and returns the standard button pressed, or for custom buttons the
    // index of the one pressed.
    virtual int show(QWidget* parent, const MessageRequest& request) = 0;
    // The system beep that goes before an error box.
    virtual void beep();

    // The provider in use; QMessageBox unless a test installed its own.
    static MessageProvider& current();
    // Takes over `provider`; null restores the default. Returns the one it replaced.
    static std::unique_ptr<MessageProvider> install(std::unique_ptr<MessageProvider> provider);
};

// The standard title of a box of the given kind ("Error", "Confirm", "Information", ...).
QString standardCaption(MessageKind kind);

// The face of every box: the base window's message face, that of its message line ("新細明體",
// 14 points), so that a box reads as large as the form it speaks of.
QFont messageFace();

// Sets a box up as the request asks: its title, text, the platform's standard icon of its kind,
// its buttons with the platform's labels and no pictures of their own, all in the message face.
// Returns the buttons of `customButtons` in their order (none for standard buttons).
QList<QAbstractButton*> prepareMessageBox(QMessageBox& box, const MessageRequest& request);

// Shorthand for the frequent case.
int showMessage(QWidget* parent, MessageKind kind, const QString& text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok, const QString& caption = {});
