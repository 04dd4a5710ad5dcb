#include "RequestBody_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

RequestBody::RequestBody(QByteArray bytes, int rewinds, QObject* parent)
    : QIODevice(parent)
    , m_bytes(std::move(bytes))
    , m_rewinds(rewinds)
{
    // Unbuffered: what Qt reads is what it sends, so taken() tells when sending began.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool RequestBody::seek(qint64 pos)
{
    // Before any byte was taken the position is 0, so a rewind then is no seek back.
    const bool rewind = pos < this->pos();
    if (rewind && m_rewinds == 0) {
        return false;
    }
    if (rewind) {
        --m_rewinds;
    }
    return QIODevice::seek(pos);
}

qint64 RequestBody::readData(char* data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - pos());
    if (count <= 0) {
        return 0;
    }
    std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
    m_taken = true;
    return count;
}
