/*
 * Runs a bar of buttons that act on a data core, or on a bare data source when there is no core. A
 * click or hot key goes through BtnClick to runAction, which asks BeforeAction, does the data
 * work, sets the mode and ends in AfterAction. The end of an action and the signals of the source
 * lead to the update methods, which work out from the state of the data which buttons are enabled.
 * Which buttons are visible is kept apart from this, in m_visible; the user's rights cut it down
 * and ArrangeButtons lays it out.
 */
#include "controls/THCoreNavigator.h"

#include "base/UncaughtError.h"
#include "base/MessageProvider.h"

#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QToolButton>
#include <algorithm>

namespace {

struct ButtonInfo {
    const char* name;
    const char* caption; // UTF-8
};

// Row i describes the button with TButtonID i, as the table is indexed by id, so a new button
// needs the same place in both. With a row missing, the last entries would hold null pointers and
// still compile.
constexpr ButtonInfo kButtons[NavButtonCount] = {
    {"tbbHelp", "輔助"},       {"tbbAdd", "新增"},   {"tbbModify", "更正"},     {"tbbDelete", "刪除"},
    {"tbbCopyRecord", "複製"}, {"tbbOK", "確認"},    {"tbbEnterQuery", "查詢"}, {"tbbExecQuery", "執行查詢"},
    {"tbbPrior", "上筆"},      {"tbbNext", "下筆"},  {"tbbFirst", "首筆"},      {"tbbLast", "尾筆"},
    {"tbbCancel", "取消"},     {"tbbClose", "結束"},
};

constexpr int kPictureSize = 16;

// The navigator's own pictures: plain strokes, so that they need no resource files.
void drawPicture(QPainter& p, TButtonID id, const QColor& ink) {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto triangle = [&](bool left, qreal x) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 6, 3);
            path.lineTo(x, 8);
            path.lineTo(x + 6, 13);
        } else {
            path.moveTo(x, 3);
            path.lineTo(x + 6, 8);
            path.lineTo(x, 13);
        }
        path.closeSubpath();
        p.fillPath(path, ink);
    };
    auto magnifier = [&] {
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
    };
    switch (id) {
    case tbbHelp:
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From
        // 180 degrees, 270 clockwise, the hook of the question mark ends at the bottom centre of
        // its rectangle, (8, 8.5), where the stem begins.
        p.drawArc(QRectF(5, 3.5, 6, 5), 180 * 16, -270 * 16);
        p.drawLine(QPointF(8, 8.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    case tbbAdd:
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    case tbbModify:
        p.drawLine(QPointF(3, 13), QPointF(13, 3));
        p.drawLine(QPointF(2, 14), QPointF(5, 14));
        break;
    case tbbDelete:
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case tbbCopyRecord:
        p.drawRect(QRectF(2, 2, 8, 8));
        p.drawRect(QRectF(6, 6, 8, 8));
        break;
    case tbbOK:
        p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12), QPointF(14, 3)}));
        break;
    case tbbEnterQuery:
        magnifier();
        break;
    case tbbExecQuery:
        magnifier();
        triangle(false, 9);
        break;
    case tbbPrior:
        triangle(true, 5);
        break;
    case tbbNext:
        triangle(false, 5);
        break;
    case tbbFirst:
        p.drawLine(QPointF(4, 3), QPointF(4, 13));
        triangle(true, 6);
        break;
    case tbbLast:
        triangle(false, 4);
        p.drawLine(QPointF(12, 3), QPointF(12, 13));
        break;
    case tbbCancel:
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        break;
    case tbbClose:
        p.drawRect(QRectF(2, 2, 7, 12));
        p.drawLine(QPointF(7, 8), QPointF(14, 8));
        p.drawLine(QPointF(11, 5), QPointF(14, 8));
        p.drawLine(QPointF(11, 11), QPointF(14, 8));
        break;
    }
}

