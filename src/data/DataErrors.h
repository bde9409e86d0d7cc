#pragma once
// The failures of the data layer. Their text is what the user reads, in UTF-8, so the program's
// error box shows them as they are.

#include <QString>
#include <stdexcept>

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A step the user's rights do not allow; raised before the data set changes.
class EUserRole : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};
