#pragma once

#include "editors/mapping_editor_description.h"

namespace tessaro {

// The three mapping editors of a project.
const MappingEditorDescription& sdoServerEditor();  // TFSetSDOServerAccess, sdo.xml
const MappingEditorDescription& sdoClientEditor();  // TFSetSDOClientAccess, sdo_client.xml
const MappingEditorDescription& pdoEditor();        // TFSetPDOAccess, pdo.xml

} // namespace tessaro
