#include "window/SharedMemory.h"

#include "window/LauncherLink.h"

#include <QLockFile>

namespace {

// Opening, making and letting go of the block are one step each for all the user's programs:
// System V memory has no way to open-or-make at once, and a program letting go of the last hold
// removes the block and its key file, which would pull it away under another one opening it.
class KeyGuard {
public:
    explicit KeyGuard(const QString& key) : m_lock(key + QStringLiteral(".lock")) {
        // A holder that stopped short leaves its lock behind; after this long it is taken over.
        m_lock.setStaleLockTime(5000);
        m_lock.tryLock(5000);
    }

private:
    QLockFile m_lock;
};

} // namespace

TSharedMemory::TSharedMemory(const QString& name, int size, const QString& folder) : m_size(size) {
    const QString key =
        LauncherLink::sharedMemoryKeyPath(name, folder.isEmpty() ? LauncherLink::runtimeFolder() : folder);
    if (key.isEmpty()) throw ESharedMemoryError("Shared Memory Create File Mapping Error.");
    const KeyGuard guard(key);
    // A program outside the guard (of an older build, or one whose lock was taken over) may still
    // be at it; each such race ends on a later try. A QSharedMemory that failed once keeps its
    // error, so every try starts afresh.
    const auto fresh = [&key] {
        auto memory = std::make_unique<QSharedMemory>();
        memory->setNativeKey(key);
        return memory;
    };
    // Makes the memory at its size; true when it is the window's from now on.
    const auto create = [this, size](std::unique_ptr<QSharedMemory>& memory) {
        if (!memory->create(size, QSharedMemory::ReadWrite)) return false;
        m_memory = std::move(memory);
        return true;
    };
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto memory = fresh();
        if (memory->attach(QSharedMemory::ReadWrite)) {
            if (memory->size() >= size) {
                m_memory = std::move(memory);
                return;
            }
            // Too small to be the launcher's. When nobody else holds it, letting go removes it
            // and it is made again at the right size; otherwise it cannot be mapped as asked.
            memory->detach();
            memory = fresh();
            if (create(memory)) return;
            if (memory->error() == QSharedMemory::AlreadyExists) throw ESharedMemoryError("File Mapping Map View Error");
            continue;
        }
        memory = fresh();
        if (create(memory)) return;
    }
    throw ESharedMemoryError("Shared Memory Create File Mapping Error.");
}

TSharedMemory::~TSharedMemory() {
    if (m_memory && m_memory->isAttached()) {
        const KeyGuard guard(m_memory->nativeKey());
        m_memory->detach();
    }
}

void* TSharedMemory::Memory() const { return m_memory ? m_memory->data() : nullptr; }

QString TSharedMemory::keyPath() const { return m_memory ? m_memory->nativeKey() : QString(); }

void TSharedMemory::close() {
    if (!m_memory || !m_memory->isAttached()) return;
    bool detached = false;
    {
        const KeyGuard guard(m_memory->nativeKey());
        detached = m_memory->detach();
    }
    if (detached) return;
    if (m_memory->isAttached()) throw ESharedMemoryError("TFilemapping Unmapviewoffile error");
    throw ESharedMemoryError("TFileMapping close handle error");
}
