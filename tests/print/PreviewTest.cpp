// The print preview as a person meets it, offscreen: a window of its own that does not block the
// program, the pages of the printout, its print dialog's defaults and page range, and "存成 PDF…"
// writing the same pages to the file the user names.

#include "print/ReportPreview.h"

#include "base/FileDialogProvider.h"
#include "print/ReportLayout.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include <gmock/gmock.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ::testing::HasSubstr;

// A list of two entries a page: five entries make three pages, each entry's text on its own page.
Report::FormDescription twoEntriesAPage() {
    // Heights are in millimetres: the heading's 20, two entries of 120 and the closing 2 make 262,
    // which fits the printable height of an A4 page. A third entry would bring it to 382 and so
    // moves to the next page. Changing one of these heights changes the page counts the tests
    // below expect.
    Report::FormDescription form;
    form.name = u"PreviewList"_s;
    form.kind = Report::FormKind::List;
    form.heading = Report::block(20, {Report::Row{2, {Report::text(0, 14, u"預覽測試清單"_s)}}});
    form.entry = Report::block(120, {Report::Row{2, {Report::slot(Report::kEntrySlot, 2, 14)}}},
                               {true, false, true, true});
    form.closing = Report::block(2, {});
    return form;
}

// No text here is contained in another, so a search for one entry on a PDF page cannot be
// satisfied by a different entry.
const QStringList kEntries = {u"第一筆"_s, u"第二筆"_s, u"第三筆"_s, u"第四筆"_s, u"第五筆"_s};

QList<Report::Page> threePages() {
    Report::FormContent content;
    content.entries = kEntries;
    return Report::layoutForm(twoEntriesAPage(), content);
}

// The entries each page of a written PDF shows, page by page.
QList<QStringList> entriesByPage(const QString& pdf) {
    // A page without a known entry still adds an empty list, so the outer size is the PDF's page
    // count. Within a page the order is that of kEntries, not the position on paper, and an entry
    // printed twice on one page is listed once.
    QList<QStringList> out;
    for (const PdfPage& page : readPdf(pdf)) {
        QStringList entries;
        for (const QString& entry : kEntries)
            if (page.find(entry)) entries << entry;
        out << entries;
    }
    return out;
}

const QList<QStringList> kThreePagesEntries = {
    {u"第一筆"_s, u"第二筆"_s}, {u"第三筆"_s, u"第四筆"_s}, {u"第五筆"_s}};

// The save dialog answered with a queued name; every request kept.
class SaveDialogs final : public FileDialogProvider {
public:
    // Records the request before it answers, so a test can check both how often the dialog was
    // asked for and with what. The answer stays set and is returned for each request; an empty one
    // is how a cancelled dialog looks to the caller.
    QString getFileName(QWidget*, const FileDialogRequest& request) override {
        requests.append(request);
        return answer;
    }
    QString answer;
    QList<FileDialogRequest> requests;
};

