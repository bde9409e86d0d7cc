/*
 * Carries a colour and font from a role's entry to the controls linked to that role. Changing an
 * entry through its setters calls back into the owning set, which walks its registered links; a
 * link then copies the entry of its own role onto its control. The set's list and the link's set
 * pointer mirror each other: join changes both together, and either destructor clears the other
 * side, so sets and links may be destroyed in any order.
 */
#include "controls/TStyleSet.h"

#include "base/Fonts.h"

#include <QApplication>
#include <QPalette>

namespace {

QColor systemColor(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
}

} // namespace

TStyleLink* styleLinkOf(QObject* object) {
    // QObject and TStyledControl are unrelated bases, so this casts across the object; a null
    // object, or one without the styled base, gives null.
    auto* styled = dynamic_cast<TStyledControl*>(object);
    return styled ? styled->styleLink() : nullptr;
}

// --- TStyleCont ---

TStyleCont::TStyleCont(TStyleSet* styleSet)
    : m_styleSet(styleSet), m_color(systemColor(QPalette::Base)), m_font(QStringLiteral("System"), 12) {}

void TStyleCont::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    refresh();
}

void TStyleCont::setFont(const QFont& font) {
    // Unlike setColor, this refreshes even when the font is equal.
    m_font = font;
    refresh();
}

void TStyleCont::Assign(const TStyleCont& other) {
    if (&other == this) return;
    // Compared before the fields are overwritten, and stored without the setters, so a change of
    // both colour and font costs one refresh instead of two.
    const bool changed = other.m_color != m_color || other.m_font != m_font;
    m_color = other.m_color;
    m_font = other.m_font;
    if (changed) refresh();
}

void TStyleCont::refresh() {
    if (m_styleSet) m_styleSet->RefreshStyles();
}

// --- TStyleSet ---

TStyleSet::TStyleSet(QObject* parent)
    : QObject(parent), m_display(this), m_mustKeyin(this), m_none(this), m_inQuery(this), m_code(this),
      m_ignore(this) {}

TStyleSet::~TStyleSet() {
    for (TStyleLink* link : std::as_const(m_links))
        link->m_styleSet = nullptr;
    m_links.clear();
}

TStyleCont& TStyleSet::entry(TControlType role) {
    return const_cast<TStyleCont&>(static_cast<const TStyleSet*>(this)->entry(role));
}

const TStyleCont& TStyleSet::entry(TControlType role) const {
    switch (role) {
    case ctDisplay:
        return m_display;
    case ctMustKeyin:
        return m_mustKeyin;
    case ctCode:
        return m_code;
    case ctIgnore:
        return m_ignore;
    case ctInQuery:
        return m_inQuery;
    case ctNone:
        break;
    }
    // Also serves role numbers outside the enum, which a cast from a stored number can produce.
    return m_none;
}

const std::array<TControlType, 6>& TStyleSet::publishedOrder() {
    static const std::array<TControlType, 6> order{ctDisplay, ctMustKeyin, ctNone,
                                                   ctInQuery, ctCode,      ctIgnore};
    return order;
}

void TStyleSet::RefreshStyles() {
    if (m_inScheme) return;
    try {
        // By index: a link may leave the set while it is being applied.
        for (qsizetype i = 0; i < m_links.size(); ++i)
            m_links.at(i)->ApplyStyle();
    } catch (...) {
        // A failing control ends the pass; the rest keep their look until the next refresh.
    }
}

void TStyleSet::applySuiteScheme() {
    // The setColor calls below would each start a pass when the colour differs; the flag holds
    // them back until the whole scheme is in place.
    m_inScheme = true;
    for (TControlType role : publishedOrder()) {
        QFont& font = entry(role).Font();
        // Only families and size are replaced, so other attributes of the entry's font, such as
        // bold, survive.
        font.setFamilies(designFont(QStringLiteral("細明體"), 14).families());
        font.setPointSize(14);
    }
    m_display.setColor(systemColor(QPalette::ToolTipBase));
    m_inQuery.setColor(QColor(255, 255, 0));
    m_mustKeyin.setColor(QColor(0, 255, 255));
    m_code.setColor(QColor(0, 255, 0));
    m_none.setColor(systemColor(QPalette::Base));
    m_ignore.setColor(systemColor(QPalette::Button));
    m_inScheme = false;
    // Needed even if no colour changed, because edits through Font() notify nobody.
    RefreshStyles();
}

void TStyleSet::addLink(TStyleLink* link) {
    // A link is held once at most, so one pass does not style its control twice.
    if (!m_links.contains(link)) m_links.append(link);
}

void TStyleSet::removeLink(TStyleLink* link) {
    m_links.removeAll(link);
}

// --- TStyleLink ---

TStyleLink::TStyleLink(TStyledControl* control) : m_control(control) {}

TStyleLink::~TStyleLink() {
    if (m_styleSet) m_styleSet->removeLink(this);
}

void TStyleLink::setControlType(TControlType role) {
    if (role == m_controlType) return;
    m_controlType = role;
    ApplyStyle();
}

void TStyleLink::setStyleSet(TStyleSet* styleSet) {
    if (styleSet == m_styleSet) return;
    join(styleSet);
    ApplyStyle();
}

void TStyleLink::Assign(const TStyleLink& other) {
    if (&other == this) return;
    m_controlType = other.m_controlType;
    if (other.m_styleSet != m_styleSet) join(other.m_styleSet);
    // Runs once, after both role and set are final, so the control never shows the new role in the
    // old set's look.
    ApplyStyle();
}

void TStyleLink::join(TStyleSet* styleSet) {
    if (m_styleSet) m_styleSet->removeLink(this);
    m_styleSet = styleSet;
    if (m_styleSet) m_styleSet->addLink(this);
}

void TStyleLink::ApplyStyle() {
    ApplyStyle(m_controlType);
}

void TStyleLink::ApplyStyle(TControlType role) {
    if (!m_styleSet || !m_control) return;
    const TStyleCont& look = m_styleSet->entry(role);
    m_control->setStyleColor(look.Color());
    m_control->setStyleFont(look.Font());
}
