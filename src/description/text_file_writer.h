#pragma once

#include "project/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaro {

// The device description files (EDS, GSD) are ASCII text with CR LF after every
// line, the last one included, and no byte-order mark: the masters' configuration
// tools read them byte for byte.

// The lines as bytes, each followed by CR LF. Only for lines that are plain ASCII
// without line breaks (see writeCrLfTextFile); other characters do not survive.
QByteArray crLfBytes(const QStringList& lines);

// Writes the lines through the safe save, replacing an existing file. Refuses,
// before anything is written, a character that is not ASCII and a line break
// inside a line (it would end a line without CR LF); the error names the file,
// the line and the column.
Failure writeCrLfTextFile(const QString& path, const QStringList& lines);

} // namespace tessaro
