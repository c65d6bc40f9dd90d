#include "cli/cli.h"

#include "cli/command_check.h"
#include "cli/command_eds.h"
#include "cli/command_gsd.h"
#include "cli/command_image.h"
#include "cli/command_inspect.h"
#include "cli/command_map.h"
#include "cli/commands.h"

#include <QList>

#include <algorithm>

namespace tessaro {

namespace {

const QList<CliCommand>& commands()
{
    static const QList<CliCommand> list = {
        {"image", "image   PROJECT_DIR [-o FILE]", "compose the configuration image (default: PROJECT_DIR/bin/bank.bin)", runImageCommand},
        {"eds", "eds     PROJECT_DIR  -o FILE", "write the EDS file", runEdsCommand},
        {"gsd", "gsd     PROJECT_DIR  -o FILE", "write the GSD file", runGsdCommand},
        {"check", "check   PROJECT_DIR", "run every editor's checks on the stored documents", runCheckCommand},
        {"inspect", "inspect FILE", "decode a configuration image and verify its checksum", runInspectCommand},
        {"map", "map     PROJECT_DIR [--csv FILE]", "show who uses each byte of the PROFIBUS areas; exit 1 on a conflict", runMapCommand},
    };
    return list;
}

void printUsage(QTextStream& stream)
{
    qsizetype width = 0;
    for (const CliCommand& c : commands())
        width = std::max(width, qsizetype(qstrlen(c.usage)));
    stream << "Usage:\n";
    for (const CliCommand& c : commands())
        stream << "  tessaro-cli " << QString::fromLatin1(c.usage).leftJustified(width + 2) << c.summary << "\n";
    stream << "  tessaro-cli --help | --version\n"
           << "Exit status: 0 done; 1 the project or file has a problem; 2 the command line is wrong.\n";
}

} // namespace

int usageError(const QString& text, QTextStream& err)
{
    err << "tessaro-cli: " << text << "\n";
    printUsage(err);
    return kCliUsage;
}

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"), err);
    const QString& name = arguments.constFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printUsage(out);
        return kCliDone;
    }
    if (name == QLatin1String("--version")) {
        out << "tessaro-cli " << TESSARO_VERSION << "\n";
        return kCliDone;
    }
    for (const CliCommand& c : commands()) {
        if (name == QLatin1String(c.name))
            return c.run(arguments.mid(1), out, err);
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(name), err);
}

} // namespace tessaro
