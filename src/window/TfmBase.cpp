/*
 * Builds the base window and runs its life in a fixed order. The constructor makes widgets and
 * hooks only; the first setVisible(true) runs FormCreate, then CreateWindowHandle, and then lets
 * Qt show the window, which leads to FormShow and, on activation, FormActivate. Keys come in
 * through a filter on the application and are offered to the navigator's hot keys first and the
 * window's actions second. The navigator's callbacks drive the message line, the mode panel and
 * the idle timer. The parsed arguments stay empty until FormCreate fills them, so code that reads
 * them must run after it.
 */
#include "window/TfmBase.h"

#include "window/ActionLog.h"
#include "window/Application.h"
#include "window/ControlChannel.h"
#include "window/LauncherLink.h"
#include "window/ServerList.h"
#include "window/SharedMemory.h"
#include "base/Platform.h"
#include "base/Fonts.h"
#include "base/StartupProbe.h"
#include "controls/TDBBoundControl.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"
#include "controls/THCustomCode.h"
#include "controls/THEdit.h"
#include "controls/THLabel.h"
#include "controls/StringGrid.h"
#include "controls/TStyleSet.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void colourText(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QFrame* loweredPanel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    return frame;
}

// The application's first window: the one that sets the application title and builds the
// server list. Once it is gone, the next window made takes its place.
QPointer<TfmBase>& mainForm() {
    static QPointer<TfmBase> form;
    return form;
}

} // namespace

// FormCreate is not called from here, so controls added between construction and create() are
// still there in time to be adopted by it.
TfmBase::TfmBase(const QStringList& arguments, QWidget* parent) : QWidget(parent), m_argumentList(arguments) {
    // Argument 2 stays out of every other user's sight from here on; the window has its copy.
    concealSecretArgument(arguments);
    setObjectName(QStringLiteral("fmBase"));
    // Closing only hides the window; the object lives on until whoever made it destroys it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
        setPalette(p);
        setAutoFillBackground(true);
    }
    setFont(designFont(QStringLiteral("System"), 12));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    NAV = new THCoreNavigator(this);
    NAV->setObjectName(QStringLiteral("NAV"));
    NAV->setFont(designFont(QStringLiteral("新細明體"), 12));
    NAV->setAutoSize(true);
    NAV->setShowHotKey(true);
    NAV->setButtonWidth(112);
    NAV->setButtonHeight(25);
    NAV->setVisibleButtons({tbbAdd, tbbModify, tbbDelete, tbbOK, tbbEnterQuery, tbbExecQuery, tbbPrior,
                            tbbNext, tbbCancel, tbbClose});
    NAV->BeforeActive = [this](QObject* s, TButtonID id, bool& can) { NAVBeforeActive(s, id, can); };
    NAV->AfterActive = [this](QObject* s, TButtonID id) { NAVAfterActive(s, id); };
    NAV->OnDone = [this](QObject* s, TButtonID id) { NAVDone(s, id); };
    NAV->OnDBModeChange = [this](QObject* s, TDBMode m) { NavDBModeChange(s, m); };
    layout->addWidget(NAV);

    panTitle = new QFrame(this);
    panTitle->setObjectName(QStringLiteral("panTitle"));
    panTitle->setFixedHeight(22);
    auto* titleLayout = new QHBoxLayout(panTitle);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);

    splitter = new QSplitter(Qt::Horizontal, panTitle);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);

    // The message line's face is the one every box speaks in.
    const QFont panelFont = messageFace();
    panProgID = new QLabel(splitter);
    panProgID->setObjectName(QStringLiteral("panProgID"));
    panProgID->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panProgID->setFont(panelFont);
    colourText(panProgID, QColor(0, 0, 255));

    panMsg = loweredPanel(splitter, "panMsg");
    auto* msgLayout = new QHBoxLayout(panMsg);
    msgLayout->setContentsMargins(4, 0, 4, 0);
    m_msgText = new QLabel(panMsg);
    m_msgText->setObjectName(QStringLiteral("panMsgText"));
    m_msgText->setFont(panelFont);
    colourText(m_msgText, QColor(128, 0, 0));
    m_msgText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_version = new QLabel(QStringLiteral("版本：３.４"), panMsg);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setFont(panelFont);
    colourText(m_version, QColor(128, 0, 0));
    msgLayout->addWidget(m_msgText, 1);
    msgLayout->addWidget(m_version, 0);

    // Both panels already have the splitter as parent. Adding them here settles their order, 0 for
    // the program id and 1 for the message, which the stretch factors and sizes below go by.
    splitter->addWidget(panProgID);
    splitter->addWidget(panMsg);
    // When the window widens, the extra width goes to the message panel and the program id keeps
    // its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({129, 600});
    titleLayout->addWidget(splitter, 1);

    panDBMode = new QLabel(QStringLiteral("瀏覽"), panTitle);
    panDBMode->setObjectName(QStringLiteral("panDBMode"));
    panDBMode->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panDBMode->setFixedWidth(76);
    panDBMode->setAlignment(Qt::AlignCenter);
    panDBMode->setFont(panelFont);
    colourText(panDBMode, QColor(128, 0, 0));
    titleLayout->addWidget(panDBMode);
    layout->addWidget(panTitle);

    panMain = new QFrame(this);
    panMain->setObjectName(QStringLiteral("panMain"));
    panMain->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panMain->setLineWidth(1);
    panMain->setFont(designFont(QStringLiteral("細明體"), 14));
    layout->addWidget(panMain, 1);

    TimerBeDisConn = new QTimer(this);
    TimerBeDisConn->setObjectName(QStringLiteral("TimerBeDisConn"));
    // 600000 ms is ten minutes. The handler stops the timer, so each start gives a single tick.
    TimerBeDisConn->setInterval(600000);
    connect(TimerBeDisConn, &QTimer::timeout, this, &TfmBase::TimerBeDisConnTimer);

    // Key preview: the window sees every key before the focused control does.
    qApp->installEventFilter(this);
    StartupProbe::watch(this);
}

