#pragma once

#include "areamap/area_map.h"

#include <QByteArray>
#include <QString>

namespace tessaro {

// The area map as text: the listing that tessaro-cli prints and the I/O list
// that a commissioning engineer opens in a spreadsheet.

// Both areas with their counts and occupants in address order, then the
// conflicts in words; one line each, ending in "\n". A row of a device
// carries the device and object after its name, a PDO row of a device one
// further line per mapped object, saying which bytes carry it.
QString areaMapListing(const AreaMap& map);

// One row per occupant, input area first, each in address order, below a
// header row: area, first byte, last byte, size, table, side, row, CANopen
// object, swap code, mnemonic; when the project defines devices, then also
// the device's node and name, the object (or the device's PDO) and the PDO's
// mapped objects with their bytes, separated by "; ". UTF-8 with a byte-order mark, so spreadsheets
// read non-ASCII mnemonics correctly; CR LF line ends; fields quoted where a
// separator, quote, line break or surrounding blank would change them; a
// field starting with "=", "+", "-", "@", TAB or CR gets a leading apostrophe,
// so that a spreadsheet shows it as text instead of running it as a formula.
QByteArray ioListCsv(const AreaMap& map);

} // namespace tessaro
