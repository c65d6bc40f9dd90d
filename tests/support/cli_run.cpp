#include "support/cli_run.h"

#include <QProcess>

QString tessaroCliPath()
{
    return QStringLiteral(TESSARO_BIN_DIR "/tessaro-cli");
}

CliRun runTessaroCli(const QStringList& arguments)
{
    QProcess process;
    process.start(tessaroCliPath(), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
