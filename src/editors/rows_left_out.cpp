/*
 * Builds the texts about rows an editor cannot keep: rows left out on reading, and rows below a
 * table's end that saving would drop, found by rowsBelowEnd and turned into a question by
 * rowsBelowEndQuestion.
 */
#include "editors/rows_left_out.h"

#include "editors/counted_text.h"

#include <algorithm>

namespace tessaro {

QString rowsLeftOutText(const MappingDocumentLayout& document, int rowsLeftOut)
{
    const QString capacity = document.tableCount() == 1
                                 ? QStringLiteral("the table can show (%1 rows)").arg(document.maxRows)
                                 : QStringLiteral("the tables can show (%1 rows per list)").arg(document.maxRows);
    // With rowsLeftOut 1 the text reads "It was" and "drop it"; any other count reads "They were"
    // and "drop them".
    return QStringLiteral("the document holds %1 more than %2. %3 left out, and saving will drop %4.")
        .arg(countedText(rowsLeftOut, QStringLiteral("row"), QStringLiteral("rows")), capacity,
             rowsLeftOut == 1 ? QStringLiteral("It was") : QStringLiteral("They were"),
             rowsLeftOut == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

std::optional<RowRange> rowsBelowEnd(const MappingDocumentLayout& document, const MappingTable& table)
{
    const qsizetype end = storedRowCount(document, table);
    std::optional<RowRange> rows;
    for (qsizetype r = end; r < table.size(); ++r) {
        // The row right at the end that still has a first cell ended the table with a negative
        // number, so it is skipped.
        if (r == end && !table[r].value(0).isEmpty())
            continue;
        const bool holdsText = std::any_of(table[r].begin(), table[r].end(), [](const QString& cell) { return !cell.isEmpty(); });
        if (!holdsText)
            continue;
        const int row = int(r) + 1;
        // The range runs from the first such row to the last, counted from 1, with the rows
        // between included: text in 0-based rows 4 and 7 gives {5, 8}.
        rows = rows ? RowRange{rows->first, row} : RowRange{row, row};
    }
    return rows;
}

QString rowsBelowEndQuestion(RowRange rows)
{
    const QString which = rows.first == rows.last ? QStringLiteral("Row %1 lies").arg(rows.first)
                                                   : QStringLiteral("Rows %1 to %2 lie").arg(rows.first).arg(rows.last);
    return which + QStringLiteral(" below an empty row and will not be saved. Save anyway?");
}

} // namespace tessaro
