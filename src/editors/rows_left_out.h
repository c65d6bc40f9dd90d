#pragma once

#include "project/mapping_documents.h"

#include <QString>

// What the editors and the command-line check say about a hand-edited document
// that holds more rows than the editor's grids: the rows beyond them were left
// out when it was read, and saving the editor drops them.
QString rowsLeftOutText(const MappingDocumentLayout& document, int rowsLeftOut);
