#pragma once

#include "project/error.h"
#include "project/xml_element.h"

#include <QString>

#include <optional>

namespace tessaro {

// The five documents of a project as the image builder and the description-file
// writers read them: each one either read whole or known to be absent. Absent
// documents are no error; each reader gives them its defaults.

struct ProjectDocumentPaths {
    QString parGen;
    QString sdo;
    QString sdoClient;
    QString pdo;
    QString nodeGuard;

    // The documents of the project kept in that folder.
    static ProjectDocumentPaths inFolder(const QString& projectFolder);
};

struct LoadedDocument {
    QString path;
    // The document element; nothing when there is no file at the path.
    std::optional<XmlElement> root;

    bool exists() const { return root.has_value(); }
};

struct ProjectDocuments {
    LoadedDocument parGen;
    LoadedDocument sdo;
    LoadedDocument sdoClient;
    LoadedDocument pdo;
    LoadedDocument nodeGuard;
};

// Reads the document when a file is at the path. Anything else there (a folder,
// a symbolic link, a FIFO), a path that cannot be looked at ("Permission
// denied") and a file that is not XML are errors, never a missing document.
Result<LoadedDocument> loadDocumentIfPresent(const QString& path);

// Reads every document that exists. A file that is there but cannot be read
// as a project document (not XML, a folder, a link, unreadable) is an error naming it.
Result<ProjectDocuments> loadProjectDocuments(const ProjectDocumentPaths& paths);

} // namespace tessaro
