#pragma once
// The launcher's shared memory block: opened when the launcher made it, else made anew; held
// mapped for the life of the object. The base window never reads or writes its content.

#include <QSharedMemory>
#include <QString>
#include <memory>
#include <stdexcept>

class ESharedMemoryError : public std::runtime_error {
public:
    explicit ESharedMemoryError(const char* message) : std::runtime_error(message) {}
};

class TSharedMemory {
public:
    // Maps the block `name` of `size` bytes, whose key file lies in `folder` (by default the
    // user's runtime folder). Throws ESharedMemoryError "Shared Memory Create File Mapping
    // Error." when the block can be neither opened nor made, "File Mapping Map View Error" when
    // the block that exists is too small to be mapped at that size. A block left by a process that
    // ended without closing it is simply opened again.
    TSharedMemory(const QString& name, int size, const QString& folder = QString());
    // Unmaps and closes quietly; call close() first to hear of a failure.
    ~TSharedMemory();

    TSharedMemory(const TSharedMemory&) = delete;
    TSharedMemory& operator=(const TSharedMemory&) = delete;

    // The mapped block; null once closed.
    void* Memory() const;
    int size() const { return m_size; }
    QString keyPath() const;

    // Unmaps and closes. Throws ESharedMemoryError "TFilemapping Unmapviewoffile error" when the
    // block cannot be unmapped, "TFileMapping close handle error" when it cannot be closed.
    void close();

private:
    std::unique_ptr<QSharedMemory> m_memory;
    int m_size;
};
