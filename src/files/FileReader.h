#pragma once
// Reading a file the user named: a regular file only, and no larger than the program will take.
//
// Whatever the user types into an open dialog or hands to kvr-tool may be a folder, a named pipe,
// a device such as /dev/zero, a socket, a link that leads in a circle or a sparse file of many
// gigabytes. Reading such a thing would wait for a writer that never comes or fill the memory, so
// the kind and size of the file are looked at before it is opened, and again on the open file,
// and anything but a regular file within the limit is refused without a byte of it being read.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace FileReader {

enum class Failure {
    None,
    Missing,    // no file of that name (a link to nowhere included)
    NotRegular, // a folder, pipe, device or socket
    Unreadable, // no permission, a link loop, a path through something that is no folder, ...
    TooLarge,   // larger than the limit
};

struct Result {
    QByteArray bytes;
    Failure failure = Failure::None;
    QString reason;  // for Missing, NotRegular and Unreadable: why, for the user
    qint64 size = 0; // for TooLarge: the file's size in bytes
    bool ok() const { return failure == Failure::None; }
};

// The whole file, when it is a regular file of at most `sizeLimit` bytes. Never waits for anyone
// and never reads more than `sizeLimit` + 1 bytes.
Result read(const QString& fileName, qint64 sizeLimit);

// A file that had to be read and was not; the text is message().
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// What the user is told when a read failed: "無法開啟檔案「<file>」：<reason>" for a file that
// could not be opened, or the size and the limit for one that is too large. Empty when it did not
// fail.
QString message(const QString& fileName, const Result& result, qint64 sizeLimit);

// The largest application file the row bounds allow: every section any kind or variant writes
// present at once, every list at its row bound, every value as long as its field lets the user
// type it. A larger file cannot have come from the program, so it is not read.
qint64 largestApplicationFile();

// A value of section [General] in the suite's registry store; empty when there is none or the store
// cannot be read.
QString registryStoreValue(const QString& key);

// The limit the program reads files with: the value MAX_FILE_BYTES of the suite's registry store
// when it holds a whole number greater than 0, else largestApplicationFile().
qint64 sizeLimit();

} // namespace FileReader
