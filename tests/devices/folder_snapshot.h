#pragma once

#include "support/test_files.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

namespace tessaro {

// Every file and folder below `folder` with its bytes, so that a test can
// show that a refused operation changed nothing.
inline QMap<QString, QByteArray> folderSnapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo entry(it.next());
        files.insert(entry.filePath(), entry.isFile() ? readBytes(entry.filePath()) : QByteArray("(folder)"));
    }
    return files;
}

} // namespace tessaro
