/*
 * Checks how a TStyleSet hands its looks, one colour and font per role, to the controls linked to
 * it. A TStyleLink names a role and a set; on joining, it enters the set's list and its control
 * takes the role's look, and later writes through the entry's setters travel down that list in
 * joining order. Swatch records what arrives, so the early tests can count and compare deliveries
 * without a real widget. The later tests repeat this with edits, combo boxes and labels. Expected
 * default colours come from the application palette, so a QApplication must exist first.
 */
#include "controls/THComboBox.h"
#include "controls/THEdit.h"
#include "controls/THLabel.h"
#include "controls/TStyleSet.h"
#include "base/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// A styled control that notes what its link gave it, and can fail on demand.
class Swatch : public TStyledControl {
public:
    // The link is declared first and so is built before color, font and the counters; its
    // constructor may keep this but must not call the setters yet.
    Swatch() : link(this) {}
    void setStyleColor(const QColor& c) override {
        // Throwing before the store leaves both color and applied as they were, so a failed
        // delivery can't be mistaken for a successful one.
        if (fail) throw std::runtime_error("paint failed");
        color = c;
        ++applied;
    }
    void setStyleFont(const QFont& f) override { font = f; }

    TStyleLink link;
    QColor color;
    QFont font;
    // Counts colour deliveries, not font ones. A refresh that brings both adds one, which is why
    // the tests below compare with before + 1.
    int applied = 0;
    bool fail = false;
};

const QColor kAqua(0, 255, 255);

// Reads the Active group explicitly, so the expected colour does not depend on whether a window
// has the focus.
QColor system(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
}

} // namespace

TEST(StyleSet, NewEntriesHaveTheWindowColourAndSystemFont) {
    TStyleSet set;
    for (TControlType role : TStyleSet::publishedOrder()) {
        EXPECT_EQ(set.entry(role).Color(), system(QPalette::Base)) << int(role);
        EXPECT_EQ(set.entry(role).Font().family(), "System");
        EXPECT_EQ(set.entry(role).Font().pointSize(), 12);
        EXPECT_EQ(set.entry(role).StyleSet(), &set);
    }
    // Addresses are compared, not values: each named accessor must return the very object that
    // entry() does, or a write through one would be missed by the other.
    EXPECT_EQ(&set.entry(ctNone), &set.None());
    EXPECT_EQ(&set.entry(ctDisplay), &set.Display());
    EXPECT_EQ(&set.entry(ctMustKeyin), &set.MustKeyin());
    EXPECT_EQ(&set.entry(ctCode), &set.Code());
    EXPECT_EQ(&set.entry(ctIgnore), &set.Ignore());
    EXPECT_EQ(&set.entry(ctInQuery), &set.InQuery());
    const std::array<TControlType, 6> published{ctDisplay, ctMustKeyin, ctNone, ctInQuery, ctCode, ctIgnore};
    EXPECT_EQ(TStyleSet::publishedOrder(), published);
}

TEST(StyleSet, LinksJoinInOrderAndTakeTheirRolesLookAtOnce) {
    TStyleSet set;
    set.MustKeyin().setColor(kAqua);
    Swatch a, b, c;
    a.link.setControlType(ctMustKeyin);
    EXPECT_EQ(a.applied, 0) << "no set yet: nothing to apply";

    // Joining as c, a, b differs from the order of declaration, so the list below matches only if
    // it follows the order of joining.
    c.link.setStyleSet(&set);
    a.link.setStyleSet(&set);
    b.link.setStyleSet(&set);
    EXPECT_EQ(set.Links(), (QList<TStyleLink*>{&c.link, &a.link, &b.link}));
    EXPECT_EQ(a.color, kAqua);
    // b was never given a role, so it takes the look of ctNone, which still has the default
    // colour.
    EXPECT_EQ(b.color, system(QPalette::Base));

    // Moving to another set leaves the first one's list and joins the new one's at its end.
    TStyleSet other;
    other.MustKeyin().setColor(Qt::red);
    a.link.setStyleSet(&other);
    EXPECT_EQ(set.Links(), (QList<TStyleLink*>{&c.link, &b.link}));
    EXPECT_EQ(other.Links(), (QList<TStyleLink*>{&a.link}));
    EXPECT_EQ(a.color, QColor(Qt::red));
}

