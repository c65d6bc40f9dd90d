#include "cli/command_gsd.h"

#include "cli/cli.h"
#include "cli/commands.h"
#include "description/gsd_writer.h"

#include <QDir>
#include <QFileInfo>

namespace tessaro {

int runGsdCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Q_UNUSED(out);
    QString projectFolder;
    QString outputPath;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-o")) {
            if (!outputPath.isEmpty())
                return usageError(QStringLiteral("gsd: -o given twice"), err);
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return usageError(QStringLiteral("gsd: -o needs a file name"), err);
            outputPath = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return usageError(QStringLiteral("gsd: unknown option \"%1\"").arg(argument), err);
        } else if (projectFolder.isEmpty() && !argument.isEmpty()) {
            projectFolder = argument;
        } else {
            return usageError(QStringLiteral("gsd: unexpected argument \"%1\"").arg(argument), err);
        }
    }
    if (projectFolder.isEmpty())
        return usageError(QStringLiteral("gsd: no project folder given"), err);
    if (outputPath.isEmpty())
        return usageError(QStringLiteral("gsd: no output file given (-o FILE)"), err);

    const QFileInfo folder(projectFolder);
    if (!folder.exists() || !folder.isDir()) {
        err << "tessaro-cli: " << QDir::toNativeSeparators(projectFolder)
            << (folder.exists() ? ": this is not a folder\n" : ": the project folder does not exist\n");
        return kCliProblem;
    }
    if (const Failure failure = saveGsdFile(projectFolder, outputPath)) {
        err << "tessaro-cli: " << failure->text() << "\n";
        return kCliProblem;
    }
    return kCliDone;
}

} // namespace tessaro
