// The two print commands on the real window: the check first, then the printout of the kind
// handed to the preview, which never holds the window and is brought forward, not rebuilt, while
// it is open.

#include "app/SaveReadFixture.h"
#include "support/MainWindowFixture.h"
#include "support/PageRuns.h"

#include "apply/RocDate.h"
#include "controls/THComboBox.h"
#include "print/Addressee.h"
#include "print/ApplicationSlots.h"
#include "print/Institutions.h"
#include "print/PreviewProvider.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Notes every printout handed to the preview. Each gets a stand-in window that stays open until
// the test closes it, as the preview would.
class PreviewRecorder final : public PreviewProvider {
public:
    // Holds the printout by value, so it can still be examined after the preview window has
    // closed.
    struct Shown {
        Report::Printout printout;
        QString title;
        QWidget* parent;
    };
    // Records the call, then returns an open window. The parent is only noted and not passed to
    // the new window, so the main window does not own the preview and cannot delete it along with
    // itself.
    QWidget* show(const Report::Printout& printout, const QString& title, QWidget* parent) override {
        shown.append({printout, title, parent});
        auto* window = new QWidget(nullptr, Qt::Window);
        // Closing then deletes the window, which turns its QPointer in the list to null. The tests
        // rely on this to tell a closed preview from an open one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        windows.append(window);
        return window;
    }
    // Removes windows a test left open. Entries already deleted are null by now, and deleting null
    // does nothing.
    ~PreviewRecorder() override {
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }
    // run() returns pointers into this list. Appending can move the elements, so a returned
    // pointer must be used before the next command runs.
    QList<Shown> shown;
    QList<QPointer<QWidget>> windows;
};

// Compares member by member; a member added to ApplyDocument goes unnoticed by the tests until it
// is listed here.
bool sameApplication(const ApplyDocument& a, const ApplyDocument& b) {
    return a.kind == b.kind && a.mode == b.mode && a.voluntary == b.voluntary && a.fields == b.fields &&
           a.toOrg == b.toOrg && a.lists == b.lists;
}

// Swaps the recorder in for the duration of a test and puts the earlier provider back afterwards,
// so that tests outside this fixture meet the provider they expect.
class PrintCommands : public ::testing::Test {
protected:
    PrintCommands() {
        auto recorder = std::make_unique<PreviewRecorder>();
        // Taken before the move below, which leaves the local pointer empty. install() hands back
        // the provider it replaces, and that one is kept for the destructor.
        previews = recorder.get();
        m_previous = PreviewProvider::install(std::move(recorder));
    }
    ~PrintCommands() override { PreviewProvider::install(std::move(m_previous)); }

    // The printout the command handed to the preview; none when it handed none.
    const Report::Printout* run(TfmBase1& w, bool application) {
        // The count tells whether this call added anything. Null therefore has two causes: the
        // check failed, or an open preview was brought forward instead of being built again.
        const qsizetype before = previews->shown.size();
        application ? w.PrintApplicationCommand() : w.PrintAttachmentsCommand();
        MainWindowFixture::settle();
        return previews->shown.size() > before ? &previews->shown.last().printout : nullptr;
    }
    // Needed between two runs of the same command, as an open preview would keep the second from
    // building anything. close() only schedules the deletion; settle() lets it happen, so the
    // pointers are null on return.
    void closePreviews() {
        for (const QPointer<QWidget>& window : previews->windows)
            if (window) window->close();
        MainWindowFixture::settle();
    }

    ScopedWindowsDirectory profile;
    // Not owned: the recorder belongs to the installed provider slot and lives until the fixture's
    // destructor puts the earlier one back.
    PreviewRecorder* previews;

private:
    std::unique_ptr<PreviewProvider> m_previous;
};

// Form names as the printouts carry them. These three are the main forms; the next group is added
// behind them for longer lists or, with filing, for kind 7.
const QString r12 = u"Tkvr5501_r12"_s, r02 = u"Tkvr5501_r02"_s, rV2 = u"Tkvr5501_rV2"_s;
const QString premises = u"Tkvr5501_r02_2"_s, codes = u"Tkvr5501_r02_3"_s, series = u"Tkvr5501_r02_4"_s,
              filing = u"TQuickReport1"_s;
