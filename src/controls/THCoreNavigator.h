#pragma once
// The toolbar of every window of the suite: up to fourteen buttons for browsing, editing, saving,
// deleting and querying, each with a hot key, laid out in rows together with whatever other
// controls the window puts inside it. Bound to a data core (or a plain data source) it enables its
// buttons from the state of the data and carries out their data actions.

#include "controls/NavigatorCore.h"
#include "controls/NavigatorHotKey.h"

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <array>
#include <functional>
#include <initializer_list>

class QToolButton;

// The index of a button, of its hot key and of its picture.
enum TButtonID : int {
    tbbHelp,
    tbbAdd,
    tbbModify,
    tbbDelete,
    tbbCopyRecord,
    tbbOK,
    tbbEnterQuery,
    tbbExecQuery,
    tbbPrior,
    tbbNext,
    tbbFirst,
    tbbLast,
    tbbCancel,
    tbbClose,
};

constexpr int NavButtonCount = 14;

// A set of buttons, bit n for button n.
class TVisibleButtons {
public:
    constexpr TVisibleButtons() = default;
    constexpr TVisibleButtons(std::initializer_list<TButtonID> ids) {
        for (TButtonID id : ids)
            insert(id);
    }
    static constexpr TVisibleButtons fromBits(quint16 bits) {
        TVisibleButtons set;
        set.m_bits = bits & 0x3FFF;
        return set;
    }
    static constexpr TVisibleButtons all() { return fromBits(0x3FFF); }

    constexpr quint16 bits() const { return m_bits; }
    constexpr bool contains(int id) const { return m_bits & (1u << id); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr void insert(TButtonID id) { m_bits |= quint16(1u << id); }
    constexpr void remove(TButtonID id) { m_bits &= quint16(~(1u << id)); }

    friend constexpr bool operator==(TVisibleButtons, TVisibleButtons) = default;

private:
    quint16 m_bits = 0;
};

// The navigator's data mode.
enum TDBMode : quint8 {
    dbmBrowse = 0,
    dbmAdd = 1,
    dbmModify = 2,
    dbmDelete = 3,
    dbmQuery = 4,
};

// Where a button's picture stands beside its caption.
enum TButtonLayout {
    blGlyphLeft,
    blGlyphRight,
    blGlyphTop,
    blGlyphBottom,
};

class THCoreNavigator : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE setShowCaption)
    Q_PROPERTY(bool ShowHotKey READ ShowHotKey WRITE setShowHotKey)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE setButtonHeight)
    Q_PROPERTY(bool ControlSize READ ControlSize WRITE setControlSize)
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
    Q_PROPERTY(int VisibleButtonBits READ VisibleButtonBits WRITE setVisibleButtonBits)
    Q_PROPERTY(bool HotKeyUse READ HotKeyUse WRITE setHotKeyUse)
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE setConfirmDelete)
    Q_PROPERTY(QString QueryParam READ QueryParam WRITE setQueryParam)