// The filter goes first, so that no key event is handled by a window half taken down. FormDestroy
// runs only when create() was called and it has not run yet, and the end event is written only
// when CreateWindowHandle logged a start, which keeps the two log entries paired.
TfmBase::~TfmBase() {
    qApp->removeEventFilter(this);
    if (m_created && !m_destroyed) {
        m_destroyed = true;
        try {
            FormDestroy();
        } catch (...) {
            // A destructor has no one to pass a failure on to: it goes where every uncaught one goes.
            Application::handleException(std::current_exception(), this);
        }
    }
    if (m_startLogged) ActionLog::WriteActionLog(ActionLog::endEvent());
}

// Reached from both setVisible and showEvent. The flag is set before the call, so a nested call
// returns at once and a FormCreate that threw is not tried again.
void TfmBase::create() {
    if (m_created) return;
    m_created = true;
    FormCreate();
}

// The order matters. The shared memory comes first because it throws when the block cannot be had,
// and nothing else has been set up by then. The style set and the parsed arguments must both exist
// before adoptControls, and the arguments before the title, the button set and the server list are
// worked out.
void TfmBase::FormCreate() {
    // Held for the launcher and the remote connections; the window itself never touches it.
    m_sharedMemory = std::make_unique<TSharedMemory>(LauncherLink::sharedMemoryName(), LauncherLink::sharedMemorySize);
    m_styleSet = new TStyleSet(this);
    m_styleSet->setObjectName(QStringLiteral("StyleSet"));
    m_styleSet->applySuiteScheme();
    m_firstActivation = true;
    m_showMode = true;

    m_arguments = LaunchArguments(m_argumentList);
    setWindowTitle(m_arguments.windowTitle(fileRocDate(QCoreApplication::applicationFilePath())));
    // Add, Modify, Delete and OK are left out. navigatorTakes looks at the visible buttons too, so
    // the hot keys of these four do not close an open list either.
    if (m_arguments.readOnly())
        NAV->setVisibleButtons({tbbEnterQuery, tbbExecQuery, tbbPrior, tbbNext, tbbCancel, tbbClose});
    adoptControls();
    if (!mainForm()) {
        mainForm() = this;
        if (!m_arguments.at(7).isEmpty()) QApplication::setApplicationDisplayName(m_arguments.at(7));
        ConnectAPServers();
    }
    TimerBeDisConn->start();
}

