#pragma once

#include "project/error.h"

#include <QByteArray>
#include <QString>

// Writes the bytes to the path so that the old file is replaced only once the
// new one is complete. On failure the old file is left untouched and the error
// names the path and the system's reason.
Failure saveFileSafely(const QString& path, const QByteArray& bytes);
