#include "cli/command_eds.h"

#include "cli/cli.h"
#include "description/eds_writer.h"

namespace tessaro {

int runEdsCommand(const CliArguments& arguments, QTextStream&, QTextStream& err)
{
    // The parser refuses a command line without -o.
    if (const Failure failure = Write_EDS(arguments.operand, *arguments.value("o"))) {
        err << "tessaro-cli: " << failure->text() << "\n";
        return kCliProblem;
    }
    return kCliDone;
}

} // namespace tessaro
