#pragma once

#include "cli/cli_command.h"

#include <QTextStream>

namespace tessaro {

// tessaro-cli image PROJECT_DIR [-o FILE]: composes the configuration image of
// the project, by default into PROJECT_DIR/bin/bank.bin.
int runImageCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
