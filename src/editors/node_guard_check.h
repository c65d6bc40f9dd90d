#pragma once

#include "project/mapping_documents.h"

#include <QList>
#include <QString>

namespace tessaro {

// One message of the node guarding check: the data row (from 1), the data
// column of the value and the text shown.
struct NodeGuardMessage {
    int row;
    int column;
    QString text;
};

// The check of the node guarding table (node ID, guard time, life time
// factor, label), over its first 32 rows. A row whose node ID cell is empty,
// or holds a negative number, is skipped; the rows below it are still checked.
// Every value outside its range gives its own message, in row order and then
// column order. A node ID that is not integer text ends the check with the
// conversion error as the last message. The table passes when the list is empty.
QList<NodeGuardMessage> controlla_Dati(const MappingTable& table);

} // namespace tessaro
