#include "project/project_documents.h"

#include "project/mapping_documents.h"

namespace tessaro {

ProjectDocumentPaths ProjectDocumentPaths::inFolder(const QString& projectFolder)
{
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
    if (!*present)
        return LoadedDocument{path, std::nullopt};
    auto root = readXmlFile(path, Links::Refused);
    if (!root)
        return root.error();
    return LoadedDocument{path, std::move(root).value()};
}

Result<ProjectDocuments> loadProjectDocuments(const ProjectDocumentPaths& paths)
{
    ProjectDocuments documents;
    const std::pair<LoadedDocument*, const QString*> order[] = {
        {&documents.parGen, &paths.parGen}, {&documents.sdo, &paths.sdo},
        {&documents.sdoClient, &paths.sdoClient}, {&documents.pdo, &paths.pdo},
        {&documents.nodeGuard, &paths.nodeGuard},
    };
    for (const auto& [document, path] : order) {
        auto loaded = loadDocumentIfPresent(*path);
        if (!loaded)
            return loaded.error();
        *document = std::move(loaded).value();
    }
    return documents;
}

} // namespace tessaro