// Searches the whole child tree and compares the full text, including the … character. Callers use
// the result unchecked, so a caption changed in the window has to be changed in the tests as well.
QAction* actionNamed(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

// Runs `answer` on the modal dialog as soon as it is up, before the test's own code goes on. The
// watch ends with the object, so that it never answers a later test's dialog.
class WhenModal {
public:
    // The object must exist before the call that opens the dialog, because that call does not
    // return until the dialog closes. The dialog's own event loop then drives the timer, which
    // looks for a modal widget every 10 ms.
    explicit WhenModal(std::function<void(QWidget*)> answer) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, answer] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped first so that the answer runs once: it may spin the event loop while the
                // dialog is still active, and a running timer would then answer again.
                m_timer.stop();
                answer(modal);
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

class ReportPreview : public ::testing::Test {
protected:
    void SetUp() override {
        auto dialogs = std::make_unique<SaveDialogs>();
        m_dialogs = dialogs.get();
        m_previousDialogs = FileDialogProvider::install(std::move(dialogs));
    }
    // The order matters: the windows go first, while the fake dialog is still installed, and the
    // earlier provider comes back last. Deletion on close is a posted event that no running event
    // loop would deliver here, so it is sent by hand. Windows a test has already destroyed are
    // null in the list and are skipped.
    void TearDown() override {
        for (QWidget* window : m_windows)
            if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FileDialogProvider::install(std::move(m_previousDialogs));
    }

    QWidget* open(const QList<Report::Page>& pages, const QString& title = u"預覽測試"_s) {
        QWidget* window = Report::showPreview(pages, title);
        m_windows << window;
        return window;
    }

    static QPrintPreviewWidget* preview(QWidget* window) { return window->findChild<QPrintPreviewWidget*>(); }

    QTemporaryDir m_dir;
    // Owned by whoever holds the installed provider, not by the fixture, so it may be used only
    // until TearDown puts the earlier provider back.
    SaveDialogs* m_dialogs = nullptr;
    ScopedMessageRecorder m_messages;

private:
    std::unique_ptr<FileDialogProvider> m_previousDialogs;
    QList<QPointer<QWidget>> m_windows;
};

TEST_F(ReportPreview, OpensAWindowOfItsOwnThatDoesNotBlockAndShowsEveryPage) {
    const QList<Report::Page> pages = threePages();
    ASSERT_EQ(pages.size(), 3);
    // A QPointer rather than a plain pointer, so that the last check can tell whether closing
    // destroyed the window.
    QPointer<QWidget> window = open(pages);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_THAT(window->windowTitle().toStdString(), HasSubstr("預覽測試"));
    ASSERT_NE(preview(window), nullptr);
    EXPECT_EQ(preview(window)->pageCount(), 3);
    const QLabel* count = window->findChild<QLabel*>(u"pageCount"_s);
    ASSERT_NE(count, nullptr);
    EXPECT_THAT(count->text().toStdString(), HasSubstr("3 頁"));
    EXPECT_TRUE(actionNamed(window, u"列印…"_s)->isEnabled());
    EXPECT_TRUE(actionNamed(window, u"存成 PDF…"_s)->isEnabled());

    // Closing it is the end of it.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ReportPreview, PagesTurnAndZoomFromTheToolBar) {
    QWidget* window = open(threePages());
    QPrintPreviewWidget* view = preview(window);
    ASSERT_EQ(view->currentPage(), 1);
    EXPECT_FALSE(actionNamed(window, u"上一頁"_s)->isEnabled());
    actionNamed(window, u"下一頁"_s)->trigger();
    EXPECT_EQ(view->currentPage(), 2);
    actionNamed(window, u"最後一頁"_s)->trigger();
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_FALSE(actionNamed(window, u"下一頁"_s)->isEnabled());
    EXPECT_EQ(window->findChild<QLineEdit*>(u"pageNumber"_s)->text(), u"3"_s);

    // A known starting factor, whatever the window opened with. The checks compare with 1.0 by
    // direction alone, so the size of a zoom step may change.
    view->setZoomFactor(1.0);
    actionNamed(window, u"放大"_s)->trigger();
    EXPECT_GT(view->zoomFactor(), 1.0);
    // Twice, because one step out may do no more than undo the step in above.
    actionNamed(window, u"縮小"_s)->trigger();
    actionNamed(window, u"縮小"_s)->trigger();
    EXPECT_LT(view->zoomFactor(), 1.0);
}

TEST_F(ReportPreview, SavesTheSamePagesAsPdfUnderTheNameTheUserGives) {
    m_dialogs->answer = m_dir.filePath(u"申請書.pdf"_s);
    QWidget* window = open(threePages(), u"商品驗證登錄申請書"_s);
    actionNamed(window, u"存成 PDF…"_s)->trigger();

    ASSERT_EQ(m_dialogs->requests.size(), 1);
    const FileDialogRequest& request = m_dialogs->requests.first();
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.defaultExtension, u".pdf"_s);
    EXPECT_EQ(request.fileName, u"商品驗證登錄申請書.pdf"_s);
    EXPECT_TRUE(request.confirmOverwrite);
    // Reading the file back checks the division into pages as well as the text. A successful save
    // shows no message.
    EXPECT_EQ(entriesByPage(m_dialogs->answer), kThreePagesEntries);
    EXPECT_TRUE(m_messages->empty()) << m_messages->texts().join(u'\n').toStdString();
}

