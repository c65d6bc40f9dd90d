/*
 * Passes the eight-position layout, the object name and 604 to ByteSwapDialog.
 */
#include "editors/ui/tf_swap.h"

namespace tessaro {

TFSwap::TFSwap(QWidget* parent) : ByteSwapDialog(eightPositionSwapLayout(), QStringLiteral("FSwap"), 604, parent)
{
}

} // namespace tessaro
