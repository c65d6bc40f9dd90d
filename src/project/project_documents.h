#pragma once

#include "project/communication_settings.h"
#include "project/error.h"
#include "project/mapping_document.h"
#include "project/xml_element.h"

#include <QString>

#include <optional>

namespace tessaro {

// The five documents of a project as the image builder, the description-file
// writers and the area map read them: each one either read whole into its
// typed model or known to be absent. Absent documents are no error; each
// reader gives them its defaults.

struct ProjectDocumentPaths {
    QString parGen;
    QString sdo;
    QString sdoClient;
    QString pdo;
    QString nodeGuard;

    // The documents of the project kept in that folder.
    static ProjectDocumentPaths inFolder(const QString& projectFolder);
};

// A document read as an XML tree, for the readers of the typed models.
struct LoadedDocument {
    QString path;
    // The document element; nothing when there is no file at the path.
    std::optional<XmlElement> root;

    bool exists() const { return root.has_value(); }
};

struct ProjectDocuments {
    // Nothing when the project has no ParGen.xml.
    std::optional<CommunicationSettings> communication;
    MappingDocument sdo{sdoServerLayout(), {}};
    MappingDocument sdoClient{sdoClientLayout(), {}};
    MappingDocument pdo{pdoLayout(), {}};
    MappingDocument nodeGuard{nodeGuardLayout(), {}};

    // The document that holds the list.
    const MappingDocument& documentOf(MappingList list) const;
};

// Reads the document when a file is at the path. Anything else there (a folder,
// a symbolic link, a FIFO), a path that cannot be looked at ("Permission
// denied") and a file that is not XML are errors, never a missing document.
Result<LoadedDocument> loadDocumentIfPresent(const QString& path);

// Reads every document that exists. A file that is there but cannot be read
// as a project document (not XML, a folder, a link, unreadable) is an error naming it.
Result<ProjectDocuments> loadProjectDocuments(const ProjectDocumentPaths& paths);

} // namespace tessaro
