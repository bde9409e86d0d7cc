#pragma once
// Typed work survives a program that stops without ending cleanly (killed, crashed, the machine
// losing power). While an application is being edited, a copy of it is kept in the program's state
// folder, written by the application file's writer a few seconds after the last change; a clean
// end and a successful save remove it. The next start of the same variant that finds a copy whose
// run is over offers, once, to restore it.
//
// The state folder holds one folder per variant, and each running copy of the program one session
// in it: "<session>.lock", locked for as long as the run lasts, and "<session>.kvr" (".wdx" for the
// voluntary variant), its copy. The lock is the kernel's (flock), which ends with the process
// however the process ends, so a copy whose lock nobody holds is from a run that is over. A copy of
// a run still going is never offered, so two running copies keep to their own.

#include <QObject>
#include <QString>
#include <QTimer>

#include <future>
#include <memory>

class TfmBase1;

class Recovery : public QObject {
    Q_OBJECT
public:
    // How long the user has to pause before the copy is brought up to date.
    static constexpr int kDelayMs = 3000;

    // The folder of a variant's sessions: the state folder + "/" + ProgramId.
    static QString folder(const QString& programId);
    // "上次程式未正常結束，是否復原尚未儲存的申請資料？"
    static QString question();

    // Opens this run's session. The window has been created (its variant is known), not yet shown.
    // When the state folder cannot be written, nothing is kept and nothing is offered.
    explicit Recovery(TfmBase1& window, int delayMs = kDelayMs);
    // Waits for a write under way and releases the session's lock; the copy stays (only a clean
    // end removes it).
    ~Recovery() override;
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    // Runs after the window's start sequence: what the window holds now is nothing unsaved. Offers
    // the newest copy of a run that is over, and from then on keeps this run's copy. True when the
    // user chose to restore it: the window holds it now, read as the read command reads a file.
    bool start();

    // The run ends cleanly: the copy and the session are removed.
    void endCleanly();

    // This run's copy (it exists only while there is unsaved work).
    QString copyPath() const;
    bool active() const { return m_lockFd >= 0; }
    // A change waits for the pause to bring the copy up to date.
    bool changePending() const { return m_timer.isActive(); }
    // Brings the copy up to date at once, as the end of the pause does: written when the window
    // holds unsaved work that differs from the copy, removed when it holds nothing unsaved.
    void writeNow();
    // Returns once the copy being written is on disk.
    void waitForWrite();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QByteArray currentText() const;
    void write(const QByteArray& text, bool wait);
    void removeCopy();
    void saved();

    TfmBase1& m_window;
    QString m_folder;
    QString m_session;
    QString m_extension;
    int m_lockFd = -1;
    bool m_started = false;
    QTimer m_timer;
    // The file text of the application when nothing is unsaved: as started, or as last saved.
    QByteArray m_clean;
    // The text the copy holds (or is being written with); empty when there is no copy.
    QByteArray m_written;
    std::future<bool> m_writing;
};
