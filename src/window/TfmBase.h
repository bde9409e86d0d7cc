#pragma once
// The window every data-entry window of the suite derives from: the navigator along the top, the
// title strip with the message line, the work area, the colour scheme by role, the message
// operations, keyboard routing to the navigator, the close guard and the reactions to navigator
// actions; and the link to the launcher: its shared memory block, the window class and control
// channel, the server list, the action log and the error log.

#include "window/LaunchArguments.h"
#include "base/MessageProvider.h"
#include "base/UncaughtError.h"
#include "controls/THCoreNavigator.h"

#include <QFrame>
#include <QWidget>
#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QSplitter;
class QTimer;
class TStyleSet;
class TStyleLink;
class TSharedMemory;
class TObjectBroker;
class ControlChannel;

class TfmBase : public QWidget {
    Q_OBJECT
public:
    // `arguments` as the process got them, the program itself first; they are read at creation.
    explicit TfmBase(const QStringList& arguments, QWidget* parent = nullptr);
    ~TfmBase() override;

    // Runs the creation step, then the derived window's. Call once, after the window's content has
    // been put in place, before the window is shown.
    void create();

    // Message operations. The buttons default to OK, as the main window always passes.
    void ShowMsg(const QString& text);
    void ErrorMsg(const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    int ConfirmMsg(const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    int InfoMsg(const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    // Writes the navigator's data mode into panDBMode.
    void ShowDBMode();

    THCoreNavigator* NAV;
    QFrame* panTitle;
    QLabel* panProgID;
    QSplitter* splitter;
    QFrame* panMsg;
    QLabel* panDBMode;
    QFrame* panMain;
    QTimer* TimerBeDisConn;

    TStyleSet* styleSet() const { return m_styleSet; }
    const LaunchArguments& launchArguments() const { return m_arguments; }
    bool readOnlyMode() const { return m_arguments.readOnly(); }
    // The text the message line shows.
    QString messageText() const;

    // Hook for connecting (true) or releasing (false) the remote connections; does nothing.
    virtual void SetConnTorF(bool connect);

    // The launcher's shared memory block, held from FormCreate to FormDestroy; null outside.
    TSharedMemory* sharedMemory() const { return m_sharedMemory.get(); }
    // The broker "SOB" of the server list; null when the list was empty or this is not the
    // application's first window.
    TObjectBroker* broker() const { return m_broker; }
    // Argument 6 cut to 63 characters when more than five arguments were given, else empty.
    QString windowClassName() const;
    // Where the control message is answered; null until the window handle is made, and without a
    // window class.
    ControlChannel* controlChannel() const { return m_channel; }

    // The launcher's control message: 0 ends the program at once, without the close question;
    // 1 minimises the application; 2 and 3 restore it; 4 lays the window out again and repaints
    // its grids; anything else does nothing.
    virtual void WMSetAP(quint32 wordParameter);

    // The handler of uncaught errors once a window was started by the launcher: the error event
    // into the action log, then the standard error box with the application title as caption.
    static void LogException(const UncaughtError::Failure& failure);

    void setVisible(bool visible) override;

signals:
    // The message line took a new text (empty when it was cleared).
    void messageShown(const QString& text);

protected:
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormActivate();
    virtual void FormCloseQuery(bool& canClose);
    virtual void FormDestroy();
    // Returns true when the key was consumed.
    virtual bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    virtual void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    // Runs once, on the first activation, under the hourglass cursor.
    virtual void FirstActivate() {}

    void NAVBeforeActive(QObject* sender, TButtonID id, bool& canActive);
    void NAVAfterActive(QObject* sender, TButtonID id);
    void NAVDone(QObject* sender, TButtonID id);
    void NavDBModeChange(QObject* sender, TDBMode mode);
    void TimerBeDisConnTimer();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The style link of every styled control the window holds, in creation order. The parts of a
    // composite control (the edit and list inside a code box) are the composite's own and are not
    // visited. Labels are left out when asked, as the role switches of read-only mode skip them.
    QList<TStyleLink*> ownedStyleLinks(bool withLabels = true) const;
    // Links every styled control the window holds that is not linked yet to the window's style
    // set (in read-only mode as a display, labels aside). FormCreate does it for the controls there
    // are then; a window that builds controls later calls it for those.
    void adoptControls();

private:
    // The window's command keys: a navigator hot key, or the shortcut of an enabled action of the
    // window (the derived window's command table).
    QAction* commandAction(const QKeyEvent& key) const;
    bool navigatorTakes(const QKeyEvent& key) const;
    bool takesCommandKey(const QKeyEvent& key) const;
    void runCommandKey(const QKeyEvent& key);
    // A drop-down list or menu opened from one of this window's controls.
    bool ownsPopup(const QWidget* popup) const;
    void closeOwnPopups();
    // The server list and its broker (the application's first window only).
    void ConnectAPServers();
    // Runs as the window's handle is made, before it first shows: the log trimmed; with more than
    // five arguments the window class, the control channel, the error log and the start event.
    void CreateWindowHandle();

    QLabel* m_msgText;
    QLabel* m_version;
    TStyleSet* m_styleSet = nullptr;
    QStringList m_argumentList;
    LaunchArguments m_arguments;
    std::unique_ptr<TSharedMemory> m_sharedMemory;
    TObjectBroker* m_broker = nullptr;
    ControlChannel* m_channel = nullptr;
    bool m_handleCreated = false;
    bool m_startLogged = false;
    bool m_firstActivation = true;
    bool m_showMode = false;
    bool m_shown = false;
    bool m_created = false;
    bool m_destroyed = false;
};
