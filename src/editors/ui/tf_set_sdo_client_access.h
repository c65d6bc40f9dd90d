#pragma once

#include "editors/ui/mapping_editor.h"

namespace tessaro {

// SDO client access: objects of other CANopen devices polled by the gateway (sdo_client.xml).
class TFSetSDOClientAccess final : public MappingEditor {
    Q_OBJECT
public:
    TFSetSDOClientAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent = nullptr);
};

} // namespace tessaro
