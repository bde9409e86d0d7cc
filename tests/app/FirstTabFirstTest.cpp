// The program's window shows its first tab before the other tabs are built. Once complete it must
// be the very window that is built whole, and nothing the user does may reach it half built.

#include "support/MainWindowFixture.h"

#include "apply/ProgramVariant.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"
#include "controls/TStyleSet.h"

#include <QApplication>
#include <QComboBox>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The focus and the active window belong to one of the two windows alone.
bool comparable(const char* property) {
    static const QSet<QByteArray> windowBound{"focus", "isActiveWindow", "inputMethodHints"};
    return !windowBound.contains(property);
}

// Qt lays a widget out of sight out only as it comes into view: until then its place and size are
// what the events it happened to get left (a list's header on a tab behind, say), which differs
// with the timing of a busy machine and is no state of the window.
bool settledOutOfSight(const char* property) {
    static const QSet<QByteArray> placement{"x", "y", "width", "height"};
    return !placement.contains(property);
}

QString path(const QObject* object, const QObject* top) {
    QStringList parts;
    for (const QObject* o = object; o && o != top; o = o->parent()) {
        QString part = o->objectName();
        if (part.isEmpty() && o->parent())
            part = QString::fromLatin1(o->metaObject()->className()) + u'#' +
                   QString::number(o->parent()->children().indexOf(const_cast<QObject*>(o)));
        parts.prepend(part);
    }
    return parts.join(u'/');
}

// Every property of every object in the window's form, with what a property does not show: a
// list's items and cells, a tab's visibility, a control's role and whether it is styled.
std::map<QString, QString> state(TfmBase1& w) {
    std::map<QString, QString> out;
    const QList<QObject*> objects = w.content()->findChildren<QObject*>();
    for (QObject* o : objects) {
        const QString key = path(o, w.content());
        QStringList values;
        const auto* widget = qobject_cast<QWidget*>(o);
        const bool outOfSight = widget && !widget->isVisibleTo(&w);
        const QMetaObject* meta = o->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!p.isReadable() || !comparable(p.name())) continue;
            if (outOfSight && !settledOutOfSight(p.name())) continue;
            const QVariant v = p.read(o);
            values << QString::fromLatin1(p.name()) + u'=' +
                          (v.canConvert<QString>() ? v.toString() : QString::fromLatin1(v.typeName()));
        }
        if (auto* widget = qobject_cast<QWidget*>(o)) {
            values << u"shown="_s + QString::number(widget->isVisibleTo(&w)) + u" base="_s +
                          widget->palette().color(QPalette::Base).name() + u" text="_s +
                          widget->palette().color(QPalette::Text).name();
            if (TStyleLink* link = styleLinkOf(widget))
                values << u"role="_s + QString::number(int(link->ControlType())) + u" styled="_s +
                              QString::number(link->StyleSet() != nullptr);
        }
        if (auto* combo = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < combo->count(); ++i) values << u"item="_s + combo->itemText(i);
        if (auto* tabs = qobject_cast<QTabWidget*>(o))
            for (int i = 0; i < tabs->count(); ++i)
                values << tabs->tabText(i) + u'=' + QString::number(tabs->isTabVisible(i));
        if (auto* grid = qobject_cast<StringGrid*>(o))
            for (int r = 0; r < grid->RowCount(); ++r)
                for (int c = 0; c < grid->ColCount(); ++c) values << grid->Cells(c, r);
        out[key] = values.join(u'\n');
    }
    return out;
}

// The order the Tab key walks the window's controls in.
QStringList focusChain(TfmBase1& w) {
    QStringList chain;
    QWidget* start = &w;
    for (QWidget* next = start->nextInFocusChain(); next && next != start; next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus) chain << path(next, &w);
    return chain;
}

