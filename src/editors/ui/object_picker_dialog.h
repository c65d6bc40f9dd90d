#pragma once

#include "devices/object_picker.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tessaro {

// The list a mapping editor offers for one row: the objects of a device (SDO
// client rows, with the device to choose) or the devices' default PDOs (PDO
// rows). Typing in the search field filters the list at once; the arrow keys
// move in the list from the search field, Enter or a double-click picks the
// selected line, Escape cancels.
class ObjectPickerDialog final : public QDialog {
    Q_OBJECT
public:
    // Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
    using ModalRunner = std::function<int(QDialog&)>;

    struct Device {
        int nodeId;
        QString name;
        QList<ObjectCandidate> objects;
    };

    explicit ObjectPickerDialog(QWidget* parent = nullptr);

    // Lists the objects of the device at `nodeId`. When no device has it, the
    // first device is shown and the keyboard starts in the device box, so that
    // the user chooses the device first.
    void offerObjects(const QList<Device>& devices, int nodeId);
    void offerPdos(const QList<PdoCandidate>& candidates);

    // The device of the chosen object.
    int chosenNode() const;
    // The line selected when the dialog was accepted.
    std::optional<ObjectCandidate> chosenObject() const;
    std::optional<PdoCandidate> chosenPdo() const;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the list with what the device and the search text leave, the first line selected.
    void refill();
    int selectedLine() const;

    QLabel* m_deviceLabel = nullptr;
    QComboBox* m_device = nullptr;
    QLineEdit* m_search = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;

    QList<Device> m_devices;
    QList<PdoCandidate> m_pdos;
    bool m_offersPdos = false;
    // The lines shown, in list order.
    QList<ObjectCandidate> m_shownObjects;
    QList<PdoCandidate> m_shownPdos;
};

} // namespace tessaro
