/*
 * Names the SDO client and PDO rows of an area map after the project's CANopen devices, and
 * describes where a PDO row's mapped objects fall in its bytes. nameProjectDeviceObjects loads the
 * devices, turns device problems into warnings and hands the devices to nameDeviceObjects, which
 * sets AreaOccupant::device from the numeric keys already stored on each occupant. The text
 * functions only read that device afterwards, so they add device detail just for rows that were
 * named.
 */
#include "areamap/area_map_devices.h"

#include "devices/dictionary_checks.h"
#include "devices/object_picker.h"

namespace tessaro {

namespace {

// A device whose EDS file could not be read has no dictionary to name anything from.
const ProjectDevice* readableDevice(const ProjectDevices& devices, const std::optional<int>& nodeId)
{
    // Without a numeric node ID, or for a node the project does not define or could not read, the
    // row stays unnamed.
    if (!nodeId)
        return nullptr;
    const ProjectDevice* device = devices.device(*nodeId);
    return device && !device->problem ? device : nullptr;
}

// A sub-object's own name rarely says enough ("Inputs 1-8"), so it is given
// with its object's name; a simple variable carries its object's name.
QString valueName(const DeviceDictionary& dictionary, int index, int subIndex)
{
    const DeviceObject* object = dictionary.object(index);
    const DictionaryEntry* entry = object ? object->entry(subIndex) : nullptr;
    if (!entry)
        return QString();
    // An Array or Record gives its object's name and the entry's name joined by " / ", a simple
    // variable its entry's name; a missing object or sub-index gives an empty name.
    if (object->objectType == ObjectType::Array || object->objectType == ObjectType::Record)
        return object->name + QStringLiteral(" / ") + entry->name;
    return entry->name;
}

void nameSdoClientRow(AreaOccupant& occupant, const ProjectDevices& devices)
{
    const ProjectDevice* device = readableDevice(devices, occupant.nodeId);
    if (!device)
        return;
    OccupantDevice named{device->entry.nodeId, device->entry.name, QString(), {}};
    // The device is named even when index or sub-index is not a number; its object then stays
    // empty.
    if (occupant.index && occupant.subIndex)
        named.object = valueName(device->dictionary, *occupant.index, *occupant.subIndex);
    occupant.device = named;
}

// The PDOs a page's rows pair with are the ones its picker offers.
struct PagePdos {
    DeviceDictionaries dictionaries;
    // One candidate list per editor page, indexed by the occupant's list, 0 or 1.
    QList<PdoCandidate> pages[2];
};

void namePdoRow(AreaOccupant& occupant, const ProjectDevices& devices, const PagePdos& pdos)
{
    // Rows without a numeric COB-ID, or on a list outside the two pages, stay unnamed.
    if (!occupant.cobId || occupant.list < 0 || occupant.list > 1)
        return;
    // The first candidate with the row's COB-ID wins; its dictionary and device are looked up
    // without a check, so each candidate's node must be among them.
    for (const PdoCandidate& candidate : pdos.pages[occupant.list]) {
        if (candidate.cobId != *occupant.cobId)
            continue;
        const DeviceDictionary& dictionary = *pdos.dictionaries.constFind(candidate.nodeId);
        OccupantDevice named{
            candidate.nodeId, devices.device(candidate.nodeId)->entry.name, pdoName(candidate.pdo), {}};
        // Mapped objects lie end to end: a 16-bit object followed by an 8-bit one start at bits 0
        // and 16.
        int bit = 0;
        for (const PdoMappedObject& mapped : candidate.pdo.mapped) {
            named.mapped.append({mappedObjectText(dictionary, mapped), bit, mapped.bits});
            bit += mapped.bits;
        }
        occupant.device = named;
        return;
    }
}

QString bytesText(qint64 count)
{
    return count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(count);
}

// Bits counted from bit 0 of the byte `first`, as PROFIBUS byte addresses:
// whole bytes as "byte 4" or "bytes 4..5", anything else down to the bit.
QString bitRangeText(qint64 first, qint64 fromBit, qint64 toBit)
{
    const qint64 fromByte = first + fromBit / 8;
    const qint64 toByte = first + toBit / 8;
    // Examples with first 4: bits 0 to 15 give "bytes 4..5", 3 to 3 "byte 4 bit 3", 8 to 11 "byte
    // 5 bits 0..3", and 4 to 11 "byte 4 bit 4 to byte 5 bit 3".
    if (fromBit % 8 == 0 && toBit % 8 == 7)
        return fromByte == toByte ? QStringLiteral("byte %1").arg(fromByte)
                                  : QStringLiteral("bytes %1..%2").arg(fromByte).arg(toByte);
    if (fromByte == toByte)
        return fromBit == toBit ? QStringLiteral("byte %1 bit %2").arg(fromByte).arg(fromBit % 8)
                                : QStringLiteral("byte %1 bits %2..%3").arg(fromByte).arg(fromBit % 8).arg(toBit % 8);
    return QStringLiteral("byte %1 bit %2 to byte %3 bit %4").arg(fromByte).arg(fromBit % 8).arg(toByte).arg(toBit % 8);
}

} // namespace

void nameDeviceObjects(AreaMap& map, const ProjectDevices& devices)
{
    // Without devices, namesDevices stays false and no row is touched.
    if (devices.devices().isEmpty())
        return;
    map.namesDevices = true;
    PagePdos pdos;
    pdos.dictionaries = devices.dictionaries();
    // The candidates are computed once per page here rather than once per row.
    for (int page = 0; page < 2; ++page)
        pdos.pages[page] = pdoCandidates(pdos.dictionaries, page);
    for (AreaOccupant& occupant : map.occupants) {
        if (occupant.table == OccupantTable::SdoClient)
            nameSdoClientRow(occupant, devices);
        else if (occupant.table == OccupantTable::Pdo)
            namePdoRow(occupant, devices, pdos);
    }
}

QStringList nameProjectDeviceObjects(AreaMap& map, const QString& projectFolder)
{
    const Result<ProjectDevices> devices = ProjectDevices::load(projectFolder);
    // A load failure leaves the map unnamed and becomes the only warning.
    if (!devices)
        return {QStringLiteral("the rows are shown without device names: ") + devices.error().text()};
    QStringList warnings;
    for (const ProjectDevice& device : devices->devices()) {
        // A device with a problem is still handed on; readableDevice keeps SDO client rows from
        // being named after it.
        if (device.problem)
            warnings << QStringLiteral("the rows of node %1 are shown without names: ").arg(device.entry.nodeId)
                            + device.problem->text();
    }
    nameDeviceObjects(map, *devices);
    return warnings;
}

QString occupantDeviceText(const OccupantDevice& device)
{
    const QString text = QStringLiteral("%1 (node %2)").arg(device.name).arg(device.nodeId);
    return device.object.isEmpty() ? text : text + QStringLiteral(", ") + device.object;
}

QString occupantNameWithDevice(const AreaOccupant& occupant)
{
    return occupant.device ? occupant.name() + QStringLiteral(": ") + occupantDeviceText(*occupant.device)
                           : occupant.name();
}

QStringList mappedObjectTexts(const AreaOccupant& occupant)
{
    if (!occupant.device)
        return {};
    const qint64 rowBits = occupant.size * 8;
    const QString rowSize = bytesText(occupant.size);
    QStringList texts;
    for (const MappedObjectPlace& place : occupant.device->mapped) {
        const qint64 lastBit = qint64(place.firstBit) + place.bits - 1;
        // Example: a 2-byte row has 16 bits; an object starting at bit 16 lies beyond it, and one
        // of 16 bits at bit 8 ends at bit 23 and is marked partly beyond.
        if (place.firstBit >= rowBits) {
            texts << QStringLiteral("beyond the row's %1: %2").arg(rowSize, place.object);
            continue;
        }
        QString where = bitRangeText(occupant.first, place.firstBit, lastBit);
        if (lastBit >= rowBits)
            where += QStringLiteral(" (partly beyond the row's %1)").arg(rowSize);
        texts << where + QStringLiteral(": ") + place.object;
    }
    return texts;
}

} // namespace tessaro
