/*
 * Owns the four-position and eight-position swap dialogs and runs the one a request names, modally
 * through a runner that can be replaced.
 */
#include "editors/ui/swap_dialogs.h"

namespace tessaro {

SwapDialogs::SwapDialogs()
    : m_fourPosition(std::make_unique<TFSwap2>()),
      m_eightPosition(std::make_unique<TFSwap>()),
      m_runModal([](QDialog& dialog) { return dialog.exec(); })
{
}

SwapDialogs::~SwapDialogs() = default;

std::optional<quint8> SwapDialogs::edit(const SwapRequest& request)
{
    ByteSwapDialog* dialog = nullptr;
    if (request.dialog == SwapDialogKind::FourPosition) {
        // Only the four-position dialog takes the request's size, and it takes it before the code
        // is set.
        m_fourPosition->setDimension(request.size);
        dialog = m_fourPosition.get();
    } else {
        dialog = m_eightPosition.get();
    }
    dialog->setValue(request.code);
    if (m_runModal(*dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog->value();
}

} // namespace tessaro
