#pragma once
// Colours and fonts by role. A style set holds one entry (colour and font) per role; every styled
// control carries a style link that names its role and its set, and takes the entry's look
// whenever the link, its role or the set's entries change.

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QVariant>
#include <array>
#include <cstdint>

class TStyleSet;
class TStyleLink;

// A control's role. The values are those the suite's components store.
enum TControlType : std::uint8_t {
    ctNone = 0,
    ctDisplay = 1,
    ctMustKeyin = 2,
    ctCode = 3,
    ctIgnore = 4,
    ctInQuery = 5,
};

// What a styled control offers its link: a colour (its background) and a font. A control that
// lacks one of them keeps the default, which leaves that part of the control alone.
class TStyledControl {
public:
    virtual ~TStyledControl() = default;
    virtual void setStyleColor(const QColor& color) { Q_UNUSED(color); }
    virtual void setStyleFont(const QFont& font) { Q_UNUSED(font); }
    // The control's own style link, for a window that links all its controls at once; none for a
    // control that can be styled but carries no link.
    virtual TStyleLink* styleLink() { return nullptr; }
};

// The style link of any object that carries one; none otherwise.
TStyleLink* styleLinkOf(QObject* object);

// One role's look. A new entry has the window colour and "System" 12 points.
class TStyleCont {
public:
    explicit TStyleCont(TStyleSet* styleSet = nullptr);
    TStyleCont(const TStyleCont&) = delete;
    TStyleCont& operator=(const TStyleCont&) = delete;

    QColor Color() const { return m_color; }
    // A different colour is stored and the set repaints its links.
    void setColor(const QColor& color);

    // The entry's font. Changing its attributes through this reference repaints nothing: the set
    // is filled this way before any control is linked.
    QFont& Font() { return m_font; }
    const QFont& Font() const { return m_font; }
    // Takes every attribute of the given font, then the set repaints its links.
    void setFont(const QFont& font);

    // Takes the other entry's colour and font; the set repaints its links when the look changed.
    void Assign(const TStyleCont& other);

    TStyleSet* StyleSet() const { return m_styleSet; }

private:
    void refresh();

    TStyleSet* m_styleSet;
    QColor m_color;
    QFont m_font;
};

class TStyleSet : public QObject {
    Q_OBJECT
public:
    explicit TStyleSet(QObject* parent = nullptr);
    // The links still registered are unlinked; their controls keep their present look.
    ~TStyleSet() override;

    // The six entries, by role.
    TStyleCont& Display() { return m_display; }
    TStyleCont& MustKeyin() { return m_mustKeyin; }
    TStyleCont& None() { return m_none; }
    TStyleCont& InQuery() { return m_inQuery; }
    TStyleCont& Code() { return m_code; }
    TStyleCont& Ignore() { return m_ignore; }
    const TStyleCont& Display() const { return m_display; }
    const TStyleCont& MustKeyin() const { return m_mustKeyin; }
    const TStyleCont& None() const { return m_none; }
    const TStyleCont& InQuery() const { return m_inQuery; }
    const TStyleCont& Code() const { return m_code; }
    const TStyleCont& Ignore() const { return m_ignore; }

    // Writing an entry copies the given one into it.
    void setDisplay(const TStyleCont& entry) { m_display.Assign(entry); }
    void setMustKeyin(const TStyleCont& entry) { m_mustKeyin.Assign(entry); }
    void setNone(const TStyleCont& entry) { m_none.Assign(entry); }
    void setInQuery(const TStyleCont& entry) { m_inQuery.Assign(entry); }
    void setCode(const TStyleCont& entry) { m_code.Assign(entry); }
    void setIgnore(const TStyleCont& entry) { m_ignore.Assign(entry); }

    TStyleCont& entry(TControlType role);
    const TStyleCont& entry(TControlType role) const;

    // The roles of the entries in their published order: Display, MustKeyin, None, InQuery,
    // Code, Ignore.
    static const std::array<TControlType, 6>& publishedOrder();

    // The registered links, in the order they joined.
    const QList<TStyleLink*>& Links() const { return m_links; }

    // Applies every registered link in order. A link that fails ends the pass quietly; the links
    // after it keep their look until the next refresh.
    void RefreshStyles();

    // The suite's scheme: every entry's font "細明體" 14 points; Display the tooltip background,
    // InQuery yellow, MustKeyin aqua, Code lime, None the window colour, Ignore the button face.
    // Links already registered are repainted.
    void applySuiteScheme();

private:
    friend class TStyleLink;
    void addLink(TStyleLink* link);
    void removeLink(TStyleLink* link);

    TStyleCont m_display;
    TStyleCont m_mustKeyin;
    TStyleCont m_none;
    TStyleCont m_inQuery;
    TStyleCont m_code;
    TStyleCont m_ignore;
    QList<TStyleLink*> m_links;
    bool m_inScheme = false;
};

// A styled control's role and style set. The control owns its link; destroying the link takes it
// out of its set first, so that no later refresh reaches a dead control.
class TStyleLink {
public:
    explicit TStyleLink(TStyledControl* control);
    virtual ~TStyleLink();
    TStyleLink(const TStyleLink&) = delete;
    TStyleLink& operator=(const TStyleLink&) = delete;

    TControlType ControlType() const { return m_controlType; }
    // A different role is stored and applied.
    void setControlType(TControlType role);

    TStyleSet* StyleSet() const { return m_styleSet; }
    // A different set: leaves the old set, joins the new one at the end, applies. Setting none
    // leaves the control's look as it is.
    void setStyleSet(TStyleSet* styleSet);

    // Takes the other link's role and set (joining that set), then applies.
    void Assign(const TStyleLink& other);

    // Copies the entry of the link's role (or of `role`, the role kept) onto the control; without
    // a set nothing happens.
    void ApplyStyle();
    void ApplyStyle(TControlType role);

    TStyledControl* Control() const { return m_control; }

private:
    friend class TStyleSet;
    void join(TStyleSet* styleSet);

    TStyledControl* const m_control;
    TStyleSet* m_styleSet = nullptr;
    TControlType m_controlType = ctNone;
};

// The link a styled control of the library carries, with the accessors every such control
// offers: the link itself and its role as a plain number for form files.
class TStyleLinkHolder {
public:
    explicit TStyleLinkHolder(TStyledControl* control) : m_styleLink(control) {}

    TStyleLink* StyleLink() { return &m_styleLink; }
    const TStyleLink* StyleLink() const { return &m_styleLink; }

protected:
    int controlTypeValue() const { return m_styleLink.ControlType(); }
    void setControlTypeValue(int role) { m_styleLink.setControlType(static_cast<TControlType>(role)); }

    TStyleLink m_styleLink;
};

// A style link that also carries a value forward into the next new row of a data-bound window.
class TStyleIO : public TStyleLink {
public:
    using TStyleLink::TStyleLink;

    bool Remain() const { return m_remain; }
    void setRemain(bool remain) { m_remain = remain; }

    QVariant RemainValue() const { return m_remainValue; }
    void setRemainValue(const QVariant& value) { m_remainValue = value; }

private:
    bool m_remain = false;
    QVariant m_remainValue;
};
