#pragma once

#include "project/error.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

// The PROFIBUS DP device description (GSD) of the configured gateway. Most of the
// file is fixed text; the project decides the data lengths, the modules and the
// slots. Two module layouts, chosen by GDS_PDO of ParGen.xml ("Create GSD file
// Objects Map"):
// - fixed layout (off): both PROFIBUS areas cut into modules of 64 bytes;
// - objects map (on): one module per mapping row, plus the start-up and node
//   guarding modules.
// "Input" and "output" are seen from the master: the gateway's PROFIBUS input
// area (Profi_NB_IN) is the master's output data, and the other way round.

// One module of the objects map.
struct GsdObjectModule {
    QString name;        // "SDO Server 1 IN", "Enable StartUp OUT", ...
    bool toMaster;       // true: data the master reads (identifier 0x1L); false: data it writes (0x2L)
    int length;          // bytes, 1 to 16: the length code is one hexadecimal digit
    int blanksBeforeQuote;
};

// What the file depends on, read fresh from the project's documents each time.
struct GsdData {
    bool objectsMap = false;
    // Fixed layout: the area sizes, Profi_NB_OUT and Profi_NB_IN.
    qint32 fixedInputLength = 0;
    qint32 fixedOutputLength = 0;
    // Objects map: the modules in file order, without their reference numbers.
    QList<GsdObjectModule> objectModules;

    // Max_Input_Len: bytes the gateway sends to the master.
    qint32 inputLength() const;
    // Max_Output_Len: bytes the master sends to the gateway.
    qint32 outputLength() const;
    // Max_Module, and the number of modules and slots in the file.
    qint32 moduleCount() const;
};

// Reads ParGen.xml, sdo.xml, sdo_client.xml, pdo.xml and NodeGuard.xml from the
// project folder. A missing document adds nothing; a missing ParGen.xml, or an
// area size that is missing or not a number, counts as 0. A document that exists
// but cannot be read, a missing list or attribute, a value that is not an integer,
// a module that would not fit a one-digit length code, or an area size outside
// 0 to 244 is an error naming the document and the place.
Result<GsdData> Read_GSD_Data(const QString& projectFolder);

// The limits of the objects map, in order: fewer than 240 modules, then at most
// 244 bytes the master sends, then at most 244 bytes it reads. The fixed layout has none.
Failure checkGsdLimits(const GsdData& data);

// Every line of the file, without line ends.
QStringList gsdLines(const GsdData& data);

// Reads the project, checks the limits and builds the lines; nothing is written.
Result<QStringList> Write_GSD(const QString& projectFolder);

// Builds the whole text and only then writes it to `path` (CR LF lines, ASCII),
// replacing an existing file. On any error nothing is written.
Failure saveGsdFile(const QString& projectFolder, const QString& path);

} // namespace tessaro
