/*
 * Builds the byte map of the two PROFIBUS areas from the project documents. computeAreaMap first
 * asks Prepare_Objects_Map for positions. It then gathers occupants in a fixed order: the rows of
 * the six mapping lists, then the start-up, triggered SDO and node guarding bytes of the
 * communication settings. claimBytes lays the occupants onto each area's bytes and joins
 * neighbouring doubly claimed bytes into SharedBytes conflicts, after which occupants reaching
 * past the area are reported. Bytes and conflicts refer to occupants by their index in
 * AreaMap::occupants, so that list must not be reordered once they are built.
 */
#include "areamap/area_map.h"

#include "image/objects_map.h"
#include "project/integer_text.h"

#include <algorithm>
#include <optional>

namespace tessaro {

namespace {

// The communication settings that place bytes, read the way the image builder
// reads them: options on when their low 8 bits are 1, positions 0 when missing
// or not an integer, area sizes the largest when missing or not an integer.
struct Communication {
    // These defaults stand when the settings are missing, so a project without them draws both
    // areas at full size with no start-up or triggered SDO bytes.
    qint64 inputSize = kProfibusAreaBytes;
    qint64 outputSize = kProfibusAreaBytes;
    bool startUp = false;
    bool triggeredSdo = false;
    // Points at the caller's optional instead of holding its own, so that optional must outlive
    // this value; readCommunication sets it before position can be called.
    const std::optional<CommunicationSettings>* settings = nullptr;

