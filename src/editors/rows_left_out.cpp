#include "editors/rows_left_out.h"

QString rowsLeftOutText(const MappingDocumentLayout& document, int rowsLeftOut)
{
    const QString capacity = document.tableCount() == 1
                                 ? QStringLiteral("the table can show (%1 rows)").arg(document.maxRows)
                                 : QStringLiteral("the tables can show (%1 rows per list)").arg(document.maxRows);
    return QStringLiteral("the document holds %1 rows more than %2. They were left out, and saving will drop them.")
        .arg(rowsLeftOut)
        .arg(capacity);
}