TEST(StyleSet, ColourWritesRepaintEveryLinkButDirectFontChangesDoNot) {
    TStyleSet set;
    Swatch must1, must2, none;
    must1.link.setControlType(ctMustKeyin);
    must2.link.setControlType(ctMustKeyin);
    for (Swatch* s : {&must1, &must2, &none})
        s->link.setStyleSet(&set);

    set.MustKeyin().setColor(kAqua);
    EXPECT_EQ(must1.color, kAqua);
    EXPECT_EQ(must2.color, kAqua);
    EXPECT_EQ(none.color, system(QPalette::Base));

    const int before = must1.applied;
    // Font() gives access to the stored font itself, so the new size is kept in the entry, but no
    // link hears of it: must1 stays at 12 points.
    set.MustKeyin().Font().setPointSize(20);
    set.MustKeyin().Font().setFamily(QStringLiteral("細明體"));
    EXPECT_EQ(must1.applied, before) << "changing the entry's font object repaints nothing";
    EXPECT_EQ(must1.font.pointSize(), 12);

    set.MustKeyin().setColor(kAqua);
    EXPECT_EQ(must1.applied, before) << "an equal colour is no change";

    // The copy already carries the 20 points stored silently above. Writing it back with setFont
    // delivers size and bold together, in one refresh.
    QFont bigger = set.MustKeyin().Font();
    bigger.setBold(true);
    set.MustKeyin().setFont(bigger);
    EXPECT_EQ(must1.applied, before + 1);
    EXPECT_EQ(must1.font.pointSize(), 20);
    EXPECT_TRUE(must1.font.bold());

    // Writing a whole entry copies it into the set's own and repaints.
    TStyleCont lime;
    lime.setColor(QColor(0, 255, 0));
    set.setMustKeyin(lime);
    EXPECT_EQ(set.MustKeyin().Color(), QColor(0, 255, 0));
    EXPECT_EQ(must2.color, QColor(0, 255, 0));
    // The set keeps its own entry object, so the local lime can go out of scope without leaving
    // the set pointing at it.
    EXPECT_NE(&set.MustKeyin(), &lime);
}

TEST(StyleSet, SettingTheRoleOrSetItAlreadyHasDoesNothing) {
    TStyleSet set;
    Swatch s;
    s.link.setStyleSet(&set);
    s.link.setControlType(ctCode);
    const int before = s.applied;
    s.link.setControlType(ctCode);
    s.link.setStyleSet(&set);
    EXPECT_EQ(s.applied, before);
    // Setting the same set again must not enter the link twice, or each refresh would paint the
    // control twice.
    EXPECT_EQ(set.Links().size(), 1);
    s.link.setControlType(ctIgnore);
    EXPECT_EQ(s.applied, before + 1);
}

TEST(StyleSet, ClearingTheSetKeepsTheColoursAndStopsRefreshes) {
    TStyleSet set;
    THEdit edit;
    edit.StyleLink()->setControlType(ctMustKeyin);
    set.MustKeyin().setColor(kAqua);
    edit.StyleLink()->setStyleSet(&set);
    ASSERT_EQ(edit.color(), kAqua);

    // Unlinking resets nothing: the edit keeps the aqua it was last given, and the yellow written
    // afterwards no longer reaches it.
    edit.StyleLink()->setStyleSet(nullptr);
    EXPECT_EQ(edit.color(), kAqua);
    EXPECT_TRUE(set.Links().isEmpty());
    set.MustKeyin().setColor(Qt::yellow);
    EXPECT_EQ(edit.color(), kAqua);
}

TEST(StyleSet, AssigningALinkTakesItsRoleAndSet) {
    TStyleSet set;
    set.Code().setColor(QColor(0, 255, 0));
    Swatch model, copy;
    model.link.setControlType(ctCode);
    model.link.setStyleSet(&set);
    // Assign does more than copy fields: the copy joins the set's list behind the model and is
    // painted at once.
    copy.link.Assign(model.link);
    EXPECT_EQ(copy.link.ControlType(), ctCode);
    EXPECT_EQ(copy.link.StyleSet(), &set);
    EXPECT_EQ(set.Links(), (QList<TStyleLink*>{&model.link, &copy.link}));
    EXPECT_EQ(copy.color, QColor(0, 255, 0));
}

TEST(StyleSet, DestroyingEitherSideUnlinks) {
    // Both the set and one edit are held by pointer so that each can be destroyed mid-test while
    // its partner lives on.
    auto set = std::make_unique<TStyleSet>();
    set->MustKeyin().setColor(kAqua);
    auto gone = std::make_unique<THEdit>();
    THEdit stays;
    stays.StyleLink()->setControlType(ctMustKeyin);
    gone->StyleLink()->setStyleSet(set.get());
    stays.StyleLink()->setStyleSet(set.get());

    gone.reset();
    EXPECT_EQ(set->Links(), (QList<TStyleLink*>{stays.StyleLink()}));
    set->MustKeyin().setColor(Qt::yellow); // must not reach the destroyed control
    EXPECT_EQ(stays.color(), QColor(Qt::yellow));

    // The set goes first this time. It must clear the pointer in the remaining link, since the
    // edit outlives it and its role is changed below.
    set.reset();
    EXPECT_EQ(stays.StyleLink()->StyleSet(), nullptr);
    EXPECT_EQ(stays.color(), QColor(Qt::yellow));
    stays.StyleLink()->setControlType(ctNone); // no set: nothing to apply, nothing to crash on
    EXPECT_EQ(stays.color(), QColor(Qt::yellow));
}

