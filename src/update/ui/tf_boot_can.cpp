/*
 * Builds the two-page update dialog and turns its controls into an updater command. A show asked
 * for by the program centres the dialog, probes the ports again and returns to page 1. Next moves
 * to page 2. Execute combines choices() with the workspace's folders and hands the command to the
 * injected starter, which runs the program and waits for it. Ports come from the injected
 * PortLister.
 */
#include "update/ui/tf_boot_can.h"

#include "shell/ui/centre_on_screen.h"
#include "shell/ui/named_widget.h"
#include "shell/ui/mnemonics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// The options start checked at program start.
QCheckBox* namedCheckBox(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = named<QCheckBox>(name, text, parent);
    box->setChecked(true);
    return box;
}

// No button of the dialog takes Enter by default.
QPushButton* namedButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = named<QPushButton>(name, text, parent);
    // Enter goes only to the button that FormShow or LbButton2Click marks as default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFBootCAN::TFBootCAN(const Workspace& workspace, PortLister& ports, ProgramStarter startProgram, QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_ports(ports), m_startProgram(std::move(startProgram))
{
    setObjectName(QStringLiteral("FBootCAN"));
    setWindowTitle(QStringLiteral("Update Firmware by CAN Bus"));

    // Page 1: port and rate.
    auto* portPage = new QWidget;
    portPage->setObjectName(QStringLiteral("P_Port"));
    auto* title = named<QLabel>(QStringLiteral("Label1"), QStringLiteral("Update the GW58213 by the CAN Bus"), portPage);
    // The title's own font is copied, made bold and reused for page 2's title, so both titles
    // match.
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* portLabel = named<QLabel>(QStringLiteral("Label4"), QStringLiteral(" Select the COM port of USB to CAN Converter"),
                                 portPage);
    m_port = new QComboBox(portPage);
    m_port->setObjectName(QStringLiteral("CB_Com"));
    // As buddy, the list takes the focus when the label's mnemonic is used.
    portLabel->setBuddy(m_port);
    m_refresh = new QToolButton(portPage);
    m_refresh->setObjectName(QStringLiteral("LbButton1"));
    m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_refresh->setToolTip(QStringLiteral("Search the ports again"));
    m_refresh->setAccessibleName(QStringLiteral("Search the ports again"));
    auto* rateLabel = named<QLabel>(QStringLiteral("Label3"), QStringLiteral("Select the BaudRate of CAN "), portPage);
    m_rate = new QComboBox(portPage);
    m_rate->setObjectName(QStringLiteral("CB_CAN_Search"));
    m_rate->addItems(updateRateEntries());
    // Index 0 is set only here, so a rate picked later survives re-showing; FormShow leaves the
    // rate alone.
    m_rate->setCurrentIndex(0);
    rateLabel->setBuddy(m_rate);
    auto* cancel = namedButton(QStringLiteral("LbButton3"), QStringLiteral("Cancel"), portPage);
    m_next = namedButton(QStringLiteral("LbButton2"), QStringLiteral("Next"), portPage);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(m_port, 1);
    portRow->addWidget(m_refresh);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_next);
    auto* portLayout = new QVBoxLayout(portPage);
    portLayout->addWidget(title);
    portLayout->addWidget(portLabel);
    portLayout->addLayout(portRow);
    portLayout->addWidget(rateLabel);
    portLayout->addWidget(m_rate);
    portLayout->addStretch();
    portLayout->addLayout(buttons);

    // Page 2: the options, covering the whole window.
    auto* optionsPage = new QWidget;
    optionsPage->setObjectName(QStringLiteral("P_Options"));
    auto* optionsTitle = named<QLabel>(QStringLiteral("Label7"), QStringLiteral("Update Device Options"), optionsPage);
    optionsTitle->setFont(titleFont);
    m_firmware = namedCheckBox(QStringLiteral("CB_Firm"), QStringLiteral("Firmware"), optionsPage);
    m_readFirmware = namedCheckBox(QStringLiteral("CB_RFirm"), QStringLiteral("Read Firmware when finish"), optionsPage);
    m_project = namedCheckBox(QStringLiteral("CB_Proj"), QStringLiteral("Project"), optionsPage);
    m_readProject = namedCheckBox(QStringLiteral("CB_RProj"), QStringLiteral("Read Project when finish"), optionsPage);
    m_execute = namedButton(QStringLiteral("LbButton4"), QStringLiteral("Execute update firmware"), optionsPage);

    auto* options = new QGridLayout;
    // Column 0 holds nothing in the read-back rows, so its minimum width indents each read-back
    // option under the option above it, which spans both columns.
    options->setColumnMinimumWidth(0, 20);
    options->addWidget(m_firmware, 0, 0, 1, 2);
    options->addWidget(m_readFirmware, 1, 1);
    options->addWidget(m_project, 2, 0, 1, 2);
    options->addWidget(m_readProject, 3, 1);
    auto* executeRow = new QHBoxLayout;
    executeRow->addStretch();
    executeRow->addWidget(m_execute);
    auto* optionsLayout = new QVBoxLayout(optionsPage);
    optionsLayout->addWidget(optionsTitle);
    optionsLayout->addLayout(options);
    optionsLayout->addStretch();
    optionsLayout->addLayout(executeRow);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(portPage);
    m_pages->addWidget(optionsPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // The size is fixed, so both pages must fit in 358 by 210.
    setFixedSize(358, 210);
    assignMnemonics(*this);

    connect(m_refresh, &QToolButton::clicked, this, &TFBootCAN::update_ComPort);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_next, &QPushButton::clicked, this, &TFBootCAN::LbButton2Click);
    connect(m_execute, &QPushButton::clicked, this, &TFBootCAN::LbButton4Click);
}