// May be called again after controls were added: a link that already has a style set is skipped,
// so only new ones change. In a read-only window the new ones, labels excepted, are also turned
// into display controls.
void TfmBase::adoptControls() {
    if (!m_styleSet) return; // not created yet: FormCreate adopts every control there is then
    QSet<TStyleLink*> displays;
    if (m_arguments.readOnly())
        for (TStyleLink* link : ownedStyleLinks(false)) displays.insert(link);
    for (TStyleLink* link : ownedStyleLinks()) {
        if (link->StyleSet()) continue;
        link->setStyleSet(m_styleSet);
        if (displays.contains(link)) link->setControlType(ctDisplay);
    }
}

// Deleting the old broker first lets a repeated call replace it. An empty server list leaves the
// pointer null.
void TfmBase::ConnectAPServers() {
    delete m_broker;
    // No window of this program holds a remote connection, so none is pointed at the broker; it
    // stands ready for one.
    m_broker = ServerList::makeBroker(ServerList::servers(m_arguments), this);
}

// More than five arguments means that argument 6 was given. An argument 6 of 70 characters is cut
// to its first 63; with fewer arguments the class is empty and no channel is opened.
QString TfmBase::windowClassName() const {
    if (m_arguments.count() <= 5) return {};
    return m_arguments.at(6).left(LauncherLink::maxClassNameLength);
}

// The first show does the delayed work before QWidget::setVisible makes the native window, because
// the application name that CreateWindowHandle sets is read at that moment. create() comes first,
// since it fills the arguments that CreateWindowHandle tests. Hiding a window that was never shown
// sets nothing up.
void TfmBase::setVisible(bool visible) {
    if (visible && !m_handleCreated) {
        create();
        CreateWindowHandle();
    }
    QWidget::setVisible(visible);
}

// The log is trimmed on every first show. With five arguments or fewer the rest is skipped: no
// control channel, no exception handler and no start event, and therefore no end event from the
// destructor.
void TfmBase::CreateWindowHandle() {
    m_handleCreated = true;
    ActionLog::TrimActionLog();
    if (m_arguments.count() <= 5) return;
    const QString className = windowClassName();
    // The class of the window the launcher looks for: on X11 Qt writes the application name into
    // WM_CLASS, under Wayland the desktop file name is the application id. Both are taken when
    // the first native window is made, which is about to happen.
    if (!className.isEmpty()) {
        QCoreApplication::setApplicationName(className);
        if (QGuiApplication::platformName() == QLatin1String("wayland")) QGuiApplication::setDesktopFileName(className);
        m_channel = new ControlChannel(this);
        connect(m_channel, &ControlChannel::received, this, &TfmBase::WMSetAP);
        m_channel->listen(className);
    }
    Application::setExceptionHandler(&TfmBase::LogException);
    ActionLog::WriteActionLog(ActionLog::startEvent(m_argumentList, ActionLog::executablePath(m_argumentList.value(0))));
    // Set only after the start event was written: if writing it throws, the destructor writes no
    // end event.
    m_startLogged = true;
}

void TfmBase::LogException(const UncaughtError::Failure& failure) {
    // A failure to write the log is dropped here, so that the user still sees the box about the
    // first failure.
    try {
        ActionLog::WriteActionLog(ActionLog::errorEvent(failure));
    } catch (...) {
    }
    UncaughtError::showBox(failure, QApplication::applicationDisplayName());
}

// Carries out a word that came over the control channel: 0 ends the program, 1 minimizes, 2 and 3
// both restore and bring this window to the front, 4 lays it out anew. Other values do nothing.
void TfmBase::WMSetAP(quint32 wordParameter) {
    const auto applicationWindows = [] {
        // The window types are compared whole, not bit by bit, because Qt's types share bits: a
        // tool window carries those of a pop-up and would be lost from the list.
        QList<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !(w->windowType() == Qt::Popup) && !(w->windowType() == Qt::ToolTip))
                windows << w;
        return windows;
    };
    switch (wordParameter) {
    case 0:
        // At once: no close event, so no close question; the windows go as the program ends.
        QCoreApplication::exit(0);
        break;
    case 1:
        // The minimized bit is added to the state instead of replacing it, so a maximized window
        // is still marked maximized when it comes back.
        for (QWidget* w : applicationWindows())
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
        break;
    case 2:
    case 3:
        // Clears the minimized bit alone and leaves windows that are not minimized as they are, so
        // a window that was maximized before returns maximized.
        for (QWidget* w : applicationWindows())
            if (w->windowState() & Qt::WindowMinimized) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
        break;
    case 4:
        // Every part placed anew from its layout, whatever moved it since.
        for (QWidget* child : findChildren<QWidget*>())
            if (QLayout* l = child->layout()) l->invalidate();
        // The children's layouts were marked stale first; activating the window's own layout then
        // works the sizes out again from fresh figures instead of cached ones.
        if (layout()) {
            layout()->invalidate();
            layout()->activate();
        }
        for (StringGrid* grid : findChildren<StringGrid*>())
            grid->viewport()->repaint();
        break;
    default:
        break;
    }
}

