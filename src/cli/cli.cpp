/*
 * Dispatches tessaro-cli. runCli reads the first argument as --help, --version or a command name
 * from the static command table, then hands the remaining arguments to runCommand. runCommand
 * parses them against that command's operand and options, prints the command's help or its
 * mistake, checks a project-folder operand, and then calls the command's run function, whose
 * return value becomes the exit status. The overview usage and each command's own usage are both
 * generated from the same table, so an entry added there appears in both.
 */
#include "cli/cli.h"

#include "cli/cli_command.h"
#include "cli/command_check.h"
#include "cli/command_devices.h"
#include "cli/command_eds.h"
#include "cli/command_gsd.h"
#include "cli/command_image.h"
#include "cli/command_inspect.h"
#include "cli/command_map.h"
#include "cli/parsed_command_line.h"
#include "cli/project_folder_check.h"

#include <QDir>
#include <QList>

#include <algorithm>
#include <utility>

namespace tessaro {

namespace {

const QList<CliCommand>& commands()
{
    // Built once, on the first call. The order of entries is the order of the usage lines. In an
    // option, the fourth value marks it required and the fifth names the action it belongs to, as
    // "add" does for the devices options.
    static const QList<CliCommand> list = {
        {"image", CliOperand::ProjectFolder,
         {{"o", "FILE", "write the image to FILE instead of PROJECT_DIR/bin/bank.bin", false}},
         "compose the configuration image (default: PROJECT_DIR/bin/bank.bin)", runImageCommand},
        {"eds", CliOperand::ProjectFolder, {{"o", "FILE", "the EDS file to write", true}}, "write the EDS file",
         runEdsCommand},
        {"gsd", CliOperand::ProjectFolder, {{"o", "FILE", "the GSD file to write", true}}, "write the GSD file",
         runGsdCommand},
        {"check", CliOperand::ProjectFolder, {}, "run every editor's checks on the stored documents",
         runCheckCommand},
        {"inspect", CliOperand::ImageFile, {}, "decode a configuration image and verify its checksum", runInspectCommand},
        {"map", CliOperand::ProjectFolder,
         {{"csv", "FILE", "also write the I/O list to FILE, as UTF-8 CSV for a spreadsheet", false}},
         "show who uses each byte of the PROFIBUS areas; exit 1 on a conflict", runMapCommand},
        {"devices", CliOperand::ProjectFolder,
         {{"node", "N", "the node ID of the added device, 1 to 127", true, "add"},
          {"name", "TEXT", "the name of the added device (default: the product name in its EDS file)", false, "add"}},
         "list the project's CANopen devices; add, remove or show one", runDevicesCommand,
         {{"add", "FILE", "import the EDS file FILE, copied into PROJECT_DIR/devices"},
          {"remove", "N", "remove the device at node ID N, and its EDS file unless another device uses it"},
          {"objects", "N", "print the dictionary of the device at node ID N"},
          {"pdos", "N", "print the default PDOs of the device at node ID N"}}},
    };
    return list;
}

// Overview lines wider than this put the summary on a line of its own, so
// that one long synopsis does not push every summary to the right.
constexpr qsizetype kWidestAlignedSynopsis = 40;

const char* const kExitStatusLine =
    "Exit status: 0 done; 1 the project or file has a problem; 2 the command line is wrong.\n";

// "-o FILE", as the usage writes an option with its value.
QString optionWithValue(const CliValueOption& option)
{
    return shownOptionName(option) + QLatin1Char(' ') + QLatin1String(option.valueName);
}

// The operand and options after the command's name. In the overview of all
// commands `aligned` keeps the columns: a required option takes the bracket's place.
QString synopsis(const CliCommand& command, bool aligned)
{
    // The options that go with the action, or with the command itself when `action` is nullptr.
    const auto optionsOf = [&command, aligned](const char* action) {
        QString text;
        for (const CliValueOption& option : command.options) {
            // With a null action this keeps only options that belong to no action. With a named
            // action it keeps only options whose action matches by qstrcmp. For devices,
            // optionsOf(nullptr) gives nothing, and optionsOf("add") gives the required node
            // option plus the name option in brackets.
            if (action ? !option.action || qstrcmp(option.action, action) != 0 : option.action != nullptr)
                continue;
            const QString written = optionWithValue(option);
            // In the aligned overview, a command-level required option gets two blanks, the width
            // of " [", so its name starts in the same column an optional one would.
            if (option.required)
                text += (aligned && !action ? QStringLiteral("  ") : QStringLiteral(" ")) + written;
            else
                text += QStringLiteral(" [") + written + QLatin1Char(']');
        }
        return text;
    };
    QString text = operandText(command.operand).name + optionsOf(nullptr);
    QStringList actions;
    for (const CliAction& action : command.actions)
        actions << QLatin1String(action.name) + QLatin1Char(' ') + QLatin1String(action.argumentName)
                       + optionsOf(action.name);
    // Actions are written as alternatives inside one bracket, e.g. " [add FILE ... | remove N |
    // objects N | pdos N]".
    if (!actions.isEmpty())
        text += QStringLiteral(" [") + actions.join(QStringLiteral(" | ")) + QLatin1Char(']');
    return text;
}

void printUsage(QTextStream& stream)
{
    qsizetype nameWidth = 0;
    for (const CliCommand& c : commands())
        nameWidth = std::max(nameWidth, qsizetype(qstrlen(c.name)));
    QStringList lines;
    for (const CliCommand& c : commands())
        lines << QString::fromLatin1(c.name).leftJustified(nameWidth) + QLatin1Char(' ') + synopsis(c, true);
    qsizetype width = 0;
    // The summary column is set by the widest line of at most 40 characters. Longer lines print
    // alone, and their summary continues on the next line at that same column.
    for (const QString& line : lines) {
        if (line.size() <= kWidestAlignedSynopsis)
            width = std::max(width, line.size());
    }
    const QString start = QStringLiteral("  tessaro-cli ");
    stream << "Usage:\n";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > width)
            stream << start << lines[i] << "\n" << QString(start.size() + width + 2, QLatin1Char(' '));
        else
            stream << start << lines[i].leftJustified(width + 2);
        // lines[i] and commands()[i] refer to the same command, because both lists are built in
        // table order.
        stream << commands()[i].summary << "\n";
    }
    stream << "  tessaro-cli --help | --version\n" << kExitStatusLine;
}