public:
    static constexpr int DefaultHeight = 70;
    static TVisibleButtons defaultVisibleButtons();
    // The caption of a button without its hot key ("結束" for Close).
    static QString buttonCaption(TButtonID id);

    explicit THCoreNavigator(QWidget* parent = nullptr);
    ~THCoreNavigator() override;

    // After each layout the height follows the content.
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    bool ShowCaption() const { return m_showCaption; }
    void setShowCaption(bool value);
    // Captions are followed by the hot key's text, as in 結束F12.
    bool ShowHotKey() const { return m_showHotKey; }
    void setShowHotKey(bool value);
    int ButtonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int value);
    int ButtonHeight() const { return m_buttonHeight; }
    void setButtonHeight(int value);
    // The other controls inside the navigator are given the button size too.
    bool ControlSize() const { return m_controlSize; }
    void setControlSize(bool value);
    bool Flat() const { return m_flat; }
    void setFlat(bool value);
    TButtonLayout GlyphLayout() const { return m_glyphLayout; }
    void setGlyphLayout(TButtonLayout value);

    // Pictures: picture n of the list for button n. Without a list the buttons show none until a
    // list has been removed again (clearImages), which puts the navigator's own pictures on them.
    void setImages(const QList<QIcon>& images);
    void clearImages();
    bool hasImages() const { return m_hasImages; }

    // Buttons outside the set are taken off the panel: hidden and unreachable by hot key.
    TVisibleButtons VisibleButtons() const { return m_visible; }
    void setVisibleButtons(TVisibleButtons value);
    int VisibleButtonBits() const { return m_visible.bits(); }
    void setVisibleButtonBits(int bits) { setVisibleButtons(TVisibleButtons::fromBits(quint16(bits))); }

    bool HotKeyUse() const { return m_hotKeyUse; }
    void setHotKeyUse(bool value) { m_hotKeyUse = value; }
    // Changing a hot key does not rewrite the captions by itself.
    const THNavHotKey& HotKey() const { return m_hotKey; }
    THNavHotKey& HotKey() { return m_hotKey; }
    void setHotKey(const THNavHotKey& value) { m_hotKey = value; }

    bool ConfirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(bool value) { m_confirmDelete = value; }

    // Binding a core also binds its data source and applies its user's rights.
    NavigatorCore* Core() const { return m_core; }
    void setCore(NavigatorCore* core);
    NavigatorDataSource* DataSource() const { return m_dataSource; }
    void setDataSource(NavigatorDataSource* source);

    // Focused again after every action but Help.
    QWidget* ActiveControl() const { return m_activeControl; }
    void setActiveControl(QWidget* control) { m_activeControl = control; }
    // An extra line added to every query that ExecQuery builds.
    QString QueryParam() const { return m_queryParam; }
    void setQueryParam(const QString& value) { m_queryParam = value; }

    TDBMode DBMode() const { return m_dbMode; }
    // Entering dbmModify disables First, Prior, Next, Last and Delete. An equal mode does nothing.
    void SetDBMode(TDBMode mode);

    // For the owning window's key handler: clicks the first button (in TButtonID order) that is on
    // the panel, enabled and has this key as its hot key. `key` is a Qt::Key. Errors of the action
    // are passed on.
    bool DoHotKey(int key, Qt::KeyboardModifiers shift);
    // Performs the button as if clicked; errors of the action are passed on.
    void ClickButton(TButtonID id);
    QToolButton* Buttons(TButtonID id) const { return m_buttons[id]; }

    // Places the buttons and the other controls in rows. Runs by itself on resizing, on the
    // relevant property changes and when controls are added; a window may call it after filling
    // the navigator.
    void ArrangeButtons();

    QSize sizeHint() const override;

    // Before an action; CanActive false refuses it.
    std::function<void(QObject* sender, TButtonID id, bool& CanActive)> BeforeActive;
    // After an action that was carried out.
    std::function<void(QObject* sender, TButtonID id)> AfterActive;
    // After every attempt of an enabled button, refused and failed ones included.
    std::function<void(QObject* sender, TButtonID id)> OnDone;
    std::function<void(QObject* sender, TDBMode mode)> OnDBModeChange;
    // Supplies a further query line at ExecQuery (Param is empty on entry).
    std::function<void(QObject* sender, QString& Param)> OnQueryParam;
    // Raised before every data action with the window's focused control as sender, since a toolbar
    // click leaves that control focused and its own leave handling has not run.
    std::function<void(QObject* sender)> OnExit;

protected:
    // Whether the action may go on.
    virtual bool BeforeAction(TButtonID id);
    virtual void AfterAction(TButtonID id);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Outcome { Done, Refused, Stopped };

    void BtnClick(TButtonID id);
    void buttonClicked(TButtonID id);
    Outcome runAction(TButtonID id);

    struct DataState {
        bool E = false, A = false, Ed = false, B = false, F = false, CM = false, P = false;
        TDataSetState state = TDataSetState::dsInactive;
    };
    DataState dataState() const;
    void updateDataButtons();    // scrolling and changes of the data
    void updateEditingButtons(); // entering and leaving edit, with the mode follow-up
    void updateAllButtons();
    void applyRights();

    bool buttonEnabled(int id) const;
    void setButtonEnabled(int id, bool enabled);
    bool isOwnButton(const QObject* object) const;
    QList<QWidget*> otherControls() const;
    void scheduleArrange();
    void setNavHeight(int height);
    void updateCaptions();
    void updateButtonLook();
    void bindDataSource(NavigatorDataSource* source, bool fromCore);
    void unbindCore();

    std::array<QToolButton*, NavButtonCount> m_buttons{};
    QList<QPointer<QWidget>> m_others; // in the order they were put inside
    bool m_autoSize = false;
    bool m_showCaption = true;
    bool m_showHotKey = false;
    int m_buttonWidth = 90;
    int m_buttonHeight = 25;
    bool m_controlSize = false;
    bool m_flat = true;
    TButtonLayout m_glyphLayout = blGlyphLeft;
    bool m_hasImages = false;
    TVisibleButtons m_visible;
    bool m_hotKeyUse = true;
    THNavHotKey m_hotKey;
    bool m_confirmDelete = true;
    QPointer<NavigatorCore> m_core;
    QPointer<NavigatorDataSource> m_dataSource;
    bool m_sourceFromCore = false; // the data source came with the core and goes with it
    QList<QMetaObject::Connection> m_coreConnections;
    QList<QMetaObject::Connection> m_sourceConnections;
    QPointer<QWidget> m_activeControl;
    QString m_queryParam;
    TDBMode m_dbMode = dbmBrowse;
    int m_height = DefaultHeight;
    bool m_arranging = false;
    bool m_arrangePending = false;
};
