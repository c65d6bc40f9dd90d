#pragma once

#include "cli/cli_command.h"

#include <QString>
#include <QStringList>

namespace tessaro {

// What the one parser of tessaro-cli made of a command's arguments. Every
// command is parsed alike, so the same mistake reads the same in each.
struct ParsedCommandLine {
    enum class Outcome {
        Run,      // the arguments are complete and valid
        Help,     // -h or --help: show the command's usage
        Mistake,  // the command line is wrong; `mistake` says how
    };

    Outcome outcome = Outcome::Mistake;
    CliArguments arguments;  // for Run
    QString mistake;         // for Mistake, e.g. "missing PROJECT_DIR"

    // Options may stand before or after the operand, as "-o FILE", "-o=FILE"
    // or "--csv=FILE"; "--" ends the options, so that a folder whose name
    // starts with "-" can be given.
    static ParsedCommandLine parse(const CliCommand& command, const QStringList& arguments);
};

} // namespace tessaro