void expectSame(TfmBase1& whole, TfmBase1& firstTabFirst, const char* when) {
    EXPECT_EQ(focusChain(whole), focusChain(firstTabFirst)) << when;
    const auto a = state(whole);
    const auto b = state(firstTabFirst);
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end()) {
            ADD_FAILURE() << when << ": only the whole window has " << key.toStdString();
            continue;
        }
        EXPECT_EQ(value.toStdString(), it->second.toStdString()) << when << ": " << key.toStdString();
    }
    for (const auto& [key, value] : b)
        if (!a.count(key)) ADD_FAILURE() << when << ": only the first-tab-first window has " << key.toStdString();
}

std::unique_ptr<TfmBase1> shown(const QString& variant, TfmBase1::Build build) {
    auto w = std::make_unique<TfmBase1>(variant, QStringList{variant}, nullptr, build);
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
    if (!QTest::qWaitFor([&] { return w->isFormComplete(); }, 5000)) ADD_FAILURE() << "never completed";
    MainWindowFixture::settle();
    return w;
}

class FirstTabFirst : public ::testing::TestWithParam<const char*> {
protected:
    ScopedMessageRecorder messages;
};

TEST_P(FirstTabFirst, OnceCompleteItIsTheWindowBuiltWholeAndActsTheSame) {
    const QString variant = QString::fromLatin1(GetParam());
    auto whole = shown(variant, TfmBase1::Build::Whole);
    auto firstTabFirst = shown(variant, TfmBase1::Build::FirstTabFirst);
    expectSame(*whole, *firstTabFirst, "at the start");

    // The same steps through both: every kind, then an issuer and an applicant, reach the same
    // state only if every handler is wired as in the whole window.
    for (int kind = 1; kind <= 7; ++kind) {
        for (TfmBase1* w : {whole.get(), firstTabFirst.get()}) w->setApplyKind(kind);
        MainWindowFixture::settle();
        expectSame(*whole, *firstTabFirst, qPrintable(u"kind "_s + QString::number(kind)));
    }
    for (TfmBase1* w : {whole.get(), firstTabFirst.get()}) {
        w->setApplyKind(1);
        w->HCodeBox2->setCodeText(w->HCodeBox2->Values().value(1));
        w->Edit41->setText(u"12345678"_s);
        w->ClearCommand();
    }
    MainWindowFixture::settle();
    expectSame(*whole, *firstTabFirst, "after an issuer, an applicant and clearing");
}

// What the window holds as its first picture is being made.
class FirstPicture : public QObject {
public:
    explicit FirstPicture(TfmBase1& w) : m_window(w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !taken) {
            taken = true;
            complete = m_window.isFormComplete();
            applicantBuilt = m_window.Edit41 != nullptr || !m_window.TabSheet14->children().isEmpty();
            listsBuilt = m_window.AdvSG1 != nullptr;
            held = state(m_window);
        }
        return false;
    }
    bool taken = false, complete = false, applicantBuilt = false, listsBuilt = false;
    std::map<QString, QString> held;

private:
    TfmBase1& m_window;
};

TEST_P(FirstTabFirst, TheFirstPictureShowsTheFirstTabAsTheCompleteWindowDoes) {
    const QString variant = QString::fromLatin1(GetParam());
    auto whole = shown(variant, TfmBase1::Build::Whole);
    TfmBase1 w(variant, {variant}, nullptr, TfmBase1::Build::FirstTabFirst);
    QSignalSpy completed(&w, &TfmBase1::formCompleted);
    FirstPicture picture(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture.taken; }, 5000));
    // As the first picture is made the other tabs are not built, the first one is in its start
    // state, and the tab row names what the complete window names.
    EXPECT_FALSE(picture.complete);
    EXPECT_FALSE(picture.applicantBuilt);
    EXPECT_FALSE(picture.listsBuilt);
    const auto complete = state(*whole);
    for (const auto& [key, value] : picture.held) {
        if (!key.startsWith(u"PageControl1/qt_tabwidget_stackedwidget/TabSheet1/"_s) &&
            !key.startsWith(u"PageControl1/qt_tabwidget_tabbar"_s))
            continue;
        ASSERT_TRUE(complete.count(key)) << key.toStdString();
        EXPECT_EQ(value.toStdString(), complete.at(key).toStdString()) << key.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isFormComplete(); }, 5000));
    EXPECT_EQ(completed.count(), 1);
    ASSERT_NE(w.Edit41, nullptr);
    EXPECT_TRUE(w.TabSheet14->isAncestorOf(w.Edit41));
}

