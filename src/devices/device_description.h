#pragma once

#include "devices/device_dictionary.h"
#include "project/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaro {

// Reading the EDS file of a CANopen device, as devices ship them: sections and
// keys in any case, comments, blanks around "=", CR LF or LF line ends, UTF-8
// or Latin-1 text, records and arrays written out or in the compact form.

// Largest file read, like the project documents.
inline constexpr qint64 kMaxDeviceFileSize = 4 * 1024 * 1024;
// Most objects one object list may name: every index but 0 once.
inline constexpr int kMaxListedObjects = 0xFFFF;
// Most sub-objects of a compact array or record, sub-index 0 aside.
inline constexpr int kMaxCompactSubObjects = 254;
// Most sub-objects a written-out array or record may declare.
inline constexpr int kMaxSubNumber = 256;
// Most values (simple variables and sub-objects) a dictionary may hold. Real
// devices hold a few thousand; the compact form could otherwise turn a small
// file into millions.
inline constexpr int kMaxDictionaryEntries = 65536;

struct DeviceDescription {
    DeviceDictionary dictionary;
    // What was left out or looks wrong, each text naming the file and the object.
    QStringList warnings;
};

// The dictionary is made of the objects that [MandatoryObjects],
// [OptionalObjects] and [ManufacturerObjects] list; a listed object without
// its section is left out with a warning, and sections no list names are not
// read. A file that is not an EDS or breaks its format gives an error naming
// the file, the line and the problem.
Result<DeviceDescription> parseDeviceDescription(const QByteArray& bytes, const QString& fileNameForMessages);

// The same for the file at the path (a symbolic link is followed).
Result<DeviceDescription> readDeviceDescription(const QString& path);

} // namespace tessaro
