#include "editors/ui/tf_swap2.h"

#include <QPushButton>

namespace tessaro {

TFSwap2::TFSwap2(QWidget* parent)
    : ByteSwapDialog(fourPositionSwapLayout(), QStringLiteral("FSwap2"), 318, parent)
{
}

void TFSwap2::applyOpeningRule()
{
    // BYTE4 and BYTE3 exist only in values of more than two bytes.
    const bool wide = m_dimension > 2;
    positionButton(0)->setEnabled(wide);
    positionButton(1)->setEnabled(wide);
    m_value &= swapMaskForSize(m_dimension);
}

bool TFSwap2::positionActs(int position) const
{
    return position >= 2 || m_dimension > 2;
}

} // namespace tessaro