TEST(StyleSet, AFailingLinkEndsTheRefreshQuietly) {
    TStyleSet set;
    Swatch first, failing, after;
    for (Swatch* s : {&first, &failing, &after})
        s->link.setStyleSet(&set);
    // Set only after all three have joined, so the failure falls in the refresh and not in the
    // joining.
    failing.fail = true;
    EXPECT_NO_THROW(set.None().setColor(Qt::red));
    EXPECT_EQ(first.color, QColor(Qt::red));
    // The refresh runs first, failing, after. The exception ends it at the second link, so the
    // third still has the colour it got on joining.
    EXPECT_NE(after.color, QColor(Qt::red)) << "links after the failing one keep their look";

    failing.fail = false;
    // A different colour is needed here, as writing red again would count as no change. The list
    // is intact, so this refresh reaches the last link.
    set.None().setColor(Qt::blue);
    EXPECT_EQ(after.color, QColor(Qt::blue));
}

TEST(StyleSet, SuiteSchemeColoursEveryKindOfStyledControl) {
    struct Case {
        TControlType role;
        QColor colour;
    };
    const Case cases[] = {
        {ctDisplay, system(QPalette::ToolTipBase)}, {ctInQuery, QColor(255, 255, 0)},
        {ctMustKeyin, QColor(0, 255, 255)},         {ctCode, QColor(0, 255, 0)},
        {ctNone, system(QPalette::Base)},           {ctIgnore, system(QPalette::Button)},
    };
    TStyleSet set;
    set.applySuiteScheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.role));
        EXPECT_EQ(set.entry(c.role).Color(), c.colour);
        EXPECT_EQ(set.entry(c.role).Font().families(), designFont(QStringLiteral("細明體"), 14).families());
        EXPECT_EQ(set.entry(c.role).Font().pointSize(), 14);

        // New controls for each role start without a previous look. They are destroyed at the end
        // of each pass, leaving the set's list before the next role is tried.
        THEdit edit;
        THComboBox combo;
        THLabel label;
        edit.StyleLink()->setControlType(c.role);
        combo.StyleLink()->setControlType(c.role);
        label.StyleLink()->setControlType(c.role);
        for (TStyleLink* link : {edit.StyleLink(), combo.StyleLink(), label.StyleLink()})
            link->setStyleSet(&set);
        EXPECT_EQ(edit.color(), c.colour);
        EXPECT_EQ(combo.color(), c.colour);
        EXPECT_EQ(label.color(), c.colour);
        EXPECT_EQ(edit.font().families(), designFont(QStringLiteral("細明體"), 14).families());
        EXPECT_EQ(edit.font().pointSize(), 14);
        EXPECT_EQ(combo.font().pointSize(), 14);
        EXPECT_EQ(label.font().pointSize(), 14);
    }
}

TEST(StyleSet, SuiteSchemeRepaintsControlsLinkedBeforeIt) {
    TStyleSet set;
    THEdit edit;
    edit.StyleLink()->setControlType(ctMustKeyin);
    // Joining comes before the scheme, so the edit first takes the default look and must then be
    // moved to aqua and 14 points by applySuiteScheme itself.
    edit.StyleLink()->setStyleSet(&set);
    set.applySuiteScheme();
    EXPECT_EQ(edit.color(), kAqua);
    EXPECT_EQ(edit.font().pointSize(), 14);
}

TEST(StyleSet, AWindowFindsTheLinksOfItsControls) {
    THEdit edit;
    THComboBox combo;
    THLabel label;
    LineEdit plain; // styled, but without a link
    QObject other;
    EXPECT_EQ(styleLinkOf(&edit), edit.StyleLink());
    EXPECT_EQ(styleLinkOf(&combo), combo.StyleLink());
    EXPECT_EQ(styleLinkOf(&label), label.StyleLink());
    // The lookup accepts any QObject, even null, and answers null where there is no link, so a
    // caller can walk a window's children without sorting them first.
    EXPECT_EQ(styleLinkOf(&plain), nullptr);
    EXPECT_EQ(styleLinkOf(&other), nullptr);
    EXPECT_EQ(styleLinkOf(nullptr), nullptr);
}
