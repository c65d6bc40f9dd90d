#pragma once

#include "devices/device_dictionary.h"
#include "devices/device_pdos.h"
#include "devices/project_devices.h"
#include "editors/mapping_editor_description.h"
#include "project/mapping_documents.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro {

// Checks of the mapping rows against the dictionaries of the devices the
// project defines. They only warn: a device may hold objects its EDS file does
// not describe, so a warning never stops a save. Rows the editors do not store
// (from the first empty key cell), rows of devices the project does not define
// and cells that are not numbers in their range (the editors' own checks
// report those) are not checked.

// Which way an SDO client page moves values: the gateway reads the objects of
// page 0 ("SDO in Read") from the devices and writes those of page 1 ("SDO in Write").
enum class SdoTransfer { Read, Write };
SdoTransfer sdoClientPageTransfer(int page);

// Which PDOs a PDO page holds, from the gateway's side: page 0 the PDOs it
// transmits, page 1 those it receives.
PdoDirection pdoPageDirection(int page);

// True when an object of that access type can be read (Read) or written
// (Write) over SDO.
bool accessAllows(AccessType access, SdoTransfer transfer);


// "TPDO1", "RPDO2".
QString pdoName(const DevicePdo& pdo);

// The data column of the attribute in the layout's rows.
int mappingColumn(const MappingDocumentLayout& layout, MappingAttribute attribute);

struct DictionaryWarning {
    int page;    // 0 or 1
    int row;     // data row, from 1
    int column;  // data column to mark
    // Why, naming the node, the object and the values; without the row, which
    // the marked cell shows.
    QString text;
};

// The warnings of both SDO client tables, page 0 first, each page by row.
// Tables beyond the document's two lists are not read.
QList<DictionaryWarning> checkSdoClientRows(const QList<MappingTable>& tables, const DeviceDictionaries& devices);

// The warnings of both PDO tables, page 0 first, each page by row.
QList<DictionaryWarning> checkPdoRows(const QList<MappingTable>& tables, const DeviceDictionaries& devices);

// The lines the command line prints for the warnings of the editor's document:
// "sdo_client.xml: warning: row 3: [SDO in Read (PROFIBUS OUT)] node 5 has no object 0x6041".
QStringList dictionaryWarningLines(const MappingEditorDescription& editor, const QList<DictionaryWarning>& warnings);

} // namespace tessaro
