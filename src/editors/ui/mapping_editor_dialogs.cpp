/*
 * Builds the three mapping editors, each a MappingEditor that differs only in the description
 * passed up: sdoServerEditor(), sdoClientEditor() or pdoEditor(). The services, SWAP dialogs and
 * parent are passed on unchanged.
 */
#include "editors/ui/mapping_editor_dialogs.h"

#include "editors/mapping_editor_descriptions.h"

namespace tessaro {

TFSetSDOServerAccess::TFSetSDOServerAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent)
    : MappingEditor(sdoServerEditor(), services, swapDialogs, parent)
{
}

TFSetSDOClientAccess::TFSetSDOClientAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent)
    : MappingEditor(sdoClientEditor(), services, swapDialogs, parent)
{
}

TFSetPDOAccess::TFSetPDOAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent)
    : MappingEditor(pdoEditor(), services, swapDialogs, parent)
{
}

} // namespace tessaro
