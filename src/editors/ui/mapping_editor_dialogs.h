#pragma once

#include "editors/ui/mapping_editor.h"

namespace tessaro {

// SDO server access: objects of the gateway's own object dictionary (sdo.xml).
class TFSetSDOServerAccess final : public MappingEditor {
    Q_OBJECT
public:
    TFSetSDOServerAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent = nullptr);
};

// SDO client access: objects of other CANopen devices polled by the gateway (sdo_client.xml).
class TFSetSDOClientAccess final : public MappingEditor {
    Q_OBJECT
public:
    TFSetSDOClientAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent = nullptr);
};

// PDO access: transmit and receive PDOs (pdo.xml).
class TFSetPDOAccess final : public MappingEditor {
    Q_OBJECT
public:
    TFSetPDOAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent = nullptr);
};

} // namespace tessaro
