#pragma once

#include "devices/device_dictionary.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tessaro {

// The PDOs a device has when it starts, as the default values of its EDS
// describe them. Receive PDO n has its communication object at 0x1400 + n - 1
// and its mapping object at 0x1600 + n - 1; transmit PDO n at 0x1800 + n - 1
// and 0x1A00 + n - 1. The COB-ID is sub-index 1 of the communication object;
// sub-index 0 of the mapping object counts the mapped objects and sub-index k
// maps one as 0xIIIISSLL (index, sub-index, length in bits). Only the COB-ID
// may refer to the node ID ($NODEID); the mapping values are plain numbers.

enum class PdoDirection { Receive, Transmit };

inline constexpr int kMaxPdosPerDirection = 512;
inline constexpr int kMaxPdoMappedObjects = 64;
// A CAN frame carries at most 8 bytes.
inline constexpr int kMaxPdoBits = 64;
inline constexpr quint32 kPdoNotValidBit = 0x80000000u;
inline constexpr int kMaxNodeId = 127;

struct PdoMappedObject {
    quint16 index = 0;
    quint8 subIndex = 0;
    int bits = 0;

    friend bool operator==(const PdoMappedObject&, const PdoMappedObject&) = default;
};

struct DevicePdo {
    PdoDirection direction = PdoDirection::Receive;
    // Counted from 1.
    int number = 1;
    // The whole 32-bit COB-ID entry with the node ID added, flags included.
    quint32 cobId = 0;
    // Bit 31 of the COB-ID clear: the device uses the PDO from the start.
    bool valid = false;
    // Bytes the mapped objects take, their bits rounded up to whole bytes.
    int length = 0;
    QList<PdoMappedObject> mapped;
};

// The communication object index of a PDO (0x1400 + n - 1 or 0x1800 + n - 1).
int pdoCommunicationIndex(PdoDirection direction, int number);

// The default PDOs of the device at the node ID: one for each communication
// object in the dictionary, receive PDOs first, each direction by number. A
// PDO whose mapping object is absent, or has no default count at sub-index 0,
// maps nothing (length 0). A PDO whose defaults cannot be read (see
// pdoProblems) is left out.
QList<DevicePdo> defaultPdos(const DeviceDictionary& dictionary, int nodeId);

// Why PDOs of the dictionary are left out of defaultPdos at one node ID or
// more from 1 to kMaxNodeId: the index of the object at fault and the reason.
QList<std::pair<quint16, QString>> pdoProblems(const DeviceDictionary& dictionary);

// A COB-ID's bit 29 marks a 29-bit identifier; an 11-bit one is its low 11 bits.
inline constexpr quint32 kPdoExtendedFrameBit = 0x20000000u;
inline constexpr quint32 kPdoStandardIdentifierMask = 0x7FF;

// The CAN identifier of a PDO the device uses from the start with an 11-bit
// identifier; nothing for a PDO not valid until configured or with a 29-bit one.
std::optional<int> pdoStandardIdentifier(const DevicePdo& pdo);

} // namespace tessaro