TEST_P(FirstTabFirst, TheTabKeyReachesTheToolbarAfterEveryField) {
    const QString variant = QString::fromLatin1(GetParam());
    for (const TfmBase1::Build build : {TfmBase1::Build::Whole, TfmBase1::Build::FirstTabFirst}) {
        auto w = shown(variant, build);
        int lastField = -1, firstCommand = -1, position = 0;
        for (QWidget* next = w->nextInFocusChain(); next && next != w.get(); next = next->nextInFocusChain(), ++position) {
            if (w->content()->isAncestorOf(next)) lastField = position;
            else if (next == w->SpeedButton6) firstCommand = position;
        }
        EXPECT_GT(firstCommand, lastField) << int(build);
        EXPECT_EQ(w->SpeedButton6->nextInFocusChain(), w->SpeedButton5);
        EXPECT_EQ(w->SpeedButton60->nextInFocusChain(), w->SpeedButton0);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, FirstTabFirst, ::testing::Values("KVR5501", "KVR5502"));

// A key or a click that comes before the rest of the form is built finds it built.
struct EarlyInput {
    const char* name;
    void (*send)(TfmBase1&);
    bool (*took)(TfmBase1&);
};

const EarlyInput kEarlyInputs[] = {
    {"a key typed into the first field",
     [](TfmBase1& w) { QTest::keyClick(w.MaskEdit1, Qt::Key_7); },
     [](TfmBase1& w) { return w.MaskEdit1->Text().contains(u'7'); }},
    {"a click on the applicant's tab",
     [](TfmBase1& w) {
         QTabBar* bar = w.PageControl1->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(w.PageControl1->indexOf(w.TabSheet14)).center());
     },
     [](TfmBase1& w) { return w.PageControl1->currentWidget() == w.TabSheet14 && w.Edit41 != nullptr; }},
    {"the clear command's key",
     [](TfmBase1& w) {
         w.MaskEdit1->setText(u"12345"_s);
         QTest::keyClick(w.MaskEdit1, Qt::Key_F2);
     },
     [](TfmBase1& w) { return w.MaskEdit1->Text().trimmed().isEmpty(); }},
};

class EarlyInputTest : public ::testing::TestWithParam<int> {
protected:
    ScopedMessageRecorder messages;
};

TEST_P(EarlyInputTest, CompletesTheFormBeforeItIsHandled) {
    const EarlyInput& c = kEarlyInputs[GetParam()];
    TfmBase1 w(u"KVR5501"_s, {u"KVR5501"_s}, nullptr, TfmBase1::Build::FirstTabFirst);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_FALSE(w.isFormComplete()) << c.name;
    c.send(w);
    EXPECT_TRUE(w.isFormComplete()) << c.name;
    EXPECT_TRUE(c.took(w)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, EarlyInputTest, ::testing::Range(0, int(std::size(kEarlyInputs))));

// Takes every picture away from a window, as a minimized one or one out of sight has none made.
class NoPicture : public QObject {
public:
    explicit NoPicture(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
};

TEST(FirstTabFirstUnpainted, AWindowNoPictureIsMadeOfCompletesAllTheSame) {
    ScopedMessageRecorder messages;
    TfmBase1 w(u"KVR5501"_s, {u"KVR5501"_s}, nullptr, TfmBase1::Build::FirstTabFirst);
    NoPicture none(w);
    QSignalSpy completed(&w, &TfmBase1::formCompleted);
    w.show();
    ASSERT_TRUE(completed.wait(5 * TfmBase1::kUnpaintedCompletionMs));
    ASSERT_NE(w.Edit41, nullptr);
    EXPECT_TRUE(w.TabSheet14->isAncestorOf(w.Edit41));
}

} // namespace
