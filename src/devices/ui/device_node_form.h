#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace tessaro {

// Which values of a device the form lets the user change; the other one is
// shown for context only.
enum class DeviceFormFields { NodeIdAndName, NodeId, Name };

// The small form behind "Add Device…", "Change Node ID…" and "Rename…": a
// node ID and a name. It checks nothing itself: the project's devices decide
// whether a node ID or name can be taken, and their message is shown over it.
class DeviceNodeForm final : public QDialog {
    Q_OBJECT
public:
    DeviceNodeForm(const QString& title, DeviceFormFields fields, QWidget* parent = nullptr);

    // What the form says of the device: its product and EDS file.
    void setDescription(const QString& text);
    void setNodeId(int nodeId);
    int nodeId() const;
    void setName(const QString& name);
    QString name() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DeviceFormFields m_fields;
    QLabel* m_description = nullptr;
    QSpinBox* m_nodeId = nullptr;
    QLineEdit* m_name = nullptr;
};

} // namespace tessaro
