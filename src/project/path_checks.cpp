/*
 * Checks whether a path holds a regular file or a folder, and turns anything else into an error
 * that says what is there. kindAt classifies the path, and follows a symbolic link to its
 * canonical target when asked. expectedKindAt then maps an absent path to false and the expected
 * kind to true. Any other kind becomes an error built from whatIsThere.
 */
#include "project/path_checks.h"

#include "project/platform_files.h"

#include <QFileInfo>

namespace tessaro {

namespace {

QString whatIsThere(PathKind kind)
{
    switch (kind) {
    case PathKind::RegularFile:
        return QStringLiteral("this is a file, not a folder");
    case PathKind::Folder:
        return QStringLiteral("this is a folder, not a file");
    case PathKind::SymbolicLink:
        return QStringLiteral("this is a symbolic link, which the program neither reads nor writes through");
    case PathKind::Fifo:
        return QStringLiteral("this is a FIFO (named pipe), not a regular file");
    case PathKind::Device:
        return QStringLiteral("this is a device, not a regular file");
    case PathKind::Socket:
        return QStringLiteral("this is a socket, not a regular file");
    case PathKind::Absent:
    // expectedKindAt deals with both of these before calling this, so they fall back to the empty
    // text.
    case PathKind::Inaccessible:
        break;
    }
    return {};
}

// What is at the path, a symbolic link followed to its end when links are followed.
Result<PathKind> kindAt(const QString& path, Links links)
{
    PathLook look = lookAtPath(path);
    if (look.kind == PathKind::SymbolicLink && links == Links::Followed) {
        // canonicalFilePath is empty when the link's target does not exist. With links refused, a
        // link stays SymbolicLink and is reported through whatIsThere.
        const QString target = QFileInfo(path).canonicalFilePath();
        if (target.isEmpty())
            return Error{path, {}, QStringLiteral("this symbolic link points to nothing")};
        look = lookAtPath(target);
    }
    // This is checked after the link is followed, so an unreachable target is reported under the
    // original path, with lookAtPath's reason.
    if (look.kind == PathKind::Inaccessible)
        return Error{path, {}, look.reason};
    return look.kind;
}

Result<bool> expectedKindAt(const QString& path, Links links, PathKind expected)
{
    const Result<PathKind> kind = kindAt(path, links);
    if (!kind)
        return kind.error();
    // An absent path is not an error. false lets callers treat it as a missing document.
    if (*kind == PathKind::Absent)
        return false;
    if (*kind == expected)
        return true;
    return Error{path, {}, whatIsThere(*kind)};
}

} // namespace

Result<bool> regularFileAt(const QString& path, Links links)
{
    return expectedKindAt(path, links, PathKind::RegularFile);
}

Result<bool> folderAt(const QString& path, Links links)
{
    return expectedKindAt(path, links, PathKind::Folder);
}

} // namespace tessaro
