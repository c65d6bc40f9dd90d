#include "areamap/area_map.h"

#include "project/document_fields.h"
#include "image/image_tables.h"
#include "image/objects_map.h"
#include "project/integer_text.h"

#include <algorithm>
#include <optional>

namespace tessaro {

namespace {

// The communication settings that place bytes, read the way the image builder
// reads them: flags on when their low 8 bits are 1, positions 0 when missing
// or not an integer, area sizes 244 when missing or not an integer.
struct Communication {
    qint64 inputSize = kMaxAreaSize;
    qint64 outputSize = kMaxAreaSize;
    bool startUp = false;
    bool triggeredSdo = false;
    const LoadedDocument* parGen = nullptr;

    qint64 position(const char* element) const
    {
        if (!parGen->exists())
            return 0;
        const DocumentFields fields = DocumentFields::childElementsOf(*parGen->root, parGen->path);
        return qint32(fields.optional(element).value_or(0));
    }
};

Communication readCommunication(const LoadedDocument& parGen)
{
    Communication communication;
    communication.parGen = &parGen;
    if (!parGen.exists())
        return communication;
    const DocumentFields fields = DocumentFields::childElementsOf(*parGen.root, parGen.path);
    const auto isOne = [&fields](const char* element) { return (fields.optional(element).value_or(0) & 0xFF) == 1; };
    const auto size = [&fields](const char* element) {
        return qint64(qint32(fields.optional(element).value_or(quint32(kMaxAreaSize))));
    };
    communication.inputSize = size("Profi_NB_IN");
    communication.outputSize = size("Profi_NB_OUT");
    communication.startUp = isOne("En_Start_Up");
    communication.triggeredSdo = isOne("TSDO_Enable");
    return communication;
}

// "0x" and at least `digits` upper-case hexadecimal digits when the text is a
// non-negative number; otherwise the text as stored.
QString hexText(const QString& text, int digits)
{
    const std::optional<qint32> number = parseIntegerText(text);
    if (!number || *number < 0)
        return text;
    return QStringLiteral("0x") + QString::number(*number, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString attributeText(const XmlElement& row, const char* name)
{
    return row.attribute(QString::fromLatin1(name)).value_or(QString());
}

QString canOpenObjectOf(OccupantTable table, const XmlElement& row)
{
    const QString object = hexText(attributeText(row, "Index"), 4) + QLatin1Char('/')
                           + hexText(attributeText(row, "SubIndex"), 2);
    switch (table) {
    case OccupantTable::SdoServer:
        return object;
    case OccupantTable::SdoClient: {
        const QString node = attributeText(row, "IdDev");
        const std::optional<qint32> number = parseIntegerText(node);
        return QStringLiteral("node ") + (number ? QString::number(*number) : node) + QStringLiteral(", ") + object;
    }
    case OccupantTable::Pdo:
        return QStringLiteral("COB-ID ") + hexText(attributeText(row, "Cob_Id"), 3);
    default:
        return QString();
    }
}

QString swapCodeOf(OccupantTable table, const XmlElement& row)
{
    // The image gives an SDO row without a swap code the code 0.
    const std::optional<QString> swap = row.attribute(u"Swap");
    if (!swap)
        return table == OccupantTable::Pdo ? QString() : QStringLiteral("0x00");
    return hexText(*swap, 2);
}

struct ListSource {
    MappingList list;
    const LoadedDocument& document;
    OccupantTable table;
    const char* positionAttribute;
    int rowLimit;
};

// The rows the image carries, at their stored addresses or, with the objects
// map on, at the positions the image builder gives them.
Failure addRows(const ListSource& source, const ObjectsMap& objectsMap, QList<AreaOccupant>& occupants)
{
    if (!source.document.exists())
        return std::nullopt;
    const MappingListInfo& info = mappingListInfo(source.list);
    const XmlElement* listElement = source.document.root->child(info.listName);
    if (!listElement)
        return Error{source.document.path, QStringLiteral("list ") + info.listName, QStringLiteral("the list is missing")};
    const auto& rows = listElement->children();
    const qsizetype count = std::min<qsizetype>(qsizetype(rows.size()), source.rowLimit);
    for (qsizetype k = 0; k < count; ++k) {
        const XmlElement& row = rows[size_t(k)];
        AreaOccupant occupant;
        occupant.area = info.area;
        occupant.table = source.table;
        occupant.row = int(k + 1);
        // Each mapping document holds two lists, its IN list first.
        occupant.list = int(source.list) % 2;
        if (objectsMap.enabled) {
            const AreaPlace place = objectsMap.rowsOf(source.list).value(k);
            occupant.first = place.position;
            occupant.size = place.size;
        } else {
            DocumentFields fields = DocumentFields::attributesOf(row, source.document.path, rowLocation(info.listName, k));
            occupant.first = qint32(fields.required(source.positionAttribute));
            // The record holds the size in one byte.
            occupant.size = fields.required(info.sizeAttribute.toLatin1().constData()) & 0xFF;
            if (fields.failure())
                return fields.failure();
        }
        occupant.label = attributeText(row, "Mnemonic");
        occupant.canOpenObject = canOpenObjectOf(source.table, row);
        occupant.swapCode = swapCodeOf(source.table, row);
        occupants.append(occupant);
    }
    return std::nullopt;
}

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
    if (!communication.startUp)
        return;
    // With the objects map on, the image takes the write byte from the input
    // area's counter and the status byte from the output area's.
    if (objectsMap.enabled) {
        occupants.append(settingOccupant(ProfibusArea::Input, OccupantTable::StartUp,
                                         objectsMap.startUpCommandPosition, 1, QStringLiteral("Write Start-Up")));
        occupants.append(settingOccupant(ProfibusArea::Output, OccupantTable::StartUp,
                                         objectsMap.startUpStatusPosition, 1, QStringLiteral("Read Status Start-Up")));
        return;
    }
    occupants.append(settingOccupant(ProfibusArea::Input, OccupantTable::StartUp,
                                     communication.position("Status_Start_Up"), 1,
                                     QStringLiteral("Read Status Start-Up (Status_Start_Up)")));
    occupants.append(settingOccupant(ProfibusArea::Output, OccupantTable::StartUp,
                                     communication.position("Com_Start_Up"), 1,
                                     QStringLiteral("Write Start-Up (Com_Start_Up)")));
}

void addTriggeredSdoBytes(const Communication& communication, const ObjectsMap& objectsMap,
                          QList<AreaOccupant>& occupants)
{
    if (!communication.triggeredSdo)
        return;
    struct Field {
        ProfibusArea area;
        const char* element;
        qint64 size;
        const char* caption;
    };
    static const Field fields[] = {
        {ProfibusArea::Input, "TSDO_ID", 1, "ID"},
        {ProfibusArea::Input, "TSDO_Index", 2, "Index"},
        {ProfibusArea::Input, "TSDO_Sub", 1, "SubInd"},
        {ProfibusArea::Input, "TSDO_WByte", 4, "W Bytes"},
        {ProfibusArea::Input, "TSDO_NByte", 1, "N\u00B0 Byte"},
        {ProfibusArea::Input, "TSDO_R_W", 1, "R/W"},
        {ProfibusArea::Input, "TSDO_Trig", 1, "Trigger"},
        {ProfibusArea::Output, "TSDO_RByte", 4, "R Bytes"},
        {ProfibusArea::Output, "TSDO_Status", 1, "Status"},
    };
    // The header carries the positions of ParGen.xml in both modes.
    for (const Field& field : fields)
        occupants.append(settingOccupant(field.area, OccupantTable::TriggeredSdo, communication.position(field.element),
                                         field.size,
                                         QStringLiteral("Triggered SDO %1 (%2)")
                                             .arg(QString::fromUtf8(field.caption), QString::fromLatin1(field.element))));
    if (!objectsMap.enabled)
        return;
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
    if (objectsMap.enabled && objectsMap.nodeGuardStatus.size > 0)
        occupants.append(settingOccupant(ProfibusArea::Output, OccupantTable::NodeGuarding,
                                         objectsMap.nodeGuardStatus.position, objectsMap.nodeGuardStatus.size,
                                         QStringLiteral("Node guarding status bits")));
}

// The occupants of a byte that conflict: a triggered SDO room does not count
// on a byte where one of the triggered SDO's own fields lies.
QList<int> conflictingOccupants(const QList<AreaOccupant>& occupants, const QList<int>& onByte)
{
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
        const qint64 from = std::max<qint64>(occupant.first, 0);
        const qint64 to = std::min<qint64>(occupant.first + occupant.size, size);
        for (qint64 b = from; b < to; ++b)
            bytes.bytes[b].occupants.append(i);
    }

    // Neighbouring bytes claimed by the same occupants make one conflict.
    std::optional<AreaConflict> open;
    for (qint64 b = 0; b < size; ++b) {
        AreaByte& byte = bytes.bytes[b];
        if (!byte.occupants.isEmpty())
            ++bytes.used;
        const QList<int> counted = conflictingOccupants(occupants, byte.occupants);
        byte.claimedTwice = counted.size() >= 2;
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
    if (open)
        conflicts.append(*open);
    return bytes;
}

QString byteRangeText(qint64 first, qint64 size)
{
    return size <= 1 ? QStringLiteral("byte %1").arg(first)
                     : QStringLiteral("bytes %1 to %2").arg(first).arg(first + size - 1);
}

// "A", "A and B", "A, B and C".
QString listInWords(const QStringList& items)
{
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
    std::stable_sort(ordered.begin(), ordered.end(),
                     [this](int a, int b) { return occupants[a].first < occupants[b].first; });
    return ordered;
}

Result<AreaMap> computeAreaMap(const ProjectDocuments& documents)
{
    const Result<ObjectsMap> objectsMap = Prepare_Objects_Map(documents);
    if (!objectsMap)
        return objectsMap.error();
    const Communication communication = readCommunication(documents.parGen);

    AreaMap map;
    map.objectsMap = objectsMap->enabled;
    const ListSource sources[] = {
        {MappingList::SdoServerIn, documents.sdo, OccupantTable::SdoServer, "Add_Profi", kSdoRowLimit},
        {MappingList::SdoServerOut, documents.sdo, OccupantTable::SdoServer, "Add_Profi", kSdoRowLimit},
        {MappingList::SdoClientIn, documents.sdoClient, OccupantTable::SdoClient, "Add_Profi", kSdoRowLimit},
        {MappingList::SdoClientOut, documents.sdoClient, OccupantTable::SdoClient, "Add_Profi", kSdoRowLimit},
        {MappingList::PdoIn, documents.pdo, OccupantTable::Pdo, "Pos_PRofi", kPdoRowLimit},
        {MappingList::PdoOut, documents.pdo, OccupantTable::Pdo, "Pos_PRofi", kPdoRowLimit},
    };
    for (const ListSource& source : sources) {
        if (const Failure failure = addRows(source, *objectsMap, map.occupants))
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
        if (documentSize < 0 || documentSize > kMaxAreaSize) {
            AreaConflict conflict;
            conflict.kind = AreaConflict::Kind::AreaSize;
            conflict.area = area;
            conflict.documentSize = documentSize;
            map.conflicts.append(conflict);
        }
    }
    for (const auto& [area, documentSize] : sizes) {
        AreaBytes bytes = claimBytes(area, std::clamp<qint64>(documentSize, 0, kMaxAreaSize), map.occupants,
                                     map.conflicts);
        for (int i : map.occupantsInAddressOrder(area)) {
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
        return QStringLiteral("ParGen.xml gives %1 as %2, but a PROFIBUS area holds 0 to %3 bytes: "
                              "the %4 area is drawn with %5 bytes.")
            .arg(conflict.area == ProfibusArea::Input ? QStringLiteral("Profi_NB_IN") : QStringLiteral("Profi_NB_OUT"))
            .arg(conflict.documentSize)
            .arg(kMaxAreaSize)
            .arg(area.toLower())
            .arg(std::clamp<qint64>(conflict.documentSize, 0, kMaxAreaSize));
    case AreaConflict::Kind::SharedBytes: {
        QStringList names;
        for (int i : conflict.occupants)
            names << map.occupants[i].name();
        return QStringLiteral("%1 area, %2: claimed by %3.")
            .arg(area, byteRangeText(conflict.first, conflict.last - conflict.first + 1), listInWords(names));
    }
    case AreaConflict::Kind::OutsideArea: {
        const AreaOccupant& occupant = map.occupants[conflict.occupants.value(0)];
        const qint64 areaSize = map.bytesOf(conflict.area).size;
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
    return QStringLiteral("%1 area: %2 bytes, %3 used, %4 free")
        .arg(areaName(bytes.area))
        .arg(bytes.size)
        .arg(bytes.used)
        .arg(bytes.free());
}

} // namespace tessaro
