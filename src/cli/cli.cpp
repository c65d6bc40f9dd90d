#include "cli/cli.h"

#include "cli/cli_command.h"
#include "cli/command_check.h"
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
    };
    return list;
}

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
    QString text = operandText(command.operand).name;
    for (const CliValueOption& option : command.options) {
        const QString written = optionWithValue(option);
        if (option.required)
            text += (aligned ? QStringLiteral("  ") : QStringLiteral(" ")) + written;
        else
            text += QStringLiteral(" [") + written + QLatin1Char(']');
    }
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
    for (const QString& line : lines)
        width = std::max(width, line.size());
    stream << "Usage:\n";
    for (qsizetype i = 0; i < lines.size(); ++i)
        stream << "  tessaro-cli " << lines[i].leftJustified(width + 2) << commands()[i].summary << "\n";
    stream << "  tessaro-cli --help | --version\n" << kExitStatusLine;
}

// One command's usage: its synopsis, what it does, its operand and its options.
void printCommandUsage(const CliCommand& command, QTextStream& stream)
{
    QList<std::pair<QString, QString>> entries;
    const CliOperandText operand = operandText(command.operand);
    entries.append({operand.name, operand.description});
    for (const CliValueOption& option : command.options)
        entries.append({optionWithValue(option), QString::fromLatin1(option.description)});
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
    if (name.size() > 1 && name.startsWith(QLatin1Char('-')))
        return usageError(QStringLiteral("unknown option \"%1\"").arg(name), err);
    return usageError(QStringLiteral("unknown command \"%1\"").arg(name), err);
}

} // namespace tessaro
