/*
 * The SDO client editor hands its sdoClientEditor() description to MappingEditor, which does all
 * the work.
 */
#include "editors/ui/tf_set_sdo_client_access.h"

#include "editors/mapping_editor_descriptions.h"

namespace tessaro {

TFSetSDOClientAccess::TFSetSDOClientAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent)
    : MappingEditor(sdoClientEditor(), services, swapDialogs, parent)
{
}

} // namespace tessaro
