#include "cli/command_eds.h"

#include "cli/cli.h"
#include "cli/commands.h"
#include "description/eds_writer.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace tessaro {

int runEdsCommand(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    std::optional<QString> projectFolder;
    std::optional<QString> outputFile;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-o")) {
            if (outputFile)
                return usageError(QStringLiteral("eds: -o is given more than once"), err);
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return usageError(QStringLiteral("eds: -o needs the name of the file to write"), err);
            outputFile = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return usageError(QStringLiteral("eds: unknown option \"%1\"").arg(argument), err);
        } else if (projectFolder) {
            return usageError(QStringLiteral("eds: unexpected argument \"%1\"").arg(argument), err);
        } else {
            projectFolder = argument;
        }
    }
    if (!projectFolder || projectFolder->isEmpty())
        return usageError(QStringLiteral("eds: the project folder is missing"), err);
    if (!outputFile)
        return usageError(QStringLiteral("eds: -o FILE is missing"), err);

    const QFileInfo folder(*projectFolder);
    if (!folder.isDir()) {
        err << "tessaro-cli: " << QDir::toNativeSeparators(*projectFolder) << ": "
            << (folder.exists() ? "this is not a folder" : "the project folder does not exist") << "\n";
        return kCliProblem;
    }
    if (const Failure failure = Write_EDS(*projectFolder, *outputFile)) {
        err << "tessaro-cli: " << failure->text() << "\n";
        return kCliProblem;
    }
    return kCliDone;
}

} // namespace tessaro
