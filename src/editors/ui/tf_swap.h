#pragma once

#include "editors/ui/byte_swap_dialog.h"

namespace tessaro {

// Eight positions for PDO values; bit 0x01 has no position and stays as it was.
class TFSwap final : public ByteSwapDialog {
    Q_OBJECT
public:
    explicit TFSwap(QWidget* parent = nullptr);
};

} // namespace tessaro
