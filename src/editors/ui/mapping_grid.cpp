#include "editors/ui/mapping_grid.h"

#include "editors/counted_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUndoStack>

namespace tessaro {

namespace {

bool holdsSeveralCells(const QString& text)
{
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Keeps a copied block in shape: a tab or line break inside a cell would
// split it into further cells or rows.
QString oneCell(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

// One step of the grid's history: cells that changed together.
class GridEditCommand final : public QUndoCommand {
public:
    GridEditCommand(MappingGrid& grid, const QString& what, QList<MappingGrid::CellChange> changes)
        : QUndoCommand(what), m_grid(grid), m_changes(std::move(changes))
    {
    }

    void undo() override { m_grid.writeCells(m_changes, true, true); }
    // The first run is the change itself: the current cell stays where the user put it.
    void redo() override
    {
        m_grid.writeCells(m_changes, false, m_redone);
        m_redone = true;
    }

private:
    MappingGrid& m_grid;
    QList<MappingGrid::CellChange> m_changes;
    bool m_redone = false;
};

// Typing into a cell goes into the history like every other change.
class GridCellDelegate final : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(MappingGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || index.column() == 0) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Text pasted into the editor by its context menu may hold tabs or line breaks.
        m_grid.change(QStringLiteral("Typing"),
                      {{index.row(), index.column(), m_grid.gridText(index.row(), index.column()), oneCell(line->text())}});
    }

    // Ctrl+V in an open cell editor pastes a block of cells (text with tabs or
    // line breaks) into the grid, as it would with the editor closed.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event) == QKeySequence::Paste
            && holdsSeveralCells(QApplication::clipboard()->text())) {
            m_grid.commitEditing();
            m_grid.pasteFromClipboard();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    MappingGrid& m_grid;
};

MappingGrid::MappingGrid(QWidget* parent) : QTableWidget(parent), m_history(new QUndoStack(this))
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setItemDelegate(new GridCellDelegate(*this));
}

MappingGrid::~MappingGrid() = default;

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
    fitHeaderTexts(columns);
    clearData();
}

