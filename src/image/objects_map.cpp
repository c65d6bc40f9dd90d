#include "image/objects_map.h"

#include "project/document_fields.h"

namespace tessaro {

namespace {

// Bytes of the triggered SDO request: node ID 1, index 2, subindex 1, write data 4,
// byte count 1, read/write selector 1, trigger 1.
constexpr qint64 kTriggeredSdoRequestBytes = 11;
// Bytes of its answer: read data 4, status 1.
constexpr qint64 kTriggeredSdoAnswerBytes = 5;

struct Switches {
    bool objectsMap = false;
    bool startUp = false;
    bool triggeredSdo = false;
    bool nodeGuard = false;
};

Switches readSwitches(const LoadedDocument& parGen)
{
    Switches switches;
    if (!parGen.exists())
        return switches;
    const DocumentFields fields = DocumentFields::childElementsOf(*parGen.root, parGen.path);
    const auto isOne = [&fields](const char* element) { return (fields.optional(element).value_or(0) & 0xFF) == 1; };
    switches.objectsMap = isOne("GDS_PDO");
    switches.startUp = isOne("En_Start_Up");
    switches.triggeredSdo = isOne("TSDO_Enable");
    switches.nodeGuard = isOne("Node_Guard");
    return switches;
}

// Places every row of the list at the counter of its area.
Failure placeRows(const LoadedDocument& document, MappingList list, ObjectsMap& map)
{
    const MappingListInfo& info = mappingListInfo(list);
    const XmlElement* listElement = document.root->child(info.listName);
    if (!listElement)
        return Error{document.path, QStringLiteral("list ") + info.listName, QStringLiteral("the list is missing")};
    qint64& counter = info.area == ProfibusArea::Input ? map.inputAreaCounter : map.outputAreaCounter;
    const auto& rows = listElement->children();
    for (size_t k = 0; k < rows.size(); ++k) {
        DocumentFields fields = DocumentFields::attributesOf(rows[k], document.path, rowLocation(info.listName, qsizetype(k)));
        const qint64 size = fields.required(info.sizeAttribute.toLatin1().constData()) & 0xFF;
        if (fields.failure())
            return fields.failure();
        map.rows[int(list)].append({counter, size});
        counter += size;
    }
    return std::nullopt;
}

AreaPlace takeRoom(qint64& counter, qint64 size)
{
    const AreaPlace place{counter, size};
    counter += size;
    return place;
}

} // namespace

const MappingListInfo& mappingListInfo(MappingList list)
{
    static const std::array<MappingListInfo, kMappingListCount> lists = {{
        {MappingList::SdoServerIn, QStringLiteral("ProfiBUS_IN"), QStringLiteral("NByte"), ProfibusArea::Input},
        {MappingList::SdoServerOut, QStringLiteral("ProfiBUS_OUT"), QStringLiteral("NByte"), ProfibusArea::Output},
        {MappingList::SdoClientIn, QStringLiteral("ProfiBUS_IN"), QStringLiteral("NByte"), ProfibusArea::Output},
        {MappingList::SdoClientOut, QStringLiteral("ProfiBUS_OUT"), QStringLiteral("NByte"), ProfibusArea::Input},
        {MappingList::PdoIn, QStringLiteral("Profi_IN_to_TPDO"), QStringLiteral("Dimension"), ProfibusArea::Input},
        {MappingList::PdoOut, QStringLiteral("Profi_OUT_to_TPDO"), QStringLiteral("Dimension"), ProfibusArea::Output},
    }};
    return lists[int(list)];
}

Result<ObjectsMap> Prepare_Objects_Map(const ProjectDocuments& documents)
{
    ObjectsMap map;
    const Switches switches = readSwitches(documents.parGen);
    map.enabled = switches.objectsMap;
    if (!map.enabled)
        return map;

    const std::pair<const LoadedDocument*, std::array<MappingList, 2>> placed[] = {
        {&documents.sdo, {MappingList::SdoServerIn, MappingList::SdoServerOut}},
        {&documents.sdoClient, {MappingList::SdoClientIn, MappingList::SdoClientOut}},
        {&documents.pdo, {MappingList::PdoIn, MappingList::PdoOut}},
    };
    for (const auto& [document, lists] : placed) {
        if (!document->exists())
            continue;
        for (MappingList list : lists) {
            if (const Failure failure = placeRows(*document, list, map))
                return *failure;
        }
    }

    if (switches.startUp) {
        map.startUpCommandPosition = takeRoom(map.inputAreaCounter, 1).position;
        map.startUpStatusPosition = takeRoom(map.outputAreaCounter, 1).position;
    }
    if (switches.triggeredSdo) {
        map.triggeredSdoRequest = takeRoom(map.inputAreaCounter, kTriggeredSdoRequestBytes);
        map.triggeredSdoAnswer = takeRoom(map.outputAreaCounter, kTriggeredSdoAnswerBytes);
    }
    if (switches.nodeGuard && documents.nodeGuard.exists()) {
        // One status bit per guarded node, rounded up to whole bytes.
        const qint64 nodes = qint64(documents.nodeGuard.root->children().size());
        map.nodeGuardStatus = takeRoom(map.outputAreaCounter, (nodes + 7) / 8);
    }
    return map;
}

} // namespace tessaro
