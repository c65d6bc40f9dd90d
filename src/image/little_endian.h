#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace tessaro {

// The image stores every field of two or four bytes least significant byte
// first, whatever the byte order of the machine that builds it. A value wider
// than its field keeps its low bytes.

inline void writeLittleEndian(QByteArray& bytes, qsizetype offset, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

inline void appendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    const qsizetype offset = bytes.size();
    bytes.resize(offset + size);
    writeLittleEndian(bytes, offset, value, size);
}

inline quint32 readLittleEndian(const QByteArray& bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(bytes[offset + i])) << (8 * i);
    return value;
}

} // namespace tessaro
