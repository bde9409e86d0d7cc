// The recovery copy of unsaved work, with real windows in one process: a run that is "killed" here
// drops its session without ending cleanly, which is what the kernel does to its lock when the
// process dies (desktop-session.sh does it to a real process).

#include "app/Recovery.h"
#include "files/ApplicationFile.h"
#include "files/IniFile.h"
#include "support/MainWindowFixture.h"

#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;

// Each test keeps its sessions in a state folder of its own.
class StateFolder {
public:
    StateFolder() : m_previous(qgetenv("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", m_dir.path().toUtf8());
    }
    ~StateFolder() { qputenv("XDG_STATE_HOME", m_previous); }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// One run of the program: its window and its session.
class ProgramRun {
public:
    explicit ProgramRun(const QString& variant = u"KVR5501"_s)
        : m_window(variant, {variant}), m_recovery(std::make_unique<Recovery>(m_window.window())) {}

    TfmBase1* operator->() const { return &m_window.window(); }
    Recovery& recovery() const { return *m_recovery; }
    MessageRecorder& messages() const { return m_window.messages(); }
    QString copy() const { return m_recovery->copyPath(); }

    bool start() { return m_recovery->start(); }
    void type(QWidget* widget, const QString& text) {
        MainWindowFixture::focus(widget);
        MainWindowFixture::type(widget, text);
    }
    // The pause after the last change is over and the copy is on disk.
    void pause() {
        m_recovery->writeNow();
        m_recovery->waitForWrite();
    }
    void endCleanly() { m_recovery->endCleanly(); }
    // The process dies: its lock goes with it, its copy stays.
    void kill() { m_recovery.reset(); }

private:
    MainWindowFixture m_window;
    std::unique_ptr<Recovery> m_recovery;
};

QString applicantCode(const QString& file) {
    return IniFile(file).readString(u"APPLY_KIND"_s, u"FACTURE_CODE"_s, u"(none)"_s);
}

QString shownCode(const ProgramRun& run) {
    return ApplicationFile::trimmed(run->MaskEdit1->Text());
}

// A run that typed an applicant code and an applicant name, then died; returns its copy. Asked at
// its start about the copy of an earlier run, it leaves the question unanswered.
QString killedRun(const QString& code, const QString& variant = u"KVR5501"_s) {
    ProgramRun run(variant);
    run.messages().queueAnswer(-1);
    run.start();
    run.type(run->MaskEdit1, code);
    run->Edit1->setText(u"許功蓋電器股份有限公司"_s);
    run.pause();
    const QString copy = run.copy();
    run.kill();
    return copy;
}

TEST(Recovery, KeepsTheCopyAfterAPauseInTypingNotOnEveryKey) {
    StateFolder state;
    ProgramRun run;
    ASSERT_TRUE(run.recovery().active());
    EXPECT_FALSE(run.start());
    EXPECT_TRUE(run.messages().empty());

    run.type(run->MaskEdit1, u"123"_s);
    EXPECT_TRUE(run.recovery().changePending());
    run.recovery().waitForWrite();
    EXPECT_FALSE(QFileInfo::exists(run.copy()));

    run.pause();
    EXPECT_FALSE(run.recovery().changePending());
    EXPECT_EQ(applicantCode(run.copy()), u"123"_s);
    EXPECT_TRUE(QFileInfo(run.copy()).fileName().endsWith(u".kvr"_s));

    run.type(run->MaskEdit1, u"45"_s);
    run.recovery().waitForWrite();
    EXPECT_EQ(applicantCode(run.copy()), u"123"_s);
    run.pause();
    EXPECT_EQ(applicantCode(run.copy()), u"12345"_s);

    // Cleared back to what the window started with, nothing is left unsaved.
    run->ClearScreen();
    run.pause();
    EXPECT_FALSE(QFileInfo::exists(run.copy()));
    run.endCleanly();
    EXPECT_EQ(QDir(Recovery::folder(u"KVR5501"_s)).entryList(QDir::Files), QStringList());
}

TEST(Recovery, TheCopyIsWrittenByTheApplicationFilesWriter) {
    StateFolder state;
    QTemporaryDir saved;
    ProgramRun run(u"KVR5502"_s);
    run.start();
    run.type(run->MaskEdit1, u"A1B2C"_s);
    run->Edit1->setText(u"許功蓋電器股份有限公司"_s);
    run.pause();
    const QString copy = run.copy();
    EXPECT_TRUE(QFileInfo(copy).fileName().endsWith(u".wdx"_s));

    // What a save writes, byte for byte; the save then leaves nothing to recover.
    const QString file = saved.filePath(u"A.WDX"_s);
    QFile original(copy);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray kept = original.readAll();
    run->WriteToFile(file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept, written.readAll());
    EXPECT_FALSE(QFileInfo::exists(copy));
    run.endCleanly();
}

struct AnswerCase {
    const char* name;
    int answer; // 0 是, 1 否, -1 the box closed without an answer
    bool restored;
    bool copyLeft; // and offered again at the next start
};

class RecoveryOffer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RecoveryOffer, AsksOnceAboutTheCopyOfARunThatDied) {
    const AnswerCase& c = GetParam();
    StateFolder state;
    const QString orphan = killedRun(u"12345"_s);
    ASSERT_TRUE(QFileInfo::exists(orphan));