TEST_F(ReportPreview, ANameTypedWithoutExtensionIsSavedAsPdf) {
    m_dialogs->answer = m_dir.filePath(u"printout"_s);
    QWidget* window = open(threePages());
    actionNamed(window, u"存成 PDF…"_s)->trigger();
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(u"printout.pdf"_s)));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"printout"_s)));
}

TEST_F(ReportPreview, ACancelledSaveWritesNothingAndSaysNothing) {
    // The empty answer stands for the cancelled dialog. The request count proves that the dialog
    // did come up, so the empty folder is not simply the result of an action that did nothing.
    m_dialogs->answer.clear();
    QWidget* window = open(threePages());
    actionNamed(window, u"存成 PDF…"_s)->trigger();
    EXPECT_EQ(m_dialogs->requests.size(), 1);
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
    EXPECT_TRUE(m_messages->empty());
}

TEST_F(ReportPreview, AFileThatCannotBeWrittenIsAnErrorBoxAndTheWindowStays) {
    // A folder that does not exist makes writing fail whatever the rights of the account running
    // the tests.
    m_dialogs->answer = m_dir.filePath(u"no such folder/printout.pdf"_s);
    QPointer<QWidget> window = open(threePages());
    actionNamed(window, u"存成 PDF…"_s)->trigger();
    ASSERT_EQ(m_messages->messages().size(), 1);
    const RecordedMessage& box = m_messages->last();
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_TRUE(box.beeped);
    EXPECT_THAT(box.text.toStdString(), HasSubstr("printout.pdf"));
    EXPECT_FALSE(QFileInfo::exists(m_dialogs->answer));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ReportPreview, AnEmptyPrintoutShowsNoPagesAndOffersNothingToPrintOrSave) {
    // An empty page list is valid input: the window opens normally, with the two actions disabled.
    QWidget* window = open({});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(preview(window)->pageCount(), 0);
    EXPECT_FALSE(actionNamed(window, u"列印…"_s)->isEnabled());
    EXPECT_FALSE(actionNamed(window, u"存成 PDF…"_s)->isEnabled());
    EXPECT_THAT(window->findChild<QLabel*>(u"pageCount"_s)->text().toStdString(), HasSubstr("0 頁"));
}

// The print dialog as it opens, and what printing a range prints. Printing goes to a PDF file,
// which the dialog offers on every machine, so the test needs no printer.
class ReportPreviewPrinting : public ReportPreview {
protected:
    // The starting values differ from the defaults the dialog test expects (0 copies against 1,
    // Selection against AllPages, DuplexAuto against DuplexNone), so a field that was not read
    // cannot pass by chance. asked stays false when no print dialog appeared.
    struct Seen {
        bool asked = false;
        int copies = 0;
        QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;
        QPrinter::PrintRange range = QPrinter::Selection;
        int minPage = 0;
        int maxPage = 0;
        QPageLayout layout;
    };

    // Opens the print dialog, notes its defaults, then lets `choose` set the dialog's fields
    // before it is accepted (or rejects it when `choose` is null).
    Seen print(QWidget* window, std::function<void(QPrintDialog*)> choose) {
        Seen seen;
        // Captures seen by reference, which holds because trigger() below returns only after the
        // dialog has closed.
        const WhenModal watch([&seen, choose](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            // Another modal window, such as an error box, is closed so that trigger() can return;
            // asked then stays false and the calling test fails instead of hanging.
            if (!dialog) {
                modal->close();
                return;
            }
            seen.asked = true;
            // Read before choose runs, so these are the values the dialog opened with and not the
            // ones the test sets.
            QPrinter* printer = dialog->printer();
            seen.copies = printer->copyCount();
            seen.duplex = printer->duplex();
            seen.range = printer->printRange();
            seen.minPage = dialog->minPage();
            seen.maxPage = dialog->maxPage();
            seen.layout = printer->pageLayout();
            if (!choose) {
                dialog->reject();
                return;
            }
            choose(dialog);
            dialog->accept();
        });
        actionNamed(window, u"列印…"_s)->trigger();
        return seen;
    }

