#pragma once

#include "cli/cli_command.h"

#include <QTextStream>

namespace tessaro {

// tessaro-cli check PROJECT_DIR: reads every document of the project that is
// present the way its editor does and runs that editor's checks. Prints one
// line per document: "NAME: ok" on out, or each message the editor would show
// (load errors and rows left out included) as "NAME: message" on err.
int runCheckCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
