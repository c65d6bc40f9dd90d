#pragma once

#include "image/image_header.h"
#include "project/project_documents.h"
#include "project/error.h"

#include <QByteArray>

namespace tessaro {

// The configuration image bank.bin: the 2048-byte header with its checksum,
// followed by the table area. Building it is a pure function of the project's
// documents: the same documents always give the same bytes, and every build
// starts from the header defaults.

// The header bytes followed by the table area; the checksum covers the header only.
QByteArray Assemble_Image(const ImageHeader& header, const QByteArray& tableArea);

// The image of the documents, or the first error that stops it: a document
// that is not XML, a missing list, element or attribute, or a text that is not
// an integer, named by document, list, row (from 1) and attribute or element.
Result<QByteArray> Build_Image(const ProjectDocuments& documents);

// Reads the documents at the paths and builds their image.
Result<QByteArray> buildImageFromFiles(const ProjectDocumentPaths& paths);

} // namespace tessaro
