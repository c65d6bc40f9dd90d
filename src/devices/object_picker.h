#pragma once

#include "devices/device_dictionary.h"
#include "devices/device_pdos.h"
#include "devices/dictionary_checks.h"
#include "project/mapping_documents.h"

#include <QList>
#include <QString>

namespace tessaro {

// What the editors' pickers offer for a row: the objects of a device that an
// SDO client page can use, and the default PDOs of the devices that fit a PDO
// page, each with the cell texts a choice puts into the row.

// One cell a choice fills: data column and text.
struct CellText {
    int column;
    QString text;

    friend bool operator==(const CellText&, const CellText&) = default;
};

// A value of a device dictionary that an SDO client page can read or write.
struct ObjectCandidate {
    quint16 index = 0;
    quint8 subIndex = 0;
    // The value's own name (a sub-object's, or a simple variable's).
    QString name;
    // The name of the object that holds it; the same as `name` for a simple variable.
    QString objectName;
    AccessType accessType = AccessType::Ro;
    int size = 0;  // 1, 2 or 4 bytes
};

// The values of the dictionary that the SDO client page can use: simple
// variables and sub-objects whose access allows the page's transfer and whose
// size is 1, 2 or 4 bytes, in index then sub-index order.
QList<ObjectCandidate> sdoObjectCandidates(const DeviceDictionary& dictionary, int page);

// The candidates that match the search text: their name or their object's
// name contains it (in any case), or their index written in hexadecimal
// starts with it ("6041", "0x604", "$6041"). Blanks around the text are
// ignored; an empty text matches every candidate.
QList<ObjectCandidate> filterObjectCandidates(const QList<ObjectCandidate>& candidates, const QString& search);

// The cells an SDO client row gets when the user picks the candidate of the
// device at the node: the device ID when the row names another device (or
// none), Index ("$6041"), SubIndex ("$00"), NByte ("2"), and Mnemonic (the
// value's name) only when the row's is blank, so that a label is never lost.
QList<CellText> sdoChoiceCells(const MappingRow& row, int nodeId, const ObjectCandidate& candidate);

// A default PDO of a device that a PDO page can take.
struct PdoCandidate {
    int nodeId = 0;
    DevicePdo pdo;
    // The 11-bit CAN identifier, the node ID resolved.
    int cobId = 0;
    // "Node 3 TPDO1 COB-ID 0x183, 6 bytes: 0x6041 Statusword, 0x6064 Position actual value"
    QString line;
    // The mapped objects' names, "Statusword, Position actual value".
    QString mnemonic;
};

// A value that a PDO maps: its name ("Statusword"), or its index and
// sub-index when the dictionary does not describe it (a dummy entry).
QString mappedObjectName(const DeviceDictionary& dictionary, const PdoMappedObject& mapped);
// The same with its index: "0x6041 Statusword", "0x6000 sub 0x01 Inputs 1-8".
QString mappedObjectText(const DeviceDictionary& dictionary, const PdoMappedObject& mapped);

// The devices' default PDOs that the page's PDOs pair with: their transmit
// PDOs for the page of PDOs the gateway receives, their receive PDOs for the
// page it transmits. Only PDOs the devices use from the start with an 11-bit
// identifier and a default mapping are offered; by node, then as defaultPdos
// orders them.
QList<PdoCandidate> pdoCandidates(const DeviceDictionaries& devices, int page);

// The cells a PDO row gets when the user picks the candidate: Cob_Id ("$183"),
// Dimension ("6"), and Mnemonic only when the row's is blank.
QList<CellText> pdoChoiceCells(const MappingRow& row, const PdoCandidate& candidate);

} // namespace tessaro
