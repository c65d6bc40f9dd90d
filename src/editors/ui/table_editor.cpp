/*
 * Holds the behaviour shared by the table editors: a bottom button bar, loading the document into
 * the grids, checks before saving, and row deletion and insertion on the active grid. loadDocument
 * reads the document at m_documentPath into one grid per table, opens at the place startAt set,
 * and queues reports of a read error or rows left out. saveAndClose runs its checks in order, and
 * any refusal returns with the dialog open. The grids' undo histories are cleared when the dialog
 * is closed, so each showing starts with an empty history.
 */
#include "editors/ui/table_editor.h"

#include "editors/rows_left_out.h"
#include "editors/ui/mapping_grid.h"
#include "editors/ui/unreadable_document.h"
#include "shell/ui/button_shortcut.h"
#include "shell/ui/centre_on_screen.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace tessaro {

TableEditor::TableEditor(const MappingDocumentLayout& document, DesktopServices services, QWidget* parent)
    : EditorDialog(services.messages, parent), m_services(services), m_document(document)
{
    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("ButtonBar"));
    m_buttons = new QHBoxLayout(m_buttonBar);
    // The stretch goes in first; addButton inserts each button in front of it, so the buttons sit
    // at the left.
    m_buttons->addStretch();
    QPushButton* ok = addButton("Btn_OK", QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &TableEditor::Btn_OKClick);
    addConfirmShortcut(*this, *ok);
    connect(addButton("Btn_Cancel", QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* deleteRow = addButton("Btn_DelRow", QStringLiteral("Delete Row"));
    connect(deleteRow, &QPushButton::clicked, this, &TableEditor::Btn_DelRowClick);
    addButtonShortcut(*this, *deleteRow, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    QPushButton* insertRow = addButton("Btn_InsRow", QStringLiteral("Insert Row"));
    connect(insertRow, &QPushButton::clicked, this, &TableEditor::Btn_InsRowClick);
    // Ctrl+= too: on many keyboards "+" needs Shift.
    addButtonShortcut(*this, *insertRow, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
}

void TableEditor::setGrids(const QList<MappingGrid*>& grids)
{
    m_grids = grids;
    // A failed paste in any grid is reported as an error message.
    for (MappingGrid* grid : grids)
        connect(grid, &MappingGrid::pasteCut, this,
                [this](const QString& message) { m_services.messages.showError(message); });
}

void TableEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only a showing by the program is centred.
    if (!event->spontaneous())
        centreOnScreen(*this);
}

void TableEditor::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A minimised window keeps its history; a closed dialog starts anew at its next showing.
    if (!event->spontaneous()) {
        for (MappingGrid* grid : m_grids)
            grid->tableModel().history().clear();
    }
}

QPushButton* TableEditor::addButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, m_buttonBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    // Before the stretch that keeps the buttons on the left.
    m_buttons->insertWidget(m_buttons->count() - 1, button);
    return button;
}

void TableEditor::loadDocument()
{
    const MappingReadResult read = readMappingDocument(m_document, m_documentPath);
    for (int t = 0; t < m_grids.size(); ++t) {
        // value(t) gives an empty table when fewer tables were read than there are grids, and
        // setTable then empties that grid.
        m_grids[t]->tableModel().setTable(read.tables.value(t));
        m_grids[t]->setCurrentDataCell(1, 0);
    }
    // Typing goes into the first cell at once; no button holds the focus.
    if (!m_grids.isEmpty()) {
        // An out-of-range list is clamped to a grid: startAt(5, …) with two grids opens the second
        // one.
        MappingGrid& grid = *m_grids[std::clamp(m_startList, 0, int(m_grids.size()) - 1)];
        showGrid(grid);
        // The row is clamped to the grid's rows: 0 becomes 1, and a row past the end becomes the
        // last row.
        putOnCell(grid, std::clamp(m_startRow, 1, grid.tableModel().dataRowCount()), 0);
        // selectRow takes the model row, which is the data row minus 1.
        if (m_startRow > 1)
            grid.selectRow(m_startRow - 1);
    }
    // Reset so that a later showing without startAt opens at row 1 of the first grid.
    m_startList = 0;
    m_startRow = 1;
    m_documentUnreadable = read.error.has_value();
    if (read.error) {
        // Counts the rows read from every table before the error: tables of 2, 0 and 1 rows give
        // "the 3 rows read before the error are shown."
        int rowsKept = 0;
        for (const MappingTable& table : read.tables)
            rowsKept += int(table.size());
        const QString kept = rowsKept == 0 ? QStringLiteral("no row could be read.")
                             : rowsKept == 1 ? QStringLiteral("the 1 row read before the error is shown.")
                                             : QStringLiteral("the %1 rows read before the error are shown.").arg(rowsKept);
        reportWhenShown(QStringLiteral("The document could not be read; ") + kept + QLatin1Char('\n')
                        + read.error->text());
    }
    if (const int leftOut = read.totalRowsLeftOut(); leftOut > 0)
        reportWhenShown(m_documentPath + QStringLiteral(": ") + rowsLeftOutText(m_document, leftOut));
}