const QString r01 = u"Tkvr5501_r01"_s, r03 = u"Tkvr5501_r03"_s, r04 = u"Tkvr5501_r04"_s,
              r05 = u"Tkvr5501_r05"_s, r06 = u"Tkvr5501_r06"_s, rV1 = u"Tkvr5501_rV1"_s,
              rV4 = u"Tkvr5501_rV4"_s;

} // namespace

// The form is left empty, so the check stops at its first required field and shows one message,
// not one for each missing field. A new window for each command starts the message count at zero.
TEST_F(PrintCommands, AFailedCheckShowsItsMessageAndOpensNoPreview) {
    for (const bool application : {true, false}) {
        SCOPED_TRACE(application ? "application" : "attachments");
        MainWindowFixture w;
        EXPECT_EQ(run(w.window(), application), nullptr);
        ASSERT_EQ(w.messages().messages().size(), 1);
        EXPECT_EQ(w.messages().last().text, u"「受理機構」為必輸欄位!"_s);
    }
}

TEST_F(PrintCommands, ACheckThatStopsOnAnUnreadableDateBuildsNothing) {
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 4, false);
    // Set after filling, which would otherwise overwrite it. The value ends in a letter and so
    // cannot be read as a number; the error leaves the command before a preview is reached.
    SaveRead::setText(w.window(), "MaskEdit8", u"115013A"_s);
    EXPECT_THROW(w->PrintApplicationCommand(), RocDate::NumberConversionError);
    EXPECT_THROW(w->PrintAttachmentsCommand(), RocDate::NumberConversionError);
    EXPECT_TRUE(previews->shown.isEmpty());
}

TEST_F(PrintCommands, KeysAndButtonsHandTheirPrintoutsToThePreview) {
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 1, false);
    struct Trigger {
        const char* name;
        // The calls capture the window by reference and run only in the loop below, while it still
        // exists.
        std::function<void()> fire;
        QStringList forms;
        QString title;
    };
    const QStringList application{r12, premises, codes, series};
    const QStringList attachments{r01, r04};
    // What is printed depends on the command, not on the key quoted in a button's name: the F5 key
    // and SpeedButton60 both give the application, the F6 key and SpeedButton0 both give the
    // attachments.
    const Trigger triggers[] = {
        {"F5", [&] { QTest::keyClick(&w.window(), Qt::Key_F5); }, application, u"申請書"_s},
        {"列印申請書 F6", [&] { w->SpeedButton60->click(); }, application, u"申請書"_s},
        {"F6", [&] { QTest::keyClick(&w.window(), Qt::Key_F6); }, attachments, u"相關附件"_s},
        {"列印相關附件 F3", [&] { w->SpeedButton0->click(); }, attachments, u"相關附件"_s},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        // Starts each pass at zero, so a size of 1 and first() below refer to this trigger alone.
        previews->shown.clear();
        // The keys are the window's: it is the active window again once a preview has closed.
        QApplication::setActiveWindow(&w.window());
        // Shortcuts reach only the active window, so a key sent earlier could be lost and look
        // like a broken command.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window()));
        t.fire();
        MainWindowFixture::settle();
        ASSERT_EQ(previews->shown.size(), 1);
        EXPECT_EQ(formNames(previews->shown.first().printout), t.forms);
        EXPECT_EQ(previews->shown.first().title, t.title);
        EXPECT_EQ(previews->shown.first().parent, &w.window());
        // Without this, the next trigger of the same command would only raise the open preview and
        // record nothing.
        closePreviews();
    }
}

