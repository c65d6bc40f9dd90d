#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessaro {

// Exit statuses of tessaro-cli.
enum CliStatus : int {
    kCliDone = 0,
    kCliProblem = 1,  // the project or file has a problem; nothing written
    kCliUsage = 2,    // the command line itself is wrong
};

// Runs the command-line companion on its arguments (without the program name).
// Each run starts fresh: no state survives from one call to the next.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