void TfmBase::FormShow() {}

void TfmBase::FormActivate() {
    if (!m_firstActivation) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FirstActivate();
    } catch (...) {
        // Override cursors are stacked, so without this the wait cursor would stay after a
        // failure. The flag is cleared here as well: a first activation that failed is not
        // repeated, and the failure goes on to the caller.
        QApplication::restoreOverrideCursor();
        m_firstActivation = false;
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_firstActivation = false;
}

// Touches canClose only when the data core has pending changes. With no core, or with nothing
// pending, the value the caller passed in stands and no question is asked.
void TfmBase::FormCloseQuery(bool& canClose) {
    NavigatorCore* core = NAV->Core();
    if (core && core->HasPendingChanges())
        canClose = ConfirmMsg(QStringLiteral("資料尚未儲存,確定結束？"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TfmBase::FormDestroy() {
    delete m_styleSet;
    m_styleSet = nullptr;
    if (m_sharedMemory) {
        // Moved out of the member before closing, because close() may throw. The member is then
        // already empty, so a later call does not close twice, and the local pointer still frees
        // the object on the way out.
        const std::unique_ptr<TSharedMemory> memory = std::move(m_sharedMemory);
        memory->close();
    }
}

bool TfmBase::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    return NAV->DoHotKey(key, shift);
}

void TfmBase::FormKeyUp(int, Qt::KeyboardModifiers) {}

// The same text again does nothing, so messageShown reports changes only. repaint() draws at once
// instead of waiting for the event loop, so a text such as "資料儲存中" can be seen even while the work
// after it keeps the loop busy.
void TfmBase::ShowMsg(const QString& text) {
    if (m_msgText->text() == text) return;
    m_msgText->setText(text);
    m_msgText->repaint();
    emit messageShown(text);
}

QString TfmBase::messageText() const {
    return m_msgText->text();
}

void TfmBase::ErrorMsg(const QString& text, QMessageBox::StandardButtons buttons) {
    MessageProvider::current().beep();
    showMessage(this, MessageKind::Error, text, buttons);
}

int TfmBase::ConfirmMsg(const QString& text, QMessageBox::StandardButtons buttons) {
    return showMessage(this, MessageKind::Confirmation, text, buttons);
}

int TfmBase::InfoMsg(const QString& text, QMessageBox::StandardButtons buttons) {
    return showMessage(this, MessageKind::Information, text, buttons);
}

void TfmBase::ShowDBMode() {
    NavigatorDataSource* source = NAV->DataSource();
    // Without an open data source there is no mode to show, so the panel is blanked whatever mode
    // the navigator reports.
    if (!source || !source->IsOpen()) {
        panDBMode->clear();
        return;
    }
    switch (NAV->DBMode()) {
    case dbmBrowse:
        panDBMode->setText(QStringLiteral("瀏覽"));
        break;
    case dbmAdd:
        panDBMode->setText(QStringLiteral("新增"));
        break;
    case dbmModify:
        panDBMode->setText(QStringLiteral("修改"));
        break;
    case dbmQuery:
        panDBMode->setText(QStringLiteral("查詢"));
        break;
    case dbmDelete:
        panDBMode->clear();
        break;
    }
}

void TfmBase::SetConnTorF(bool) {}

// Leaves the permission flag as it came, so no action is refused here. The idle timer stands still
// during the action; NAVAfterActive decides whether it runs again.
void TfmBase::NAVBeforeActive(QObject*, TButtonID id, bool&) {
    TimerBeDisConn->stop();
    SetConnTorF(true);
    if (id == tbbOK)
        ShowMsg(QStringLiteral("資料儲存中"));
    else if (id == tbbExecQuery)
        ShowMsg(QStringLiteral("資料查詢中"));
}

void TfmBase::NAVAfterActive(QObject*, TButtonID id) {
    NavigatorCore* core = NAV->Core();
    switch (id) {
    case tbbOK:
        // The outcome is read from what is left behind: changes still pending after OK mean that
        // the save did not go through.
        ShowMsg(core && core->HasPendingChanges() ? QStringLiteral("資料儲存失敗")
                                                  : QStringLiteral("資料儲存完成"));
        break;
    case tbbEnterQuery:
        ShowMsg(QStringLiteral("請輸入查詢欄位資料"));
        break;
    case tbbExecQuery: {
        NavigatorDataSource* source = NAV->DataSource();
        // A data set that is at its beginning and its end at once holds no rows. A source that is
        // missing or closed counts as empty too.
        const bool empty = !source || !source->IsOpen() || (source->Bof() && source->Eof());
        ShowMsg(empty ? QStringLiteral("查詢無符合條件資料!") : QStringLiteral("查詢結果如下"));
        break;
    }
    case tbbPrior:
    case tbbNext:
    case tbbCancel:
        ShowMsg(QString());
        break;
    default:
        break;
    }
    TimerBeDisConn->stop();
    // Outside browse mode the timer stays stopped. In browse mode it starts again only when
    // argument 6 holds "RP" or "MC" in upper case, anywhere in it: "XRP01" restarts it, "AB01"
    // does not. For other programs the run begun in FormCreate thus ends with the first navigator
    // action.
    if (NAV->DBMode() == dbmBrowse) {
        const QString id6 = m_arguments.at(6);
        TimerBeDisConn->setInterval(600000);
        if (id6.contains(QLatin1String("RP")) || id6.contains(QLatin1String("MC"))) TimerBeDisConn->start();
    }
}

void TfmBase::NAVDone(QObject*, TButtonID id) {
    // Stepping on at the ends of the data, and the query colouring, need a data core; this
    // program's windows have none.
    if (!m_arguments.readOnly()) return;
    if (id == tbbEnterQuery) {
        // Query roles go to controls that carry a query script; none of this program's do.
    } else if (id == tbbExecQuery || id == tbbCancel) {
        // Puts the controls back to the display type that adoptControls gave them in a read-only
        // window. Labels are left out here as they are there.
        for (TStyleLink* link : ownedStyleLinks(false))
            link->setControlType(ctDisplay);
    }
}

// The panel follows the mode only once FormCreate has set m_showMode. Query and delete mode leave
// the message line as it is, while browse mode clears it.
void TfmBase::NavDBModeChange(QObject*, TDBMode mode) {
    if (m_showMode) ShowDBMode();
    switch (mode) {
    case dbmBrowse:
        ShowMsg(QString());
        break;
    case dbmAdd:
        ShowMsg(QStringLiteral("請輸入新增的資料"));
        break;
    case dbmModify:
        ShowMsg(QStringLiteral("請輸入修改的資料"));
        break;
    default:
        break;
    }
}

void TfmBase::TimerBeDisConnTimer() {
    TimerBeDisConn->stop();
    SetConnTorF(false);
}

// A widget shown along with its parent gets this event without a setVisible call of its own, so
// create() is called here too. Show events come again after each hiding; m_shown lets FormShow run
// for the first one only.
void TfmBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        create();
        FormShow();
    }
}

void TfmBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This event also comes when the window loses activation, hence the test for being active.
    // m_shown holds FormActivate back until the first show event has arrived.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_firstActivation && m_shown)
        FormActivate();
}

void TfmBase::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

// Sees the events of the whole application; true swallows one, false lets it go on. Keys for other
// windows pass untouched, except a command key pressed while a pop-up of this window is open.
bool TfmBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // Qt hands a key to the native window object before the widget. That object is passed over,
    // which also makes the cast below valid.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (widget->window() != this) {
        // An open drop-down list (or menu) of one of this window's controls has the keyboard to
        // itself. The window's command keys still belong to the window: the list closes first.
        if (event->type() == QEvent::KeyPress && ownsPopup(widget->window()) && takesCommandKey(*key)) {
            closeOwnPopups();
            runCommandKey(*key);
            return true;
        }
        return false;
    }
    // The same key event travels up through the parents; take it once, where it first arrives.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget != first) return false;
    if (event->type() == QEvent::KeyRelease) {
        FormKeyUp(key->key(), key->modifiers());
        return false;
    }
    // The navigator is asked before the window's actions, so a key it takes never triggers an
    // action as well.
    if (FormKeyDown(key->key(), key->modifiers())) return true;
    // A command key reaches the control only when the control claimed it before the window's
    // shortcuts were tried; the window's commands win whichever control has the focus.
    if (QAction* action = commandAction(*key)) {
        action->trigger();
        return true;
    }
    return false;
}

