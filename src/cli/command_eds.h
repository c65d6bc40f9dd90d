#pragma once

#include "cli/cli_command.h"

#include <QTextStream>

namespace tessaro {

// tessaro-cli eds PROJECT_DIR -o FILE: writes the project's EDS file, byte for
// byte what the desktop program's "EDS File" button writes.
int runEdsCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