QPixmap picture(TButtonID id, const QColor& ink) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    drawPicture(p, id, ink);
    return pixmap;
}

// Two states, as the pictures of the resources have: normal and disabled.
QIcon builtInPicture(TButtonID id) {
    QIcon icon;
    icon.addPixmap(picture(id, QColor(0, 0, 128)), QIcon::Normal);
    icon.addPixmap(picture(id, QColor(160, 160, 160)), QIcon::Disabled);
    return icon;
}

} // namespace

TVisibleButtons THCoreNavigator::defaultVisibleButtons() {
    return {tbbAdd, tbbModify, tbbDelete, tbbOK, tbbPrior, tbbNext, tbbFirst, tbbLast, tbbCancel, tbbClose};
}

QString THCoreNavigator::buttonCaption(TButtonID id) {
    return QString::fromUtf8(kButtons[id].caption);
}

THCoreNavigator::THCoreNavigator(QWidget* parent) : QFrame(parent), m_visible(defaultVisibleButtons()) {
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (int i = 0; i < NavButtonCount; ++i) {
        const auto id = TButtonID(i);
        // Made without a parent first, so that it is known as one of ours by the time it arrives.
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        // Toolbar buttons never take the focus: an action works on the control the user is in.
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(m_buttonWidth, m_buttonHeight);
        // Held down, these two repeat their click, first after 400 ms and then every 100 ms, until
        // the button is released or updateDataButtons disables it at the end of the rows.
        if (id == tbbPrior || id == tbbNext) {
            button->setAutoRepeat(true);
            button->setAutoRepeatDelay(400);
            button->setAutoRepeatInterval(100);
        }
        m_buttons[i] = button;
        button->setParent(this);
        connect(button, &QToolButton::clicked, this, [this, id] { buttonClicked(id); });
    }
    updateButtonLook();
    updateCaptions();
    resize(185, DefaultHeight);
    ArrangeButtons();
    updateAllButtons();
}

// Qt would cut these connections by itself, but only in the QObject destructor, when the members
// their handlers use are already gone.
THCoreNavigator::~THCoreNavigator() {
    for (const auto& c : m_coreConnections)
        disconnect(c);
    for (const auto& c : m_sourceConnections)
        disconnect(c);
}

void THCoreNavigator::setAutoSize(bool value) {
    if (m_autoSize == value) return;
    m_autoSize = value;
    if (value) ArrangeButtons();
}

void THCoreNavigator::setShowCaption(bool value) {
    if (m_showCaption == value) return;
    m_showCaption = value;
    updateCaptions();
}

void THCoreNavigator::setShowHotKey(bool value) {
    if (m_showHotKey == value) return;
    m_showHotKey = value;
    updateCaptions();
}

void THCoreNavigator::setButtonWidth(int value) {
    if (m_buttonWidth == value) return;
    m_buttonWidth = value;
    ArrangeButtons();
}

void THCoreNavigator::setButtonHeight(int value) {
    if (m_buttonHeight == value) return;
    m_buttonHeight = value;
    ArrangeButtons();
}

void THCoreNavigator::setControlSize(bool value) {
    if (m_controlSize == value) return;
    m_controlSize = value;
    if (value) ArrangeButtons();
}

void THCoreNavigator::setFlat(bool value) {
    if (m_flat == value) return;
    m_flat = value;
    updateButtonLook();
    ArrangeButtons();
}

void THCoreNavigator::setGlyphLayout(TButtonLayout value) {
    if (m_glyphLayout == value) return;
    m_glyphLayout = value;
    updateButtonLook();
}

// Icon i goes to the button with id i; a list that is too short leaves the remaining buttons with
// an empty icon.
void THCoreNavigator::setImages(const QList<QIcon>& images) {
    m_hasImages = true;
    for (int i = 0; i < NavButtonCount; ++i)
        m_buttons[i]->setIcon(images.value(i));
}

