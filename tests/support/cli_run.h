#pragma once

#include <QString>
#include <QStringList>

namespace tessaro {

// Runs the built tessaro-cli as a separate process, as a script would.
struct CliRun {
    int exitCode = -1;  // -1 when it did not finish normally within the time limit
    QString out;
    QString err;
};

// How the process is limited, as a user's shell or account might limit it.
struct CliLimits {
    // The largest file it may write (POSIX RLIMIT_FSIZE), -1 for none. SIGXFSZ
    // is left at its default, so the program itself must ignore it.
    qint64 fileSizeLimit = -1;
    // File permissions hold for it even when the tests run as root (Linux).
    bool permissionsEnforced = false;
};

QString tessaroCliPath();
// Runs it in `workingFolder`, or in the test's own working folder when empty.
CliRun runTessaroCli(const QStringList& arguments, const CliLimits& limits = {}, const QString& workingFolder = {});

} // namespace tessaro
