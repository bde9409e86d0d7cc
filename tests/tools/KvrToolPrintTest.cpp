// kvr-tool print as a user runs it: files the program saved, printed to PDF and read back as text.

#include "app/SaveReadFixture.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"

#include "support/KvrToolRun.h"
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every page's text, the pages apart.
QStringList pageTexts(const QString& pdf) {
    // A PDF that cannot be read gives an empty list, so the page-count assertions in the tests
    // catch it.
    QStringList texts;
    for (const PdfPage& page : readPdf(pdf))
        texts << page.text();
    return texts;
}

// Whether the page's text holds the words, blanks between words not counted.
bool holds(const QString& pageText, const QString& text) {
    // The reader joins words with blanks that need not match those printed, so they are removed
    // from both sides: "----- 以下空白 -----" is looked up as "-----以下空白-----". Just the ASCII blank
    // goes; an ideographic one still has to match.
    QString page = pageText;
    QString wanted = text;
    page.remove(u' ');
    wanted.remove(u' ');
    return page.contains(wanted);
}

// Each test saves an application through a real window, runs the built tool on that file in a
// process of its own, and checks the text of the resulting PDF. Saved files and PDFs share a
// temporary folder that goes away with the test.
class KvrToolPrint : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedWindowsDirectory profile;

    // A complete application of the kind, saved by the program's own save command; `adjust`
    // changes it before the save.
    QString saved(const QString& variant, int kind, const std::function<void(TfmBase1&)>& adjust = {}) {
        // Declared before the window so that it outlives it. Both are gone when the function
        // returns, so the tool reads a file no window has open.
        ScopedFileDialogs dialogs;
        MainWindowFixture w(variant, {variant});
        SaveRead::fillApplication(w.window(), kind, variant == u"KVR5502"_s);
        if (adjust) adjust(w.window());
        const QString file = dir.filePath(u"saved%1-%2"_s.arg(variant).arg(kind));
        // The answer has to be waiting before SaveCommand() asks for a file name. It has no
        // suffix; the returned path adds the one that goes with the variant, so KVR5501 and kind 1
        // give savedKVR5501-1.KVR.
        dialogs->answers.enqueue(file);
        w->SaveCommand();
        return file + (variant == u"KVR5502"_s ? u".WDX"_s : u".KVR"_s);
    }

    // Prints and reads the pages back; fails the test when the tool does not succeed.
    QStringList print(const QString& file, const QString& printout, const QStringList& more = {}) {
        // The printout's name is part of the PDF's, so the application and attachments of one file
        // do not overwrite each other.
        const QString pdf = dir.filePath(QFileInfo(file).baseName() + u'-' + printout + u".pdf"_s);
        // The date is fixed so that printed dates do not depend on the day the tests run.
        const ToolRun run = kvrTool(QStringList{u"print"_s, file, u"--printout"_s, printout, u"--pdf"_s, pdf,
                                                u"--today"_s, u"2025-03-07"_s} +
                                    more);
        // These are EXPECTs because an ASSERT cannot be used in a function that returns a value.
        // The caller goes on with whatever pages were read, and its own page-count assertion stops
        // it.
        EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        return pageTexts(pdf);
    }
};

} // namespace

TEST_F(KvrToolPrint, ANewApplicationPrintsItsFormListsAndAttachments) {
    const QString file = saved(u"KVR5501"_s, 1);
    const QStringList application = print(file, u"application"_s);
    // The form, then the premises, code and series lists.
    ASSERT_EQ(application.size(), 4);
    EXPECT_TRUE(holds(application[0], u"財團法人台灣大電力研究試驗中心"_s)) << application[0].toStdString();
    EXPECT_TRUE(holds(application[0], u"台灣許功蓋股份有限公司"_s));
    EXPECT_TRUE(holds(application[0], u"如附表"_s));
    EXPECT_TRUE(holds(application[0], u"1ABCD"_s));
    // Both factories must stand on the one premises page.
    EXPECT_TRUE(holds(application[1], u"一廠"_s) && holds(application[1], u"二廠"_s))
        << application[1].toStdString();
    EXPECT_TRUE(holds(application[2], u"8504.40.00.00.1-0"_s)) << application[2].toStdString();
    EXPECT_TRUE(holds(application[2], u"----- 以下空白 -----"_s));
    EXPECT_TRUE(holds(application[3], u"RF-102"_s)) << application[3].toStdString();

    // Mode 模式二加三: the checklist and the conformity declaration, addressed to the institution.
    const QStringList attachments = print(file, u"attachments"_s);
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_TRUE(holds(attachments[1], u"財團法人台灣大電力研究試驗中心"_s)) << attachments[1].toStdString();
    EXPECT_TRUE(holds(attachments[1], u"電冰箱"_s));
}

TEST_F(KvrToolPrint, AFilingPrintsItsReasonAfterTheLists) {
    const QStringList pages = print(saved(u"KVR5501"_s, 7), u"application"_s);
    // The form, its three lists, then the reason at index 4.
    ASSERT_EQ(pages.size(), 5);
    EXPECT_TRUE(holds(pages[0], u"核備案CI12345678901"_s)) << pages[0].toStdString();
    EXPECT_TRUE(holds(pages[4], u"工廠遷移"_s)) << pages[4].toStdString();
    EXPECT_TRUE(holds(pages[4], u"第二行"_s));
    EXPECT_TRUE(holds(pages[4], u"CI12345678901"_s));
    EXPECT_TRUE(holds(pages[4], u"----- 以下空白 -----"_s));

    // The tool is told the variant here, matching the one the file was saved under. With one list
    // fewer the reason moves from index 4 to 3.
    const QStringList voluntary =
        print(saved(u"KVR5502"_s, 7), u"application"_s, {u"--variant"_s, u"KVR5502"_s});
    ASSERT_EQ(voluntary.size(), 4); // the form, premises, series, the reason: no category list
    EXPECT_TRUE(holds(voluntary[0], u"核備案V123456789012"_s)) << voluntary[0].toStdString();
    EXPECT_TRUE(holds(voluntary[3], u"工廠遷移"_s));
}

