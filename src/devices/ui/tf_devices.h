#pragma once

#include "devices/project_devices.h"
#include "devices/ui/device_node_form.h"
#include "shell/desktop_services.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace tessaro {

// "Devices": the CANopen devices of the project, each with the EDS file it was
// imported from, and the object dictionary of the selected one. Adding,
// moving to another node ID, renaming and removing a device go through the
// project's devices, which keep devices.xml and the copies in devices/; after
// each change the list is shown afresh and the device stays selected.
class TFDevices final : public QDialog {
    Q_OBJECT
public:
    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    using ModalRunner = std::function<int(QDialog&)>;

    TFDevices(ProjectDevices devices, DesktopServices services, QWidget* parent = nullptr);

    // Replaces the modal run (exec) of the node ID and name form, so that
    // tests can fill it in without a blocking event loop.
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

    // The node ID of the selected device; nothing when none is selected.
    std::optional<int> selectedNodeId() const;

    void addDevice();
    void changeNodeId();
    void renameDevice();
    void removeDevice();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createDeviceList();
    QWidget* createDictionaryView();
    // Shows the devices as they are now and selects the one at the node ID.
    void showDevices(std::optional<int> selectNodeId);
    // The dictionary of the selected device, or its problem.
    void showSelectedDevice();
    void showMessageInsteadOfTree(const QString& text);
    // Runs the form until the change it asks for succeeds (true) or the user
    // cancels; each refusal is shown and the form comes back with what the user typed.
    bool runForm(DeviceNodeForm& form, const QString& refusal, const std::function<Failure(const DeviceNodeForm&)>& apply);
    // The form on the selected device's node ID and name, applied to that device.
    void editSelectedDevice(const QString& title, DeviceFormFields fields, const QString& refusal,
                            const std::function<Failure(int nodeId, const DeviceNodeForm&)>& apply);

    ProjectDevices m_devices;
    DesktopServices m_services;
    ModalRunner m_runModal;
    // Where the file chooser starts: the project folder, then the folder of the last file chosen.
    QString m_chooserFolder;
    QSplitter* m_splitter = nullptr;
    QTableWidget* m_list = nullptr;
    QStackedWidget* m_dictionary = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_remove = nullptr;
};

} // namespace tessaro
