#pragma once

#include "editors/ui/mapping_editor.h"

namespace tessaro {

// PDO access: transmit and receive PDOs (pdo.xml).
class TFSetPDOAccess final : public MappingEditor {
    Q_OBJECT
public:
    TFSetPDOAccess(DesktopServices services, SwapDialogs& swapDialogs, QWidget* parent = nullptr);
};

} // namespace tessaro
