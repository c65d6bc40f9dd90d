#pragma once

#include "project/error.h"

#include <QByteArray>
#include <QString>

namespace tessaro {

// Where a project keeps its configuration image: bin/bank.bin in the project folder.
QString bankFilePath(const QString& projectFolder);

// Writes the image to bin/bank.bin of the project through the safe save,
// creating the bin folder when it is missing; a missing project folder is an
// error, and so is a bin folder or an image that is a symbolic link or
// anything but a folder and a regular file. On failure the old file is
// untouched and the error names the file or folder and the reason.
Failure writeBankFile(const QString& projectFolder, const QByteArray& image);

} // namespace tessaro
