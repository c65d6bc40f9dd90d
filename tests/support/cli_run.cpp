#include "support/cli_run.h"

#include <QProcess>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/prctl.h>
#endif

namespace tessaro {

QString tessaroCliPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral(TESSARO_BIN_DIR "/tessaro-cli.exe");
#else
    return QStringLiteral(TESSARO_BIN_DIR "/tessaro-cli");
#endif
}

CliRun runTessaroCli(const QStringList& arguments, const CliLimits& limits, const QString& workingFolder)
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
#ifdef Q_OS_UNIX
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([limits] {
        std::signal(SIGXFSZ, SIG_DFL);
        if (limits.fileSizeLimit >= 0) {
            struct rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(limits.fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
#ifdef Q_OS_LINUX
        // Root keeps these capabilities across exec unless they leave the bounding set.
        if (limits.permissionsEnforced) {
            prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
        }
#endif
    });
#else
    Q_UNUSED(limits); // Windows has neither limit.
#endif
    // Under Wine on a busy machine a start now and then fails before the
    // program runs at all; such a start is tried once more. A program that ran
    // and crashed is never run again.
    for (int attempt = 1;; ++attempt) {
        process.start(tessaroCliPath(), arguments);
        if (process.waitForStarted(60000) || attempt == 2 || process.error() != QProcess::FailedToStart)
            break;
    }
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("tessaro-cli did not finish: ") + process.errorString()};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QStringLiteral("tessaro-cli crashed: ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace tessaro