void MappingGrid::fitHeaderTexts(const QList<GridColumn>& columns)
{
    // A caption wider than its column wraps at its blanks ("Address" over
    // "PROFIBUS"); a word wider than its column makes the header font smaller
    // until it fits. The header grows to the lines the widest caption needs.
    QHeaderView* header = horizontalHeader();
    header->setTextElideMode(Qt::ElideNone);
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const auto wordsFit = [&](const QFontMetrics& metrics) {
        for (const GridColumn& column : columns) {
            const QRect room(0, 0, column.width - 2 * margin, 10 * metrics.height());
            if (metrics.boundingRect(room, flags, column.header).width() > room.width())
                return false;
        }
        return true;
    };
    QFont font = header->font();
    constexpr qreal kSmallestPoints = 6;
    while (!wordsFit(QFontMetrics(font)) && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    header->setFont(font);
    const QFontMetrics metrics(font);
    int lines = 1;
    for (const GridColumn& column : columns) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, column.width - 2 * margin, 10 * metrics.height()),
                                                  flags, column.header);
        lines = std::max(lines, (needed.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
    }
    header->setFixedHeight(std::max(header->sizeHint().height(), lines * metrics.lineSpacing() + 2 * margin + 2));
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
    clearHistory();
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

QString MappingGrid::gridText(int gridRow, int gridColumn) const
{
    const QTableWidgetItem* cell = item(gridRow, gridColumn);
    return cell ? cell->text() : QString();
}

QString MappingGrid::cellText(int row, int dataColumn) const
{
    return gridText(row - 1, dataColumn + 1);
}

void MappingGrid::setCellText(int row, int dataColumn, const QString& text)
{
    if (row < 1 || row > rowCount() || dataColumn < 0 || dataColumn >= dataColumnCount())
        return;
    change(QStringLiteral("Edit"), {{row - 1, dataColumn + 1, cellText(row, dataColumn), text}});
}

int MappingGrid::currentDataRow() const
{
    return currentRow() + 1;
}

void MappingGrid::setCurrentDataCell(int row, int dataColumn)
{
    setCurrentCell(row - 1, dataColumn + 1);
}

void MappingGrid::change(const QString& what, const QList<CellChange>& changes)
{
    QList<CellChange> effective;
    for (const CellChange& c : changes) {
        if (c.before != c.after)
            effective << c;
    }
    if (!effective.isEmpty())
        m_history->push(new GridEditCommand(*this, what, effective));
}

void MappingGrid::writeCells(const QList<CellChange>& changes, bool undoing, bool show)
{
    for (const CellChange& c : changes) {
        QTableWidgetItem* cell = item(c.gridRow, c.gridColumn);
        if (!cell) {
            cell = new QTableWidgetItem;
            setItem(c.gridRow, c.gridColumn, cell);
        }
        cell->setText(undoing ? c.before : c.after);
    }
    if (show && !changes.isEmpty())
        setCurrentCell(changes.first().gridRow, changes.first().gridColumn);
}

void MappingGrid::deleteDataRow(int row)
{
    if (row < 1 || row > rowCount())
        return;
    QList<CellChange> changes;
    for (int r = row - 1; r < rowCount(); ++r) {
        for (int c = 1; c < columnCount(); ++c)
            changes.append({r, c, gridText(r, c), r + 1 < rowCount() ? gridText(r + 1, c) : QString()});
    }
    change(QStringLiteral("Delete row"), changes);
}

bool MappingGrid::insertDataRow(int row)
{
    if (row < 1 || row > rowCount())
        return false;
    const int last = rowCount() - 1;
    for (int c = 1; c < columnCount(); ++c) {
        if (!gridText(last, c).isEmpty())
            return false;
    }
    QList<CellChange> changes;
    for (int r = row - 1; r <= last; ++r) {
        for (int c = 1; c < columnCount(); ++c)
            changes.append({r, c, gridText(r, c), r > row - 1 ? gridText(r - 1, c) : QString()});
    }
    change(QStringLiteral("Insert row"), changes);
    return true;
}

std::optional<MappingGrid::Block> MappingGrid::selectedDataBlock() const
{
    Block block;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange& range = ranges.first();
        block = {range.topRow(), range.leftColumn(), range.bottomRow(), range.rightColumn()};
    } else if (currentRow() >= 0 && currentColumn() >= 0) {
        block = {currentRow(), currentColumn(), currentRow(), currentColumn()};
    } else {
        return std::nullopt;
    }
    // The row numbers are no data.
    block.left = std::max(block.left, 1);
    if (block.left > block.right)
        return std::nullopt;
    return block;
}

