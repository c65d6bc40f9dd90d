/*
 * Reads the PDOs a device starts with from the default values of its dictionary's communication
 * and mapping objects. defaultPdos and pdoProblems both walk every communication object and hand
 * each one to readPdo. readPdo resolves the COB-ID against a node ID, derives the mapping object's
 * index from the PDO number, and passes the partly filled PDO to readMapping for the mapped
 * objects and the byte length. Each reading carries either a PDO or the index and reason of the
 * first fault: defaultPdos keeps the PDOs, and pdoProblems keeps the faults read at kMaxNodeId.
 */
#include "devices/device_pdos.h"

#include "devices/default_value.h"

namespace tessaro {

namespace {

constexpr int kReceiveCommunication = 0x1400;
constexpr int kReceiveMapping = 0x1600;
constexpr int kTransmitCommunication = 0x1800;
constexpr int kTransmitMapping = 0x1A00;
constexpr quint64 kMax32 = 0xFFFFFFFFu;

// One attempt to read a PDO: either pdo is set and the fault fields stay empty, or pdo is empty
// and faultIndex names the communication or mapping object whose default could not be read.
struct PdoReading {
    std::optional<DevicePdo> pdo;
    quint16 faultIndex = 0;
    QString problem;
};

PdoReading fault(int index, const QString& problem)
{
    return {std::nullopt, quint16(index), problem};
}

// The mapped objects of the mapping object, or the reason they cannot be read.
// Only the COB-ID may depend on the node ID: a mapping is the same at every node.
PdoReading readMapping(const DeviceObject& mapping, DevicePdo pdo)
{
    // Without a count, or with a blank one, the PDO is kept with no mapped objects and length 0
    // rather than faulted.
    const DictionaryEntry* count = mapping.entry(0);
    if (!count || count->defaultValue.isEmpty())
        return {pdo, 0, {}};
    const std::optional<quint64> objects = parseEdsNumber(count->defaultValue);
    if (!objects)
        return fault(mapping.index,
                     QStringLiteral("the number of mapped objects \"%1\" at sub-index 0 is not a number")
                         .arg(count->defaultValue));
    if (*objects > kMaxPdoMappedObjects)
        return fault(mapping.index,
                     QStringLiteral("sub-index 0 counts %1 mapped objects; a PDO maps at most %2")
                         .arg(*objects)
                         .arg(kMaxPdoMappedObjects));
    int bits = 0;
    // Only sub-indexes 1 to the count are read, so entries past the count are ignored; the first
    // bad one ends the reading.
    for (int k = 1; k <= int(*objects); ++k) {
        const DictionaryEntry* entry = mapping.entry(k);
        if (!entry)
            return fault(mapping.index,
                         QStringLiteral("sub-index 0 counts %1 mapped objects but sub-index %2 is missing")
                             .arg(*objects)
                             .arg(k));
        const std::optional<quint64> value = parseEdsNumber(entry->defaultValue);
        if (!value || *value > kMax32)
            return fault(mapping.index,
                         QStringLiteral("the default value \"%1\" of sub-index %2 is not a 32-bit number")
                             .arg(entry->defaultValue)
                             .arg(k));
        // Splits 0xIIIISSLL: 0x60410010 gives index 0x6041, sub-index 0x00 and 16 bits.
        const PdoMappedObject object{quint16(*value >> 16), quint8(*value >> 8), int(*value & 0xFF)};
        if (object.bits == 0)
            return fault(mapping.index, QStringLiteral("sub-index %1 maps an object of 0 bits").arg(k));
        bits += object.bits;
        pdo.mapped.append(object);
    }
    // The total is checked once, after the loop; at most 64 objects of up to 255 bits each keeps
    // the sum well within int.
    if (bits > kMaxPdoBits)
        return fault(
            mapping.index,
            QStringLiteral("the mapped objects take %1 bits; a PDO carries at most %2").arg(bits).arg(kMaxPdoBits));
    // Rounds up to whole bytes: 17 bits give (17 + 7) / 8 = 3.
    pdo.length = (bits + 7) / 8;
    return {pdo, 0, {}};
}

PdoReading readPdo(const DeviceDictionary& dictionary, const DeviceObject& communication, int nodeId)
{
    // This holds because isCommunicationObject admits only 0x1400..0x15FF and 0x1800..0x19FF, so
    // any index below 0x1800 is a receive one.
    const bool receive = communication.index < kTransmitCommunication;
    DevicePdo pdo;
    pdo.direction = receive ? PdoDirection::Receive : PdoDirection::Transmit;
    // 0x1801 gives transmit PDO 2.
    pdo.number = communication.index - (receive ? kReceiveCommunication : kTransmitCommunication) + 1;
    const DictionaryEntry* cobId = communication.entry(1);
    if (!cobId || cobId->defaultValue.isEmpty())
        return fault(communication.index, QStringLiteral("the COB-ID at sub-index 1 has no default value"));
    // resolveDefaultValue takes the node ID, so a COB-ID written with $NODEID differs per node,
    // unlike the mapping values that parseEdsNumber reads.
    const std::optional<quint64> value = resolveDefaultValue(cobId->defaultValue, nodeId);
    if (!value || *value > kMax32)
        return fault(communication.index,
                     QStringLiteral("the COB-ID default value \"%1\" is not a 32-bit number").arg(cobId->defaultValue));
    pdo.cobId = quint32(*value);
    // The COB-ID is kept even when bit 31 marks the PDO not valid; only pdoStandardIdentifier
    // leaves such PDOs out.
    pdo.valid = (pdo.cobId & kPdoNotValidBit) == 0;
    // Transmit PDO 2 looks for its mapping at 0x1A01.
    const int mappingIndex = (receive ? kReceiveMapping : kTransmitMapping) + pdo.number - 1;
    const DeviceObject* mapping = dictionary.object(mappingIndex);
    // An absent mapping object is not a fault: the PDO maps nothing and has length 0.
    if (!mapping)
        return {pdo, 0, {}};
    return readMapping(*mapping, pdo);
}

bool isCommunicationObject(int index)
{
    return (index >= kReceiveCommunication && index < kReceiveCommunication + kMaxPdosPerDirection)
        || (index >= kTransmitCommunication && index < kTransmitCommunication + kMaxPdosPerDirection);
}

} // namespace

int pdoCommunicationIndex(PdoDirection direction, int number)
{
    return (direction == PdoDirection::Receive ? kReceiveCommunication : kTransmitCommunication) + number - 1;
}

QList<DevicePdo> defaultPdos(const DeviceDictionary& dictionary, int nodeId)
{
    QList<DevicePdo> pdos;
    // Order follows dictionary.objects; readings that fault are dropped silently here and reported
    // by pdoProblems.
    for (const DeviceObject& object : dictionary.objects) {
        if (!isCommunicationObject(object.index))
            continue;
        if (const PdoReading reading = readPdo(dictionary, object, nodeId); reading.pdo)
            pdos.append(*reading.pdo);
    }
    return pdos;
}

QList<std::pair<quint16, QString>> pdoProblems(const DeviceDictionary& dictionary)
{
    QList<std::pair<quint16, QString>> problems;
    for (const DeviceObject& object : dictionary.objects) {
        if (!isCommunicationObject(object.index))
            continue;
        // Only the COB-ID depends on the node ID, and its sum with $NODEID is
        // largest at the largest node ID: a PDO that reads there reads at every node.
        const PdoReading reading = readPdo(dictionary, object, kMaxNodeId);
        // The reason gets a suffix saying the PDO is dropped from defaultPdos.
        if (!reading.pdo)
            problems.append({reading.faultIndex, reading.problem + QStringLiteral("; the PDO has no default")});
    }
    return problems;
}

std::optional<int> pdoStandardIdentifier(const DevicePdo& pdo)
{
    // 0x40000181 has bits 31 and 29 clear and gives identifier 0x181; 0xC0000181 gives nothing
    // because bit 31 is set.
    if (!pdo.valid || (pdo.cobId & kPdoExtendedFrameBit) != 0)
        return std::nullopt;
    return int(pdo.cobId & kPdoStandardIdentifierMask);
}

} // namespace tessaro
