#include "window/SharedMemory.h"

#include "window/LauncherLink.h"

TSharedMemory::TSharedMemory(const QString& name, int size, const QString& folder) : m_size(size) {
    const QString key = folder.isEmpty() ? LauncherLink::sharedMemoryKeyPath(name)
                                         : LauncherLink::sharedMemoryKeyPath(name, folder);
    if (key.isEmpty()) throw ESharedMemoryError("Shared Memory Create File Mapping Error.");
    m_memory.setNativeKey(key);
    // Another program of the user may be opening, making or letting go of the block at this very
    // moment; each such race ends on the next try.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (m_memory.attach(QSharedMemory::ReadWrite)) {
            if (m_memory.size() >= size) return;
            // Too small to be the launcher's. When nobody else holds it, letting go removes it
            // and it is made again at the right size; otherwise it cannot be mapped as asked.
            m_memory.detach();
            if (m_memory.create(size, QSharedMemory::ReadWrite)) return;
            if (m_memory.error() == QSharedMemory::AlreadyExists)
                throw ESharedMemoryError("File Mapping Map View Error");
            continue;
        }
        if (m_memory.error() != QSharedMemory::NotFound && m_memory.error() != QSharedMemory::KeyError) break;
        if (m_memory.create(size, QSharedMemory::ReadWrite)) return;
        if (m_memory.error() != QSharedMemory::AlreadyExists && m_memory.error() != QSharedMemory::KeyError)
            break;
    }
    throw ESharedMemoryError("Shared Memory Create File Mapping Error.");
}

TSharedMemory::~TSharedMemory() {
    if (m_memory.isAttached()) m_memory.detach();
}

void* TSharedMemory::Memory() const { return const_cast<QSharedMemory&>(m_memory).data(); }

void TSharedMemory::close() {
    if (!m_memory.isAttached()) return;
    if (m_memory.detach()) return;
    if (m_memory.isAttached()) throw ESharedMemoryError("TFilemapping Unmapviewoffile error");
    throw ESharedMemoryError("TFileMapping close handle error");
}
