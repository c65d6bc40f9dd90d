/*
 * The PDO editor hands its pdoEditor() description to MappingEditor, which does all the work.
 */
#include "editors/ui/tf_set_pdo_access.h"

#include "editors/mapping_editor_descriptions.h"

namespace tessaro {

TFSetPDOAccess::TFSetPDOAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent)
    : MappingEditor(pdoEditor(), services, swapDialogs, parent)
{
}

} // namespace tessaro
