#pragma once

#include "project/error.h"
#include "project/profibus_area.h"
#include "project/project_documents.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tessaro {

// The PROFIBUS area map: who occupies each byte of the input area (size
// Profi_NB_IN) and of the output area (size Profi_NB_OUT), as the saved
// documents place them. Two occupants on one byte overwrite each other's data
// on the bus, and an occupant beyond the end of its area is never exchanged
// with the master, so both are reported as conflicts.

// What an occupant belongs to; each has its own colour in the map.
enum class OccupantTable : int {
    SdoServer,
    SdoClient,
    Pdo,
    StartUp,
    TriggeredSdo,
    NodeGuarding,
};
inline constexpr int kOccupantTableCount = 6;

// "SDO Server", "SDO Client", "PDO", "Start-up", "Triggered SDO", "Node guarding".
QString occupantTableName(OccupantTable table);
// "Input" or "Output".
QString areaName(ProfibusArea area);
// "IN" or "OUT", as the editors' pages name the area a row lies in.
QString areaSide(ProfibusArea area);

// A value that a device's PDO maps, placed in the PDO row's bytes: bits
// firstBit to firstBit + bits - 1 counted from bit 0 of the row's first byte.
struct MappedObjectPlace {
    // "0x6041 Statusword", as the PDO picker names it.
    QString object;
    int firstBit = 0;
    int bits = 0;
};

// The device of the project that a row addresses, and what it addresses there.
struct OccupantDevice {
    int nodeId = 0;
    QString name;
    // An SDO client row: the value's name, "Statusword" or, for a sub-object,
    // "Identity object / Vendor-ID"; empty when the dictionary lacks it.
    // A PDO row: the device's PDO, "TPDO1".
    QString object;
    // A PDO row: the objects the device's PDO maps, in their order in the PDO.
    QList<MappedObjectPlace> mapped;
};

struct AreaOccupant {
    ProfibusArea area = ProfibusArea::Input;
    OccupantTable table = OccupantTable::SdoServer;
    qint64 first = 0;
    qint64 size = 0;
    // From 1 for a row of a mapping table; 0 for the bytes of the communication settings.
    int row = 0;
    // Which list of its document the row belongs to (0 the first, 1 the second), as its editor's page.
    int list = 0;
    // A row's Mnemonic; for the other occupants what the bytes are ("Triggered SDO ID (TSDO_ID)").
    QString label;
    // The CANopen object of a row: "0x2000/0x01", "node 3, 0x6041/0x00" or "COB-ID 0x201"; empty otherwise.
    QString canOpenObject;
    // A row's swap code, "0x" and two hexadecimal digits when it is a number, otherwise as stored.
    QString swapCode;
    // The row's CANopen keys as numbers, when they are numbers: the node ID,
    // index and sub-index of an SDO client row, the COB-ID of a PDO row.
    std::optional<int> nodeId;
    std::optional<int> index;
    std::optional<int> subIndex;
    std::optional<int> cobId;
    // Set by nameDeviceObjects for a row of a device the project defines.
    std::optional<OccupantDevice> device;
    // The room the objects map keeps for the triggered SDO: the triggered SDO's
    // own fields belong in it, so only other occupants conflict with it.
    bool isTriggeredSdoRoom = false;

    qint64 last() const { return first + size - 1; }
    bool liesOutside(qint64 areaSize) const { return first < 0 || first + size > areaSize; }
    // "SDO Server IN row 3 (Pump speed)", "PDO OUT row 1", "Triggered SDO ID (TSDO_ID)".
    QString name() const;
};

// One byte of an area: the occupants on it (indexes into AreaMap::occupants).
struct AreaByte {
    QList<int> occupants;
    // Claimed by two occupants or more that do not belong together.
    bool claimedTwice = false;
};

struct AreaBytes {
    ProfibusArea area = ProfibusArea::Input;
    // The size the map draws: the document's size, kept within 0 to 244.
    qint64 size = 0;
    QList<AreaByte> bytes;
    qint64 used = 0;
    qint64 free() const { return size - used; }
};

struct AreaConflict {
    enum class Kind {
        // ParGen.xml gives an area size outside 0 to 244.
        AreaSize,
        // Bytes first to last are claimed by all of `occupants`.
        SharedBytes,
        // The one occupant lies partly or wholly outside its area.
        OutsideArea,
    };
    Kind kind = Kind::SharedBytes;
    ProfibusArea area = ProfibusArea::Input;
    qint64 first = 0;
    qint64 last = 0;
    QList<int> occupants;
    // AreaSize: the size the document gives.
    qint64 documentSize = 0;
};

struct AreaMap {
    // With the objects map on, positions come from the image builder's objects map.
    bool objectsMap = false;
    // The project defines devices, so the I/O list has their columns (set by nameDeviceObjects).
    bool namesDevices = false;
    QList<AreaOccupant> occupants;
    AreaBytes input;
    AreaBytes output;
    // Area size problems first, then per area the shared bytes and the occupants outside, in address order.
    QList<AreaConflict> conflicts;

    const AreaBytes& bytesOf(ProfibusArea area) const { return area == ProfibusArea::Input ? input : output; }
    bool hasConflicts() const { return !conflicts.isEmpty(); }
    // The occupants of the area, by first byte; occupants on the same first byte keep their order.
    QList<int> occupantsInAddressOrder(ProfibusArea area) const;
};

// Computes the map from the documents. A missing document occupies nothing; a
// missing list, a missing or non-integer position or size fails, naming the
// document, the list, the row and the attribute, as the image build would.
Result<AreaMap> computeAreaMap(const ProjectDocuments& documents);

// Reads the documents at the paths and computes their map.
Result<AreaMap> areaMapFromFiles(const ProjectDocumentPaths& paths);

// The conflict in words, naming the area, the bytes and the occupants.
QString conflictText(const AreaMap& map, const AreaConflict& conflict);
// "Input area: 32 bytes, 14 used, 18 free".
QString areaCountsText(const AreaBytes& bytes);

} // namespace tessaro