TEST_F(PrintCommands, EachKindPrintsItsFormsInOrder) {
    struct Case {
        const char* variant;
        int kind;
        QStringList application;
        QStringList attachments;
    };
    // The filled applications hold two premises, two codes (or categories), two series models,
    // one test report and one related certificate, in mode 模式二加三.
    const Case cases[] = {
        {"KVR5501", 1, {r12, premises, codes, series}, {r01, r04}},
        {"KVR5501", 3, {r12, premises, codes, series}, {r01, r04}},
        {"KVR5501", 4, {r12, premises, codes, series, r02, r05}, {r05}},
        {"KVR5501", 5, {r12, r06, r06}, {}},
        {"KVR5501", 7, {r12, premises, codes, series, filing}, {r01, r04}},
        {"KVR5502", 1, {rV2, premises, series}, {rV1, rV4}},
        {"KVR5502", 6, {rV2, premises, series}, {rV1, rV4}},
        {"KVR5502", 5, {rV2, r06, r06}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " kind " << c.kind);
        const QString variant = QString::fromLatin1(c.variant);
        // The variant is given twice: as the program to start and as the first element of its
        // argument list.
        MainWindowFixture w(variant, {variant});
        SaveRead::fillApplication(w.window(), c.kind, variant == u"KVR5502"_s);
        const Report::Printout* application = run(w.window(), true);
        // On failure the recorded messages are printed, which shows which check stopped the
        // command.
        ASSERT_NE(application, nullptr) << w.messages().texts().join(u" | "_s).toStdString();
        EXPECT_EQ(formNames(*application), c.application);
        // The same list is expected by form and by page, so each form has to take exactly one page
        // with this data.
        EXPECT_EQ(pageForms(*application), c.application);
        const Report::Printout* attachments = run(w.window(), false);
        // Must hold for kind 5 as well, whose list is empty: the command still hands over a
        // printout, just one without forms.
        ASSERT_NE(attachments, nullptr);
        EXPECT_EQ(formNames(*attachments), c.attachments);
        EXPECT_EQ(pageForms(*attachments), c.attachments);
    }
}

TEST_F(PrintCommands, ListsPrintInlineUpToTheirLimitAndAreAttachedBeyondIt) {
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 1, false);
    // One row of nine columns. The third, 一廠, is the name looked for on the form below.
    const QStringList premisesRow{u"22099131"_s, u"TW"_s,        u"一廠"_s,    u"桃園市龜山區"_s, u"TW-SGS"_s,
                                  u"Q-1"_s,      u"199/12/31"_s, u"Plant 1"_s, u"Road 1"_s};
    // One premises and one series model fit on the main form and add no list of their own, while
    // the three codes set here exceed their limit and do.
    SaveRead::setRows(w.window(), "FACTORY_DATA", {premisesRow});
    SaveRead::setRows(w.window(), "CCC_CODE",
                      {{u"8418.10.00.10.0-1"_s}, {u"8504.40.00.00.1-0"_s}, {u"8516.60.10.00.0-1"_s}});
    SaveRead::setRows(w.window(), "SERIAL_DATA", {{u"RF-101"_s}});
    const Report::Printout* one = run(w.window(), true);
    ASSERT_NE(one, nullptr);
    // One page of the form, and the three codes once more as a list of one page.
    EXPECT_EQ(pageForms(*one), (QStringList{r12, codes}));
    EXPECT_EQ(one->first().content.values.value(ApplicationSlots::kPremisesName).text, u"一廠"_s);
    // The printout has been checked, so the preview can go; the next run then builds a new one
    // from the changed rows.
    closePreviews();

    // The same row twice: the number of rows decides, not whether they differ. Two are already too
    // many for the main form.
    SaveRead::setRows(w.window(), "FACTORY_DATA", {premisesRow, premisesRow});
    const Report::Printout* two = run(w.window(), true);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(formNames(*two), (QStringList{r12, premises, codes}));
    // Once the premises are attached, all four fields on the main form refer to the list; none
    // keeps the value of the first row.
    for (const QString& slot : {ApplicationSlots::kPremisesName, ApplicationSlots::kPremisesAddress,
                                ApplicationSlots::kQmsIssuer, ApplicationSlots::kQmsNumber})
        EXPECT_EQ(two->first().content.values.value(slot).text, u"如附表"_s) << slot.toStdString();
}

TEST_F(PrintCommands, TheInstitutionChosenTitlesTheFormAndAddressesTheAttachments) {
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 1, false);
    // Chooses the first mode. The attachments then include r03 between r01 and r04, which the mode
    // set by fillApplication does not bring.
    w->RadioGroup2->setItemIndex(0);
    // Each entry differs from the one before, so a name left over from the previous pass would be
    // noticed.
    for (const int entry : {2, 1, 5}) {
        SCOPED_TRACE(entry);
        w->HiComboBox1->setCurrentIndex(entry);
        const Report::Printout* application = run(w.window(), true);
        ASSERT_NE(application, nullptr);
        EXPECT_EQ(application->first().content.values.value(ApplicationSlots::kTitleChinese).text,
                  Institutions::chineseName(entry));
        EXPECT_EQ(application->first().content.values.value(ApplicationSlots::kTitleEnglish).text,
                  Institutions::englishName(entry));
        const Report::Printout* attachments = run(w.window(), false);
        ASSERT_NE(attachments, nullptr);
        ASSERT_EQ(formNames(*attachments), (QStringList{r01, r03, r04}));
        // Skips the first form, r01; the address is expected on r03 and r04 only.
        for (const Report::PrintoutForm& f : attachments->mid(1))
            EXPECT_EQ(f.content.values.value(Addressee::kChineseSlot).text, Institutions::chineseName(entry))
                << f.form->name.toStdString();
        closePreviews();
    }
}

