#pragma once

#include <QString>
#include <QStringList>

// Runs the built tessaro-cli as a separate process, as a script would.
struct CliRun {
    int exitCode = -1;  // -1 when it did not finish normally within the time limit
    QString out;
    QString err;
};

QString tessaroCliPath();
CliRun runTessaroCli(const QStringList& arguments);