// One command's usage: its synopsis, what it does, its operand and its options.
void printCommandUsage(const CliCommand& command, QTextStream& stream)
{
    QList<std::pair<QString, QString>> entries;
    const CliOperandText operand = operandText(command.operand);
    entries.append({operand.name, operand.description});
    for (const CliAction& action : command.actions) {
        entries.append({QLatin1String(action.name) + QLatin1Char(' ') + QLatin1String(action.argumentName),
                        QString::fromLatin1(action.description)});
    }
    for (const CliValueOption& option : command.options)
        entries.append({optionWithValue(option), QString::fromLatin1(option.description)});
    // The help entry comes last; it also takes part in the column width.
    entries.append({QStringLiteral("-h, --help"), QStringLiteral("show this help")});
    qsizetype width = 0;
    for (const auto& entry : entries)
        width = std::max(width, entry.first.size());

    const QString summary = QString::fromLatin1(command.summary);
    stream << "Usage: tessaro-cli " << command.name << ' ' << synopsis(command, false) << "\n"
           << summary.left(1).toUpper() << summary.mid(1) << ".\n";
    for (const auto& [name, description] : entries)
        stream << "  " << name.leftJustified(width + 2) << description << "\n";
    stream << kExitStatusLine;
}

int usageError(const QString& text, QTextStream& err)
{
    err << "tessaro-cli: " << text << "\n";
    printUsage(err);
    // Any usage error prints the whole overview to err and returns kCliUsage.
    return kCliUsage;
}

int runCommand(const CliCommand& command, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const ParsedCommandLine parsed = ParsedCommandLine::parse(command, arguments);
    switch (parsed.outcome) {
    case ParsedCommandLine::Outcome::Help:
        printCommandUsage(command, out);
        return kCliDone;
    case ParsedCommandLine::Outcome::Mistake:
        err << "tessaro-cli " << command.name << ": " << parsed.mistake << "\n";
        printCommandUsage(command, err);
        return kCliUsage;
    case ParsedCommandLine::Outcome::Run:
        break;
    }
    const QString& operand = parsed.arguments.operand;
    // Only a project-folder operand is checked here; an image-file operand is passed on to the
    // command as given.
    if (command.operand == CliOperand::ProjectFolder) {
        if (const std::optional<QString> problem = projectFolderProblem(operand)) {
            err << "tessaro-cli: " << QDir::toNativeSeparators(operand) << ": " << *problem << "\n";
            return kCliProblem;
        }
    }
    return command.run(parsed.arguments, out, err);
}

} // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"), err);
    const QString& name = arguments.constFirst();
    // Only the first argument is checked here, so "map --help" reaches the parser and prints the
    // map command's own help instead.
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
            return runCommand(c, arguments.mid(1), out, err);
    }
    // Anything longer than "-" that starts with a dash is reported as an unknown option; a lone
    // "-" counts as an unknown command.
    if (name.size() > 1 && name.startsWith(QLatin1Char('-')))
        return usageError(QStringLiteral("unknown option \"%1\"").arg(name), err);
    return usageError(QStringLiteral("unknown command \"%1\"").arg(name), err);
}

} // namespace tessaro
