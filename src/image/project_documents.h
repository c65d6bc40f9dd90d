#pragma once

#include "project/error.h"
#include "project/xml_element.h"

#include <QString>

#include <optional>

// The five documents of a project as the image builder reads them: each one
// either read whole or known to be absent. Absent documents are no error; the
// builder gives them their defaults.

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

// Reads every document that exists. A file that is there but cannot be read
// as a project document (not XML, a folder, unreadable) is an error naming it.
Result<ProjectDocuments> loadProjectDocuments(const ProjectDocumentPaths& paths);
