#pragma once

#include "project/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The device description files (EDS, GSD) are ASCII text: every line, the last
// one too, ends with carriage return and line feed, and no byte-order mark
// stands before the first line.

// The lines as bytes, each followed by CR LF. The lines must be ASCII (see
// writeCrLfTextFile); a character outside it would not survive the conversion.
QByteArray crLfBytes(const QStringList& lines);

// Writes the lines through the safe save, replacing any file of that name.
// Refuses, before anything is written, a line that holds a character outside
// ASCII; the error names the file and the line.
Failure writeCrLfTextFile(const QString& path, const QStringList& lines);
