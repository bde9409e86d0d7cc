#pragma once
// Every document the program hands to the desktop goes through one opener, so that tests can see
// what would have been opened without starting another program.

#include <QString>
#include <memory>

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Asks the desktop to open the document with the program it associates with the file's type.
    // Whether that worked is not reported: with no such program, nothing happens.
    virtual void open(const QString& path) = 0;

    // The opener in use; the desktop's own unless a test installed another.
    static DocumentOpener& current();
    // Takes over `opener`; null restores the desktop's. Returns the one it replaced.
    static std::unique_ptr<DocumentOpener> install(std::unique_ptr<DocumentOpener> opener);
};
