/*
 * Builds the area map from the project's documents and adds device object names to it. It then
 * prints the listing and, if --csv is given, writes the I/O list. Conflicts make the status 1.
 */
#include "cli/command_map.h"

#include "areamap/area_map.h"
#include "areamap/area_map_devices.h"
#include "areamap/area_map_report.h"
#include "cli/cli.h"
#include "project/safe_save.h"

#include <optional>

namespace tessaro {

int runMapCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<QString> csvPath = arguments.value("csv");
    Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(arguments.operand));
    if (!map) {
        err << "tessaro-cli: " << map.error().text() << "\n";
        return kCliProblem;
    }
    // The devices only add names: a problem with them is a warning, never the map's failure.
    for (const QString& warning : nameProjectDeviceObjects(map.value(), arguments.operand))
        err << "tessaro-cli: warning: " << warning << "\n";
    // The listing is printed before any CSV write, so it appears even when saving fails.
    out << areaMapListing(*map);
    if (csvPath) {
        if (const Failure failure = saveFileSafely(*csvPath, ioListCsv(*map), Links::Followed)) {
            err << "tessaro-cli: " << failure->text() << "\n";
            return kCliProblem;
        }
    }
    // A CSV failure has already returned; here a map with conflicts still gives status 1 after its
    // CSV was written.
    return map->hasConflicts() ? kCliProblem : kCliDone;
}

} // namespace tessaro
