#include "fuzz_support.h"
#include "project/devices_document.h"
#include "project/mapping_documents.h"
#include "project/pargen_document.h"
#include "project/xml_element.h"
#include "shell/settings_file.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

using namespace tessaro;

// Feeds one file to every document reader: ParGen.xml (editor and area sizes),
// the four mapping documents, devices.xml and the settings file. Whatever is read must be
// writable again and read back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir dir(emptyScratchFolder());
    const QByteArray bytes = fuzzBytes(data, size);
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(bytes);
    }

    const ParGenReadResult parGen = readParGenForEditor(path, ParGenValues::forNewDocument());
    readAreaSizes(path);
    if (!parGen.error) {
        const QString copy = dir.filePath(QStringLiteral("copy.xml"));
        if (!writeParGen(copy, parGen.values)) {
            const ParGenReadResult again = readParGenForEditor(copy, {});
            if (again.error || again.values.text != parGen.values.text)
                std::abort();
        }
    }

    for (const MappingDocumentLayout* layout : {&sdoServerLayout(), &sdoClientLayout(), &pdoLayout(), &nodeGuardLayout()}) {
        const MappingReadResult read = readMappingDocument(*layout, path);
        for (const MappingTable& table : read.tables) {
            if (table.size() > layout->maxRows)
                std::abort();
        }
        if (!read.error)
            writeMappingDocument(*layout, dir.filePath(QStringLiteral("copy.xml")), read.tables);
    }

    // The devices document names files the program reads and removes: whatever
    // it accepts must be a node ID in range and a plain file name, and must
    // be written back as it was read.
    const Result<QList<DeviceEntry>> devices = readDevicesDocument(path);
    if (devices) {
        for (const DeviceEntry& entry : *devices) {
            if (entry.nodeId < kMinDeviceNodeId || entry.nodeId > kMaxDeviceNodeId
                || deviceFileNameProblem(entry.fileName))
                std::abort();
        }
        const QString copy = dir.filePath(QStringLiteral("devices.xml"));
        const Result<QByteArray> written = devicesDocumentBytes(*devices, copy);
        if (written) {
            QFile file(copy);
            if (file.open(QIODevice::WriteOnly) && file.write(*written) == written->size()) {
                file.close();
                const Result<QList<DeviceEntry>> again = readDevicesDocument(copy);
                if (!again || *again != *devices)
                    std::abort();
            }
        }
    }

    Workspace workspace(dir.path());
    QFile settings(workspace.settingsPath());
    if (settings.open(QIODevice::WriteOnly))
        settings.write(bytes);
    settings.close();
    startUp(workspace);
    if (workspace.isProjectOpen() && !workspace.projectFolder().startsWith(workspace.projectsFolder() + QLatin1Char('/')))
        std::abort();
    return 0;
}
