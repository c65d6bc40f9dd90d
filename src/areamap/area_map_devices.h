#pragma once

#include "areamap/area_map.h"
#include "devices/project_devices.h"

#include <QString>
#include <QStringList>

namespace tessaro {

// The I/O list in the devices' own words: which device and which object of its
// dictionary an SDO client row reads or writes, which PDO of which device a
// PDO row carries and where each mapped object lies in the PROFIBUS bytes.
// The map itself is computed without the devices; this step only adds names.

// Names the SDO client rows whose node ID is a device with a readable
// dictionary, and the PDO rows whose COB-ID is the identifier of a default PDO
// that the PDO picker offers for the row's page: a PDO the gateway receives is
// one a device transmits, and the other way round. Marks the map as naming
// devices when the project defines any.
void nameDeviceObjects(AreaMap& map, const ProjectDevices& devices);

// Reads the devices of the project folder and names the map's rows from them.
// A devices.xml or an EDS file that cannot be read never stops the map: the
// names it would give are left out, and the texts say why.
QStringList nameProjectDeviceObjects(AreaMap& map, const QString& projectFolder);

// "Drive (node 5), Statusword", "Drive (node 5), TPDO1", or "Drive (node 5)"
// for an object its dictionary lacks.
QString occupantDeviceText(const OccupantDevice& device);

// The occupant's name followed, for a row of a device, by the device and
// object: "PDO OUT row 1 (Status): Drive (node 5), TPDO1".
QString occupantNameWithDevice(const AreaOccupant& occupant);

// Where a PDO row's mapped objects lie, one text each: "bytes 4..5: 0x6041
// Statusword", "byte 4 bit 0: ..." for an object of less than a byte, "byte 4
// bit 1 to byte 6 bit 0: ..." for one that does not start or end on a byte,
// with "(partly beyond the row's 6 bytes)" when the row's Dimension cuts it,
// or "beyond the row's 6 bytes: ..." when the row carries none of it.
QStringList mappedObjectTexts(const AreaOccupant& occupant);

} // namespace tessaro
