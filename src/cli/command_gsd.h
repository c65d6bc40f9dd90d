#pragma once

#include "cli/cli_command.h"

#include <QTextStream>

namespace tessaro {

// tessaro-cli gsd PROJECT_DIR -o FILE: writes the project's GSD file, the same
// bytes as the program's "GSD File" button.
int runGsdCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
