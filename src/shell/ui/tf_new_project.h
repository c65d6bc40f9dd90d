#pragma once

#include "shell/desktop_services.h"
#include "shell/workspace.h"

#include <QDialog>

class QLineEdit;

namespace tessaro {

// "Create New Project": asks for a name, creates the project folder with its
// bin folder below PROJECTS and makes the project current. Accepted only once
// the project exists; a refused name leaves the dialog open with the name as typed.
class TFNew_Project : public QDialog {
    Q_OBJECT
public:
    TFNew_Project(Workspace& workspace, DesktopServices services, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Btn_OKClick();

    Workspace& m_workspace;
    DesktopServices m_services;
    QLineEdit* m_name = nullptr;
};

} // namespace tessaro
