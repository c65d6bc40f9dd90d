/*
 * Keeps a project's device list in step with devices.xml and the EDS copies in its devices/
 * folder. load builds the list once, reading each EDS file and keeping a device whose file cannot
 * be read together with its problem. add, remove, changeNodeId and rename each build a changed
 * copy of the list and write devices.xml from it; only when that write succeeds do they replace
 * m_devices, so the list in memory follows the file on disk. Node IDs are checked against
 * kMinDeviceNodeId..kMaxDeviceNodeId, against the other devices and against the gateway's
 * Can_Dev_Id read from ParGen.xml.
 */
#include "devices/project_devices.h"

#include "devices/device_description.h"
#include "project/communication_settings.h"
#include "project/path_checks.h"
#include "project/platform_files.h"
#include "project/safe_save.h"
#include "project/stored_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessaro {

namespace {

QString nodeText(int nodeId)
{
    return QStringLiteral("node ID %1").arg(nodeId);
}

// Used both to spot a device already naming a candidate copy and to decide whether a removed
// device's file is still in use.
bool sameFileName(const QString& a, const QString& b)
{
    // Windows finds files regardless of case, so two such names are one file there.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The bytes of a file the reader has already accepted, so of limited size.
std::optional<QByteArray> contentOf(const QString& path, bool followLinks)
{
    QFile file(path);
    // A non-empty text from openRegularFileForReading means the file was refused, and that is
    // reported as no content. The same happens for a read error. In add, this makes an unreadable
    // file compare unequal to any readable source.
    if (!openRegularFileForReading(file, followLinks).isEmpty())
        return std::nullopt;
    // Reading one byte past the limit keeps the read bounded while still letting an oversized file
    // differ from a copy cut at the limit.
    QByteArray bytes = file.read(kMaxDeviceFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// "drive.eds" -> "drive_2.eds".
QString numberedFileName(const QString& fileName, int number)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("_%1").arg(number);
    // A dot at position 0 counts as no extension, so ".eds" with 3 gives ".eds_3" and "README"
    // with 2 gives "README_2".
    return dot > 0 ? fileName.left(dot) + suffix + fileName.mid(dot) : fileName + suffix;
}

Result<int> gatewayNodeId(const QString& projectFolder)
{
    const auto settings = readCommunicationSettings(projectFolder + QStringLiteral("/ParGen.xml"));
    if (!settings)
        return settings.error();
    // With no settings stored, the value used is the newValue text of the Can_Dev_Id element, read
    // as a number, or 0 when it is not one.
    if (!settings->has_value())
        return int(
            StoredValue(QString::fromLatin1(parGenElement(ParGenField::Can_Dev_Id).newValue)).number().value_or(0));
    // Stored settings that lack the field, or hold an unreadable one, give an error. nodeIdProblem
    // passes that error on, so every node ID is refused until the settings are fixed.
    const Result<quint32> id = (*settings)->required(ParGenField::Can_Dev_Id);
    if (!id)
        return id.error();
    return int(*id);
}

// Names tried for a copy before giving up, as when the folder cannot be read.
constexpr int kMaxNumberedNames = 1000;

} // namespace

QString ProjectDevices::documentPath() const
{
    return m_folder + QLatin1Char('/') + devicesDocumentFileName();
}

QString ProjectDevices::devicesFolder() const
{
    return m_folder + QLatin1Char('/') + devicesFolderName();
}

const ProjectDevice* ProjectDevices::device(int nodeId) const
{
    const auto found = std::find_if(m_devices.cbegin(), m_devices.cend(),
                                    [nodeId](const ProjectDevice& d) { return d.entry.nodeId == nodeId; });
    // The pointer points into m_devices. Any change that replaces the list leaves it dangling.
    return found == m_devices.cend() ? nullptr : &*found;
}

Result<const ProjectDevice*> ProjectDevices::requiredDevice(int nodeId) const
{
    if (const ProjectDevice* found = device(nodeId))
        return found;
    return Error{documentPath(), {}, QStringLiteral("no device has %1").arg(nodeText(nodeId))};
}

Result<const DeviceDictionary*> ProjectDevices::requiredDictionary(int nodeId) const
{
    const Result<const ProjectDevice*> found = requiredDevice(nodeId);
    if (!found)
        return found.error();
    // A device that exists but whose EDS file failed to load yields its stored problem, not an
    // empty dictionary.
    if ((*found)->problem)
        return *(*found)->problem;
    return &(*found)->dictionary;
}

DeviceDictionaries ProjectDevices::dictionaries() const
{
    DeviceDictionaries readable;
    for (const ProjectDevice& d : m_devices) {
        // Devices with a problem are left out. A caller looking up a node ID in the map cannot
        // tell a broken device from a missing one.
        if (!d.problem)
            readable.insert(d.entry.nodeId, d.dictionary);
    }
    return readable;
}

QList<Error> ProjectDevices::problems() const
{
    QList<Error> found;
    for (const ProjectDevice& d : m_devices) {
        if (d.problem)
            found << *d.problem;
    }
    return found;
}

std::optional<int> ProjectDevices::firstFreeNodeId() const
{
    // Settings that cannot be read reserve nothing here; add reports them.
    const Result<int> gateway = gatewayNodeId(m_folder);
    for (int nodeId = kMinDeviceNodeId; nodeId <= kMaxDeviceNodeId; ++nodeId) {
        if (!device(nodeId) && !(gateway && nodeId == *gateway))
            return nodeId;
    }
    return std::nullopt;
}

Result<ProjectDevices> ProjectDevices::load(const QString& projectFolder)
{
    ProjectDevices project(projectFolder);
    const Result<QList<DeviceEntry>> entries = readDevicesDocument(project.documentPath());
    // A devices.xml that cannot be read fails the whole load. A missing one is taken by
    // readDevicesDocument's result, per the header, as no devices.
    if (!entries)
        return entries.error();
    // With no entries the devices/ folder is never examined, so a project without devices needs no
    // such folder.
    if (entries->isEmpty())
        return project;
    // A link in the folder's place would let the project read files from anywhere.
    if (const Result<bool> folder = folderAt(project.devicesFolder(), Links::Refused); !folder)
        return folder.error();
    for (const DeviceEntry& entry : *entries) {
        ProjectDevice device{entry, {}, {}};
        const QString path = project.devicesFolder() + QLatin1Char('/') + entry.fileName;
        const Result<bool> present = regularFileAt(path, Links::Refused);
        // An error from regularFileAt, such as a link in the file's place, becomes the device's
        // problem and does not stop the load. The next entries are still read.
        if (!present) {
            device.problem = present.error();
        } else if (!*present) {
            device.problem = Error{
                project.documentPath(),
                nodeText(entry.nodeId) + QStringLiteral(", attribute ") + deviceAttributeName(DeviceAttribute::File),
                QStringLiteral("the EDS file %1/%2 does not exist").arg(devicesFolderName(), entry.fileName)};
        } else {
            Result<DeviceDescription> description = readDeviceDescription(path);
            if (description)
                device.dictionary = std::move(description).value().dictionary;
            else
                device.problem = description.error();
        }
        // Every entry is kept, broken or not, so the list matches the rows of devices.xml one for
        // one and in their order.
        project.m_devices.append(std::move(device));
    }
    return project;
}

Result<QByteArray> ProjectDevices::documentBytes(const QList<ProjectDevice>& devices) const
{
    QList<DeviceEntry> entries;
    for (const ProjectDevice& d : devices)
        entries.append(d.entry);
    // Only the entries are written. The dictionaries and problems exist only in memory and are
    // rebuilt by load.
    return devicesDocumentBytes(entries, documentPath());
}

Failure ProjectDevices::nodeIdProblem(int nodeId) const
{
    const QString document = documentPath();
    // The checks run in order: range, then other devices, then the gateway. Only the first failure
    // is reported, and the range check needs no file access.
    if (nodeId < kMinDeviceNodeId || nodeId > kMaxDeviceNodeId) {
        return Error{document,
                     {},
                     QStringLiteral("%1 is not a node ID from %2 to %3")
                         .arg(nodeId)
                         .arg(kMinDeviceNodeId)
                         .arg(kMaxDeviceNodeId)};
    }
    if (const ProjectDevice* taken = device(nodeId)) {
        return Error{document,
                     {},
                     QStringLiteral("%1 is already taken by \"%2\" (%3)")
                         .arg(nodeText(nodeId), taken->entry.name, taken->entry.fileName)};
    }
    const Result<int> gateway = gatewayNodeId(m_folder);
    if (!gateway)
        return gateway.error();
    if (nodeId == *gateway)
        return Error{
            document, {}, QStringLiteral("%1 is the gateway's own node ID (Can_Dev_Id)").arg(nodeText(nodeId))};
    return std::nullopt;
}

Result<QStringList> ProjectDevices::add(const QString& edsPath, int nodeId, const QString& name)
{
    const QString document = documentPath();
    if (Failure problem = nodeIdProblem(nodeId))
        return *problem;

    Result<DeviceDescription> description = readDeviceDescription(edsPath);
    if (!description)
        return description.error();
    // The source is read with links followed, because it is the user's own chosen file. Copies
    // inside devices/ are read with links refused. A source that cannot be read here compares as
    // empty bytes.
    const QByteArray source = contentOf(edsPath, true).value_or(QByteArray());

    // The copy keeps the file's name unless another file in devices/ has it;
    // a device made from the same file shares its copy.
    const QString folder = devicesFolder();
    const Result<bool> folderPresent = folderAt(folder, Links::Refused);
    if (!folderPresent)
        return folderPresent.error();
    // plainDeviceFileName turns the chosen file's name into the base name that numbered variants
    // are made from.
    const QString wanted = plainDeviceFileName(QFileInfo(edsPath).fileName());
    QString fileName;
    bool shared = false;
    // Candidates are the plain name, then "_2", "_3" and so on up to kMaxNumberedNames. For
    // example, with "drive.eds" used by a device with other content, "drive_2.eds" is tried next.
    // The loop stops at the first name it settles on.
    for (int number = 1; number <= kMaxNumberedNames && fileName.isEmpty(); ++number) {
        const QString candidate = number == 1 ? wanted : numberedFileName(wanted, number);
        const QString path = folder + QLatin1Char('/') + candidate;
        const auto user = std::find_if(m_devices.cbegin(), m_devices.cend(), [&candidate](const ProjectDevice& d) {
            return sameFileName(d.entry.fileName, candidate);
        });
        if (user != m_devices.cend()) {
            // A name already used by a device is taken only when that copy's bytes equal the
            // source. Otherwise the loop moves on, and a device's file is never overwritten.
            if (contentOf(folder + QLatin1Char('/') + user->entry.fileName, false) == source) {
                fileName = user->entry.fileName;
                shared = true;
            }
            continue;
        }
        // A file no device names is the user's; it is never replaced.
        const Result<bool> present = regularFileAt(path, Links::Refused);
        // A failed check on the candidate, such as a link there, skips the name just as an
        // existing file does.
        if (present && !*present)
            fileName = candidate;
    }

    if (fileName.isEmpty())
        return Error{folder, {}, QStringLiteral("no free file name for %1 in the folder").arg(wanted)};

    ProjectDevice added{{nodeId, name, fileName}, std::move(description->dictionary), {}};
    // With no name given, the product name is used, or else the source's name before its first
    // dot: "/x/drive.v2.eds" gives "drive.v2".
    if (added.entry.name.isEmpty())
        added.entry.name = added.dictionary.info.productName.isEmpty() ? QFileInfo(edsPath).completeBaseName()
                                                                       : added.dictionary.info.productName;
    QList<ProjectDevice> devices = m_devices;
    // The new device goes before the first device with a higher node ID, which keeps the list in
    // node order when it already was.
    const auto before = std::find_if(devices.begin(), devices.end(),
                                     [nodeId](const ProjectDevice& d) { return d.entry.nodeId > nodeId; });
    devices.insert(before, added);
    // The document bytes are built before anything touches the disk, so a failure here leaves no
    // copy or folder behind.
    const Result<QByteArray> bytes = documentBytes(devices);
    if (!bytes)
        return bytes.error();

    const QString copy = folder + QLatin1Char('/') + fileName;
    if (!shared) {
        // The folder is created only when it was absent, and only then removed on failure, so an
        // existing devices/ folder is never deleted.
        if (!*folderPresent && !QDir().mkdir(folder))
            return Error{folder, {}, QStringLiteral("the folder cannot be created")};
        if (Failure failure = copyFileSafely(edsPath, copy, Links::Followed)) {
            if (!*folderPresent)
                QDir().rmdir(folder);
            return *failure;
        }
    }
    // Failing to write devices.xml undoes the copy and any folder just made. A shared copy belongs
    // to another device and is left alone.
    if (Failure failure = saveFileSafely(document, *bytes, Links::Refused)) {
        if (!shared) {
            QFile::remove(copy);
            if (!*folderPresent)
                QDir().rmdir(folder);
        }
        return *failure;
    }
    // The accepted list replaces m_devices only after both files are in place.
    m_devices = devices;
    return description->warnings;
}

Result<QStringList> ProjectDevices::remove(int nodeId)
{
    const Result<const ProjectDevice*> removed = requiredDevice(nodeId);
    if (!removed)
        return removed.error();
    const QString fileName = (*removed)->entry.fileName;
    QList<ProjectDevice> devices = m_devices;
    devices.removeIf([nodeId](const ProjectDevice& d) { return d.entry.nodeId == nodeId; });
    // After saveDevices, m_devices already lacks the removed device, so the check below looks only
    // at the devices that remain.
    if (Failure failure = saveDevices(devices))
        return *failure;

    QStringList warnings;
    const bool stillUsed = std::any_of(m_devices.cbegin(), m_devices.cend(), [&fileName](const ProjectDevice& d) {
        return sameFileName(d.entry.fileName, fileName);
    });
    QFile file(devicesFolder() + QLatin1Char('/') + fileName);
    // A device whose file is already gone leaves nothing to remove.
    const QFileInfo info(file.fileName());
    // isSymLink covers a link whose target is gone, where exists() is false, so that such a link
    // is removed too.
    if (!stillUsed && (info.exists() || info.isSymLink())) {
        if (!file.remove()) {
            // The device is already gone from devices.xml at this point. A file that cannot be
            // removed is therefore a warning, not an error.
            warnings << Error{file.fileName(),
                              {},
                              QStringLiteral("the EDS file stays, it cannot be removed: ") + file.errorString()}
                            .text();
        }
    }
    return warnings;
}

Failure ProjectDevices::changeNodeId(int nodeId, int newNodeId)
{
    const Result<const ProjectDevice*> moved = requiredDevice(nodeId);
    if (!moved)
        return moved.error();
    // Keeping the same ID succeeds at once. nodeIdProblem would otherwise find the device itself
    // holding the ID and refuse it.
    if (newNodeId == nodeId)
        return std::nullopt;
    if (Failure problem = nodeIdProblem(newNodeId))
        return problem;
    QList<ProjectDevice> devices = m_devices;
    for (ProjectDevice& d : devices) {
        if (d.entry.nodeId == nodeId)
            d.entry.nodeId = newNodeId;
    }
    // The stable sort puts the moved device back in node order without reordering the others.
    std::stable_sort(devices.begin(), devices.end(),
                     [](const ProjectDevice& a, const ProjectDevice& b) { return a.entry.nodeId < b.entry.nodeId; });
    return saveDevices(std::move(devices));
}

Failure ProjectDevices::rename(int nodeId, const QString& name)
{
    const Result<const ProjectDevice*> renamed = requiredDevice(nodeId);
    if (!renamed)
        return renamed.error();
    // Names that are blank after trimming are refused, but the accepted name is stored as typed,
    // spaces included.
    if (name.trimmed().isEmpty())
        return Error{documentPath(), nodeText(nodeId), QStringLiteral("a device needs a name")};
    QList<ProjectDevice> devices = m_devices;
    for (ProjectDevice& d : devices) {
        if (d.entry.nodeId == nodeId)
            d.entry.name = name;
    }
    return saveDevices(std::move(devices));
}

Failure ProjectDevices::saveDevices(QList<ProjectDevice> devices)
{
    const Result<QByteArray> bytes = documentBytes(devices);
    if (!bytes)
        return bytes.error();
    if (Failure failure = saveFileSafely(documentPath(), *bytes, Links::Refused))
        return failure;
    // Reached only after the write succeeded, so a failed save leaves m_devices as it was.
    m_devices = std::move(devices);
    return std::nullopt;
}

} // namespace tessaro