    ProgramRun next;
    next.messages().queueAnswer(c.answer);
    EXPECT_EQ(next.start(), c.restored);
    ASSERT_EQ(next.messages().messages().size(), 1);
    const RecordedMessage& asked = next.messages().last();
    EXPECT_EQ(asked.text, u"上次程式未正常結束，是否復原尚未儲存的申請資料？"_s);
    EXPECT_EQ(asked.customButtons, (QStringList{u"是"_s, u"否"_s}));
    EXPECT_EQ(asked.kind, MessageKind::Confirmation);

    EXPECT_EQ(shownCode(next), c.restored ? u"12345"_s : QString());
    EXPECT_EQ(next->Edit1->text(), c.restored ? u"許功蓋電器股份有限公司"_s : QString());
    EXPECT_EQ(next->messageText(), c.restored ? u"讀取完畢!"_s : QString());
    // Restored, the work is this run's unsaved work, kept in this run's copy.
    EXPECT_EQ(QFileInfo::exists(next.copy()), c.restored);
    if (c.restored) {
        EXPECT_EQ(applicantCode(next.copy()), u"12345"_s);
    }
    EXPECT_EQ(QFileInfo::exists(orphan), c.copyLeft);
    next.endCleanly();

    ProgramRun later;
    later.messages().queueAnswer(1);
    later.start();
    EXPECT_EQ(later.messages().messages().size(), c.copyLeft ? 1 : 0);
    later.endCleanly();
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveryOffer,
                         ::testing::Values(AnswerCase{"Yes", 0, true, false},
                                           AnswerCase{"No", 1, false, false},
                                           AnswerCase{"Unanswered", -1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Ending {
    Killed,
    EndedCleanly,
    SavedThenKilled,
    SaveFailedThenKilled,
    StillRunning,
    OtherVariantKilled
};

struct EndingCase {
    const char* name;
    Ending ending;
    bool offered;
};

class RecoveryAfterEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(RecoveryAfterEnding, OffersOnlyTheCopyOfARunOfTheVariantThatDidNotEndCleanly) {
    const EndingCase& c = GetParam();
    StateFolder state;
    QTemporaryDir saved;
    auto first =
        std::make_unique<ProgramRun>(c.ending == Ending::OtherVariantKilled ? u"KVR5502"_s : u"KVR5501"_s);
    first->start();
    first->type((*first)->MaskEdit1, u"12345"_s);
    first->pause();
    const QString copy = first->copy();
    ASSERT_TRUE(QFileInfo::exists(copy));

    switch (c.ending) {
    case Ending::EndedCleanly:
        first->endCleanly();
        EXPECT_FALSE(QFileInfo::exists(copy));
        break;
    case Ending::SavedThenKilled:
        (*first)->WriteToFile(saved.filePath(u"A.KVR"_s));
        EXPECT_FALSE(QFileInfo::exists(copy));
        first->kill();
        break;
    case Ending::SaveFailedThenKilled:
        (*first)->WriteToFile(saved.filePath(u"no-such-folder/A.KVR"_s));
        EXPECT_TRUE(QFileInfo::exists(copy));
        first->kill();
        break;
    case Ending::StillRunning:
        break;
    case Ending::Killed:
    case Ending::OtherVariantKilled:
        first->kill();
        break;
    }

    ProgramRun second;
    second.messages().queueAnswer(1);
    second.start();
    EXPECT_EQ(second.messages().messages().size(), c.offered ? 1 : 0);

    if (c.ending == Ending::StillRunning) {
        // The first copy goes on keeping its own, and the second keeps apart from it.
        EXPECT_TRUE(QFileInfo::exists(copy));
        (*first)->MaskEdit1->setText(u"54321"_s);
        first->pause();
        EXPECT_EQ(applicantCode(copy), u"54321"_s);
        second.type(second->MaskEdit1, u"777"_s);
        second.pause();
        EXPECT_NE(second.copy(), copy);
        EXPECT_EQ(applicantCode(second.copy()), u"777"_s);
        EXPECT_EQ(applicantCode(copy), u"54321"_s);
        first->endCleanly();
    }
    second.endCleanly();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RecoveryAfterEnding,
    ::testing::Values(EndingCase{"Killed", Ending::Killed, true},
                      EndingCase{"EndedCleanly", Ending::EndedCleanly, false},
                      EndingCase{"SavedThenKilled", Ending::SavedThenKilled, false},
                      EndingCase{"SaveFailedThenKilled", Ending::SaveFailedThenKilled, true},
                      EndingCase{"StillRunning", Ending::StillRunning, false},
                      EndingCase{"OtherVariantKilled", Ending::OtherVariantKilled, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Recovery, OffersTheNewestOfSeveralCopiesFirstAndTheOthersAtLaterStarts) {
    StateFolder state;
    const QString older = killedRun(u"11111"_s);
    const QString newer = killedRun(u"22222"_s);
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();

    for (const QString& expected : {u"22222"_s, u"11111"_s}) {
        ProgramRun next;
        EXPECT_TRUE(next.start());
        EXPECT_EQ(next.messages().messages().size(), 1);
        EXPECT_EQ(shownCode(next), expected);
        next.endCleanly();
    }
    ProgramRun last;
    EXPECT_FALSE(last.start());
    EXPECT_TRUE(last.messages().empty());
    last.endCleanly();
    EXPECT_EQ(QDir(Recovery::folder(u"KVR5501"_s)).entryList(QDir::Files), QStringList());
}

} // namespace