void TFBootCAN::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only a
    // show the program asked for resets the dialog, so restoring keeps the page and the port.
    if (!event->spontaneous()) {
        centreOnScreen(*this);
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFBootCAN::FormShow()
{
    update_ComPort();
    // Back to page 1, with Next as the Enter button and Execute not; this undoes what
    // LbButton2Click set.
    m_pages->setCurrentIndex(0);
    m_next->setDefault(true);
    m_execute->setDefault(false);
    m_port->setFocus();
}

void TFBootCAN::update_ComPort()
{
    m_port->clear();
    m_port->addItems(m_ports.listPorts());
    // The first entry is selected, which serialPortEntries puts as a USB adapter on POSIX and the
    // lowest COM number on Windows. With no ports the index is -1.
    m_port->setCurrentIndex(m_port->count() > 0 ? 0 : -1);
}

UpdateChoices TFBootCAN::choices() const
{
    UpdateChoices choices;
    // Index -1 yields an empty port rather than the combo box's text.
    choices.port = m_port->currentIndex() >= 0 ? m_port->currentText() : QString();
    // The rate is passed as its index into updateRateEntries(), not as its text.
    choices.rateIndex = m_rate->currentIndex();
    choices.writeFirmware = m_firmware->isChecked();
    choices.readFirmware = m_readFirmware->isChecked();
    choices.writeProject = m_project->isChecked();
    choices.readProject = m_readProject->isChecked();
    return choices;
}

void TFBootCAN::LbButton2Click()
{
    m_pages->setCurrentIndex(1);
    m_next->setDefault(false);
    // Enter now runs Execute, and the focus starts at the first option.
    m_execute->setDefault(true);
    m_firmware->setFocus();
}

void TFBootCAN::LbButton4Click()
{
    // The project folder is empty when no project is open, and is passed on as it is.
    const UpdateFolders folders{m_workspace.programFolder(), m_workspace.masterFolder(), m_workspace.projectFolder()};
    // Execute never asks for a hidden window, and the dialog is neither closed nor hidden here.
    m_startProgram(updaterCommand(choices(), folders, currentHostSystem()), false);
}

} // namespace tessaro
