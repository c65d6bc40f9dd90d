#pragma once

#include "shell/desktop_services.h"

#include <QDialog>
#include <QStringList>

namespace tessaro {

// A dialog that reads its document while it is being shown. What the reading
// has to report (a load error, rows left out) waits until the window is on
// the screen, so that the message box appears with the dialog behind it and
// the user sees what the message is about.
class EditorDialog : public QDialog {
    Q_OBJECT
public:
    void setVisible(bool visible) override;

protected:
    EditorDialog(Messages& messages, QWidget* parent) : QDialog(parent), m_messages(messages) {}

    // Shows the error once the dialog is visible; at once when it already is.
    void reportWhenShown(const QString& error);

private:
    Messages& m_messages;
    QStringList m_pending;
    bool m_showing = false;
};

} // namespace tessaro
