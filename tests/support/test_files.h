#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace tessaro {

// Small helpers for tests that work with files in a temporary folder.

QByteArray readBytes(const QString& path);

// A path as messages show it to the user: with backslashes on Windows.
QString shownPath(const QString& path);
// `text` with each `placeholder` and the path that follows it (up to a colon,
// blank or quotation mark) replaced by that path in `folder`, as messages show it.
QString withShownFolder(const QString& text, const QString& placeholder, const QString& folder);
// Writes the bytes, creating missing folders; fails the test when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);

// Copies the files of a fixture project into `target` (created when missing), so
// that a test writes nothing into the sources. An empty source copies nothing.
void copyProjectFiles(const QString& source, const QString& target);

// The example project of the repository.
QString exampleProjectPath();

// Runs `action` while the process may write files of at most `limitBytes`
// (POSIX file size limit, with the signal for exceeding it ignored). Returns
// false where the platform has no such limit.
bool withFileSizeLimit(qint64 limitBytes, const std::function<void()>& action);

// True when the process may write into a folder whatever its permissions:
// as root, or on Windows, where a folder's read-only mark does not stop writes.
bool folderPermissionsAreIgnored();

// Makes an existing file read-only while the object lives, for every user:
// the write permissions are taken away and, where the process may write
// regardless of them (root), the file is also marked immutable (Linux ext2/3/4,
// XFS, Btrfs...), which stops root from writing, replacing or renaming it.
// The file's permissions and flags are restored on destruction.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when this user could still write the file (no immutable flag on
    // this file system); the reason is in whyNot().
    bool isReadOnly() const { return m_readOnly; }
    const QString& whyNot() const { return m_whyNot; }

private:
    QString m_path;
    bool m_readOnly = false;
    bool m_immutable = false;
    QString m_whyNot;
};

// Makes file permissions hold for this thread while the object lives, also
// when the tests run as root: on Linux the capabilities that let root pass
// them are taken out of the effective set and given back on destruction.
// active() is false where permissions cannot be made to hold.
class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
    bool m_dropped = false;
};

// Makes a symbolic link at `path` to `target`; false where the tests cannot
// make one (on Windows QFile::link makes a shortcut file, no link).
bool makeSymbolicLink(const QString& target, const QString& path);

// Makes a FIFO at the path; false where the system has none.
bool makeFifo(const QString& path);

// Makes a character device at the path that behaves like /dev/null; false
// where that is not allowed (only root may make devices, on POSIX systems).
bool makeCharacterDevice(const QString& path);

} // namespace tessaro
