#pragma once

#include "project/error.h"
#include "project/mapping_layout.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace tessaro {

// One PDO of the project's PDO table as the EDS describes it.
struct EdsPdo {
    quint16 cobId = 0;    // 0x001 to 0x7FF
    quint8 dimension = 0; // data bytes, 1 to 8
};

// The PDOs the gateway receives and transmits, at most kMaxEdsPdos each.
// Entry k of a list belongs to the objects at index base + k of the EDS.
struct EdsPdoLists {
    QList<EdsPdo> RX_PDO;
    QList<EdsPdo> TX_PDO;
};

// The PDO table holds 30 rows per list; rows beyond them are ignored.
inline constexpr int kMaxEdsPdos = kPdoRowsPerList;

// The number of PDOs of a list that the EDS describes: its entries, at most kMaxEdsPdos.
inline int edsPdoCount(const QList<EdsPdo>& list)
{
    return int(std::min<qsizetype>(list.size(), kMaxEdsPdos));
}

// Reads pdo.xml of the project folder: the receive PDOs from Profi_OUT_to_TPDO,
// the transmit PDOs from Profi_IN_to_TPDO, taking attributes Cob_Id and
// Dimension of the first 30 rows of each. Without pdo.xml both lists are empty.
// A missing list or attribute, text that is not an integer, or a value the PDO
// editor never stores (COB-ID outside 0x001 to 0x7FF, dimension outside 1 to 8)
// is an error that names the file, the list, the row and the attribute.
Result<EdsPdoLists> Read_EDS_PDO(const QString& projectFolder);

} // namespace tessaro
