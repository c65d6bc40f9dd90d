#include "project/project_documents.h"

#include "project/mapping_documents.h"

#include <QFileInfo>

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
    // A path that names a folder is not a missing document: readXmlFile refuses it.
    if (!QFileInfo::exists(path))
        return LoadedDocument{path, std::nullopt};
    auto root = readXmlFile(path);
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
