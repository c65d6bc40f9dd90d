#pragma once

#include "editors/ui/mapping_editor.h"

namespace tessaro {

// SDO server access: objects of the gateway's own object dictionary (sdo.xml).
class TFSetSDOServerAccess final : public MappingEditor {
    Q_OBJECT
public:
    TFSetSDOServerAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent = nullptr);
};

} // namespace tessaro
