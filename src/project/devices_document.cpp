/*
 * Reads and writes devices.xml and checks the names of EDS copies. Reading loads the document if
 * present and checks each child in turn: a node ID from 1 to 127, no repeated ID, and a File
 * attribute that passes deviceFileNameProblem. It stops at the first bad row, then sorts the
 * devices by node ID. Writing emits the entries in the order given. plainDeviceFileName applies
 * the same character and ending rules that deviceFileNameProblem checks, so its result always
 * passes that check.
 */
#include "project/devices_document.h"

#include "project/mapping_document.h"
#include "project/project_documents.h"
#include "project/stored_value.h"
#include "project/xml_element.h"

#include <algorithm>

namespace tessaro {

namespace {

QString rootName()
{
    return QStringLiteral("CANopen_Devices");
}

QString rowName()
{
    return QStringLiteral("device");
}

// Characters Windows does not allow in a name, separators of both systems among them.
bool allowedInFileName(QChar c)
{
    // Control characters below 0x20, such as tab and newline, are rejected along with the listed
    // ones.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() >= 0x20 && !forbidden.contains(c);
}

} // namespace

QString deviceAttributeName(DeviceAttribute attribute)
{
    switch (attribute) {
    case DeviceAttribute::NodeID:
        return QStringLiteral("NodeID");
    case DeviceAttribute::Name:
        return QStringLiteral("Name");
    case DeviceAttribute::File:
        // File breaks out to the return after the switch, so every path returns a name.
        break;
    }
    return QStringLiteral("File");
}

QString devicesDocumentFileName()
{
    return QStringLiteral("devices.xml");
}

QString devicesFolderName()
{
    return QStringLiteral("devices");
}

std::optional<QString> deviceFileNameProblem(const QString& fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("the file name is empty");
    // These two would name the devices folder itself or its parent rather than a file in it.
    if (fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return QStringLiteral("\"%1\" is not a file name").arg(fileName);
    for (const QChar c : fileName) {
        if (!allowedInFileName(c))
            return QStringLiteral("\"%1\" is not a plain file name inside %2/").arg(fileName, devicesFolderName());
    }
    // Windows drops a trailing dot or blank, so such a name would open another file there.
    if (fileName.endsWith(QLatin1Char('.')) || fileName.endsWith(QLatin1Char(' ')))
        return QStringLiteral("\"%1\" ends with a dot or a blank").arg(fileName);
    return std::nullopt;
}

QString plainDeviceFileName(const QString& fileName)
{
    QString name = fileName;
    for (QChar& c : name) {
        if (!allowedInFileName(c))
            c = QLatin1Char('_');
    }
    // The loop repeats until the name ends in neither, so "a. ." becomes "a".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // For example "..." loses every dot and becomes "device.eds", while "?" becomes "_" and is
    // kept.
    return name.isEmpty() ? QStringLiteral("device.eds") : name;
}

Result<QList<DeviceEntry>> readDevicesDocument(const QString& path)
{
    const Result<LoadedDocument> loaded = loadDocumentIfPresent(path);
    if (!loaded)
        return loaded.error();
    QList<DeviceEntry> devices;
    if (!loaded->exists())
        return devices;
    // Every child element counts as a device whatever its tag. The index k starts at 0, and
    // rowLocation shows it from 1.
    const auto& rows = loaded->root->children();
    for (size_t k = 0; k < rows.size(); ++k) {
        const XmlElement& row = rows[k];
        const QString where = rowLocation({}, qsizetype(k));
        const auto at = [&](DeviceAttribute attribute) {
            return where + QStringLiteral(", attribute ") + deviceAttributeName(attribute);
        };
        const std::optional<QString> nodeAttribute = row.attribute(deviceAttributeName(DeviceAttribute::NodeID));
        if (!nodeAttribute)
            return Error{path, at(DeviceAttribute::NodeID), QStringLiteral("the attribute is missing")};
        // Text that is not an integer gives nothing and fails the same check as an ID out of
        // range.
        const std::optional<qint32> nodeId = StoredValue(*nodeAttribute).signedNumber();
        if (!nodeId || *nodeId < kMinDeviceNodeId || *nodeId > kMaxDeviceNodeId) {
            return Error{path, at(DeviceAttribute::NodeID),
                         QStringLiteral("\"%1\" is not a node ID from %2 to %3")
                             .arg(*nodeAttribute)
                             .arg(kMinDeviceNodeId)
                             .arg(kMaxDeviceNodeId)};
        }
        // The check runs against the rows accepted so far, so the error names the later of two
        // equal IDs in document order.
        const auto same = [&](const DeviceEntry& d) { return d.nodeId == *nodeId; };
        if (std::any_of(devices.cbegin(), devices.cend(), same))
            return Error{path, at(DeviceAttribute::NodeID), QStringLiteral("node ID %1 is given twice").arg(*nodeId)};
        const std::optional<QString> file = row.attribute(deviceAttributeName(DeviceAttribute::File));
        if (!file)
            return Error{path, at(DeviceAttribute::File), QStringLiteral("the attribute is missing")};
        if (const std::optional<QString> problem = deviceFileNameProblem(*file))
            return Error{path, at(DeviceAttribute::File), *problem};
        // Name is optional and becomes empty when it is missing.
        devices.append({*nodeId, row.attribute(deviceAttributeName(DeviceAttribute::Name)).value_or(QString()), *file});
    }
    // Sorting happens only after every row has been checked, so row numbers in errors follow the
    // document.
    std::sort(devices.begin(), devices.end(),
              [](const DeviceEntry& a, const DeviceEntry& b) { return a.nodeId < b.nodeId; });
    return devices;
}

Result<QByteArray> devicesDocumentBytes(const QList<DeviceEntry>& devices, const QString& path)
{
    XmlElement root(rootName());
    for (const DeviceEntry& device : devices) {
        XmlElement& row = root.addChild(rowName());
        // Node IDs and file names are written as given without checks, and an empty Name is still
        // written as an attribute.
        row.addAttribute(deviceAttributeName(DeviceAttribute::NodeID), QString::number(device.nodeId));
        row.addAttribute(deviceAttributeName(DeviceAttribute::Name), device.name);
        row.addAttribute(deviceAttributeName(DeviceAttribute::File), device.fileName);
    }
    return toXmlBytes(root, path);
}

} // namespace tessaro
