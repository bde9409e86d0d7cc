#include "window/LaunchArguments.h"

#include <QDateTime>
#include <QFileInfo>

LaunchArguments::LaunchArguments(const QStringList& arguments) : m_all(arguments) {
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
    return QString::asprintf("%.3d/%.2d/%.2d", d.year() - 1911, d.month(), d.day());
}
