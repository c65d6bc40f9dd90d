/*
 * The SDO server editor hands its sdoServerEditor() description to MappingEditor, which does all
 * the work.
 */
#include "editors/ui/tf_set_sdo_server_access.h"

#include "editors/mapping_editor_descriptions.h"

namespace tessaro {

TFSetSDOServerAccess::TFSetSDOServerAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent)
    : MappingEditor(sdoServerEditor(), services, swapDialogs, parent)
{
}

} // namespace tessaro
