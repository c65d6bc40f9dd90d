#include "cli/command_gsd.h"

#include "cli/cli.h"
#include "description/gsd_writer.h"

namespace tessaro {

int runGsdCommand(const CliArguments& arguments, QTextStream&, QTextStream& err)
{
    // The parser refuses a command line without -o.
    if (const Failure failure = saveGsdFile(arguments.operand, *arguments.value("o"))) {
        err << "tessaro-cli: " << failure->text() << "\n";
        return kCliProblem;
    }
    return kCliDone;
}

} // namespace tessaro
