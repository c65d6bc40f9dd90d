#include "editors/ui/mapping_grid.h"

#include <QHeaderView>

MappingGrid::MappingGrid(QWidget* parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
}

void MappingGrid::setDataRowHeight(int pixels)
{
    verticalHeader()->setMinimumSectionSize(pixels);
    verticalHeader()->setDefaultSectionSize(pixels);
}

void MappingGrid::configure(const QList<GridColumn>& columns, int dataRows)
{
    setColumnCount(int(columns.size()));
    setRowCount(dataRows);
    QStringList headers;
    for (int c = 0; c < columns.size(); ++c) {
        headers << columns[c].header;
        setColumnWidth(c, columns[c].width);
    }
    setHorizontalHeaderLabels(headers);
    clearData();
}

void MappingGrid::clearData()
{
    const QBrush fixedBackground = palette().button();
    for (int r = 0; r < rowCount(); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        number->setBackground(fixedBackground);
        setItem(r, 0, number);
        for (int c = 1; c < columnCount(); ++c)
            setItem(r, c, new QTableWidgetItem);
    }
}

void MappingGrid::setTable(const MappingTable& table)
{
    clearData();
    const int rows = std::min(int(table.size()), rowCount());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < dataColumnCount(); ++c)
            item(r, c + 1)->setText(table[r].value(c));
    }
}

MappingTable MappingGrid::table() const
{
    MappingTable rows;
    rows.reserve(rowCount());
    for (int r = 1; r <= rowCount(); ++r) {
        MappingRow cells;
        for (int c = 0; c < dataColumnCount(); ++c)
            cells << cellText(r, c);
        rows << cells;
    }
    return rows;
}

QString MappingGrid::cellText(int row, int dataColumn) const
{
    const QTableWidgetItem* cell = item(row - 1, dataColumn + 1);
    return cell ? cell->text() : QString();
}

void MappingGrid::setCellText(int row, int dataColumn, const QString& text)
{
    QTableWidgetItem* cell = item(row - 1, dataColumn + 1);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row - 1, dataColumn + 1, cell);
    }
    cell->setText(text);
}

int MappingGrid::currentDataRow() const
{
    return currentRow() + 1;
}

void MappingGrid::setCurrentDataCell(int row, int dataColumn)
{
    setCurrentCell(row - 1, dataColumn + 1);
}

void MappingGrid::deleteDataRow(int row)
{
    if (row < 1 || row > rowCount())
        return;
    for (int r = row; r < rowCount(); ++r) {
        for (int c = 0; c < dataColumnCount(); ++c)
            setCellText(r, c, cellText(r + 1, c));
    }
    for (int c = 0; c < dataColumnCount(); ++c)
        setCellText(rowCount(), c, QString());
}

void MappingGrid::commitEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
