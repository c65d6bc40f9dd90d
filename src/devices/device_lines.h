#pragma once

#include "devices/device_dictionary.h"
#include "devices/device_pdos.h"

#include <QStringList>

namespace tessaro {

// A device's dictionary and default PDOs as lines of tab-separated fields,
// for scripts to read. Every line has all its fields, an empty last field
// included; a tab, line feed or backslash inside a text is written "\t",
// "\n" or "\\".

// One line per simple variable and per sub-object: index ("0x" and four
// upper-case hexadecimal digits), sub-index ("0x" and two), name, data type
// ("0x" and four), access type, PDO mapping (0 or 1) and the default value as
// the device at the node ID holds it: a value that refers to $NODEID as the
// decimal number it gives there, any other as the file writes it.
QStringList deviceObjectLines(const DeviceDictionary& dictionary, int nodeId);

// One line per PDO that is valid by default and has an 11-bit identifier:
// "RPDO" or "TPDO" with its number, the CAN identifier ("0x" and three
// digits), the length in bytes, then the mapped objects "0xIIII:0xSS/BITS"
// separated by blanks. A PDO the device does not use until it is configured
// (bit 31 set) or that uses a 29-bit identifier (bit 29 set) is not listed.
QStringList devicePdoLines(const QList<DevicePdo>& pdos);

// One line for a device of the project: node ID (decimal), name, EDS file
// name, vendor name, product name and the number of objects in its dictionary;
// the last three empty when the dictionary cannot be read (nullptr).
QString deviceSummaryLine(int nodeId, const QString& name, const QString& fileName, const DeviceDictionary* dictionary);

} // namespace tessaro
