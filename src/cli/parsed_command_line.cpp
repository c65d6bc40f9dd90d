#include "cli/parsed_command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

namespace tessaro {

namespace {

ParsedCommandLine wrong(const QString& text)
{
    ParsedCommandLine parsed;
    parsed.outcome = ParsedCommandLine::Outcome::Mistake;
    parsed.mistake = text;
    return parsed;
}

QString quoted(const QString& argument)
{
    return QLatin1Char('"') + argument + QLatin1Char('"');
}

// The name an option argument gives: "csv" for "--csv", "-csv" and "--csv=FILE".
QString nameIn(const QString& argument)
{
    const QString written = argument.section(QLatin1Char('='), 0, 0);
    return written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1);
}

// The options among the arguments, as typed (with any "=value"), found by
// walking them as the parser does: a value option written without "=" takes
// the next argument as its value, and "--" ends the options.
QStringList typedOptions(const QStringList& arguments, const QList<CliValueOption>& valueOptions)
{
    QStringList options;
    for (qsizetype i = 0; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QString& argument = arguments[i];
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        options << argument;
        const QString name = nameIn(argument);
        const auto takesValue = [&name](const CliValueOption& o) { return name == QLatin1String(o.name); };
        if (!argument.contains(QLatin1Char('=')) && std::any_of(valueOptions.cbegin(), valueOptions.cend(), takesValue))
            ++i;
    }
    return options;
}

// Digits only, few enough for an int: "007" is seven, "-1" or "0x10" are no numbers here.
bool isDecimalNumber(const QString& text)
{
    return !text.isEmpty() && text.size() <= 9
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

ParsedCommandLine ParsedCommandLine::parse(const CliCommand& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-csv" is the option csv, never -c -s -v; and "-oFILE" is no way to write "-o FILE".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): on Windows it adds "-?", and both systems must accept the same command lines.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const CliValueOption& option : command.options) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString::fromLatin1(option.description),
                                            QString::fromLatin1(option.valueName)));
    }

    // The parser takes the first entry for the program's name.
    const bool parsedWithoutError = parser.parse(QStringList{QString::fromLatin1(command.name)} + arguments);
    // The parser gives names without dashes and values; the messages quote what was typed.
    const QStringList typed = typedOptions(arguments, command.options);
    const auto firstTyped = [&typed](const auto& matches, const QString& otherwise) {
        const auto found = std::find_if(typed.cbegin(), typed.cend(), matches);
        return quoted(found != typed.cend() ? *found : otherwise);
    };
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        const auto isUnknown = [&unknown](const QString& argument) { return nameIn(argument) == unknown.first(); };
        return wrong(QStringLiteral("unknown option %1").arg(firstTyped(isUnknown, unknown.first())));
    }
    const QStringList given = parser.optionNames();
    for (const CliValueOption& option : command.options) {
        const QString name = QString::fromLatin1(option.name);
        const QStringList values = parser.values(name);
        // The parser counts an option that ends the command line without its value, but gives it none.
        if (given.count(name) > values.size() || values.contains(QString())) {
            return wrong(
                QStringLiteral("missing %1 after %2").arg(QLatin1String(option.valueName), shownOptionName(option)));
        }
    }
    // What is left that the parser refuses is a value given to -h or --help.
    if (!parsedWithoutError) {
        const auto isHelpWithValue = [&help](const QString& argument) {
            return argument.contains(QLatin1Char('=')) && help.names().contains(nameIn(argument));
        };
        return wrong(QStringLiteral("unexpected value in %1").arg(firstTyped(isHelpWithValue, QStringLiteral("--help"))));
    }
    for (const CliValueOption& option : command.options) {
        if (parser.values(QString::fromLatin1(option.name)).size() > 1)
            return wrong(QStringLiteral("%1 given more than once").arg(shownOptionName(option)));
    }
    if (parser.isSet(help)) {
        ParsedCommandLine parsed;
        parsed.outcome = Outcome::Help;
        return parsed;
    }

    const QStringList operands = parser.positionalArguments();
    if (operands.isEmpty() || operands.constFirst().isEmpty())
        return wrong(QStringLiteral("missing %1").arg(operandText(command.operand).name));
    // An action and its argument may follow the operand.
    const qsizetype allowed = command.actions.isEmpty() ? 1 : 3;
    const CliAction* action = nullptr;
    if (operands.size() > 1 && allowed > 1) {
        const auto named = [&operands](const CliAction& a) { return operands[1] == QLatin1String(a.name); };
        const auto found = std::find_if(command.actions.cbegin(), command.actions.cend(), named);
        if (found == command.actions.cend())
            return wrong(QStringLiteral("unknown action %1").arg(quoted(operands[1])));
        action = &*found;
        if (operands.size() < 3 || operands[2].isEmpty())
            return wrong(QStringLiteral("missing %1 after %2").arg(QLatin1String(action->argumentName), operands[1]));
        if (isNumberName(action->argumentName) && !isDecimalNumber(operands[2]))
            return wrong(QStringLiteral("%1 after %2 is not a number").arg(quoted(operands[2]), operands[1]));
    }
    if (operands.size() > allowed)
        return wrong(QStringLiteral("unexpected argument %1").arg(quoted(operands[allowed])));
    for (const CliValueOption& option : command.options) {
        const QString name = QString::fromLatin1(option.name);
        const bool applies = !option.action || (action && qstrcmp(option.action, action->name) == 0);
        if (parser.isSet(name) && !applies)
            return wrong(QStringLiteral("%1 goes only with %2").arg(shownOptionName(option), QLatin1String(option.action)));
        if (option.required && applies && !parser.isSet(name)) {
            return wrong(
                QStringLiteral("missing %1 %2").arg(shownOptionName(option), QLatin1String(option.valueName)));
        }
        if (parser.isSet(name) && isNumberName(option.valueName) && !isDecimalNumber(parser.value(name))) {
            return wrong(QStringLiteral("%1 after %2 is not a number").arg(quoted(parser.value(name)), shownOptionName(option)));
        }
    }

    ParsedCommandLine parsed;
    parsed.outcome = Outcome::Run;
    parsed.arguments.operand = operands.constFirst();
    if (action) {
        parsed.arguments.action = operands[1];
        parsed.arguments.actionArgument = operands[2];
    }
    for (const CliValueOption& option : command.options) {
        const QString name = QString::fromLatin1(option.name);
        if (parser.isSet(name))
            parsed.arguments.values.insert(name, parser.value(name));
    }
    return parsed;
}

} // namespace tessaro
