/*
 * Builds the status line of each main-window step by reading the project's files from disk on
 * every call, with nothing cached. A missing file gives "not set", a document that fails to load
 * gives "cannot be read" flagged as a problem, and a mapping document that loads is summed up by
 * its row counts. The device image step is judged by the bank file's modification time, not its
 * contents.
 */
#include "shell/step_status.h"

#include "editors/counted_text.h"
#include "image/bank_file.h"
#include "project/mapping_documents.h"
#include "project/pargen_document.h"
#include "shell/workspace.h"

#include <QFileInfo>

namespace tessaro {

namespace {

const QString kNotSet = QStringLiteral("not set");
const StepStatus kUnreadable{QStringLiteral("cannot be read"), true};

StepStatus communicationStatus(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {kNotSet};
    // The document is read in full with new-document defaults only to learn whether it loads; the
    // values read are dropped.
    if (readParGenForEditor(path, ParGenValues::forNewDocument()).error)
        return kUnreadable;
    return {QStringLiteral("set")};
}

StepStatus mappingStatus(const MappingDocumentLayout& layout, const QString& path)
{
    if (!QFileInfo::exists(path))
        return {kNotSet};
    const MappingReadResult read = readMappingDocument(layout, path);
    if (read.error)
        return kUnreadable;
    QStringList counts;
    int total = 0;
    for (const MappingTable& table : read.tables) {
        counts << QString::number(table.size());
        total += int(table.size());
    }
    // Worked cases: tables of 3 and 2 rows give "3 + 2 rows"; a single table uses the singular or
    // plural form from countedText; tables that are all empty give "no rows" however many there
    // are.
    if (total == 0)
        return {QStringLiteral("no rows")};
    if (counts.size() == 1)
        return {countedText(total, QStringLiteral("row"), QStringLiteral("rows"))};
    return {counts.join(QStringLiteral(" + ")) + QStringLiteral(" rows")};
}

StepStatus imageStatus(const QString& path, const QDateTime& now)
{
    const QFileInfo image(path);
    if (!image.exists())
        return {QStringLiteral("not written")};
    const QDateTime written = image.lastModified();
    // For example, a file written at 14:02 on the same day as `now` gives "written 14:02", and one
    // written on an earlier day gives its date.
    const QString when = written.date() == now.date() ? written.toString(QStringLiteral("HH:mm"))
                                                      : written.toString(QStringLiteral("yyyy-MM-dd"));
    return {QStringLiteral("written ") + when};
}

} // namespace

QList<StepStatus> readStepStatuses(const Workspace& workspace, const QDateTime& now)
{
    // Eight empty statuses keep the list at its usual length, so the caller can index it by step
    // while no project is open.
    if (!workspace.isProjectOpen())
        return QList<StepStatus>(8);
    // Steps 1 and 7 keep nothing in the project folder, so their entries stay empty.
    return {
        {},
        communicationStatus(workspace.parGenPath()),
        mappingStatus(sdoServerLayout(), workspace.sdoPath()),
        mappingStatus(sdoClientLayout(), workspace.sdoClientPath()),
        mappingStatus(pdoLayout(), workspace.pdoPath()),
        mappingStatus(nodeGuardLayout(), workspace.nodeGuardPath()),
        {},
        imageStatus(bankFilePath(workspace.projectFolder()), now),
    };
}

} // namespace tessaro
