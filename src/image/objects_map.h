#pragma once

#include "project/error.h"
#include "project/mapping_layout.h"
#include "project/profibus_area.h"
#include "project/project_documents.h"

#include <QList>
#include <QString>

#include <array>

namespace tessaro {

// The objects map: with the project option GDS_PDO on, the gateway does not use
// the PROFIBUS addresses stored in the mapping documents; every row gets the
// next free byte of its area instead, in a fixed order, and the start-up bytes,
// the triggered SDO and the node guarding status bits follow the rows.
// Whoever draws or checks the PROFIBUS areas of such a project uses these
// positions, exactly as the image does.

// Where a row lies in its area: from `position` for `size` bytes.
struct AreaPlace {
    qint64 position = 0;
    qint64 size = 0;
};

struct ObjectsMap {
    // GDS_PDO's low 8 bits are 1. When off, nothing below is computed: the rows
    // keep the addresses stored in their documents.
    bool enabled = false;

    // Per mapping list, one place per row of the document, also for rows beyond
    // the number the image takes (they still move the counters).
    std::array<QList<AreaPlace>, kMappingListCount> rows;
    const QList<AreaPlace>& rowsOf(MappingList list) const { return rows[int(list)]; }

    // With En_Start_Up on: the start-up command byte (input area) and the
    // start-up status byte (output area); both 0 otherwise.
    qint64 startUpCommandPosition = 0;
    qint64 startUpStatusPosition = 0;

    // Room kept for the triggered SDO (request in the input area, answer in the
    // output area) and the node guarding status bits (output area); size 0 when
    // the feature is off. The image still takes the triggered SDO's positions
    // from ParGen.xml.
    AreaPlace triggeredSdoRequest;
    AreaPlace triggeredSdoAnswer;
    AreaPlace nodeGuardStatus;

    // The next free byte of each area once everything is placed.
    qint64 inputAreaCounter = 0;
    qint64 outputAreaCounter = 0;
};

// Decides the objects map from ParGen.xml and, when it is on, places every row
// of sdo.xml, sdo_client.xml and pdo.xml. Errors name the document, the list,
// the row and the attribute (a missing list, a missing or non-integer NByte or
// Dimension).
Result<ObjectsMap> Prepare_Objects_Map(const ProjectDocuments& documents);

} // namespace tessaro
