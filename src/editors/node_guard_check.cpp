/*
 * Checks the node guarding table row by row against fixed ranges for node ID, guard time and life
 * time factor, collecting one message per bad value and stopping early only on a node ID that is
 * not integer text.
 */
#include "editors/node_guard_check.h"

#include "project/integer_text.h"

namespace tessaro {

namespace {

struct ValueRange {
    int column;
    qint32 lowest;
    qint32 highest;
    const char* message;
};

// Each entry gives the data column, the inclusive bounds and the message; their order is the
// column order of the messages within a row.
const ValueRange kRanges[] = {
    {0, 1, 127, "!! Node ID must be between 1 and 127 "},
    {1, 1, 65535, "!! Guard Time must be between 1 and 65535 ms "},
    {2, 1, 255, "!! Life Time Factor must be between 1 and 255 "},
};

} // namespace

QList<NodeGuardMessage> controlla_Dati(const MappingTable& table)
{
    QList<NodeGuardMessage> messages;
    const qsizetype rows = std::min<qsizetype>(table.size(), nodeGuardLayout().maxRows);
    for (qsizetype r = 0; r < rows; ++r) {
        const MappingRow& row = table[r];
        const QString nodeId = row.value(0);
        if (nodeId.isEmpty())
            continue;
        const std::optional<qint32> node = parseIntegerText(nodeId);
        if (!node) {
            messages.append({int(r + 1), 0,
                             QStringLiteral("''") + nodeId + QStringLiteral("'' is not a valid integer value")});
            return messages;
        }
        // A negative node ID marks the row as not in use.
        if (*node < 0)
            continue;
        for (const ValueRange& range : kRanges) {
            // A cell that is empty or not integer text becomes -1, below every lowest bound, so it
            // gets a range message instead of ending the check.
            const qint32 value = integerTextOr(row.value(range.column), -1);
            if (value < range.lowest || value > range.highest)
                messages.append({int(r + 1), range.column,
                                 QStringLiteral("Error row ") + QString::number(r + 1)
                                     + QString::fromLatin1(range.message)});
        }
    }
    return messages;
}

} // namespace tessaro
