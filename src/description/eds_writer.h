#pragma once

#include "description/eds_pdo_lists.h"
#include "project/error.h"

#include <QString>
#include <QStringList>

namespace tessaro {

// The CANopen electronic data sheet of the gateway. Only the project's PDO
// table enters it; identity, baud rates and the fixed objects are constants.

// The whole file as lines in file order: the header sections, the object
// lists, then the object sections. Every section ends with one empty line.
QStringList edsLines(const EdsPdoLists& pdos);

// Reads pdo.xml of the project folder and writes the EDS to `fileName`,
// replacing any file there. The file is written only once the whole text is
// built; on any error nothing is written and the error names the file.
Failure Write_EDS(const QString& projectFolder, const QString& fileName);

} // namespace tessaro
