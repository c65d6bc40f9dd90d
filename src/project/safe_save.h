#pragma once

#include "project/error.h"
#include "project/path_checks.h"

#include <QByteArray>
#include <QString>

namespace tessaro {

// Writes the bytes to the path so that the old file is replaced only once the
// new one is complete. On failure the old file is left untouched and the error
// names the path and the system's reason. Only a regular file is replaced:
// anything else at the path (a symbolic link when links are refused, a folder,
// a FIFO, a device) is refused before anything is written.
Failure saveFileSafely(const QString& path, const QByteArray& bytes, Links links);

// Copies the file at `source` to `path` the same way, in pieces, so that a
// file of any size is copied with little memory. Both must be regular files
// (or absent, for `path`) under the same rule for links; an error names the
// file it concerns.
Failure copyFileSafely(const QString& source, const QString& path, Links links);

} // namespace tessaro