// Compares the key together with its modifiers: Ctrl+S finds an action with the shortcut Ctrl+S,
// not one with plain S. A shortcut of several strokes never matches, as only one stroke is held
// here. The first enabled action in the window's own list wins.
QAction* TfmBase::commandAction(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : actions())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
    return nullptr;
}

bool TfmBase::navigatorTakes(const QKeyEvent& key) const {
    if (!NAV->HotKeyUse()) return false;
    const TShortCut shortCut = ShortCutOfQtKey(key.key(), key.modifiers());
    // A key without a shortcut code gives 0 and is turned away here; otherwise it would match any
    // button whose hot key is 0.
    if (shortCut == 0) return false;
    // The button must be visible and not disabled in its own right. WA_ForceDisabled marks a
    // widget that was itself disabled, as opposed to one that is disabled only through its parent.
    for (int id = 0; id < NavButtonCount; ++id)
        if (NAV->HotKey()[id] == shortCut && NAV->VisibleButtons().contains(id) &&
            !NAV->Buttons(TButtonID(id))->testAttribute(Qt::WA_ForceDisabled))
            return true;
    return false;
}

// Only asks and runs nothing. eventFilter needs the answer before it closes a list, so that
// arrows, letters and other keys without a command stay with the open list.
bool TfmBase::takesCommandKey(const QKeyEvent& key) const {
    return navigatorTakes(key) || commandAction(key) != nullptr;
}

// Keeps the order of eventFilter, navigator first and action second, so a key does the same
// whether or not a list was open.
void TfmBase::runCommandKey(const QKeyEvent& key) {
    if (FormKeyDown(key.key(), key.modifiers())) return;
    if (QAction* action = commandAction(key)) action->trigger();
}

// Judged by the widget the pop-up hangs on. One without a parent belongs to no window here, and a
// submenu is not counted either, because its parent's window is the menu above it.
bool TfmBase::ownsPopup(const QWidget* popup) const {
    if (!popup || !popup->isWindow() || !(popup->windowType() == Qt::Popup)) return false;
    const QWidget* opener = popup->parentWidget();
    return opener && opener->window() == this;
}

void TfmBase::closeOwnPopups() {
    // Pop-ups are stacked, and closing the top one makes the next one active. The loop ends at the
    // first that is not this window's.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!ownsPopup(popup)) return;
        // A combo box closes its own list, so that it knows the list is gone.
        if (auto* combo = qobject_cast<QComboBox*>(popup->parentWidget()))
            combo->hidePopup();
        else
            popup->close();
        // A pop-up that did not close is still the active one; without this test the loop would
        // never end.
        if (QApplication::activePopupWidget() == popup) return;
    }
}

namespace {

// Walks the object tree downwards and lists a control before the controls inside it. The chain of
// tests takes at most one link from each control.
void collectLinks(QObject* parent, bool withLabels, QList<TStyleLink*>& links) {
    for (QObject* child : parent->children()) {
        if (auto* box = qobject_cast<THCodeBox*>(child)) {
            // The walk does not go into a code box, so the box stands in the list with one link
            // and its inner parts are not listed beside it.
            links << box->StyleLink();
            continue;
        }
        if (auto* bound = dynamic_cast<TDBBoundControl*>(child))
            links << bound->StyleLink();
        else if (auto* edit = qobject_cast<THCoreEdit*>(child))
            links << edit->StyleLink();
        else if (auto* combo = qobject_cast<THCoreComboBox*>(child))
            links << combo->StyleLink();
        else if (auto* label = qobject_cast<THCoreLabel*>(child)) {
            // The switch governs this branch alone: a label that is also a bound control was taken
            // by the first test and is listed either way.
            if (withLabels) links << label->StyleLink();
        }
        collectLinks(child, withLabels, links);
    }
}

} // namespace

// The list is gathered anew at each call, so it includes controls added since the last one. The
// cast is needed because the walk hands out changeable links; the walk itself changes nothing.
QList<TStyleLink*> TfmBase::ownedStyleLinks(bool withLabels) const {
    QList<TStyleLink*> links;
    collectLinks(const_cast<TfmBase*>(this), withLabels, links);
    return links;
}
