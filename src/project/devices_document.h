#pragma once

#include "project/error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tessaro {

// devices.xml: the CANopen devices on the project's network, one element per
// device with its node ID, its name and the name of its EDS file, a copy kept
// in the project's devices/ folder so that a copied project stays complete.
// No file means no devices.

enum class DeviceAttribute { NodeID, Name, File };

QString deviceAttributeName(DeviceAttribute attribute);
// "devices.xml" and "devices", inside the project folder.
QString devicesDocumentFileName();
QString devicesFolderName();

inline constexpr int kMinDeviceNodeId = 1;
inline constexpr int kMaxDeviceNodeId = 127;

struct DeviceEntry {
    int nodeId = 0;
    QString name;
    // A plain file name inside devices/.
    QString fileName;

    friend bool operator==(const DeviceEntry&, const DeviceEntry&) = default;
};

// Nothing when the name can serve as a file inside devices/; otherwise why not.
// Only a plain name is taken: a path could make the project read or remove
// files outside its folder.
std::optional<QString> deviceFileNameProblem(const QString& fileName);
// The name of an imported file made fit for devices/: each character a file
// name cannot hold becomes "_", trailing dots and blanks go, and an empty
// name becomes "device.eds".
QString plainDeviceFileName(const QString& fileName);

// Reads devices.xml, its devices in node ID order; no file at the path gives
// none. Every element child of the root is a device. A node ID that is not
// from 1 to 127 or repeats another, a missing File or one that is not a plain
// file name is an error naming the file, the row and the attribute.
Result<QList<DeviceEntry>> readDevicesDocument(const QString& path);

// The document for the devices in the order given; an error when a name
// cannot be stored in XML.
Result<QByteArray> devicesDocumentBytes(const QList<DeviceEntry>& devices, const QString& path);

} // namespace tessaro
