#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessaro {

// One function per command of tessaro-cli; each gets the arguments after the
// command's name and returns an exit status of cli.h.
using CliCommandFunction = int (*)(const QStringList& arguments, QTextStream& out, QTextStream& err);

struct CliCommand {
    const char* name;
    const char* usage;    // the line of the usage text, after "tessaro-cli "
    const char* summary;  // what it does
    CliCommandFunction run;
};

// Prints "tessaro-cli: " and the text to err, then the usage; returns kCliUsage.
int usageError(const QString& text, QTextStream& err);

} // namespace tessaro