    // The dialog's own fields, as a person fills them in: print to this PDF file.
    void toFile(QPrintDialog* dialog, const QString& path) {
        // These object names belong to the widgets of Qt's own print dialog, so the helpers depend
        // on that dialog being shown and not a native one. A failed ASSERT leaves just this
        // helper; the dialog is still accepted afterwards.
        auto* printers = dialog->findChild<QComboBox*>(u"printers"_s);
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        auto* file = dialog->findChild<QLineEdit*>(u"filename"_s);
        ASSERT_NE(file, nullptr);
        file->setText(path);
    }
    // Pages count from 1. A spin box clamps to its limits, so a number beyond the printout would
    // be changed silently rather than refused.
    void pages(QPrintDialog* dialog, int from, int to) {
        dialog->findChild<QRadioButton*>(u"printRange"_s)->setChecked(true);
        dialog->findChild<QSpinBox*>(u"from"_s)->setValue(from);
        dialog->findChild<QSpinBox*>(u"to"_s)->setValue(to);
    }
    // Collated copies repeat the whole range (1, 2, 1, 2), uncollated ones repeat each page in
    // turn (1, 1, 2, 2).
    void copies(QPrintDialog* dialog, int count, bool collate) {
        dialog->findChild<QSpinBox*>(u"copies"_s)->setValue(count);
        dialog->findChild<QCheckBox*>(u"collate"_s)->setChecked(collate);
    }
};

TEST_F(ReportPreviewPrinting, TheDialogStartsAtA4PortraitOneCopyEveryPageOneSided) {
    QWidget* window = open(threePages());
    const Seen seen = print(window, nullptr);
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.copies, 1);
    EXPECT_EQ(seen.duplex, QPrinter::DuplexNone);
    EXPECT_EQ(seen.range, QPrinter::AllPages);
    EXPECT_EQ(seen.minPage, 1);
    EXPECT_EQ(seen.maxPage, 3);
    EXPECT_EQ(seen.layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(seen.layout.orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ReportPreviewPrinting, PrintsThePagesOfTheRangeAndTheCopiesAsked) {
    struct Case {
        const char* what;
        // A from of 0 leaves the dialog's range at its default, which prints every page.
        int from, to, copies;
        bool collate;
        // The PDF's pages in order, copies included: pages 2 to 3 twice without collation must
        // give the four pages p2, p2, p3, p3.
        QList<QStringList> printed;
    };
    const QStringList p1 = {u"第一筆"_s, u"第二筆"_s};
    const QStringList p2 = {u"第三筆"_s, u"第四筆"_s};
    const QStringList p3 = {u"第五筆"_s};
    const QList<Case> cases = {
        {"every page", 0, 0, 1, true, {p1, p2, p3}},
        {"pages 2 to 3", 2, 3, 1, true, {p2, p3}},
        {"the last page alone", 3, 3, 1, true, {p3}},
        {"two copies collated", 1, 2, 2, true, {p1, p2, p1, p2}},
        {"two copies page by page", 2, 3, 2, false, {p2, p2, p3, p3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.filePath(QString::fromLatin1(c.what) + u".pdf"_s);
        QWidget* window = open(threePages());
        const Seen seen = print(window, [&](QPrintDialog* dialog) {
            toFile(dialog, path);
            if (c.from > 0) pages(dialog, c.from, c.to);
            copies(dialog, c.copies, c.collate);
        });
        ASSERT_TRUE(seen.asked);
        EXPECT_EQ(entriesByPage(path), c.printed);
        // The preview still shows the whole printout afterwards.
        EXPECT_EQ(preview(window)->pageCount(), 3);
        window->close();
    }
}

} // namespace
