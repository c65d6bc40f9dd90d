#include "cli/command_map.h"

#include "areamap/area_map.h"
#include "areamap/area_map_report.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "project/safe_save.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace tessaro {

int runMapCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString projectFolder;
    std::optional<QString> csvPath;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--csv")) {
            if (csvPath)
                return usageError(QStringLiteral("map: --csv given twice"), err);
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return usageError(QStringLiteral("map: --csv needs a file name"), err);
            csvPath = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return usageError(QStringLiteral("map: unknown option \"%1\"").arg(argument), err);
        } else if (!projectFolder.isEmpty()) {
            return usageError(QStringLiteral("map: more than one PROJECT_DIR given"), err);
        } else {
            projectFolder = argument;
        }
    }
    if (projectFolder.isEmpty())
        return usageError(QStringLiteral("map: PROJECT_DIR is missing"), err);

    // A mistyped folder must not pass as a project without documents.
    const QFileInfo folder(projectFolder);
    if (!folder.exists() || !folder.isDir()) {
        err << "tessaro-cli: " << QDir::toNativeSeparators(projectFolder) << ": "
            << (folder.exists() ? "this is not a folder" : "the project folder does not exist") << "\n";
        return kCliProblem;
    }

    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(projectFolder));
    if (!map) {
        err << "tessaro-cli: " << map.error().text() << "\n";
        return kCliProblem;
    }
    out << areaMapListing(*map);
    if (csvPath) {
        if (const Failure failure = saveFileSafely(*csvPath, ioListCsv(*map), Links::Followed)) {
            err << "tessaro-cli: " << failure->text() << "\n";
            return kCliProblem;
        }
    }
    return map->hasConflicts() ? kCliProblem : kCliDone;
}

} // namespace tessaro