TEST_F(KvrToolPrint, AnAuthorisationAddsTheAuthorityFormAndTheLetterDatedToday) {
    const QString file = saved(u"KVR5501"_s, 4);
    const QStringList application = print(file, u"application"_s);
    // Four pages as for a new application, then the authority form and one more page naming the
    // licensee.
    ASSERT_EQ(application.size(), 6);
    EXPECT_TRUE(holds(application[4], u"新竹市"_s)) << application[4].toStdString(); // licensee address
    EXPECT_TRUE(holds(application[5], u"被授權公司"_s)) << application[5].toStdString();

    const QStringList attachments = print(file, u"attachments"_s);
    ASSERT_EQ(attachments.size(), 1);
    const QString& letter = attachments[0];
    EXPECT_TRUE(holds(letter, u"被授權公司"_s)) << letter.toStdString();
    EXPECT_TRUE(holds(letter, u"CI12345678901"_s));
    EXPECT_TRUE(holds(letter, u"財團法人台灣大電力研究試驗中心"_s));
    // Valid until 115/01/31, signed 2025-03-07 (ROC 114).
    EXPECT_TRUE(holds(letter, u"一百一十五"_s));
    // ROC years count from 1911, so 2025 is 114; the date comes from the --today that print()
    // passes.
    EXPECT_TRUE(holds(letter, u"一百一十四"_s));
    EXPECT_TRUE(holds(letter, u"三十一"_s));
}

TEST_F(KvrToolPrint, AConversionPrintsOneAgreementPerCertificateAndNoAttachments) {
    const QString file = saved(u"KVR5501"_s, 5);
    const QStringList application = print(file, u"application"_s);
    // The form, then one agreement for each of the two certificates.
    ASSERT_EQ(application.size(), 3);
    EXPECT_TRUE(holds(application[1], u"CI12345678901"_s)) << application[1].toStdString();
    // Shows that the certificates are split over the agreements rather than both listed on each.
    EXPECT_FALSE(holds(application[1], u"CI12345678902"_s));
    EXPECT_TRUE(holds(application[2], u"CI12345678902"_s)) << application[2].toStdString();
    // mid(1) leaves out the form at index 0.
    for (const QString& agreement : application.mid(1)) {
        EXPECT_TRUE(holds(agreement, u"存續公司"_s)); // the transferor
        EXPECT_TRUE(holds(agreement, u"台灣許功蓋股份有限公司"_s));
    }

    // Calls the tool directly, since print() expects a PDF to exist. Having nothing to print
    // counts as success: status 0, a note on standard error and no file.
    const QString pdf = dir.filePath(u"conversion-attachments.pdf"_s);
    const ToolRun run = kvrTool({u"print"_s, file, u"--printout"_s, u"attachments"_s, u"--pdf"_s, pdf});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.contains(u"no pages"_s)) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(KvrToolPrint, AFailedCheckPrintsItsMessageAndWritesNoFile) {
    const QString file = dir.filePath(u"incomplete.kvr"_s);
    // Written by hand rather than through saved(), with little more than a kind and an
    // organisation, so that the check has a missing number to report.
    ASSERT_TRUE(SaveRead::writeFile(file, {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=5"_s,
                                           u"[TRANS_DATA_D]"_s, u"TO_ORG=財團法人台灣電子檢驗中心"_s}));
    // Both printouts must stop at the same check, whichever is asked for.
    for (const QString& printout : {u"application"_s, u"attachments"_s}) {
        const QString pdf = dir.filePath(printout + u".pdf"_s);
        const ToolRun run = kvrTool({u"print"_s, file, u"--printout"_s, printout, u"--pdf"_s, pdf});
        EXPECT_EQ(run.status, 1);
        // The message goes to standard output, and the exact comparison rules out further
        // messages. Status 1 marks a failed check, unlike the 2 for wrong options below.
        EXPECT_EQ(run.out, u"「統一編號」至少輸入8碼!\n"_s);
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST_F(KvrToolPrint, RefusesIncompleteOrUnknownOptions) {
    // One fault a row: no printout, no PDF, an unknown printout, a date that does not exist (30
    // February), --pdf without its value, and then print options given to show and to check. The
    // fourth row also writes its options with "=", so there the date is what must be refused.
    const QStringList wrong[] = {
        {u"print"_s, u"a.kvr"_s, u"--pdf"_s, u"o.pdf"_s},
        {u"print"_s, u"a.kvr"_s, u"--printout"_s, u"application"_s},
        {u"print"_s, u"a.kvr"_s, u"--printout"_s, u"letters"_s, u"--pdf"_s, u"o.pdf"_s},
        {u"print"_s, u"a.kvr"_s, u"--printout=application"_s, u"--pdf=o.pdf"_s, u"--today"_s,
         u"2025-02-30"_s},
        {u"print"_s, u"a.kvr"_s, u"--printout"_s, u"application"_s, u"--pdf"_s},
        {u"show"_s, u"a.kvr"_s, u"--pdf"_s, u"o.pdf"_s},
        {u"check"_s, u"a.kvr"_s, u"--today"_s, u"2025-03-07"_s},
    };
    for (const QStringList& arguments : wrong) {
        // Names the failing row in the report, as the expectations are the same for all of them.
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = kvrTool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(u"kvr-tool print FILE --printout application|attachments"_s));
    }
}
