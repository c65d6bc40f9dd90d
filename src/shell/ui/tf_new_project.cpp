/*
 * Builds the Create New Project dialog and ties OK to Btn_OKClick, which alone decides whether the
 * dialog closes.
 */
#include "shell/ui/tf_new_project.h"

#include "shell/new_project.h"
#include "shell/ui/ok_cancel_bar.h"
#include "shell/ui/mnemonics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaro {

TFNew_Project::TFNew_Project(Workspace& workspace, DesktopServices services, QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_services(services)
{
    setObjectName(QStringLiteral("FNew_Project"));
    setWindowTitle(QStringLiteral("Create New Project"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("E_New_Proj"));
    auto* label = new QLabel(QStringLiteral("Name project"), this);
    label->setBuddy(m_name);

    // OK is the default button: the Enter key in the edit box confirms the name.
    const OkCancelBar buttons = makeOkCancelBar(this);
    // OK is not wired to accept, so the dialog closes only after createNewProject succeeds.
    connect(buttons.ok, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addStretch();
    layout->addLayout(buttons.layout);

    setFixedSize(331, 136);
    assignMnemonics(*this);
}

void TFNew_Project::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system keeps what was typed.
    if (event->spontaneous())
        return;
    // Each show by the program starts with an empty name and the cursor in the box.
    m_name->clear();
    m_name->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    // createNewProject returns a message only when it refuses the name or fails; that message is
    // shown and the dialog stays open.
    if (const auto message = createNewProject(m_workspace, m_name->text())) {
        m_services.messages.showError(*message);
        return;
    }
    accept();
}

} // namespace tessaro
