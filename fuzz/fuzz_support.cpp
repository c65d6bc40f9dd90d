/*
 * Supports the fuzz targets with a single temporary folder, emptied before each input, and with a
 * splitter that turns one input into several project documents written into that folder. Every
 * FuzzProject uses the same scratch folder, so creating a new one clears the previous one.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString emptyScratchFolder()
{
    // Created on the first call and kept for the whole run. Its folder is removed when the program
    // exits.
    static const QTemporaryDir scratch;
    QDir folder(scratch.path());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Empty folders (MASTER, PROJECTS, bin) may stay: they change nothing a reader sees.
        if (entry.isDir() && !entry.isSymLink()) {
            // Only folders that still hold something are removed. Empty ones stay, as the comment
            // above allows.
            if (!QDir(entry.filePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                QDir(entry.filePath()).removeRecursively();
        } else {
            // Files and links, including links to folders, are removed by name, so only the link
            // itself goes.
            folder.remove(entry.fileName());
        }
    }
    return scratch.path();
}

// Cuts the input at lines that are exactly "====", e.g. "A\n====\nB" gives the documents "A" and
// "B". Blank lines at the start of a part are dropped, because a newline is added only after text
// already collected.
FuzzProject::FuzzProject(const QByteArray& input, const QStringList& names) : m_folder(emptyScratchFolder())
{
    const QList<QByteArray> parts = input.split('\n');
    QList<QByteArray> documents{QByteArray()};
    for (const QByteArray& line : parts) {
        if (line == "====") {
            documents.append(QByteArray());
            continue;
        }
        if (!documents.last().isEmpty())
            documents.last() += '\n';
        documents.last() += line;
    }
    // Parts beyond the names are ignored, and names without a part get no file.
    for (int i = 0; i < names.size() && i < documents.size(); ++i) {
        if (documents[i].isEmpty())
            continue;  // an empty part stands for a missing document
        QFile file(path(names[i]));
        if (file.open(QIODevice::WriteOnly))
            file.write(documents[i]);
    }
}

QStringList projectDocumentNames()
{
    return {QStringLiteral("ParGen.xml"), QStringLiteral("sdo.xml"), QStringLiteral("sdo_client.xml"),
            QStringLiteral("pdo.xml"), QStringLiteral("NodeGuard.xml")};
}
