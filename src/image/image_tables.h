#pragma once

#include "image/image_header.h"
#include "image/image_table_layout.h"
#include "image/objects_map.h"
#include "project/error.h"
#include "project/project_documents.h"

#include <QByteArray>

namespace tessaro {

// Each builder appends the records of its table to the table area, stores the
// table address and row counts in the header, and takes at most the rows the
// editors can hold. Each one fails on a missing list, a missing attribute its
// record needs, or a text that is not an integer; the error names the
// document, the list, the row (from 1) and the attribute. A missing document
// gives an empty table.
Failure Build_SDO_Server_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea);
Failure Build_SDO_Client_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea);
Failure Build_PDO_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                        QByteArray& tableArea);
Failure Build_NodeGuard_Table(const ProjectDocuments& documents, ImageHeader& header, QByteArray& tableArea);

} // namespace tessaro
