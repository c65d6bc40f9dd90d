#pragma once

#include "project/error.h"

#include <QString>

namespace tessaro {

// What the tool accepts at a path it reads or replaces. A project unpacked from
// an archive or checked out of a repository may hold symbolic links, FIFOs or
// devices where its documents belong; following them would let the project
// overwrite or copy any file the user can reach, and reading a FIFO never ends.

enum class Links {
    // Project documents, bin/ and bank.bin: a symbolic link is refused.
    Refused,
    // Files the user named (-o, a save dialog, the settings file): a link is
    // followed, and what it points to must be acceptable.
    Followed,
};

// False when nothing is at the path, true for a regular file. Anything else is
// an error naming the path and saying what is there: a symbolic link (when
// refused, or when it points nowhere), a folder, a FIFO, a device, a socket,
// or the system's reason why the path cannot be looked at ("Permission denied").
Result<bool> regularFileAt(const QString& path, Links links);

// The same for a folder: false when nothing is there, true for a folder.
Result<bool> folderAt(const QString& path, Links links);

} // namespace tessaro
