// The window finds its controls by designer name through an index built once; it must answer as a
// search of the form does, also for names several widgets share (the parts of every code box) and
// after the form has changed under it.

#include "support/MainWindowFixture.h"

#include "controls/StringGrid.h"

#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ControlLookup, EveryNameFindsWhatASearchOfTheFormFinds) {
    TfmBase1 w(u"KVR5501"_s, {u"KVR5501"_s});
    QSet<QString> names;
    QSet<QString> shared;
    for (const QWidget* child : w.content()->findChildren<QWidget*>()) {
        if (child->objectName().isEmpty()) continue;
        if (names.contains(child->objectName())) shared.insert(child->objectName());
        names.insert(child->objectName());
    }
    ASSERT_GT(names.size(), 200);
    // Without names that several widgets share the order of the search would go untested.
    ASSERT_FALSE(shared.isEmpty());
    for (const QString& name : std::as_const(names)) {
        const QByteArray latin = name.toLatin1();
        const QLatin1StringView key(latin);
        EXPECT_EQ(w.control(key), w.content()->findChild<QWidget*>(name)) << latin.constData();
        EXPECT_EQ(w.grid(key), w.content()->findChild<StringGrid*>(name)) << latin.constData();
    }
    EXPECT_EQ(w.control("NoSuchControl"_L1), nullptr);
}

TEST(ControlLookup, FollowsTheFormAfterAControlIsAddedRenamedOrRemoved) {
    TfmBase1 w(u"KVR5501"_s, {u"KVR5501"_s});
    ASSERT_NE(w.control("Edit41"_L1), nullptr); // the index is made by now

    auto* added = new QToolButton(w.TabSheet1);
    added->setObjectName(u"AddedLater"_s);
    EXPECT_EQ(w.control("AddedLater"_L1), added);

    added->setObjectName(u"AddedRenamed"_s);
    EXPECT_EQ(w.control("AddedLater"_L1), nullptr);
    EXPECT_EQ(w.control("AddedRenamed"_L1), added);

    delete added;
    EXPECT_EQ(w.control("AddedRenamed"_L1), nullptr);

    // A control of the form itself under another name, and back.
    w.Label31->setObjectName(u"Label31Renamed"_s);
    EXPECT_EQ(w.control("Label31"_L1), nullptr);
    EXPECT_EQ(w.control("Label31Renamed"_L1), w.Label31);
    w.Label31->setObjectName(u"Label31"_s);
    EXPECT_EQ(w.control("Label31"_L1), w.Label31);
}
