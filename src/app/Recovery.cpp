#include "app/Recovery.h"

#include "app/TfmBase1.h"
#include "apply/ProgramVariant.h"
#include "apply/RecordTables.h"
#include "base/MessageProvider.h"
#include "base/Platform.h"
#include "files/ApplicationFile.h"
#include "files/IniFile.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

// Opens `path` (made when missing) and locks it for this process; -1 when another process holds
// it, or it cannot be opened. The descriptor is not inherited: a program the window starts (the
// spreadsheet of the technical document) must not keep the run's lock alive after the run.
int lockFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString newSessionName() {
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// A session of a run that is over, locked by this run while it decides about its copy.
struct Orphan {
    QString session;
    int fd = -1;
    QDateTime modified;
};

} // namespace

QString Recovery::folder(const QString& programId) {
    return Platform::stateDirectory() + u'/' + programId;
}

QString Recovery::question() {
    return u"上次程式未正常結束，是否復原尚未儲存的申請資料？"_s;
}

Recovery::Recovery(TfmBase1& window, int delayMs)
    : m_window(window), m_folder(folder(Program::ProgramId())),
      m_extension(Program::isVoluntary() ? u".wdx"_s : u".kvr"_s) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &Recovery::writeNow);
    connect(&m_window, &TfmBase1::applicationSaved, this, &Recovery::saved);
    if (!QDir().mkpath(m_folder)) return;
    // The lock is taken under a name nobody looks at and then renamed into place, so that no
    // other copy starting at this moment can take the new session for one that is over.
    for (int attempt = 0; attempt < 8 && m_lockFd < 0; ++attempt) {
        const QString session = newSessionName();
        const QString lockPath = m_folder + u'/' + session + u".lock"_s;
        const QString fresh = m_folder + u'/' + session + u".new"_s;
        if (QFileInfo::exists(lockPath) || QFileInfo::exists(m_folder + u'/' + session + m_extension))
            continue;
        const int fd = lockFile(fresh);
        if (fd < 0) continue;
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        const bool named =
            ::write(fd, pid.constData(), pid.size()) == pid.size() &&
            ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(lockPath).constData()) == 0;
        if (!named) {
            ::unlink(QFile::encodeName(fresh).constData());
            ::close(fd);
            continue;
        }
        m_lockFd = fd;
        m_session = session;
    }
}

Recovery::~Recovery() {
    m_timer.stop();
    qApp->removeEventFilter(this);
    waitForWrite();
    if (m_lockFd >= 0) ::close(m_lockFd);
}

QString Recovery::copyPath() const {
    return m_session.isEmpty() ? QString() : m_folder + u'/' + m_session + m_extension;
}

bool Recovery::start() {
    if (!active() || m_started) return false;
    m_started = true;
    m_clean = currentText();
    qApp->installEventFilter(this);

    // Every session in the folder but this one whose lock can be had is over. A session without a
    // copy ended before anything was typed, or was being claimed by a copy that has decided.
    QSet<QString> sessions;
    const QStringList names{u"*.lock"_s, u"*.new"_s, u'*' + m_extension};
    for (const QFileInfo& entry : QDir(m_folder).entryInfoList(names, QDir::Files))
        if (entry.baseName() != m_session) sessions.insert(entry.baseName());
    std::vector<Orphan> orphans;
    for (const QString& session : sessions) {
        const QString base = m_folder + u'/' + session;
        const int fd = lockFile(base + u".lock"_s);
        if (fd < 0) continue;
        const QFileInfo copy(base + m_extension);
        if (copy.exists()) {
            orphans.push_back({session, fd, copy.lastModified()});
            continue;
        }
        QFile::remove(base + u".new"_s);
        ::unlink(QFile::encodeName(base + u".lock"_s).constData());
        ::close(fd);
    }
    if (orphans.empty()) return false;

    // The newest is offered; any other waits for a later start, so that one question is asked.
    std::sort(orphans.begin(), orphans.end(),
              [](const Orphan& a, const Orphan& b) { return a.modified > b.modified; });
    for (std::size_t i = 1; i < orphans.size(); ++i)
        ::close(orphans[i].fd);
    const Orphan& orphan = orphans.front();
    const QString base = m_folder + u'/' + orphan.session;

    MessageRequest request;
    request.kind = MessageKind::Confirmation;
    request.text = question();
    request.customButtons = {u"是"_s, u"否"_s};
    const int answer = MessageProvider::current().show(&m_window, request);
    const bool restore = answer == 0;
    if (restore) {
        m_window.ShowMsg(QString());
        m_window.ReadFromFile(base + m_extension);
        // The restored work is unsaved work of this run from now on: it is this run's copy before
        // the old one goes.
        const QByteArray text = currentText();
        if (text != m_clean) write(text, true);
    }
    // Closing the box without an answer decides nothing: the copy is offered again next time.
    if (answer == 0 || answer == 1) {
        QFile::remove(base + m_extension);
        ::unlink(QFile::encodeName(base + u".lock"_s).constData());
    }
    ::close(orphan.fd);
    return restore;
}

void Recovery::endCleanly() {
    m_timer.stop();
    qApp->removeEventFilter(this);
    m_started = false;
    if (!active()) return;
    removeCopy();
    ::unlink(QFile::encodeName(m_folder + u'/' + m_session + u".lock"_s).constData());
    ::close(m_lockFd);
    m_lockFd = -1;
}

void Recovery::writeNow() {
    m_timer.stop();
    if (!active() || !m_started) return;
    // A command is still asking something; what it has changed so far may be half of what it will.
    if (QApplication::activeModalWidget()) {
        m_timer.start();
        return;
    }
    const QByteArray text = currentText();
    if (text == m_clean) {
        if (!m_written.isEmpty() || QFileInfo::exists(copyPath())) removeCopy();
        return;
    }
    if (text != m_written) write(text, false);
}

bool Recovery::eventFilter(QObject* watched, QEvent* event) {
    // Every change the user makes comes from one of these; a change made by a command started from
    // one is caught by the pause after it.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
        if (m_started) m_timer.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QByteArray Recovery::currentText() const {
    IniFile ini;
    ApplicationFile::write(ini, m_window.snapshot(), [this](Record::Tab tab) {
        return m_window.isTabShown(m_window.control(Record::tabSheetName(tab)));
    });
    return ini.toBytes();
}

void Recovery::write(const QByteArray& text, bool wait) {
    waitForWrite();
    m_written = text;
    // The disk is left to a thread of its own, so that typing never waits for it; the window's
    // content has already been taken.
    m_writing = std::async(std::launch::async, [path = copyPath(), text] {
        QSaveFile file(path);
        // The user's own business, as the session's lock is.
        return file.open(QIODevice::WriteOnly) &&
               file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
               file.write(text) == text.size() && file.commit();
    });
    if (wait) waitForWrite();
}

void Recovery::waitForWrite() {
    if (!m_writing.valid()) return;
    // A copy that did not reach the disk is written again after the next change.
    if (!m_writing.get()) m_written.clear();
}

void Recovery::removeCopy() {
    waitForWrite();
    if (!active()) return;
    QFile::remove(copyPath());
    m_written.clear();
}

void Recovery::saved() {
    m_timer.stop();
    m_clean = currentText();
    removeCopy();
}
