/*
 * Runs the devices command by loading the project's devices, then either listing them all or
 * carrying out the one action after the operand. The loaded ProjectDevices value is the state that
 * every branch reads, and add and remove change it. Warnings from those two actions go to err
 * without changing the status. Any Error from loading or from an action becomes one "tessaro-cli:"
 * line on err and status 1.
 */
#include "cli/command_devices.h"

#include "cli/cli.h"
#include "devices/device_lines.h"
#include "devices/device_pdos.h"
#include "devices/project_devices.h"

namespace tessaro {

namespace {

void printLines(const QStringList& lines, QTextStream& out)
{
    for (const QString& line : lines)
        out << line << "\n";
}

// A device with a problem passes nullptr in place of its dictionary, so its line is built only
// from node ID, name and file name.
QString summaryOf(const ProjectDevice& device)
{
    return deviceSummaryLine(device.entry.nodeId, device.entry.name, device.entry.fileName,
                             device.problem ? nullptr : &device.dictionary);
}

} // namespace

int runDevicesCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err)
{
    const auto fail = [&err](const Error& error) {
        err << "tessaro-cli: " << error.text() << "\n";
        return kCliProblem;
    };
    Result<ProjectDevices> project = ProjectDevices::load(arguments.operand);
    if (!project)
        return fail(project.error());
    const QString& action = arguments.action;
    if (action.isEmpty()) {
        // Every device is listed; one whose EDS file cannot be read shows no
        // vendor, product or objects, and its problem goes to stderr.
        for (const ProjectDevice& device : project->devices())
            out << summaryOf(device) << "\n";
        const QList<Error> problems = project->problems();
        for (const Error& problem : problems)
            err << "tessaro-cli: " << problem.text() << "\n";
        // A device problem does not stop the listing, but any problem makes the exit status 1.
        return problems.isEmpty() ? kCliDone : kCliProblem;
    }
    if (action == QLatin1String("add")) {
        // The parser has made sure that --node is a decimal number.
        const int nodeId = arguments.value("node").value_or(QString()).toInt();
        const Result<QStringList> warnings = project.value().add(arguments.actionArgument, nodeId,
                                                                 arguments.value("name").value_or(QString()));
        if (!warnings)
            return fail(warnings.error());
        for (const QString& warning : *warnings)
            err << "tessaro-cli: warning: " << warning << "\n";
        out << summaryOf(*project->device(nodeId)) << "\n";
        return kCliDone;
    }
    // An action argument named N is held by the parser to at most nine decimal digits, so toInt
    // reads "007" as 7.
    const int nodeId = arguments.actionArgument.toInt();
    if (action == QLatin1String("remove")) {
        const Result<QStringList> warnings = project.value().remove(nodeId);
        if (!warnings)
            return fail(warnings.error());
        for (const QString& warning : *warnings)
            err << "tessaro-cli: warning: " << warning << "\n";
        return kCliDone;
    }
    // Objects and pdos both need the node's dictionary; if it is not available, the Error ends the
    // command.
    const Result<const DeviceDictionary*> dictionary = project->requiredDictionary(nodeId);
    if (!dictionary)
        return fail(dictionary.error());
    // Any action other than add, remove and objects falls through to the listing of default PDOs.
    if (action == QLatin1String("objects"))
        printLines(deviceObjectLines(**dictionary, nodeId), out);
    else
        printLines(devicePdoLines(defaultPdos(**dictionary, nodeId)), out);
    return kCliDone;
}

} // namespace tessaro
