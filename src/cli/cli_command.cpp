#include "cli/cli_command.h"

namespace tessaro {

QString shownOptionName(const CliValueOption& option)
{
    const QString name = QString::fromLatin1(option.name);
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString operandName(CliOperand operand)
{
    switch (operand) {
    case CliOperand::ProjectFolder:
        return QStringLiteral("PROJECT_DIR");
    case CliOperand::ImageFile:
        break;
    }
    return QStringLiteral("FILE");
}

QString operandDescription(CliOperand operand)
{
    switch (operand) {
    case CliOperand::ProjectFolder:
        return QStringLiteral("the project folder");
    case CliOperand::ImageFile:
        break;
    }
    return QStringLiteral("the configuration image to decode");
}

} // namespace tessaro
