#pragma once
// Failed expectations on texts print the text itself rather than the bytes of a QString object.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
