#include "image/objects_map.h"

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

Switches readSwitches(const std::optional<CommunicationSettings>& settings)
{
    if (!settings)
        return {};
    return {settings->option(ParGenField::GDS_PDO), settings->option(ParGenField::En_Start_Up),
            settings->option(ParGenField::TSDO_Enable), settings->option(ParGenField::Node_Guard)};
}

// Places every row of the list at the counter of its area.
Failure placeRows(const MappingDocument& document, MappingList list, ObjectsMap& map)
{
    const MappingListInfo& info = mappingListInfo(list);
    const auto rows = document.rows(info.listIndex);
    if (!rows)
        return rows.error();
    qint64& counter = info.area == ProfibusArea::Input ? map.inputAreaCounter : map.outputAreaCounter;
    for (const StoredRow& row : *rows) {
        const auto size = row.required(info.size);
        if (!size)
            return size.error();
        map.rows[int(list)].append({counter, *size & 0xFF});
        counter += *size & 0xFF;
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

Result<ObjectsMap> Prepare_Objects_Map(const ProjectDocuments& documents)
{
    ObjectsMap map;
    const Switches switches = readSwitches(documents.communication);
    map.enabled = switches.objectsMap;
    if (!map.enabled)
        return map;

    for (int list = 0; list < kMappingListCount; ++list) {
        if (const Failure failure = placeRows(documents.documentOf(MappingList(list)), MappingList(list), map))
            return *failure;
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
        const qint64 nodes = documents.nodeGuard.rows(0)->size();
        map.nodeGuardStatus = takeRoom(map.outputAreaCounter, (nodes + 7) / 8);
    }
    return map;
}

} // namespace tessaro
