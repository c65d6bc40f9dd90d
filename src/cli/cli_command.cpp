/*
 * Helpers that turn a command's option and operand descriptions into the names and texts that the
 * usage and the error messages show.
 */
#include "cli/cli_command.h"

namespace tessaro {

QString shownOptionName(const CliValueOption& option)
{
    const QString name = QString::fromLatin1(option.name);
    // A one-letter name such as "o" gets one dash, giving "-o"; a longer name such as "csv" gets
    // two, giving "--csv".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

bool isNumberName(const char* valueName)
{
    return qstrcmp(valueName, "N") == 0;
}

CliOperandText operandText(CliOperand operand)
{
    switch (operand) {
    case CliOperand::ProjectFolder:
        return {QStringLiteral("PROJECT_DIR"), QStringLiteral("the project folder")};
    case CliOperand::ImageFile:
        break;
    }
    return {QStringLiteral("FILE"), QStringLiteral("the configuration image to decode")};
}

} // namespace tessaro
