/*
 * Helpers that read, write and copy test files, turn placeholder paths in expected messages into
 * the paths the user sees, and temporarily restrict what the process may write. ReadOnlyFile and
 * PermissionsEnforced change file or process state in their constructors and undo it in their
 * destructors, so they must live as long as the code under test runs. Both rely on
 * writesIgnoringPermissions(): plain permissions are enough for an ordinary user, while root also
 * needs the immutable flag or dropped capabilities. withFileSizeLimit likewise restores the
 * previous limit and SIGXFSZ handler once the action returns.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/sysmacros.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#endif

namespace tessaro {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString withShownFolder(const QString& text, const QString& placeholder, const QString& folder)
{
    // A path runs up to the first colon, whitespace or quotation mark.
    static const QString pathRest = QStringLiteral("[^:\\s\"]*");
    const QRegularExpression placed(QRegularExpression::escape(placeholder) + pathRest);
    QString result;
    qsizetype from = 0;
    for (auto match = placed.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        result += text.mid(from, found.capturedStart() - from);
        // For example, placeholder "PH", folder "/tmp/x" and the text "open PH/a/b.txt: failed":
        // the match is "PH/a/b.txt", its rest after the placeholder is "/a/b.txt", and the result
        // is "open /tmp/x/a/b.txt: failed", with backslashes on Windows.
        result += shownPath(folder + found.captured().mid(placeholder.size()));
        from = found.capturedEnd();
    }
    // The tail after the last match; text without any match comes back unchanged.
    return result + text.mid(from);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed check returns only from this helper; the caller goes on running, although the test
    // is already marked failed.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void copyProjectFiles(const QString& source, const QString& target)
{
    // The target is made even for an empty source, so the project folder always exists.
    QDir().mkpath(target);
    if (source.isEmpty())
        return;
    // Only the folder's own non-hidden files are copied; subfolders and their contents are not.
    for (const QFileInfo& file : QDir(source).entryInfoList(QDir::Files))
        writeBytes(target + QLatin1Char('/') + file.fileName(), readBytes(file.filePath()));
}

QString exampleProjectPath()
{
    return QStringLiteral(TESSARO_TEST_DATA "/../../examples/Line3");
}

bool withFileSizeLimit(qint64 limitBytes, const std::function<void()>& action)
{
#ifdef Q_OS_UNIX
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of ending the test
    // process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    // Only the soft limit changes; the hard limit stays as it was, so the old soft limit can be
    // set again afterwards.
    limited.rlim_cur = rlim_t(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limited);
    action();
    // Restored in the reverse order of setting, so the signal is still ignored while the old limit
    // comes back.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return true;
#else
    Q_UNUSED(limitBytes);
    Q_UNUSED(action);
    return false;
#endif
}

namespace {

// Root writes files whatever their permissions; on Windows the read-only mark holds for everyone.
bool writesIgnoringPermissions()
{
#ifdef Q_OS_UNIX
    // An effective user id of 0 is root.
    return ::geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

bool folderPermissionsAreIgnored()
{
#ifdef Q_OS_WIN
    return true;
#else
    return writesIgnoringPermissions();
#endif
}

namespace {

#ifdef Q_OS_LINUX
// Sets or clears the immutable flag; empty on success, else the system's reason.
QString setImmutable(const QString& path, bool on)
{
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO or a device.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    QString reason;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        // The flags are read, changed and written back, so that every other flag on the file stays
        // as it was.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    return reason;
}
#endif

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : m_path(path)
{
    // Every write bit is cleared; only the read bits remain.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther)) {
        m_whyNot = QStringLiteral("the permissions of %1 could not be changed").arg(path);
        return;
    }
    if (!writesIgnoringPermissions()) {
        // An ordinary user is stopped by the permissions alone.
        m_readOnly = true;
        return;
    }
#ifdef Q_OS_LINUX
    // As root, the file counts as read-only only if the immutable flag could be set, for example
    // not on a file system without that flag.
    const QString reason = setImmutable(path, true);
    m_immutable = reason.isEmpty();
    m_readOnly = m_immutable;
    if (!m_immutable)
        m_whyNot = QStringLiteral("%1 could not be marked immutable: %2").arg(path, reason);
#else
    m_whyNot = QStringLiteral("this user writes read-only files and the system has no immutable flag");
#endif
}

ReadOnlyFile::~ReadOnlyFile()
{
#ifdef Q_OS_LINUX
    // The flag is cleared first: while it is set, the permissions cannot be changed and the file
    // cannot be removed.
    if (m_immutable)
        setImmutable(m_path, false);
#endif
    // Owner read and write are set rather than the permissions the file had before.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

namespace {

#ifdef Q_OS_LINUX
// Adds or removes the capabilities that pass file permissions in the effective set.
bool setPermissionCapabilities(bool on)
{
    // Version 3 reads two data words; both capabilities used here are below 32, so they sit in
    // data[0].
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const quint32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Only capabilities in the permitted set can become effective again, so turning them on gives
    // back no more than the thread may hold.
    data[0].effective = on ? (data[0].effective | (data[0].permitted & bits)) : (data[0].effective & ~bits);
    return ::syscall(SYS_capset, &header, data) == 0;
}
#endif

} // namespace

PermissionsEnforced::PermissionsEnforced()
{
#ifdef Q_OS_UNIX
    // For an ordinary user, permissions already hold and nothing needs to change.
    if (!writesIgnoringPermissions()) {
        m_active = true;
        return;
    }
#endif
#ifdef Q_OS_LINUX
    // Root on Linux is active only once the capabilities are really dropped; root on any other
    // POSIX system stays inactive.
    m_dropped = setPermissionCapabilities(false);
    m_active = m_dropped;
#endif
}

PermissionsEnforced::~PermissionsEnforced()
{
#ifdef Q_OS_LINUX
    // Capabilities are given back only when this object took them away.
    if (m_dropped)
        setPermissionCapabilities(true);
#endif
}

bool makeSymbolicLink(const QString& target, const QString& path)
{
#ifdef Q_OS_UNIX
    return QFile::link(target, path);
#else
    Q_UNUSED(target);
    Q_UNUSED(path);
    return false;
#endif
}

bool makeFifo(const QString& path)
{
#ifdef Q_OS_UNIX
    // The requested mode 0644 is still reduced by the process umask.
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool makeCharacterDevice(const QString& path)
{
#ifdef Q_OS_LINUX
    // Major 1, minor 3: the null device.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace tessaro
