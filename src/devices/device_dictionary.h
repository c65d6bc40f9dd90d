#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tessaro {

// The object dictionary of a CANopen device as its EDS file describes it: the
// device's identity and every object the file lists, each with the values it
// holds (one for a simple variable, one per sub-object for arrays and records).

// How an object is built, by the object code the file gives it.
enum class ObjectType {
    Domain = 0x2,
    DefType = 0x5,
    DefStruct = 0x6,
    Var = 0x7,
    Array = 0x8,
    Record = 0x9,
};

// Who may read and write a value over SDO; rwr and rww are read-write values
// that a PDO transmits (rwr) or receives (rww).
enum class AccessType { Ro, Wo, Rw, Rwr, Rww, Const };

// The access type as EDS files write it, in lower case ("ro", "rww", "const").
QString accessTypeText(AccessType access);
// The access type of an EDS text, in any case; nothing for an unknown text.
std::optional<AccessType> accessTypeFromText(QStringView text);

// Bytes that a value of the basic data type occupies; nothing for strings,
// domains and types the tool does not interpret, which therefore cannot be
// tied to a byte range.
std::optional<int> dataTypeSize(quint16 dataType);
// The name of a standard data type ("UNSIGNED16"); empty for any other code.
QString dataTypeName(quint16 dataType);
// The name of the object code ("VAR", "RECORD").
QString objectTypeName(ObjectType type);

// One value of the dictionary: a simple variable (sub-index 0, named like its
// object) or one sub-object of an array or record.
struct DictionaryEntry {
    quint16 index = 0;
    quint8 subIndex = 0;
    QString name;
    quint16 dataType = 0;
    AccessType accessType = AccessType::Ro;
    bool pdoMapping = false;
    // The default value as the file writes it, blanks trimmed; empty when none.
    QString defaultValue;
    // dataTypeSize(dataType).
    std::optional<int> size;
};

// One object of the dictionary with its values in sub-index order. A simple
// variable, domain or type definition holds one entry at sub-index 0.
struct DeviceObject {
    quint16 index = 0;
    QString name;
    ObjectType objectType = ObjectType::Var;
    QList<DictionaryEntry> entries;

    // The entry at the sub-index, or nullptr.
    const DictionaryEntry* entry(int subIndex) const;
};

// What the file says of the device and of itself.
struct DeviceInfo {
    QString vendorName;
    std::optional<quint32> vendorNumber;
    QString productName;
    std::optional<quint32> productNumber;
    std::optional<quint32> revisionNumber;
    QString orderCode;
    // The CAN bit rates the device supports, in kbit/s, ascending.
    QList<int> baudRates;
    // [FileInfo]: the file's own name, description and version.
    QString fileName;
    QString description;
    QString fileVersion;
    QString fileRevision;
    QString edsVersion;
};

struct DeviceDictionary {
    DeviceInfo info;
    // Ascending by index.
    QList<DeviceObject> objects;

    // The object at the index, or nullptr.
    const DeviceObject* object(int index) const;
    // The value at index and sub-index, or nullptr.
    const DictionaryEntry* entry(int index, int subIndex) const;
};

} // namespace tessaro
