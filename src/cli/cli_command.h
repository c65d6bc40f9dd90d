#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTextStream>

#include <optional>

namespace tessaro {

// The one argument a command works on.
enum class CliOperand {
    ProjectFolder,  // PROJECT_DIR: must be an existing folder before the command runs
    ImageFile,      // FILE: the configuration image that inspect decodes
};

// An option that takes a value, such as "-o FILE".
struct CliValueOption {
    const char* name;       // without dashes; a one-letter name is written "-o", a longer one "--csv"
    const char* valueName;  // "FILE"
    const char* description;
    bool required;
    // The action (see CliAction) the option goes with; nullptr when it goes with the command itself.
    const char* action = nullptr;
};

// A word after the operand that says what the command does, with its one
// argument, such as "remove N". A command that has actions does its default
// work when none is given.
struct CliAction {
    const char* name;
    const char* argumentName;  // "FILE", "N"
    const char* description;
};

// A value or action argument named "N" must be a whole decimal number.
bool isNumberName(const char* valueName);

// A command line that the parser accepted: the operand and the value of each option given.
struct CliArguments {
    QString operand;
    QString action;          // empty when none was given
    QString actionArgument;
    QHash<QString, QString> values;  // by option name

    std::optional<QString> value(const char* option) const
    {
        const auto found = values.constFind(QString::fromLatin1(option));
        return found == values.cend() ? std::nullopt : std::optional<QString>(*found);
    }
};

// One function per command of tessaro-cli; it gets the parsed command line
// (with PROJECT_DIR already known to be a folder) and returns an exit status of cli.h.
using CliCommandFunction = int (*)(const CliArguments& arguments, QTextStream& out, QTextStream& err);

// What the parser, the usage texts and the dispatcher know of a command.
struct CliCommand {
    const char* name;
    CliOperand operand;
    QList<CliValueOption> options;
    const char* summary;  // what it does, as the overview of all commands says it
    CliCommandFunction run;
    QList<CliAction> actions = {};
};

// The name of an option as the usage and the messages write it: "-o", "--csv".
QString shownOptionName(const CliValueOption& option);

// How the usage writes an operand: "PROJECT_DIR", "the project folder".
struct CliOperandText {
    QString name;
    QString description;
};
CliOperandText operandText(CliOperand operand);

} // namespace tessaro
