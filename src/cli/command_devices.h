#pragma once

#include "cli/cli_command.h"

#include <QTextStream>

namespace tessaro {

// tessaro-cli devices PROJECT_DIR [add FILE --node N [--name TEXT] | remove N
// | objects N | pdos N]: lists the project's CANopen devices, one line each
// (see deviceSummaryLine), or imports, removes or describes one. The
// warnings of an imported EDS file go to stderr and do not change the exit
// status.
int runDevicesCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
