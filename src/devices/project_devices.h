#pragma once

#include "devices/device_dictionary.h"
#include "project/devices_document.h"
#include "project/error.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro {

// The CANopen devices of a project: the rows of devices.xml, each with the
// dictionary of its EDS file in the project's devices/ folder.

struct ProjectDevice {
    DeviceEntry entry;
    // Empty when the EDS file cannot be read.
    DeviceDictionary dictionary;
    // Why the EDS file cannot be read: missing, a link, or not a valid EDS.
    Failure problem;
};

// The dictionaries of the project's devices by node ID.
using DeviceDictionaries = QMap<int, DeviceDictionary>;

class ProjectDevices {
public:
    // Reads devices.xml and every device's EDS file. A project without
    // devices.xml has no devices; a devices.xml or devices/ folder that cannot
    // be read is an error. A device whose EDS file is missing or cannot be
    // read is kept with its problem (naming devices.xml and the row, or the
    // EDS file, the line and the problem), so that it can still be listed,
    // changed and removed.
    static Result<ProjectDevices> load(const QString& projectFolder);

    const QString& projectFolder() const { return m_folder; }
    // In node ID order.
    const QList<ProjectDevice>& devices() const { return m_devices; }
    // The device at the node ID, or nullptr.
    const ProjectDevice* device(int nodeId) const;
    // The same, or an error naming devices.xml when no device has the node ID.
    Result<const ProjectDevice*> requiredDevice(int nodeId) const;
    // The dictionary of the device at the node ID, or the error when no device
    // has the node ID or its EDS file cannot be read.
    Result<const DeviceDictionary*> requiredDictionary(int nodeId) const;
    // The dictionaries of the devices whose EDS files could be read.
    DeviceDictionaries dictionaries() const;
    // The problems of the devices whose EDS files could not be read, in node ID order.
    QList<Error> problems() const;
    // The lowest node ID that add would take: from 1 to 127, used by no device
    // and not the gateway's own; nothing when every one is taken.
    std::optional<int> firstFreeNodeId() const;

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

    // Moves the device at `nodeId` to `newNodeId`, under the rules of add.
    Failure changeNodeId(int nodeId, int newNodeId);
    // Renames the device at the node ID; an empty name is refused.
    Failure rename(int nodeId, const QString& name);

private:
    explicit ProjectDevices(QString folder) : m_folder(std::move(folder)) {}

    QString documentPath() const;
    QString devicesFolder() const;
    // Nothing when the node ID can be given to a device: from 1 to 127, not
    // used by another device, and not the gateway's own.
    Failure nodeIdProblem(int nodeId) const;
    // Writes devices.xml for the devices and, once written, keeps them.
    Failure saveDevices(QList<ProjectDevice> devices);
    Result<QByteArray> documentBytes(const QList<ProjectDevice>& devices) const;

    QString m_folder;
    QList<ProjectDevice> m_devices;
};

} // namespace tessaro
