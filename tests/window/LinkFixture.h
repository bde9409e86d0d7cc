/*
 * Each test gets a temporary directory with a run and a log folder; SetUp points XDG_RUNTIME_DIR
 * and the action log at them, and TearDown undoes that. A derived fixture that overrides either
 * method has to call the base version, since the saved values are taken and restored there. The
 * static readers accept a path, so the log of a program started from another folder is parsed like
 * the test's own.
 */
#pragma once
// A private runtime folder and action log for a test of the launcher link, and the process-wide
// settings a launched window changes (application name and title, error handler) put back after.

#include "window/ActionLog.h"
#include "window/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // An unset variable and an empty one both read as empty here, so the flag below is what
        // tells TearDown whether to restore or to unset.
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("run")));
        // The XDG specification wants a runtime folder that its owner alone can enter; mkpath
        // leaves the mode to the umask.
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("log")));
        ActionLog::setFolder(logFolder());
        m_appName = QCoreApplication::applicationName();
        m_displayName = QGuiApplication::applicationDisplayName();
    }
    void TearDown() override {
        ActionLog::setFolder({});
        Application::setExceptionHandler({});
        QCoreApplication::setApplicationName(m_appName);
        QGuiApplication::setApplicationDisplayName(m_displayName);
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    QString runtime() const { return m_dir.filePath(QStringLiteral("run")); }
    QString logFolder() const { return m_dir.filePath(QStringLiteral("log")); }
    QString logPath() const { return ActionLog::filePath(); }
    QStringList logLines() const { return linesOf(logPath()); }
    // The event texts of the log, without time and file name.
    QStringList logEvents() const { return eventsOf(logPath()); }

    static QStringList linesOf(const QString& log) {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Text ending in a newline splits into one empty piece too many: "a\nb\n" gives a, b and
        // "". An empty file ends up with no lines.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    static QStringList eventsOf(const QString& log) {
        QStringList events;
        // Cuts at the first " - " only: "x - y - z" yields "y - z", and a line without the
        // separator yields an empty text.
        for (const QString& line : linesOf(log))
            events << line.section(QStringLiteral(" - "), 1);
        return events;
    }

    QTemporaryDir m_dir;

private:
    QByteArray m_savedRuntime;
    bool m_hadRuntime = false;
    QString m_appName;
    QString m_displayName;
};
