#pragma once

#include "image/image_header.h"
#include "image/objects_map.h"
#include "project/project_documents.h"
#include "project/error.h"

#include <QByteArray>

namespace tessaro {

// The table area of the image: the rows of the four mapping documents as
// fixed-size records behind the header, in the order of the builders below.
// Each builder appends its records, stores its table address and row counts
// in the header, and takes at most the rows the editors can hold.

inline constexpr int kMappingRecordSize = 8;    // SDO server, SDO client and PDO rows
inline constexpr int kNodeGuardRecordSize = 4;
inline constexpr int kSdoRowLimit = 244;        // per SDO list
inline constexpr int kPdoRowLimit = 30;         // per PDO list
inline constexpr int kNodeGuardRowLimit = 32;

// Each one fails on a missing list, a missing attribute its record needs, or a
// text that is not an integer; the error names the document, the list, the row
// (from 1) and the attribute. A missing document gives an empty table.
Failure Build_SDO_Server_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea);
Failure Build_SDO_Client_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea);
Failure Build_PDO_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                        QByteArray& tableArea);
Failure Build_NodeGuard_Table(const ProjectDocuments& documents, ImageHeader& header, QByteArray& tableArea);

} // namespace tessaro