    // Gives 0 when the settings document is missing or the element is not a number, so such bytes
    // are drawn at the start of their area.
    qint64 position(ParGenField element) const
    {
        if (!*settings)
            return 0;
        return qint32((*settings)->number(element).value_or(0));
    }
};

Communication readCommunication(const std::optional<CommunicationSettings>& settings)
{
    Communication communication;
    communication.settings = &settings;
    if (!settings)
        return communication;
    // Anything signedNumber does not read as an integer, a missing element included, falls back to
    // the full area size, so a bad Profi_NB_IN draws the largest input area rather than an empty
    // one.
    const auto size = [&settings](ParGenField element) {
        return qint64(settings->value(element).signedNumber().value_or(kProfibusAreaBytes));
    };
    communication.inputSize = size(ParGenField::Profi_NB_IN);
    communication.outputSize = size(ParGenField::Profi_NB_OUT);
    communication.startUp = settings->option(ParGenField::En_Start_Up);
    communication.triggeredSdo = settings->option(ParGenField::TSDO_Enable);
    return communication;
}

// "0x" and at least `digits` upper-case hexadecimal digits when the text is a
// non-negative number; otherwise the text as stored.
QString hexText(const QString& text, int digits)
{
    // Example: with digits 4 a text read as 8193 becomes "0x2001", and with digits 2 a 1 becomes
    // "0x01". A longer number keeps all its digits because rightJustified is not told to truncate.
    const std::optional<qint32> number = parseIntegerText(text);
    if (!number || *number < 0)
        return text;
    return QStringLiteral("0x") + QString::number(*number, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString attributeText(const StoredRow& row, MappingAttribute attribute)
{
    return row.value(attribute).text();
}

QString canOpenObjectOf(OccupantTable table, const StoredRow& row)
{
    using A = MappingAttribute;
    const QString object = hexText(attributeText(row, A::Index), 4) + QLatin1Char('/')
                           + hexText(attributeText(row, A::SubIndex), 2);
    switch (table) {
    case OccupantTable::SdoServer:
        return object;
    case OccupantTable::SdoClient: {
        const StoredValue& node = row.value(A::IdDev);
        // A node that does not read as an integer is shown by its stored text instead of a number.
        const std::optional<qint32> number = node.signedNumber();
        return QStringLiteral("node ") + (number ? QString::number(*number) : node.text()) + QStringLiteral(", ")
               + object;
    }
    case OccupantTable::Pdo:
        return QStringLiteral("COB-ID ") + hexText(attributeText(row, A::Cob_Id), 3);
    // Start-up, triggered SDO and node guarding occupants have no CANopen object, so they get an
    // empty string.
    default:
        return QString();
    }
}

QString swapCodeOf(OccupantTable table, const StoredRow& row)
{
    // The image gives an SDO row without a swap code the code 0.
    const StoredValue& swap = row.value(MappingAttribute::Swap);
    // A PDO row without a swap code shows nothing, where an SDO row shows the code the image gives
    // it.
    if (!swap.isPresent())
        return table == OccupantTable::Pdo ? QString() : QStringLiteral("0x00");
    return hexText(swap.text(), 2);
}

void setCanOpenKeys(OccupantTable table, const StoredRow& row, AreaOccupant& occupant)
{
    // SDO server rows get no keys: only the SDO client's node, index and sub-index and the PDO's
    // COB-ID are used to find a device when rows are named.
    const auto number = [&row](MappingAttribute attribute) -> std::optional<int> {
        return row.value(attribute).signedNumber();
    };
    if (table == OccupantTable::SdoClient) {
        occupant.nodeId = number(MappingAttribute::IdDev);
        occupant.index = number(MappingAttribute::Index);
        occupant.subIndex = number(MappingAttribute::SubIndex);
    } else if (table == OccupantTable::Pdo) {
        occupant.cobId = number(MappingAttribute::Cob_Id);
    }
}

// Pairs a mapping list with the table its occupants belong to; the in and out lists of one kind
// share a table.
struct ListSource {
    MappingList list;
    OccupantTable table;
};

// The rows the image carries, at their stored addresses or, with the objects
// map on, at the positions the image builder gives them.
Failure addRows(const ProjectDocuments& documents, const ListSource& source, const ObjectsMap& objectsMap,
                QList<AreaOccupant>& occupants)
{
    const MappingListInfo& info = mappingListInfo(source.list);
    const auto rows = documents.documentOf(source.list).rows(info.listIndex);
    if (!rows)
        return rows.error();
    // Rows past rowsPerList are not placed, so a list with more stored rows shows only its first
    // rowsPerList.
    const qsizetype count = std::min<qsizetype>(rows->size(), info.rowsPerList);
    for (qsizetype k = 0; k < count; ++k) {
        const StoredRow& row = rows->at(k);
        AreaOccupant occupant;
        occupant.area = info.area;
        occupant.table = source.table;
        // Row numbers start at 1 because name() treats row 0 as a settings occupant with no row.
        occupant.row = int(k + 1);
        occupant.list = info.listIndex;
        if (objectsMap.enabled) {
            // value(k) yields a default AreaPlace when the objects map has fewer places than rows,
            // so such a row takes that default place instead of failing.
            const AreaPlace place = objectsMap.rowsOf(source.list).value(k);
            occupant.first = place.position;
            occupant.size = place.size;
        } else {
            // Both lookups run before the one check, so a row missing both reports the failure
            // need keeps. Example for the size mask: a stored size of 260 becomes 4.
            FirstFailure need;
            occupant.first = qint32(need(row.required(info.position)));
            // The record holds the size in one byte.
            occupant.size = need(row.required(info.size)) & 0xFF;
            if (need.failure())
                return need.failure();
        }
        // Label, object, keys and swap code are filled the same way in both modes; only the place
        // depends on the objects map.
        occupant.label = attributeText(row, MappingAttribute::Mnemonic);
        occupant.canOpenObject = canOpenObjectOf(source.table, row);
        setCanOpenKeys(source.table, row, occupant);
        occupant.swapCode = swapCodeOf(source.table, row);
        occupants.append(occupant);
    }
    return std::nullopt;
}

// Row stays 0, so name() returns the label alone, and no CANopen keys are set.
AreaOccupant settingOccupant(ProfibusArea area, OccupantTable table, qint64 first, qint64 size, const QString& label)
{
    AreaOccupant occupant;
    occupant.area = area;
    occupant.table = table;
    occupant.first = first;
    occupant.size = size;
    occupant.label = label;
    return occupant;
}

void addStartUpBytes(const Communication& communication, const ObjectsMap& objectsMap,
                     QList<AreaOccupant>& occupants)
{
    // One input and one output byte are added only when En_Start_Up is on.
    if (!communication.startUp)
        return;
    // With the objects map on, the image takes the write byte from the input
    // area's counter and the status byte from the output area's.
    if (objectsMap.enabled) {
        // Here the input byte is the write command and the output byte the status; without the
        // objects map the input byte is the status and the output byte the command, each at its
        // ParGen.xml position.
        occupants.append(settingOccupant(ProfibusArea::Input, OccupantTable::StartUp,
                                         objectsMap.startUpCommandPosition, 1, QStringLiteral("Write Start-Up")));
        occupants.append(settingOccupant(ProfibusArea::Output, OccupantTable::StartUp,
                                         objectsMap.startUpStatusPosition, 1, QStringLiteral("Read Status Start-Up")));
        return;
    }
    occupants.append(settingOccupant(ProfibusArea::Input, OccupantTable::StartUp,
                                     communication.position(ParGenField::Status_Start_Up), 1,
                                     QStringLiteral("Read Status Start-Up (%1)")
                                         .arg(parGenElementName(ParGenField::Status_Start_Up))));
    occupants.append(settingOccupant(ProfibusArea::Output, OccupantTable::StartUp,
                                     communication.position(ParGenField::Com_Start_Up), 1,
                                     QStringLiteral("Write Start-Up (%1)")
                                         .arg(parGenElementName(ParGenField::Com_Start_Up))));
}

void addTriggeredSdoBytes(const Communication& communication, const ObjectsMap& objectsMap,
                          QList<AreaOccupant>& occupants)
{
    if (!communication.triggeredSdo)
        return;
    using P = ParGenField;
    struct Field {
        ProfibusArea area;
        ParGenField element;
        qint64 size;
        const char* caption;
    };
    // Seven fields lie in the input area and two in the output area; the input fields take 11
    // bytes in all from their ParGen.xml positions.
    static const Field fields[] = {
        {ProfibusArea::Input, P::TSDO_ID, 1, "ID"},
        {ProfibusArea::Input, P::TSDO_Index, 2, "Index"},
        {ProfibusArea::Input, P::TSDO_Sub, 1, "SubInd"},
        {ProfibusArea::Input, P::TSDO_WByte, 4, "W Bytes"},
        {ProfibusArea::Input, P::TSDO_NByte, 1, "N\u00B0 Byte"},
        {ProfibusArea::Input, P::TSDO_R_W, 1, "R/W"},
        {ProfibusArea::Input, P::TSDO_Trig, 1, "Trigger"},
        {ProfibusArea::Output, P::TSDO_RByte, 4, "R Bytes"},
        {ProfibusArea::Output, P::TSDO_Status, 1, "Status"},
    };
    // The header carries the positions of ParGen.xml in both modes.
    for (const Field& field : fields)
        occupants.append(settingOccupant(field.area, OccupantTable::TriggeredSdo, communication.position(field.element),
                                         field.size,
                                         QStringLiteral("Triggered SDO %1 (%2)")
                                             .arg(QString::fromUtf8(field.caption), parGenElementName(field.element))));
    if (!objectsMap.enabled)
        return;
    // The rooms come in addition to the fields; flagging them lets conflictingOccupants ignore a
    // room wherever one of the fields lies inside it.
    const std::pair<ProfibusArea, const AreaPlace*> rooms[] = {
        {ProfibusArea::Input, &objectsMap.triggeredSdoRequest},
        {ProfibusArea::Output, &objectsMap.triggeredSdoAnswer},
    };
    for (const auto& [area, place] : rooms) {
        AreaOccupant room = settingOccupant(area, OccupantTable::TriggeredSdo, place->position, place->size,
                                            area == ProfibusArea::Input ? QStringLiteral("Triggered SDO request room")
                                                                        : QStringLiteral("Triggered SDO answer room"));
        room.isTriggeredSdoRoom = true;
        occupants.append(room);
    }
}

void addNodeGuardStatus(const ObjectsMap& objectsMap, QList<AreaOccupant>& occupants)
{
    // Without the objects map, or with a status size of zero, no node guarding occupant is added.
    if (objectsMap.enabled && objectsMap.nodeGuardStatus.size > 0)
        occupants.append(settingOccupant(ProfibusArea::Output, OccupantTable::NodeGuarding,
                                         objectsMap.nodeGuardStatus.position, objectsMap.nodeGuardStatus.size,
                                         QStringLiteral("Node guarding status bits")));
}

// The occupants of a byte that conflict: a triggered SDO room does not count
// on a byte where one of the triggered SDO's own fields lies.
QList<int> conflictingOccupants(const QList<AreaOccupant>& occupants, const QList<int>& onByte)
{
    // Example: a byte holding the request room and TSDO_ID counts only TSDO_ID and is not shared;
    // the room and a PDO row count both and conflict; the room, TSDO_ID and a PDO row count
    // TSDO_ID and the PDO row.
    const bool fieldOnByte = std::any_of(onByte.begin(), onByte.end(), [&occupants](int i) {
        return occupants[i].table == OccupantTable::TriggeredSdo && !occupants[i].isTriggeredSdoRoom;
    });
    QList<int> counted;
    for (int i : onByte) {
        if (!(fieldOnByte && occupants[i].isTriggeredSdoRoom))
            counted.append(i);
    }
    return counted;
}

// Occupants of the other area are skipped, so each area is claimed by its own call.
AreaBytes claimBytes(ProfibusArea area, qint64 size, const QList<AreaOccupant>& occupants,
                     QList<AreaConflict>& conflicts)
{
    AreaBytes bytes;
    bytes.area = area;
    bytes.size = size;
    bytes.bytes.resize(size);
    for (int i = 0; i < occupants.size(); ++i) {
        const AreaOccupant& occupant = occupants[i];
        if (occupant.area != area)
            continue;
        // Parts before byte 0 or past the end are dropped here and reported later as OutsideArea.
        // Example: with size 32, an occupant at 30 of size 4 claims bytes 30 and 31 only.
        const qint64 from = std::max<qint64>(occupant.first, 0);
        const qint64 to = std::min<qint64>(occupant.first + occupant.size, size);
        // Indexes are appended in ascending order, so each byte's list is sorted and two bytes
        // with the same occupants give equal lists.
        for (qint64 b = from; b < to; ++b)
            bytes.bytes[b].occupants.append(i);
    }

    // Neighbouring bytes claimed by the same occupants make one conflict.
    std::optional<AreaConflict> open;
    for (qint64 b = 0; b < size; ++b) {
        AreaByte& byte = bytes.bytes[b];
        // Any occupied byte counts as used, shared or not, so free() is the number of bytes
        // nothing lies on.
        if (!byte.occupants.isEmpty())
            ++bytes.used;
        const QList<int> counted = conflictingOccupants(occupants, byte.occupants);
        byte.claimedTwice = counted.size() >= 2;
        // A run ends at a byte that is not shared or is shared by a different set. Example: a PDO
        // row on bytes 4 to 7 and an SDO row on 6 to 9 give one conflict, 6 to 7; a third row on
        // byte 7 alone splits it into 6 to 6 and 7 to 7.
        if (open && (!byte.claimedTwice || counted != open->occupants)) {
            conflicts.append(*open);
            open.reset();
        }
        if (!byte.claimedTwice)
            continue;
        if (open) {
            open->last = b;
        } else {
            AreaConflict conflict;
            conflict.kind = AreaConflict::Kind::SharedBytes;
            conflict.area = area;
            conflict.first = b;
            conflict.last = b;
            conflict.occupants = counted;
            open = conflict;
        }
    }
    // A run that reaches the last byte has no following byte to close it.
    if (open)
        conflicts.append(*open);
    return bytes;
}

QString byteRangeText(qint64 first, qint64 size)
{
    // A size of 0 or 1 reads as one byte; first 4 and size 3 give "bytes 4 to 6".
    return size <= 1 ? QStringLiteral("byte %1").arg(first)
                     : QStringLiteral("bytes %1 to %2").arg(first).arg(first + size - 1);
}

// "A", "A and B", "A, B and C".
QString listInWords(const QStringList& items)
{
    // No items give an empty string, one item gives the item itself.
    if (items.size() <= 1)
        return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
           + items.last();
}

} // namespace

QString occupantTableName(OccupantTable table)
{
    switch (table) {
    case OccupantTable::SdoServer:
        return QStringLiteral("SDO Server");
    case OccupantTable::SdoClient:
        return QStringLiteral("SDO Client");
    case OccupantTable::Pdo:
        return QStringLiteral("PDO");
    case OccupantTable::StartUp:
        return QStringLiteral("Start-up");
    case OccupantTable::TriggeredSdo:
        return QStringLiteral("Triggered SDO");
    case OccupantTable::NodeGuarding:
        return QStringLiteral("Node guarding");
    }
    // Reached only for a value that matches none of the enumerators.
    return QString();
}

QString areaName(ProfibusArea area)
{
    return area == ProfibusArea::Input ? QStringLiteral("Input") : QStringLiteral("Output");
}

QString areaSide(ProfibusArea area)
{
    return area == ProfibusArea::Input ? QStringLiteral("IN") : QStringLiteral("OUT");
}

QString AreaOccupant::name() const
{
    // Settings occupants have row 0 and are named by their label alone.
    if (row == 0)
        return label;
    const QString rowName = QStringLiteral("%1 %2 row %3").arg(occupantTableName(table), areaSide(area)).arg(row);
    return label.isEmpty() ? rowName : rowName + QStringLiteral(" (") + label + QLatin1Char(')');
}

QList<int> AreaMap::occupantsInAddressOrder(ProfibusArea area) const
{
    QList<int> ordered;
    for (int i = 0; i < occupants.size(); ++i) {
        if (occupants[i].area == area)
            ordered.append(i);
    }
    // stable_sort keeps occupants on the same first byte in index order, which is the order
    // computeAreaMap added them: mapping rows before settings bytes.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [this](int a, int b) { return occupants[a].first < occupants[b].first; });
    return ordered;
}

Result<AreaMap> computeAreaMap(const ProjectDocuments& documents)
{
    // A failing objects map stops the computation before any mapping row is read.
    const Result<ObjectsMap> objectsMap = Prepare_Objects_Map(documents);
    if (!objectsMap)
        return objectsMap.error();
    const Communication communication = readCommunication(documents.communication);

    AreaMap map;
    map.objectsMap = objectsMap->enabled;
    // This order fixes the occupant indexes, with the settings occupants after all rows; the first
    // list that fails ends the computation without a partial map.
    const ListSource sources[] = {
        {MappingList::SdoServerIn, OccupantTable::SdoServer}, {MappingList::SdoServerOut, OccupantTable::SdoServer},
        {MappingList::SdoClientIn, OccupantTable::SdoClient}, {MappingList::SdoClientOut, OccupantTable::SdoClient},
        {MappingList::PdoIn, OccupantTable::Pdo},             {MappingList::PdoOut, OccupantTable::Pdo},
    };
    for (const ListSource& source : sources) {
        if (const Failure failure = addRows(documents, source, *objectsMap, map.occupants))
            return *failure;
    }
    addStartUpBytes(communication, *objectsMap, map.occupants);
    addTriggeredSdoBytes(communication, *objectsMap, map.occupants);
    addNodeGuardStatus(*objectsMap, map.occupants);

    const std::pair<ProfibusArea, qint64> sizes[] = {
        {ProfibusArea::Input, communication.inputSize},
        {ProfibusArea::Output, communication.outputSize},
    };
    for (const auto& [area, documentSize] : sizes) {
        // Both areas' size conflicts are added before any byte is claimed, which puts them first
        // in conflicts.
        if (documentSize < 0 || documentSize > kProfibusAreaBytes) {
            AreaConflict conflict;
            conflict.kind = AreaConflict::Kind::AreaSize;
            conflict.area = area;
            conflict.documentSize = documentSize;
            map.conflicts.append(conflict);
        }
    }
    for (const auto& [area, documentSize] : sizes) {
        // Example: a document size of 300 gives an AreaSize conflict and an area drawn at the
        // largest size; a size of -1 draws an empty area, so every occupant of that area is then
        // reported outside.
        AreaBytes bytes = claimBytes(area, std::clamp<qint64>(documentSize, 0, kProfibusAreaBytes), map.occupants,
                                     map.conflicts);
        for (int i : map.occupantsInAddressOrder(area)) {
            // A zero-size occupant right at the end is not outside, since first + size equals the
            // area size.
            if (map.occupants[i].liesOutside(bytes.size)) {
                AreaConflict conflict;
                conflict.kind = AreaConflict::Kind::OutsideArea;
                conflict.area = area;
                conflict.first = map.occupants[i].first;
                conflict.last = map.occupants[i].last();
                conflict.occupants = {i};
                map.conflicts.append(conflict);
            }
        }
        (area == ProfibusArea::Input ? map.input : map.output) = std::move(bytes);
    }
    return map;
}

Result<AreaMap> areaMapFromFiles(const ProjectDocumentPaths& paths)
{
    // A document that fails to load is passed on as the error and no map is computed.
    const Result<ProjectDocuments> documents = loadProjectDocuments(paths);
    if (!documents)
        return documents.error();
    return computeAreaMap(*documents);
}

QString conflictText(const AreaMap& map, const AreaConflict& conflict)
{
    const QString area = areaName(conflict.area);
    switch (conflict.kind) {
    case AreaConflict::Kind::AreaSize:
        // The drawn size is recomputed with the same clamp computeAreaMap uses.
        return QStringLiteral("ParGen.xml gives %1 as %2, but a PROFIBUS area holds 0 to %3 bytes: "
                              "the %4 area is drawn with %5 bytes.")
            .arg(parGenElementName(conflict.area == ProfibusArea::Input ? ParGenField::Profi_NB_IN
                                                                        : ParGenField::Profi_NB_OUT))
            .arg(conflict.documentSize)
            .arg(kProfibusAreaBytes)
            .arg(area.toLower())
            .arg(std::clamp<qint64>(conflict.documentSize, 0, kProfibusAreaBytes));
    case AreaConflict::Kind::SharedBytes: {
        QStringList names;
        for (int i : conflict.occupants)
            names << map.occupants[i].name();
        // The size is rebuilt from first and last, so a one-byte conflict reads "byte N".
        return QStringLiteral("%1 area, %2: claimed by %3.")
            .arg(area, byteRangeText(conflict.first, conflict.last - conflict.first + 1), listInWords(names));
    }
    case AreaConflict::Kind::OutsideArea: {
        const AreaOccupant& occupant = map.occupants[conflict.occupants.value(0)];
        const qint64 areaSize = map.bytesOf(conflict.area).size;
        // Example: in a 32-byte area an occupant at 30 of size 4 lies partly outside; one at 40,
        // or one ending before byte 0, lies wholly outside.
        const bool wholly = occupant.last() < 0 || occupant.first >= areaSize;
        return QStringLiteral("%1 area (%2 bytes): %3 at %4 lies %5 outside the area.")
            .arg(area)
            .arg(areaSize)
            .arg(occupant.name(), byteRangeText(occupant.first, occupant.size),
                 wholly ? QStringLiteral("wholly") : QStringLiteral("partly"));
    }
    }
    return QString();
}

QString areaCountsText(const AreaBytes& bytes)
{
    // Since used counts only bytes inside the area, the parts of occupants outside it count
    // neither as used nor as free.
    return QStringLiteral("%1 area: %2 bytes, %3 used, %4 free")
        .arg(areaName(bytes.area))
        .arg(bytes.size)
        .arg(bytes.used)
        .arg(bytes.free());
}

} // namespace tessaro
