#pragma once

#include "devices/device_dictionary.h"
#include "project/devices_document.h"
#include "project/error.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

// The CANopen devices of a project: the rows of devices.xml, each with the
// dictionary of its EDS file in the project's devices/ folder.

struct ProjectDevice {
    DeviceEntry entry;
    DeviceDictionary dictionary;
};

class ProjectDevices {
public:
    // Reads devices.xml and every device's EDS file. A project without
    // devices.xml has no devices. A device whose EDS file is missing or cannot
    // be read is an error naming devices.xml and the row, or the EDS file, the
    // line and the problem.
    static Result<ProjectDevices> load(const QString& projectFolder);

    const QString& projectFolder() const { return m_folder; }
    // In node ID order.
    const QList<ProjectDevice>& devices() const { return m_devices; }
    // The device at the node ID, or nullptr.
    const ProjectDevice* device(int nodeId) const;
    // The same, or an error naming devices.xml when no device has the node ID.
    Result<const ProjectDevice*> requiredDevice(int nodeId) const;

    // Imports the EDS file at `edsPath` as the device at the node ID, named
    // `name` or, when empty, by the file's product name. The file is read
    // first and refused unless it is a valid EDS; the node ID must be from 1
    // to 127, free, and not the gateway's own (Can_Dev_Id). The file is copied
    // into devices/ under its own name, or a free one when another file has
    // it; an identical copy already there is shared. devices.xml is written
    // only once the copy is complete, and when that fails the new copy is
    // removed, so nothing changes. Gives the reader's warnings.
    Result<QStringList> add(const QString& edsPath, int nodeId, const QString& name = {});

    // Removes the device at the node ID from devices.xml, and then its EDS
    // file unless another device uses it. Gives a warning when the file stays
    // behind because it cannot be removed.
    Result<QStringList> remove(int nodeId);

private:
    explicit ProjectDevices(QString folder) : m_folder(std::move(folder)) {}

    QString documentPath() const;
    QString devicesFolder() const;
    Result<QByteArray> documentBytes(const QList<ProjectDevice>& devices) const;

    QString m_folder;
    QList<ProjectDevice> m_devices;
};

} // namespace tessaro