QString MappingGrid::selectedText() const
{
    const auto block = selectedDataBlock();
    if (!block)
        return QString();
    QString text;
    for (int r = block->top; r <= block->bottom; ++r) {
        QStringList cells;
        for (int c = block->left; c <= block->right; ++c)
            cells << oneCell(gridText(r, c));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void MappingGrid::copySelection()
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void MappingGrid::paste(const QString& text)
{
    // From the top-left corner of the selection: a range dragged or extended
    // with Shift ends with the current cell at another corner.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    const int top = ranges.isEmpty() ? currentRow() : ranges.first().topRow();
    const int left = std::max(ranges.isEmpty() ? currentColumn() : ranges.first().leftColumn(), 1);
    if (top < 0)
        return;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return;

    // One value over a selected range fills the whole range.
    const auto block = selectedDataBlock();
    if (lines.size() == 1 && !lines.first().contains(QLatin1Char('\t')) && block
        && (block->bottom > block->top || block->right > block->left)) {
        QList<CellChange> changes;
        for (int r = block->top; r <= block->bottom; ++r) {
            for (int c = block->left; c <= block->right; ++c)
                changes.append({r, c, gridText(r, c), lines.first()});
        }
        change(QStringLiteral("Paste"), changes);
        return;
    }

    QList<CellChange> changes;
    int rowsCut = 0;
    int columnsCut = 0;
    int right = left;
    for (int i = 0; i < lines.size(); ++i) {
        const int r = top + i;
        if (r >= rowCount()) {
            rowsCut = int(lines.size()) - i;
            break;
        }
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        const int fitting = std::min(int(cells.size()), columnCount() - left);
        columnsCut = std::max(columnsCut, int(cells.size()) - fitting);
        for (int j = 0; j < fitting; ++j)
            changes.append({r, left + j, gridText(r, left + j), cells[j]});
        right = std::max(right, left + fitting - 1);
    }
    change(QStringLiteral("Paste"), changes);

    const int bottom = std::min(top + int(lines.size()), rowCount()) - 1;
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);

    if (rowsCut > 0 || columnsCut > 0) {
        QStringList cut;
        if (rowsCut > 0)
            cut << countedText(rowsCut, QStringLiteral("row"), QStringLiteral("rows"));
        if (columnsCut > 0)
            cut << countedText(columnsCut, QStringLiteral("column"), QStringLiteral("columns"));
        const QString verb = rowsCut + columnsCut == 1 ? QStringLiteral("was") : QStringLiteral("were");
        emit pasteCut(cut.join(QStringLiteral(" and ")) + QStringLiteral(" of the pasted text lay beyond the table and ")
                      + verb + QStringLiteral(" not pasted."));
    }
}

void MappingGrid::cutSelection()
{
    copySelection();
    emptySelectedCells();
}

void MappingGrid::pasteFromClipboard()
{
    paste(QApplication::clipboard()->text());
}

void MappingGrid::emptySelectedCells()
{
    const auto block = selectedDataBlock();
    if (!block)
        return;
    QList<CellChange> changes;
    for (int r = block->top; r <= block->bottom; ++r) {
        for (int c = block->left; c <= block->right; ++c)
            changes.append({r, c, gridText(r, c), QString()});
    }
    change(QStringLiteral("Clear"), changes);
}

void MappingGrid::clearHistory()
{
    m_history->clear();
}

QModelIndex MappingGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Tab walks the data cells row by row, past the row numbers, and finds no
    // cell after the last one (nor before the first), so that it leaves the grid.
    const int row = currentRow();
    const int column = currentColumn();
    const int lastColumn = columnCount() - 1;
    if (cursorAction == MoveNext) {
        if (row < 0)
            return model()->index(0, 1);
        if (column < lastColumn)
            return model()->index(row, std::max(column + 1, 1));
        return row + 1 < rowCount() ? model()->index(row + 1, 1) : QModelIndex();
    }
    if (cursorAction == MovePrevious) {
        if (row < 0)
            return QModelIndex();
        if (column > 1)
            return model()->index(row, column - 1);
        return row > 0 ? model()->index(row - 1, lastColumn) : QModelIndex();
    }
    return QTableWidget::moveCursor(cursorAction, modifiers);
}

void MappingGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the last cell's editor (Shift+Tab in the first) leaves the grid.
    const bool leaving = (hint == QAbstractItemDelegate::EditNextItem && !moveCursor(MoveNext, {}).isValid())
                         || (hint == QAbstractItemDelegate::EditPreviousItem && !moveCursor(MovePrevious, {}).isValid());
    QTableWidget::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    if (leaving)
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void MappingGrid::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl+Tab belongs to the page control around the grid.
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && !control) {
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        const QModelIndex next = moveCursor(forward ? MoveNext : MovePrevious, event->modifiers());
        if (!next.isValid()) {
            event->ignore();
            return;
        }
        setCurrentIndex(next);
        event->accept();
        return;
    }
    if (event == QKeySequence::Copy) {
        copySelection();
    } else if (event == QKeySequence::Paste) {
        pasteFromClipboard();
    } else if (event == QKeySequence::Cut) {
        cutSelection();
    } else if (event == QKeySequence::Undo) {
        m_history->undo();
    } else if (event == QKeySequence::Redo
               || (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        m_history->redo();
    } else if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emptySelectedCells();
    } else {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->accept();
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

} // namespace tessaro
