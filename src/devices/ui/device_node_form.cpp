/*
 * Small modal dialog for a device's node ID and name, with an optional description above them. The
 * fields value chosen at construction decides which of the two can be edited and which one gets
 * the focus when the dialog is shown. Callers fill it with setDescription, setNodeId and setName,
 * run it, and then read nodeId and name.
 */
#include "devices/ui/device_node_form.h"

#include "project/devices_document.h"
#include "shell/ui/mnemonics.h"
#include "shell/ui/named_widget.h"
#include "shell/ui/ok_cancel_bar.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessaro {

DeviceNodeForm::DeviceNodeForm(const QString& title, DeviceFormFields fields, QWidget* parent)
    : QDialog(parent), m_fields(fields)
{
    setObjectName(QStringLiteral("FDeviceNode"));
    setWindowTitle(title);
    setModal(true);

    // Hidden until setDescription gives it text, so that forms without a description keep no empty
    // gap.
    m_description = named<QLabel>(QStringLiteral("L_Device"), QString(), this);
    m_description->setWordWrap(true);
    m_description->setMinimumWidth(420);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_description->hide();

    m_nodeId = named<QSpinBox>(QStringLiteral("SE_NodeID"), this);
    // QSpinBox keeps its value within this range, so setNodeId cannot show an ID outside it.
    m_nodeId->setRange(kMinDeviceNodeId, kMaxDeviceNodeId);
    // In Name mode the node ID is shown but cannot be changed. In NodeId mode the name is shown
    // read-only (next lines).
    m_nodeId->setEnabled(fields != DeviceFormFields::Name);
    m_name = named<QLineEdit>(QStringLiteral("E_Name"), this);
    m_name->setReadOnly(fields == DeviceFormFields::NodeId);
    m_name->setMinimumWidth(260);

    auto* nodeIdLabel = named<QLabel>(QStringLiteral("L_NodeID"), QStringLiteral("Node ID:"), this);
    nodeIdLabel->setBuddy(m_nodeId);
    auto* nameLabel = named<QLabel>(QStringLiteral("L_Name"), QStringLiteral("Name:"), this);
    nameLabel->setBuddy(m_name);
    auto* form = new QFormLayout;
    form->addRow(nodeIdLabel, m_nodeId);
    form->addRow(nameLabel, m_name);

    const OkCancelBar bar = makeOkCancelBar(this);
    connect(bar.ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addLayout(form);
    layout->addLayout(bar.layout);
    // With a fixed-size layout the dialog follows its contents, so it shrinks or grows as the
    // description is hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    assignMnemonics(*this);
}

void DeviceNodeForm::setDescription(const QString& text)
{
    m_description->setText(text);
    m_description->setVisible(!text.isEmpty());
}

void DeviceNodeForm::setNodeId(int nodeId)
{
    m_nodeId->setValue(nodeId);
}

int DeviceNodeForm::nodeId() const
{
    return m_nodeId->value();
}

void DeviceNodeForm::setName(const QString& name)
{
    m_name->setText(name);
}

QString DeviceNodeForm::name() const
{
    return m_name->text();
}

void DeviceNodeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The value the user came to change has the focus, selected so that typing replaces it.
    if (m_fields == DeviceFormFields::Name) {
        m_name->setFocus(Qt::OtherFocusReason);
        m_name->selectAll();
    } else {
        m_nodeId->setFocus(Qt::OtherFocusReason);
        m_nodeId->selectAll();
    }
}

} // namespace tessaro
