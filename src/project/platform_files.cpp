/*
 * Answers the few file questions whose system calls differ by platform: what is at a path without
 * following a final link, opening a file for reading only when it is a regular file, listing
 * subfolders whose names are not valid UTF-8, and, on POSIX, ignoring SIGXFSZ. On Windows
 * QFileInfo answers them and a junction counts as a symbolic link; on POSIX lstat, open, fstat and
 * readdir do. The functions share no state and may be called in any order.
 */
#include "project/platform_files.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#else
#include <QStringDecoder>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaro {

#ifdef Q_OS_WIN
PathLook lookAtPath(const QString& path)
{
    const QFileInfo info(path);
    // The link test comes before exists(), because a link that points nowhere does not exist and
    // would otherwise be reported as absent.
    if (info.isSymbolicLink() || info.isJunction())
        return {PathKind::SymbolicLink, {}};
    if (!info.exists())
        return {PathKind::Absent, {}};
    if (info.isDir())
        return {PathKind::Folder, {}};
    // Anything that exists and is neither a folder nor a regular file is reported as a device.
    return {info.isFile() ? PathKind::RegularFile : PathKind::Device, {}};
}

QString openRegularFileForReading(QFile& file, bool followLinks)
{
    const QFileInfo info(file.fileName());
    if (!followLinks && (info.isSymbolicLink() || info.isJunction()))
        return QStringLiteral("this is a symbolic link, not a regular file");
    if (!info.isFile())
        return QStringLiteral("this is not a regular file");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return {};
}

QStringList foldersWithUndecodableNames(const QString&)
{
    return {};
}

void ignoreFileSizeLimitSignal() {}

#else
namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

PathKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::RegularFile;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    if (S_ISLNK(mode))
        return PathKind::SymbolicLink;
    if (S_ISFIFO(mode))
        return PathKind::Fifo;
    if (S_ISSOCK(mode))
        return PathKind::Socket;
    // Block and character devices, and any mode not matched above, end up as Device.
    return PathKind::Device;
}

} // namespace

PathLook lookAtPath(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        // Only a name that is not there is absent; a folder that may not be
        // searched hides whether the file exists, and that is an error.
        if (errno == ENOENT)
            return {PathKind::Absent, {}};
        return {PathKind::Inaccessible, systemReason(errno)};
    }
    return {kindOf(status.st_mode), {}};
}

QString openRegularFileForReading(QFile& file, bool followLinks)
{
    // O_NONBLOCK makes opening a FIFO with no writer return at once instead of waiting; the fstat
    // below then refuses it.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (!followLinks)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), flags);
    if (fd < 0) {
        // With O_NOFOLLOW a link as the last component fails with ELOOP, reported as a link rather
        // than with the system's loop message.
        if (errno == ELOOP && !followLinks)
            return QStringLiteral("this is a symbolic link, not a regular file");
        return systemReason(errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // When fstat itself fails, status stays zeroed, so the reason given is the general one.
        const QString reason = S_ISDIR(status.st_mode) ? QStringLiteral("this is a folder, not a file")
                                                       : QStringLiteral("this is not a regular file");
        ::close(fd);
        return reason;
    }
    // Once QFile accepts the descriptor it closes it itself; only when it refuses must it be
    // closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

QStringList foldersWithUndecodableNames(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives an empty list, not an error.
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        // A new decoder for each name keeps an error in one name from marking the next.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString name = decoder(raw);
        if (!decoder.hasError())
            continue;
        struct stat status {};
        // AT_SYMLINK_NOFOLLOW keeps links to folders out of the list; an entry whose status cannot
        // be read is skipped.
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode))
            names << name;
    }
    ::closedir(dir);
    return names;
}

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif

} // namespace tessaro
