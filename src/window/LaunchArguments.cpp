/*
 * Copies the launcher's arguments into eight numbered slots once, and answers the questions about
 * title and read-only mode from those slots. Apart from that it formats a file's date and
 * overwrites one argument in the process's own memory.
 */
#include "window/LaunchArguments.h"

#include "window/Application.h"

#include <cstring>

#include <QDateTime>
#include <QFileInfo>

LaunchArguments::LaunchArguments(const QStringList& arguments) : m_all(arguments) {
    // An empty list would give -1, hence the floor of 0. The count may pass 8, though only eight
    // slots are kept.
    m_count = std::max<int>(0, static_cast<int>(arguments.size()) - 1);
    for (int n = 1; n <= 8 && n < arguments.size(); ++n) m_args[n - 1] = arguments.at(n);
}

QString LaunchArguments::at(int n) const { return n >= 1 && n <= 8 ? m_args[n - 1] : QString(); }

bool LaunchArguments::readOnly() const { return at(8).endsWith(QLatin1Char('R'), Qt::CaseSensitive); }

QString LaunchArguments::windowTitle(const QString& exeRocDate) const {
    return at(6) + QLatin1Char(' ') + at(7) + QStringLiteral("      作業人員：") + at(3) +
           QStringLiteral(" 程式日期版本：") + exeRocDate;
}

QString fileRocDate(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable()) return {};
    const QDate d = info.lastModified().toLocalTime().date();
    // ROC years start after 1911: a file of 5 March 2024 gives "113/03/05".
    return QString::asprintf("%.3d/%.2d/%.2d", d.year() - 1911, d.month(), d.day());
}

bool concealArgument(int argc, char** argv, int n) {
    if (!argv || n <= 0 || n >= argc || !argv[n]) return false;
    char* text = argv[n];
    const size_t length = std::strlen(text);
    if (length == 0) return false;
    static const char mask[] = "***";
    const size_t kept = std::min(length, sizeof mask - 1);
    // Stays within the old text: eight characters become "***" and five zero bytes, two become
    // "**".
    std::memcpy(text, mask, kept);
    std::memset(text + kept, 0, length - kept);
    return true;
}

bool concealSecretArgument(const QStringList& arguments) {
    const int argc = Application::processArgc();
    char** argv = Application::processArgv();
    if (arguments.size() < 3 || argc < 3 || !argv || argc != arguments.size()) return false;
    for (int n = 0; n < argc; ++n)
        if (QString::fromLocal8Bit(argv[n]) != arguments.at(n)) return false;
    return concealArgument(argc, argv, 2);
}
