#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace tessaro {

// Helpers for the device file tests.

// The path of a fixture in tests/data/devices.
inline QString deviceFixture(const QString& name)
{
    return QStringLiteral(TESSARO_TEST_DATA "/devices/") + name;
}

// The lines joined with LF, so that a test can count lines by position.
inline QByteArray edsText(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + '\n';
    return text;
}

} // namespace tessaro
