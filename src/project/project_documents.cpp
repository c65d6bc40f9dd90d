/*
 * Turns a project folder into the paths of its five documents and reads them into their typed
 * models. The communication settings come first, then the four mapping documents in a fixed order,
 * and the first failure ends the load with its error. documentOf tells the mapping documents apart
 * by the address of the layout a list names.
 */
#include "project/project_documents.h"

#include "project/mapping_layout.h"

#include <tuple>

namespace tessaro {

ProjectDocumentPaths ProjectDocumentPaths::inFolder(const QString& projectFolder)
{
    // Paths are joined with a forward slash, which Qt accepts on every platform: folder /p gives
    // /p/ParGen.xml.
    const auto in = [&projectFolder](const QString& fileName) { return projectFolder + QLatin1Char('/') + fileName; };
    return {
        in(QStringLiteral("ParGen.xml")),
        in(sdoServerLayout().fileName),
        in(sdoClientLayout().fileName),
        in(pdoLayout().fileName),
        in(nodeGuardLayout().fileName),
    };
}

Result<LoadedDocument> loadDocumentIfPresent(const QString& path)
{
    // Only a name that is not there at all is a missing document: a folder, a
    // link or a path the system will not look at is an error.
    const Result<bool> present = regularFileAt(path, Links::Refused);
    if (!present)
        return present.error();
    // Nothing at the path is not an error: the result carries the path with no root.
    if (!*present)
        return LoadedDocument{path, std::nullopt};
    // readXmlFile checks the path again itself, so a link put there after the check above is still
    // refused.
    auto root = readXmlFile(path, Links::Refused);
    if (!root)
        return root.error();
    return LoadedDocument{path, std::move(root).value()};
}

const MappingDocument& ProjectDocuments::documentOf(MappingList list) const
{
    const MappingDocumentLayout* layout = &mappingListInfo(list).document;
    // Any list whose layout is neither SDO layout yields pdo.
    if (layout == &sdoServerLayout())
        return sdo;
    if (layout == &sdoClientLayout())
        return sdoClient;
    return pdo;
}

Result<ProjectDocuments> loadProjectDocuments(const ProjectDocumentPaths& paths)
{
    ProjectDocuments documents;
    auto communication = readCommunicationSettings(paths.parGen);
    if (!communication)
        return communication.error();
    documents.communication = std::move(communication).value();
    // Each row ties a member to its layout and path so one loop reads all four; the order decides
    // which error is reported when several files are bad.
    const std::tuple<MappingDocument*, const MappingDocumentLayout*, const QString*> order[] = {
        {&documents.sdo, &sdoServerLayout(), &paths.sdo},
        {&documents.sdoClient, &sdoClientLayout(), &paths.sdoClient},
        {&documents.pdo, &pdoLayout(), &paths.pdo},
        {&documents.nodeGuard, &nodeGuardLayout(), &paths.nodeGuard},
    };
    for (const auto& [document, layout, path] : order) {
        auto read = readMappingDocumentFile(*layout, *path);
        if (!read)
            return read.error();
        *document = std::move(read).value();
    }
    return documents;
}

} // namespace tessaro