void TableEditor::startAt(int list, int row)
{
    m_startList = list;
    m_startRow = row;
}

void TableEditor::putOnCell(MappingGrid& grid, int row, int column)
{
    grid.setCurrentDataCell(row, column);
    grid.setFocus(Qt::OtherFocusReason);
}

QList<MappingTable> TableEditor::tables() const
{
    QList<MappingTable> result;
    for (MappingGrid* grid : m_grids) {
        // The text being typed in a cell is committed to the model first, so it is part of what is
        // returned.
        grid->commitEditing();
        result << grid->tableModel().table();
    }
    return result;
}

void TableEditor::saveAndClose()
{
    // Each check can stop the save, leaving the dialog open with the edits, and the document is
    // written only after all of them pass.
    if (!refuseUnstorableCell())
        return;
    if (!confirmRowsBelowEnd())
        return;
    if (m_documentUnreadable && !agreeToReplaceUnreadableDocument(m_services.messages, m_documentPath))
        return;
    if (const Failure failure = writeMappingDocument(m_document, m_documentPath, tables())) {
        m_services.messages.showError(QStringLiteral("The document could not be saved.\n") + failure->text());
        return;
    }
    // Once written, the document is readable again, so a later OK does not ask again before
    // replacing it.
    m_documentUnreadable = false;
    accept();
}

bool TableEditor::refuseUnstorableCell()
{
    const auto cell = firstUnstorableCell(m_document, tables());
    if (!cell)
        return true;
    MappingGrid& grid = *m_grids[cell->table];
    showGrid(grid);
    putOnCell(grid, cell->row, cell->column);
    m_services.messages.showError(
        QStringLiteral("The document was not saved: row %1, column \"%2\" holds a character that an XML file cannot store.")
            .arg(cell->row)
            .arg(grid.tableModel().headerData(cell->column + 1, Qt::Horizontal).toString()));
    return false;
}

bool TableEditor::confirmRowsBelowEnd()
{
    const QList<MappingTable> all = tables();
    for (int t = 0; t < m_grids.size(); ++t) {
        // Each table is checked separately, and the user answers one question per table that has
        // rows below its end.
        const auto rows = rowsBelowEnd(m_document, all.value(t));
        if (!rows)
            continue;
        // The user sees the rows the question is about.
        showGrid(*m_grids[t]);
        putOnCell(*m_grids[t], rows->first, 0);
        if (!m_services.messages.askYesNo(rowsBelowEndQuestion(*rows)))
            return false;
    }
    return true;
}

void TableEditor::Btn_DelRowClick()
{
    MappingGrid& grid = activeGrid();
    grid.commitEditing();
    const int row = grid.currentDataRow();
    // A data row below 1 means no row is current, and nothing is asked.
    if (row < 1)
        return;
    if (!m_services.messages.askYesNo(QStringLiteral("Are you sure to delete the Row number ") + QString::number(row)))
        return;
    grid.tableModel().Delete_Row(row);
}

void TableEditor::Btn_InsRowClick()
{
    MappingGrid& grid = activeGrid();
    grid.commitEditing();
    const int row = grid.currentDataRow();
    if (row < 1)
        return;
    // insertDataRow refuses when the last row holds text, and the message names that last row by
    // its number.
    if (!grid.tableModel().insertDataRow(row))
        m_services.messages.showError(QStringLiteral("Row %1, the last row, is filled: delete a row before inserting one.")
                                          .arg(grid.tableModel().dataRowCount()));
}

} // namespace tessaro
