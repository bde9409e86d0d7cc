/*
 * Cuts a write down to the room left under the capacity: with 8 of 10 bytes held, a 5-byte write
 * stores 2 and the next one fails with -1.
 */
#include "support/FailingDevice.h"

#include <algorithm>

FailingDevice::FailingDevice(qint64 capacity, QObject* parent) : QBuffer(parent), m_capacity(capacity) {}

qint64 FailingDevice::writeData(const char* data, qint64 length) {
    const qint64 room = std::max<qint64>(0, m_capacity - buffer().size());
    if (room == 0) {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    return QBuffer::writeData(data, std::min(length, room));
}