void THCoreNavigator::clearImages() {
    m_hasImages = false;
    for (int i = 0; i < NavButtonCount; ++i)
        m_buttons[i]->setIcon(builtInPicture(TButtonID(i)));
}

void THCoreNavigator::setVisibleButtons(TVisibleButtons value) {
    if (m_visible == value) return;
    m_visible = value;
    ArrangeButtons();
}

// A new core brings its own source, which replaces even one set by hand, also when it is null.
// Changing to no core drops the source only if it came from the old core.
void THCoreNavigator::setCore(NavigatorCore* core) {
    if (m_core == core) return;
    unbindCore();
    m_core = core;
    if (core) {
        m_coreConnections << connect(core, &NavigatorCore::dataSourceChanged, this, [this] {
            bindDataSource(m_core ? m_core->DataSource() : nullptr, true);
        });
        m_coreConnections << connect(core, &NavigatorCore::userChanged, this, [this] { applyRights(); });
        m_coreConnections << connect(core, &QObject::destroyed, this, [this] {
            // The signal comes from the QObject destructor, when the core can no longer be called.
            // The pointer is cleared first, so that updating the buttons for a source set by hand
            // does not ask the core for pending changes.
            m_core = nullptr;
            unbindCore();
            updateAllButtons();
        });
        bindDataSource(core->DataSource(), true);
        applyRights();
    }
    updateAllButtons();
}

void THCoreNavigator::unbindCore() {
    for (const auto& c : m_coreConnections)
        disconnect(c);
    m_coreConnections.clear();
    if (m_sourceFromCore) bindDataSource(nullptr, false);
}

void THCoreNavigator::setDataSource(NavigatorDataSource* source) {
    bindDataSource(source, false);
}

