#include "cli/command_check.h"

#include "cli/cli.h"
#include "devices/dictionary_checks.h"
#include "devices/project_devices.h"
#include "editors/communication_settings_check.h"
#include "editors/mapping_checks.h"
#include "editors/mapping_editor_descriptions.h"
#include "editors/node_guard_check.h"
#include "editors/rows_left_out.h"
#include "project/project_documents.h"
#include "project/mapping_documents.h"
#include "project/path_checks.h"
#include "project/pargen_document.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <utility>

namespace tessaro {

namespace {

// An error while reading the document, without the path that the line's prefix already names.
QString loadErrorText(const Error& error, const QString& path)
{
    if (error.file != path)
        return error.text();
    QStringList parts;
    for (const QString& part : {error.where, error.reason}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(": "));
}

// What the communication settings editor shows on loading and on OK.
QStringList checkParGen(const QString& path)
{
    const ParGenReadResult read = readParGenForEditor(path, ParGenValues::forNewDocument());
    QStringList messages;
    if (read.error)
        messages << loadErrorText(*read.error, path);
    if (const auto failure = checkCommunicationSettings(read.values))
        messages << failure->text;
    return messages;
}

// What a table editor reports on loading its document.
QStringList loadMessages(const MappingDocumentLayout& layout, const QString& path, const MappingReadResult& read)
{
    QStringList messages;
    if (read.error)
        messages << loadErrorText(*read.error, path);
    if (const int leftOut = read.totalRowsLeftOut(); leftOut > 0)
        messages << rowsLeftOutText(layout, leftOut);
    return messages;
}

using DictionaryCheck = QList<DictionaryWarning> (*)(const QList<MappingTable>&, const DeviceDictionaries&);

// The rows checked against the dictionaries of the project's devices give
// warnings, which never make the check fail.
QStringList checkMappingDocument(const MappingEditorDescription& editor, const QString& path,
                                 const AreaSizesReadResult& sizes, DictionaryCheck dictionaryCheck,
                                 const DeviceDictionaries& dictionaries, QStringList& warnings)
{
    const MappingReadResult read = readMappingDocument(*editor.document, path);
    QStringList messages;
    // The editor says so when it opens: the addresses are not checked against the project's areas.
    if (sizes.error)
        messages << unreadableAreaSizesText();
    messages << loadMessages(*editor.document, path, read);
    if (const auto failure = checkMappingTables(editor, read.tables, sizes.sizes))
        messages << failure->text;
    if (dictionaryCheck && !read.error)
        warnings << dictionaryWarningLines(editor, dictionaryCheck(read.tables, dictionaries));
    return messages;
}

// "devices.xml: warning: node ID 5, ..." for a problem of devices.xml, and
// "devices/drive.eds: warning: line 3: ..." for one of a device's EDS file,
// named inside the project folder as the other documents are.
QString deviceWarningLine(const Error& problem, const QString& projectFolder)
{
    const QDir folder(projectFolder);
    const QString name = QDir::toNativeSeparators(folder.relativeFilePath(problem.file));
    if (name.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(name))
        return devicesDocumentFileName() + QStringLiteral(": warning: ") + problem.text();
    return name + QStringLiteral(": warning: ") + loadErrorText(problem, problem.file);
}

// The dictionaries of the project's devices by node ID. A devices.xml or an
// EDS file that cannot be read is a warning: the gateway's documents are
// checked all the same.
DeviceDictionaries readDeviceDictionaries(const QString& projectFolder, QStringList& warnings)
{
    const Result<ProjectDevices> devices = ProjectDevices::load(projectFolder);
    if (!devices) {
        warnings << deviceWarningLine(devices.error(), projectFolder);
        return {};
    }
    for (const Error& problem : devices->problems())
        warnings << deviceWarningLine(problem, projectFolder);
    return devices->dictionaries();
}

QStringList checkNodeGuard(const QString& path)
{
    const MappingReadResult read = readMappingDocument(nodeGuardLayout(), path);
    QStringList messages = loadMessages(nodeGuardLayout(), path, read);
    for (const NodeGuardMessage& message : controlla_Dati(read.tables.value(0)))
        messages << message.text;
    return messages;
}

} // namespace

int runCheckCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err)
{
    const ProjectDocumentPaths paths = ProjectDocumentPaths::inFolder(arguments.operand);
    // The mapping editors take the area sizes as they do; an unreadable
    // ParGen.xml is reported under its own name and for each mapping table.
    const AreaSizesReadResult sizes = readAreaSizes(paths.parGen);
    QStringList warnings;
    const DeviceDictionaries dictionaries = readDeviceDictionaries(arguments.operand, warnings);
    struct Document {
        QString path;
        std::function<QStringList()> check;
    };
    const QList<Document> documents = {
        {paths.parGen, [&] { return checkParGen(paths.parGen); }},
        {paths.sdo,
         [&] { return checkMappingDocument(sdoServerEditor(), paths.sdo, sizes, nullptr, dictionaries, warnings); }},
        {paths.sdoClient,
         [&] {
             return checkMappingDocument(sdoClientEditor(), paths.sdoClient, sizes, checkSdoClientRows, dictionaries,
                                         warnings);
         }},
        {paths.pdo,
         [&] { return checkMappingDocument(pdoEditor(), paths.pdo, sizes, checkPdoRows, dictionaries, warnings); }},
        {paths.nodeGuard, [&] { return checkNodeGuard(paths.nodeGuard); }},
    };
    // Devices that cannot be read are told first.
    for (const QString& warning : std::exchange(warnings, {}))
        err << warning << "\n";

    bool allPassed = true;
    for (const Document& document : documents) {
        const QString name = QFileInfo(document.path).fileName();
        // Only a name that is not there is "not present": a link, a FIFO or a
        // folder that hides its files is reported with the reason.
        const Result<bool> present = regularFileAt(document.path, Links::Refused);
        if (present && !*present) {
            out << name << ": not present\n";
            continue;
        }
        const QStringList messages = document.check();
        if (messages.isEmpty())
            out << name << ": ok\n";
        for (const QString& message : messages)
            err << name << ": " << message << "\n";
        for (const QString& warning : std::exchange(warnings, {}))
            err << warning << "\n";
        allPassed = allPassed && messages.isEmpty();
        // Keep the two streams in document order on a shared terminal.
        out.flush();
        err.flush();
    }
    return allPassed ? kCliDone : kCliProblem;
}

} // namespace tessaro
