/*
 * Holds back errors reported while the dialog is being shown, then shows them once it is visible.
 */
#include "shell/ui/editor_dialog.h"

#include <utility>

namespace tessaro {

void EditorDialog::setVisible(bool visible)
{
    // True only while a hidden dialog is being made visible.
    m_showing = visible && !isVisible();
    QDialog::setVisible(visible);
    m_showing = false;
    if (!visible)
        return;
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString& error : pending)
        m_messages.showError(error);
}

void EditorDialog::reportWhenShown(const QString& error)
{
    if (m_showing)
        m_pending << error;
    else
        m_messages.showError(error);
}

} // namespace tessaro
