#pragma once

#include "cli/cli_command.h"

#include <QTextStream>

namespace tessaro {

// tessaro-cli inspect FILE: decodes a configuration image and checks its
// checksum, its length and its table addresses.
int runInspectCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
