#pragma once

#include "editors/mapping_checks.h"
#include "editors/ui/tf_swap.h"
#include "editors/ui/tf_swap2.h"

#include <functional>
#include <memory>
#include <optional>

namespace tessaro {

// The two swap dialogs, created once and shared by the mapping editors.
class SwapDialogs {
public:
    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    using ModalRunner = std::function<int(QDialog&)>;

    SwapDialogs();
    ~SwapDialogs();

    TFSwap2& fourPosition() { return *m_fourPosition; }
    TFSwap& eightPosition() { return *m_eightPosition; }

    // Opens the dialog the request names with its code (and size); the new code
    // on OK, nothing on Cancel.
    std::optional<quint8> edit(const SwapRequest& request);

    // Replaces the modal run (exec) so that tests can drive a dialog without a
    // blocking event loop.
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

private:
    std::unique_ptr<TFSwap2> m_fourPosition;
    std::unique_ptr<TFSwap> m_eightPosition;
    ModalRunner m_runModal;
};

} // namespace tessaro
