#pragma once
// A buffer that takes the first N bytes written to it and refuses the rest, like a disk that
// fills up half-way through a save.

#include <QBuffer>

class FailingDevice : public QBuffer {
public:
    explicit FailingDevice(qint64 capacity, QObject* parent = nullptr);

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 m_capacity;
};