TEST_F(PrintCommands, APreviewOnScreenIsBroughtForwardInsteadOfRebuilt) {
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 1, false);
    ASSERT_NE(run(w.window(), true), nullptr);
    // Goes null when the preview is deleted, which is how the test later proves that closing it
    // really removed it.
    QPointer<QWidget> applicationPreview = previews->windows.last();

    // Edited behind the open preview: the preview stays as it was built.
    SaveRead::setRows(w.window(), "SERIAL_DATA", {{u"RF-101"_s}});
    // Makes the main window active first; otherwise the preview might still be active from its
    // opening, and the check below would prove nothing.
    QApplication::setActiveWindow(&w.window());
    EXPECT_EQ(run(w.window(), true), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), applicationPreview.data());

    // The other command has a preview of its own.
    ASSERT_NE(run(w.window(), false), nullptr);
    // One printout for each command: the repeated application command in between added none.
    EXPECT_EQ(previews->shown.size(), 2);
    EXPECT_EQ(run(w.window(), false), nullptr);

    // A minimised preview comes back too.
    applicationPreview->showMinimized();
    MainWindowFixture::settle();
    EXPECT_EQ(run(w.window(), true), nullptr);
    EXPECT_FALSE(applicationPreview->isMinimized());

    // Once closed, the command builds it anew from what the window holds now.
    applicationPreview->close();
    MainWindowFixture::settle();
    // The command can only build again once the old preview is gone, so the test stops here if it
    // is still there.
    ASSERT_TRUE(applicationPreview.isNull());
    const Report::Printout* rebuilt = run(w.window(), true);
    ASSERT_NE(rebuilt, nullptr);
    // The series form is missing now, because the list was cut to one row while the first preview
    // was open. That shows the new printout was made from the present contents.
    EXPECT_EQ(formNames(*rebuilt), (QStringList{r12, premises, codes}));
}

TEST_F(PrintCommands, PrintingChangesNothingInTheApplication) {
    for (const int kind : {1, 4, 5, 7}) {
        SCOPED_TRACE(kind);
        ScopedFileDialogs dialogs;
        MainWindowFixture w;
        SaveRead::fillApplication(w.window(), kind, false);
        // Taken after filling and before either command, so any difference found later was caused
        // by printing.
        const ApplyDocument before = w->snapshot();
        ASSERT_NE(run(w.window(), true), nullptr);
        ASSERT_NE(run(w.window(), false), nullptr);
        EXPECT_TRUE(sameApplication(before, w->snapshot()));
        // Printing must not ask for a file either, for instance to save the application first.
        EXPECT_TRUE(dialogs->requests.isEmpty());
    }
}

// With the program's own preview: the command returns while the preview is open, the window
// stays usable, and the same command brings the same preview forward.
TEST(PrintCommandsPreview, ThePreviewDoesNotHoldTheWindow) {
    // This test does not use the fixture above, so no recorder is installed and it needs a profile
    // of its own.
    ScopedWindowsDirectory profile;
    MainWindowFixture w;
    SaveRead::fillApplication(w.window(), 1, false);
    // Taken once the main window exists, so that whatever is new and visible afterwards can only
    // come from the print command.
    const QWidgetList before = QApplication::topLevelWidgets();
    w->PrintApplicationCommand();
    MainWindowFixture::settle();
    QList<QPointer<QWidget>> opened;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!before.contains(top) && top->isVisible()) opened << top;
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Checked on the window itself besides the application-wide check above, so a preview that
    // blocks only its parent fails too.
    EXPECT_EQ(opened.first()->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->isEnabled());

    w->PrintApplicationCommand();
    MainWindowFixture::settle();
    int visible = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!before.contains(top) && top->isVisible()) ++visible;
    // Counted afresh: still one new window after the second command, so the open preview was
    // reused.
    EXPECT_EQ(visible, 1);

    opened.first()->close();
    // Closing only posts the deletion, which normally waits for the event loop. Sending these
    // events here carries it out before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.first().isNull());
}
