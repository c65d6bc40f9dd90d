#pragma once

#include "cli/cli_command.h"

#include <QTextStream>

namespace tessaro {

// tessaro-cli map PROJECT_DIR [--csv FILE]: prints who occupies each byte of
// the PROFIBUS input and output areas and the conflicts, and with --csv writes
// the I/O list. Exits with 1 when a byte is claimed twice or an occupant lies
// outside its area; the I/O list is written in that case too.
int runMapCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err);

} // namespace tessaro
