#pragma once

#include "shell/desktop_services.h"
#include "shell/workspace.h"
#include "update/ui/update_progress_window.h"
#include "update/updater_command.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace tessaro {

struct AreaOccupant;
class TFNew_Project;
class TFOpenConf;
class TFpargen;
class SwapDialogs;
class TFSetPDOAccess;
class TFSetSDOClientAccess;
class TFSetSDOServerAccess;
class TFSetNodeGuard;
class TFAbout;
class TFBootCAN;

// Where a mapping editor opens: its page (list) and the row selected.
struct StartCell {
    int list = 0;
    int row = 1;
};

// The main window: the eight steps, "About", "X" and the web link. It owns the
// workspace and runs the start-up sequence when it is created.
class TFTessaroFirmWare : public QWidget {
    Q_OBJECT
public:
    TFTessaroFirmWare(const QString& programFolder, DesktopServices services, QWidget* parent = nullptr);
    ~TFTessaroFirmWare() override;

    Workspace& workspace() { return m_workspace; }
    const Workspace& workspace() const { return m_workspace; }

    // The one click handler of the window's buttons, dispatching on the button's name.
    void Btn_Click(const QString& buttonName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption);
    void updateCaption();
    // Reads where the project stands into the status beside each step.
    void showStepStatus();

    // One method per command of the window; each later dialog is wired in its own method.
    void Create_New_Project();
    void Open_Project();
    void showAbout();
    // The PROFIBUS area map of the saved documents.
    void showAreaMap();
    void showCommunicationSettings();
    void showSdoServerAccess(StartCell start = {});
    void showSdoClientAccess(StartCell start = {});
    void showPdoAccess(StartCell start = {});
    // The editor of the table that holds the occupant, on its page with its row selected.
    void openEditorOf(const AreaOccupant& occupant);
    void showNodeGuarding();
    // The project's CANopen devices and their dictionaries.
    void showDevices();
    void Save_EDS();
    void Save_GSD();
    void Update_Device();
    // The last step of Update_Device, once bank.bin has been written.
    void showUpdateDialog();
    // Starts the updater and waits for it to end, at most updaterTimeLimit; `tipo`
    // asks for a hidden window. Called by the update dialog.
    void Start_Program(const ProgramCommand& command, bool tipo);

    Workspace m_workspace;
    DesktopServices m_services;
    QLabel* m_webLink = nullptr;
    QList<QLabel*> m_stepStatus;
    TFNew_Project* m_newProjectDialog = nullptr;
    TFOpenConf* m_openProjectDialog = nullptr;
    TFpargen* m_communicationDialog = nullptr;

    // The mapping editors and the swap dialogs they share, created once on first use.
    SwapDialogs& swapDialogs();
    std::unique_ptr<SwapDialogs> m_swapDialogs;
    TFSetSDOServerAccess* m_sdoServerAccess = nullptr;
    TFSetSDOClientAccess* m_sdoClientAccess = nullptr;
    TFSetPDOAccess* m_pdoAccess = nullptr;
    TFSetNodeGuard* m_nodeGuard = nullptr;
    // Created at their first showing and kept, so the update dialog's choices stay.
    TFAbout* m_about = nullptr;
    TFBootCAN* m_bootCan = nullptr;
    // Remembers an updater that outlived the wait, so that a second is not started beside it.
    UpdaterRunner m_updater{m_services};
};

} // namespace tessaro
