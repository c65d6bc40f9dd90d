#pragma once

#include "devices/device_description.h"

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

// The dictionary of a fixture that must read without error.
inline DeviceDictionary dictionaryOf(const char* fixture)
{
    const Result<DeviceDescription> read = readDeviceDescription(deviceFixture(QLatin1String(fixture)));
    if (!read)
        qFatal("%s", qPrintable(read.error().text()));
    return read->dictionary;
}

} // namespace tessaro
