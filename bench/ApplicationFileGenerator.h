#pragma once
// Application files of any size for the benchmarks: every section of the file with the same
// number of rows in every list, as a long application would hold them.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace Bench {

struct GeneratedFile {
    QByteArray bytes;                        // the file as saved: Big5, CR LF
    QList<std::pair<QString, QString>> keys; // every section and key in it, in file order
};

enum class Text {
    Ascii, // what QSettings can read too
    Big5,  // Chinese names and addresses, as real files hold them
};

GeneratedFile generateApplicationFile(int rows, Text text);

} // namespace Bench
