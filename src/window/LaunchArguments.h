#pragma once
// The launcher passes the operator and the program's settings as command-line arguments 1 to 8.

#include <QString>
#include <QStringList>
#include <array>

class LaunchArguments {
public:
    LaunchArguments() = default;
    // `arguments` as QCoreApplication gives them: the program itself first.
    explicit LaunchArguments(const QStringList& arguments);

    // Argument n (1 to 8); a missing one is empty.
    QString at(int n) const;
    // How many arguments followed the program's own name.
    int count() const { return m_count; }
    const QStringList& all() const { return m_all; }

    // The last character of argument 8 is an upper-case "R".
    bool readOnly() const;

    // Argument 6 + " " + argument 7 + "      作業人員：" + argument 3 + " 程式日期版本：" + the
    // executable's date.
    QString windowTitle(const QString& exeRocDate) const;

private:
    QStringList m_all;
    std::array<QString, 8> m_args;
    int m_count = 0;
};

// Argument 2 is a secret, and every local user can read a process's command line: when
// `arguments` are this process's own, argument 2 is overwritten in the process's argument memory
// ("***", the rest of it blanked out), so that the command line shows "***" in its place from
// then on. Other lists (a window made by a test) leave the process alone. Returns whether it was
// overwritten.
bool concealSecretArgument(const QStringList& arguments);
// The same for any argument memory, argc and argv as main has them.
bool concealArgument(int argc, char** argv, int n);

// The last-write date of a file as ROC date text "yyy/mm/dd" (093/07/15 for 15 July 2004); empty
// when the file cannot be read.
QString fileRocDate(const QString& path);
