#pragma once

#include "editors/ui/byte_swap_dialog.h"

namespace tessaro {

// Four positions for SDO values of 1, 2 or 4 bytes; BYTE4 and BYTE3 act only
// for values of more than two bytes.
class TFSwap2 final : public ByteSwapDialog {
    Q_OBJECT
public:
    explicit TFSwap2(QWidget* parent = nullptr);

    quint8 dimension() const { return m_dimension; }
    void setDimension(quint8 sizeInBytes) { m_dimension = sizeInBytes; }

protected:
    void applyOpeningRule() override;
    bool positionActs(int position) const override;

private:
    quint8 m_dimension = 0;
};

} // namespace tessaro
