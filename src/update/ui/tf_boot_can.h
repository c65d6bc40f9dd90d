#pragma once

#include "shell/workspace.h"
#include "update/port_lister.h"
#include "update/updater_command.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tessaro {

// "Update Firmware by CAN Bus": page 1 picks the port of the USB to CAN converter
// and the bus rate, page 2 what to download and read back, and starts the updater.
// Created once; the rate and the four options stay from one showing to the next,
// the port list is probed afresh at every showing.
class TFBootCAN final : public QDialog {
    Q_OBJECT
public:
    // Starts the updater and waits for it (the main window's Start_Program);
    // the flag asks for a hidden window.
    using ProgramStarter = std::function<void(const ProgramCommand& command, bool hidden)>;

    TFBootCAN(const Workspace& workspace, PortLister& ports, ProgramStarter startProgram, QWidget* parent = nullptr);

    // Fills the port list afresh and selects its first entry.
    void update_ComPort();
    // What the controls say now.
    UpdateChoices choices() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void LbButton2Click();
    void LbButton4Click();

    const Workspace& m_workspace;
    PortLister& m_ports;
    ProgramStarter m_startProgram;

    QStackedWidget* m_pages;
    QComboBox* m_port;
    QComboBox* m_rate;
    QToolButton* m_refresh;
    QPushButton* m_next;
    QCheckBox* m_firmware;
    QCheckBox* m_readFirmware;
    QCheckBox* m_project;
    QCheckBox* m_readProject;
    QPushButton* m_execute;
};

} // namespace tessaro