void THCoreNavigator::bindDataSource(NavigatorDataSource* source, bool fromCore) {
    // Noted before the early return: a caller that passes setDataSource the very source the core
    // supplied makes it a source set by hand, which then stays when the core is taken away.
    m_sourceFromCore = source && fromCore;
    if (m_dataSource == source) return;
    for (const auto& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    m_dataSource = source;
    if (source) {
        m_sourceConnections << connect(source, &NavigatorDataSource::dataChanged, this,
                                       [this] { updateDataButtons(); });
        m_sourceConnections << connect(source, &NavigatorDataSource::editingChanged, this,
                                       [this] { updateEditingButtons(); });
        m_sourceConnections << connect(source, &NavigatorDataSource::activeChanged, this,
                                       [this] { updateAllButtons(); });
        m_sourceConnections << connect(source, &QObject::destroyed, this, [this] {
            for (const auto& c : m_sourceConnections)
                disconnect(c);
            m_sourceConnections.clear();
            m_dataSource = nullptr;
            m_sourceFromCore = false;
            updateAllButtons();
        });
    }
    updateAllButtons();
}

// Setting the current mode again does nothing, so OnDBModeChange reports real changes only. Modify
// switches the moves and Delete off right here, because editingChanged leads to
// updateEditingButtons, which does not touch them.
void THCoreNavigator::SetDBMode(TDBMode mode) {
    if (m_dbMode == mode) return;
    m_dbMode = mode;
    if (mode == dbmModify) {
        for (TButtonID id : {tbbFirst, tbbPrior, tbbNext, tbbLast, tbbDelete})
            setButtonEnabled(id, false);
    }
    if (OnDBModeChange) OnDBModeChange(this, mode);
}

bool THCoreNavigator::DoHotKey(int key, Qt::KeyboardModifiers shift) {
    if (!m_hotKeyUse) return false;
    const TShortCut shortCut = ShortCutOfQtKey(key, shift);
    // A 0 would match a button whose own entry in m_hotKey is 0.
    if (shortCut == 0) return false;
    for (int i = 0; i < NavButtonCount; ++i) {
        // A key given to two buttons goes to the first in id order that is both visible and
        // enabled. It counts as used even if the action is then refused.
        if (m_hotKey[i] == shortCut && m_visible.contains(i) && buttonEnabled(i)) {
            ClickButton(TButtonID(i));
            return true;
        }
    }
    return false;
}

void THCoreNavigator::ClickButton(TButtonID id) {
    BtnClick(id);
}

// An EAbort ends here silently. No member is touched after BtnClick, as the navigator may be gone
// by then.
void THCoreNavigator::buttonClicked(TButtonID id) {
    // A click comes straight from the event loop, which has no one to pass an error on to.
    try {
        BtnClick(id);
    } catch (const EAbort&) {
    } catch (...) {
        UncaughtError::handle(std::current_exception());
    }
}

// A disabled button does nothing, so calls from code obey the same limits as the mouse. The states
// of all buttons are saved first, because SetDBMode and the source's signals change them while the
// action runs.
void THCoreNavigator::BtnClick(TButtonID id) {
    std::array<bool, NavButtonCount> saved{};
    for (int i = 0; i < NavButtonCount; ++i)
        saved[i] = buttonEnabled(i);
    if (!saved[id]) return;

    // Close may take the whole window, and the navigator with it, away.
    QPointer<THCoreNavigator> self(this);
    Outcome outcome;
    try {
        outcome = runAction(id);
    } catch (const EAbort&) {
        throw;
    } catch (...) {
        // The buttons go back to their saved states and OnDone is raised before the error passes
        // on. An EAbort gets neither.
        if (self) {
            for (int i = 0; i < NavButtonCount; ++i)
                setButtonEnabled(i, saved[i]);
            if (OnDone) OnDone(this, id);
        }
        throw;
    }
    // Stopped means that the user declined a question or that the navigator is gone; nothing may
    // follow then. A refusal by BeforeActive still updates the buttons and raises OnDone.
    if (!self || outcome == Outcome::Stopped) return;
    // updateEditingButtons turns ExecQuery off, which would undo what EnterQuery has just enabled.
    if (id != tbbEnterQuery) updateAllButtons();
    if (OnDone) OnDone(this, id);
}

bool THCoreNavigator::BeforeAction(TButtonID id) {
    // The buttons take no focus, so clicking one does not make the user leave the control being
    // typed in. Its exit handler and pending input are therefore dealt with here, before
    // BeforeActive is asked, so that the handler and the action find the typed value in place.
    if (id != tbbHelp && id != tbbClose) {
        if (QWidget* focused = window()->focusWidget()) {
            if (OnExit) OnExit(focused);
            NavigatorPendingInput::write(focused);
        }
    }
    bool canActive = true;
    if (BeforeActive) BeforeActive(this, id, canActive);
    return canActive;
}

void THCoreNavigator::AfterAction(TButtonID id) {
    if (id != tbbHelp && m_activeControl) {
        QWidget* control = m_activeControl;
        if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus();
    }
    if (AfterActive) AfterActive(this, id);
}

// With a core bound, rows are added, saved, deleted and moved through it; the source does this
// only when there is no core. Finished actions share the AfterAction at the end, while Stopped
// returns past it.
THCoreNavigator::Outcome THCoreNavigator::runAction(TButtonID id) {
    if (id == tbbHelp) {
        BeforeAction(id); // asked, but Help goes on whatever the answer
        AfterAction(id);
        return Outcome::Done;
    }
    if (!BeforeAction(id)) return Outcome::Refused;

    NavigatorCore* core = m_core;
    NavigatorDataSource* source = m_dataSource;
    switch (id) {
    case tbbAdd:
        if (core) {
            core->BeginNewRow();
            core->NotifyNewRow();
        } else if (source) {
            source->Insert();
        }
        SetDBMode(dbmAdd);
        break;
    case tbbModify:
        // Writing the pending input in BeforeAction may already have begun the edit, so a source
        // that is editing is not asked again.
        if (!source || !source->IsEditing()) {
            if (core)
                core->BeginEdit();
            else if (source)
                source->Edit();
        }
        SetDBMode(dbmModify);
        break;
    case tbbDelete:
        SetDBMode(dbmDelete);
        if (m_confirmDelete &&
            showMessage(window(), MessageKind::Confirmation, QStringLiteral("你確定要刪除資料?"),
                        QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return Outcome::Stopped;
        if (core) {
            // A detail deletes inside its master's transaction; only a master opens one.
            if (core->MasterCore())
                core->Delete();
            else
                core->TransactDelete();
        } else if (source) {
            source->Delete();
        }
        SetDBMode(dbmBrowse);
        break;
    case tbbCopyRecord: {
        // Read before the new row becomes the current one, after which the source would give that
        // row's values instead.
        const QVariantList values = source ? source->FieldValues() : QVariantList();
        if (source && source->IsEditing()) {
            if (core)
                core->Post();
            else
                source->Post();
        }
        if (core)
            core->BeginNewRow();
        else if (source)
            source->Insert();
        // The member is used again, not the local pointer, because it follows a source that was
        // replaced or destroyed on the way.
        if (m_dataSource) m_dataSource->SetFieldValues(values);
        SetDBMode(dbmAdd);
        break;
    }
    case tbbOK:
        // The core is asked to save even when no row is being edited, since pending changes also
        // enable OK. NotifySaved is not reached if saving throws.
        if (core) {
            if (core->MasterCore())
                core->Save();
            else
                core->TransactSave();
            core->NotifySaved();
        } else if (source && source->IsEditing()) {
            source->Post();
        }
        SetDBMode(dbmBrowse);
        break;
    case tbbEnterQuery:
        // The mode comes before Insert: still in Browse, updateEditingButtons would take the
        // inserting source for an Add. The button states come last, because a signal from Insert
        // can run updateEditingButtons, which switches ExecQuery off.
        SetDBMode(dbmQuery);
        if (source) source->Insert();
        if (core) core->EnterQuery();
        setButtonEnabled(tbbExecQuery, true);
        setButtonEnabled(tbbCancel, true);
        setButtonEnabled(tbbEnterQuery, false);
        setButtonEnabled(tbbAdd, false);
        setButtonEnabled(tbbOK, false);
        break;
    case tbbExecQuery:
        if (core) {
            // The text of OnQueryParam is added even when empty: two lines from the core, a filled
            // m_queryParam and a silent handler make four lines, the last one empty. All this is
            // handed over before Cancel ends the entry of the query row.
            QStringList lines = core->QueryLines();
            if (!m_queryParam.isEmpty()) lines << m_queryParam;
            QString param;
            if (OnQueryParam) OnQueryParam(this, param);
            lines << param;
            core->SetSQL(lines);
        }
        if (source && source->IsEditing()) source->Cancel();
        // The query may have left the hourglass up; the result is shown with the normal cursor.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (core) {
            core->EndQuery();
            core->Open();
        }
        setButtonEnabled(tbbEnterQuery, true);
        setButtonEnabled(tbbExecQuery, false);
        SetDBMode(dbmBrowse);
        break;
    case tbbPrior:
    case tbbNext:
    case tbbFirst:
    case tbbLast: {
        using Move = void (NavigatorCore::*)();
        using SourceMove = void (NavigatorDataSource::*)();
        const Move move = id == tbbFirst   ? &NavigatorCore::First
                          : id == tbbLast  ? &NavigatorCore::Last
                          : id == tbbPrior ? &NavigatorCore::Prior
                                           : &NavigatorCore::Next;
        const SourceMove sourceMove = id == tbbFirst   ? &NavigatorDataSource::First
                                      : id == tbbLast  ? &NavigatorDataSource::Last
                                      : id == tbbPrior ? &NavigatorDataSource::Prior
                                                       : &NavigatorDataSource::Next;
        if (core)
            (core->*move)();
        else if (source)
            (source->*sourceMove)();
        SetDBMode(dbmBrowse);
        break;
    }
    case tbbCancel:
        if (m_dbMode == dbmQuery) {
            // Leaving query entry must not fail half-way: the user is to get out of it either way.
            try {
                if (source && source->IsEditing()) source->Cancel();
            } catch (...) {
            }
            // A block of its own, so that the core leaves query entry even when cancelling the
            // source has thrown.
            try {
                if (core) core->EndQuery();
            } catch (...) {
            }
        } else {
            if (source && source->IsOpen() && source->Modified() &&
                showMessage(window(), MessageKind::Confirmation, QStringLiteral("資料尚未存檔,是否確定取消?"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return Outcome::Stopped;
            if (core)
                core->TransactCancel();
            else if (source && source->IsEditing())
                source->Cancel();
        }
        setButtonEnabled(tbbEnterQuery, true);
        setButtonEnabled(tbbExecQuery, false);
        if (core) core->Cancel();
        SetDBMode(dbmBrowse);
        break;
    case tbbClose: {
        QPointer<THCoreNavigator> self(this);
        window()->close();
        // With the navigator gone, not even AfterAction may run, since it reads members. If the
        // window refused to close, the action ends like the others.
        if (!self) return Outcome::Stopped;
        if (m_dataSource) SetDBMode(dbmBrowse);
        break;
    }
    case tbbHelp:
        break;
    }
    AfterAction(id);
    return Outcome::Done;
}

THCoreNavigator::DataState THCoreNavigator::dataState() const {
    DataState s;
    // This flag is set by disabling the bar itself, whereas isEnabled() is also false while only a
    // parent is disabled. buttonEnabled reads the buttons in the same way.
    s.E = !testAttribute(Qt::WA_ForceDisabled);
    NavigatorDataSource* source = m_dataSource;
    s.A = source && source->IsOpen();
    if (!s.A) return s;
    s.state = source->State();
    s.Ed = source->IsEditing();
    s.B = source->Bof();
    s.F = source->Eof();
    s.CM = source->CanModify();
    s.P = m_core && m_core->HasPendingChanges();
    return s;
}

// Bof and Eof together mean that there are no rows, and everything here goes off. On the first of
// several rows Bof alone is set: First and Prior go off, Next and Last stay on, and so does Delete
// if the data can be modified.
void THCoreNavigator::updateDataButtons() {
    const DataState s = dataState();
    const bool moving = s.E && s.A && !s.Ed;
    setButtonEnabled(tbbFirst, moving && !s.B);
    setButtonEnabled(tbbPrior, moving && !s.B);
    setButtonEnabled(tbbNext, moving && !s.F);
    setButtonEnabled(tbbLast, moving && !s.F);
    setButtonEnabled(tbbDelete, moving && s.CM && !(s.B && s.F));
}

void THCoreNavigator::updateEditingButtons() {
    const DataState s = dataState();
    const bool modifiable = s.E && s.A && s.CM;
    const bool hasRow = !(s.B && s.F);
    const bool core = m_core;
    setButtonEnabled(tbbAdd, modifiable && !s.Ed);
    setButtonEnabled(tbbModify, modifiable && !s.Ed && hasRow);
    // With a core, pending changes count as well: when no row is being edited but changes are
    // pending in modifiable data, OK, Cancel and EnterQuery are all on. With a core EnterQuery
    // goes off for an edit only if changes are pending too; a bare source goes by its editing
    // state alone.
    const bool closing = core ? modifiable && (s.Ed || s.P) : modifiable && s.Ed;
    setButtonEnabled(tbbOK, closing);
    setButtonEnabled(tbbCancel, closing);
    setButtonEnabled(tbbEnterQuery, core ? modifiable && !(s.Ed && s.P) : modifiable && !s.Ed);
    setButtonEnabled(tbbCopyRecord, modifiable && !s.Ed && hasRow);
    setButtonEnabled(tbbExecQuery, false);
    setButtonEnabled(tbbClose, s.E && !s.Ed);

    // Lets the mode follow edits begun or ended outside the bar. From Browse it goes to Modify or
    // Add; other modes change only once the source is back in dsBrowse, so Query outlasts the
    // inserted row it works in.
    if (s.E && s.A) {
        if (m_dbMode == dbmBrowse) {
            if (s.state == TDataSetState::dsEdit)
                SetDBMode(dbmModify);
            else if (s.state == TDataSetState::dsInsert)
                SetDBMode(dbmAdd);
        } else if (s.state == TDataSetState::dsBrowse) {
            SetDBMode(dbmBrowse);
        }
    }
}

void THCoreNavigator::updateAllButtons() {
    updateDataButtons();
    updateEditingButtons();
}

// Rights only take buttons away and never add one to m_visible. With 0x08, query alone, Add,
// CopyRecord, Modify, Delete and OK go, while Cancel stays, because query entry needs a way out. A
// core that reports no rights leaves the bar as it is.
void THCoreNavigator::applyRights() {
    if (!m_core) return;
    const std::optional<quint8> rights = m_core->UserRights();
    if (!rights) return;
    const bool add = *rights & 0x01, modify = *rights & 0x02, remove = *rights & 0x04, query = *rights & 0x08;
    TVisibleButtons visible = m_visible;
    if (!add) {
        visible.remove(tbbAdd);
        visible.remove(tbbCopyRecord);
    }
    if (!modify) visible.remove(tbbModify);
    if (!remove) visible.remove(tbbDelete);
    if (!query) {
        visible.remove(tbbEnterQuery);
        visible.remove(tbbExecQuery);
    }
    if (!add && !modify) visible.remove(tbbOK);
    if (!add && !modify && !query) visible.remove(tbbCancel);
    setVisibleButtons(visible);
}

bool THCoreNavigator::buttonEnabled(int id) const {
    return !m_buttons[id]->testAttribute(Qt::WA_ForceDisabled);
}

void THCoreNavigator::setButtonEnabled(int id, bool enabled) {
    m_buttons[id]->setEnabled(enabled);
}

bool THCoreNavigator::isOwnButton(const QObject* object) const {
    return std::find(m_buttons.begin(), m_buttons.end(), object) != m_buttons.end();
}

// Passes over controls that were deleted or given another parent, and windows of their own, such
// as a dialog whose parent is the bar.
QList<QWidget*> THCoreNavigator::otherControls() const {
    QList<QWidget*> controls;
    for (const QPointer<QWidget>& c : m_others)
        if (c && c->parentWidget() == this && !c->isWindow()) controls << c;
    return controls;
}

// Buttons are placed in id order, then the other controls, and Close after them all. Setting the
// height at the end can bring resizeEvent back here, which m_arranging stops.
void THCoreNavigator::ArrangeButtons() {
    if (m_arranging) return;
    const QScopedValueRollback guard(m_arranging, true);
    const QRect client = contentsRect();
    const int cw = client.width();
    int w = m_buttonWidth, h = m_buttonHeight, x = 0, y = 0;
    auto place = [&](QWidget* control) { control->setGeometry(client.left() + x, client.top() + y, w, h); };

    for (int i = 0; i < NavButtonCount; ++i) {
        if (i == tbbClose) continue;
        QToolButton* button = m_buttons[i];
        if (!m_visible.contains(i)) {
            button->setVisible(false);
            continue;
        }
        place(button);
        button->setVisible(true);
        x += w;
        // Wraps as soon as one more button would not fit. In a width of 100 with buttons of 25, x
        // = 75 leaves room for the fourth (75 + 25 = 100), and x = 100 starts the next row.
        if (cw < x + w) {
            x = 0;
            y += h;
        }
    }
    int rowH = h;
    for (QWidget* control : otherControls()) {
        if (!m_controlSize) {
            w = control->width();
            h = control->height();
        }
        place(control);
        x += w;
        if (cw < x + w) {
            x = 0;
            rowH = std::max(rowH, h);
            y += rowH;
        }
    }
    QToolButton* close = m_buttons[tbbClose];
    if (m_visible.contains(tbbClose)) {
        place(close);
        close->setVisible(true);
    } else {
        close->setVisible(false);
    }
    // The last term adds the room the frame takes. One row of buttons 24 high without a frame
    // gives 0 + 24 + 1 + 0 = 25.
    if (m_autoSize) setNavHeight(y + rowH + 1 + (height() - client.height()));
}

// sizeHint reports m_height, and with the fixed vertical policy a layout holds the bar to it, so
// updateGeometry has to announce a change.
void THCoreNavigator::setNavHeight(int height) {
    if (m_height != height) {
        m_height = height;
        updateGeometry();
    }
    if (this->height() != height) resize(width(), height);
}

QSize THCoreNavigator::sizeHint() const {
    int shown = 0;
    for (int i = 0; i < NavButtonCount; ++i)
        shown += m_visible.contains(i) ? 1 : 0;
    return {std::max(1, shown) * m_buttonWidth, m_height};
}

void THCoreNavigator::updateCaptions() {
    for (int i = 0; i < NavButtonCount; ++i) {
        QString text;
        if (m_showCaption) {
            text = buttonCaption(TButtonID(i));
            // The key is joined to the caption without a space, and it shows only together with
            // the caption.
            if (m_showHotKey) text += ShortCutToText(m_hotKey[i]);
        }
        m_buttons[i]->setText(text);
    }
}

void THCoreNavigator::updateButtonLook() {
    // QToolButton can put its icon only above or beside the text. Bottom is therefore drawn like
    // top, and right is had by reversing the layout direction.
    const bool above = m_glyphLayout == blGlyphTop || m_glyphLayout == blGlyphBottom;
    for (QToolButton* button : m_buttons) {
        button->setAutoRaise(m_flat);
        button->setToolButtonStyle(above ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        button->setLayoutDirection(m_glyphLayout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

void THCoreNavigator::scheduleArrange() {
    if (m_arrangePending) return;
    m_arrangePending = true;
    // A control arrives half-built (its size is set after it has been given its parent), so it is
    // placed once the window has finished with it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the layout, so that a control added during it can ask for another.
            // Requests made while one is queued are covered by it: ten controls added in a row
            // cause one layout.
            m_arrangePending = false;
            ArrangeButtons();
        },
        Qt::QueuedConnection);
}

void THCoreNavigator::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Without automatic height, a height given from outside becomes the one sizeHint reports. With
    // it, ArrangeButtons below sets the height again from the rows.
    if (!m_arranging && !m_autoSize && m_height != height()) {
        m_height = height();
        updateGeometry();
    }
    ArrangeButtons();
}

void THCoreNavigator::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    ArrangeButtons();
}

void THCoreNavigator::childEvent(QChildEvent* event) {
    QFrame::childEvent(event);
    QObject* child = event->child();
    if (!child->isWidgetType() || isOwnButton(child)) return;
    if (event->added()) {
        m_others.append(static_cast<QWidget*>(child));
        scheduleArrange();
    } else if (event->removed()) {
        // A control being destroyed may have cleared its QPointer already and match no address, so
        // empty entries are removed along with it.
        m_others.removeIf([child](const QPointer<QWidget>& c) { return !c || c == child; });
        scheduleArrange();
    }
}

void THCoreNavigator::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Disabling or enabling the bar changes the flag dataState reads, so the buttons are worked
    // out again.
    if (event->type() == QEvent::EnabledChange) updateAllButtons();
}
