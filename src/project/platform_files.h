#pragma once

#include <QString>
#include <QStringList>

class QFile;

namespace tessaro {

// The few file system calls that differ between POSIX and Windows, with both
// variants side by side in platform_files.cpp.

// What is at a path, the last component not followed when it is a symbolic link.
enum class PathKind { Absent, RegularFile, Folder, SymbolicLink, Fifo, Device, Socket, Inaccessible };

struct PathLook {
    PathKind kind = PathKind::Absent;
    // The system's reason when the path could not be looked at (Inaccessible).
    QString reason;
};

PathLook lookAtPath(const QString& path);

// Opens the file for reading when it is a regular file. A FIFO or a device is
// opened without waiting for a writer and then refused, so no read ever
// blocks; with `followLinks` false a symbolic link is refused too. Returns the
// reason on failure, empty on success.
QString openRegularFileForReading(QFile& file, bool followLinks);

// The folders in `folder` whose names the program cannot turn into a path
// (not valid UTF-8), with the replacement character where a byte could not be
// read. Qt leaves such entries out of every listing. Nothing on Windows,
// where names are always Unicode.
QStringList foldersWithUndecodableNames(const QString& folder);

// A write beyond the file size limit (POSIX RLIMIT_FSIZE) then fails with an
// error instead of ending the program with SIGXFSZ; the save reports it and
// keeps the old file. Nothing to do on Windows.
void ignoreFileSizeLimitSignal();

} // namespace tessaro
