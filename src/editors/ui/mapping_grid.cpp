/*
 * Shows a MappingTableModel as a small spreadsheet, with view column 0 holding the row numbers.
 * The view counts rows and columns from 0, while the model's cell calls take data rows from 1 and
 * data columns from 0, so view cell (r, c) is data cell (r + 1, c - 1). Copy, cut, paste and
 * Delete collect CellText lists and hand each list to setCells() as one history step; typed text
 * reaches the model through the delegate and setData(). The key, cursor and editor overrides make
 * Tab walk the data cells and leave the grid at either end, and a double-click on the pick column
 * emits pickRequested instead of editing.
 */
#include "editors/ui/mapping_grid.h"

#include "editors/counted_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace tessaro {

namespace {

// True when the text holds a tab or a line break, that is, when pasting it would fill more than
// one cell; a single value is left to the line edit's own paste.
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

// Cells edited in place as one line of text; the row numbers drawn as fixed cells.
class GridCellDelegate final : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(MappingGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Text pasted into the editor by its context menu may hold tabs or line breaks.
        model->setData(index, oneCell(line->text()), Qt::EditRole);
    }

    // Ctrl+V in an open cell editor pastes a block of cells (text with tabs or
    // line breaks) into the grid, as it would with the editor closed.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Only Ctrl+V with several cells on the clipboard is taken; returning true keeps the line
        // edit from also pasting the same text into its one cell.
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event) == QKeySequence::Paste
            && holdsSeveralCells(QApplication::clipboard()->text())) {
            // The open editor is stored and closed first, so its typed text is kept and the paste
            // starts from the cell that was being edited.
            m_grid.commitEditing();
            m_grid.pasteFromClipboard();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Column 0 gets the button colour so the row numbers look like fixed cells.
        if (index.column() == 0)
            option->backgroundBrush = m_grid.palette().button();
    }

private:
    MappingGrid& m_grid;
};

MappingGrid::MappingGrid(QWidget* parent) : QTableView(parent), m_model(new MappingTableModel(this))
{
    setModel(m_model);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // One contiguous range at most, which selectedRange() relies on when it reads only the
    // selection's first range.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setItemDelegate(new GridCellDelegate(*this));
    // Undo and redo show the first cell they changed.
    connect(m_model, &MappingTableModel::stepReplayed, this,
            [this](const QModelIndex& cell) { setCurrentIndex(cell); });
}

MappingGrid::~MappingGrid() = default;

void MappingGrid::setDataRowHeight(int pixels)
{
    verticalHeader()->setMinimumSectionSize(pixels);
    verticalHeader()->setDefaultSectionSize(pixels);
}

void MappingGrid::configure(const QList<GridColumn>& columns, int dataRows)
{
    QStringList headers;
    for (const GridColumn& column : columns)
        headers << column.header;
    // Resets the model, which empties the cells and clears the history; the widths are then set
    // per view column, column 0 included.
    m_model->configure(headers, dataRows);
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, columns[c].width);
    fitHeaderTexts(columns);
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
            // Ten lines high so that height never limits the layout; only the width is compared.
            const QRect room(0, 0, column.width - 2 * margin, 10 * metrics.height());
            if (metrics.boundingRect(room, flags, column.header).width() > room.width())
                return false;
        }
        return true;
    };
    QFont font = header->font();
    constexpr qreal kSmallestPoints = 6;
    // Shrinks in half-point steps; at 6 points it stops even when a word still does not fit.
    while (!wordsFit(QFontMetrics(font)) && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    header->setFont(font);
    const QFontMetrics metrics(font);
    int lines = 1;
    for (const GridColumn& column : columns) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, column.width - 2 * margin, 10 * metrics.height()),
                                                  flags, column.header);
        // Rounds up: a caption 30 pixels high with 14-pixel line spacing needs (30 + 13) / 14 = 3
        // lines.
        lines = std::max(lines, (needed.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
    }
    header->setFixedHeight(std::max(header->sizeHint().height(), lines * metrics.lineSpacing() + 2 * margin + 2));
}

int MappingGrid::currentDataRow() const
{
    return currentIndex().row() + 1;
}

void MappingGrid::setCurrentDataCell(int row, int dataColumn)
{
    // Data row 3, data column 0 is view cell (2, 1).
    setCurrentIndex(m_model->index(row - 1, dataColumn + 1));
}

std::optional<MappingGrid::Block> MappingGrid::selectedRange() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return std::nullopt;
    const QItemSelectionRange& range = selection.first();
    return Block{range.top(), range.left(), range.bottom(), range.right()};
}

std::optional<MappingGrid::Block> MappingGrid::selectedDataBlock() const
{
    std::optional<Block> block = selectedRange();
    if (!block) {
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return std::nullopt;
        block = Block{current.row(), current.column(), current.row(), current.column()};
    }
    // The row numbers are no data.
    block->left = std::max(block->left, 1);
    // A block lying only in column 0, left 0 and right 0, becomes left 1 > right 0 and yields
    // nothing.
    if (block->left > block->right)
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
            cells << oneCell(m_model->cellText(r + 1, c - 1));
        // Every row, the last one too, ends with a line feed; paste() drops the empty line this
        // leaves at the end.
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
    const auto range = selectedRange();
    const int top = range ? range->top : currentIndex().row();
    // A range starting on the row numbers pastes from the first data column.
    const int left = std::max(range ? range->left : currentIndex().column(), 1);
    // With neither a selection nor a current cell, top is -1 and nothing is pasted.
    if (top < 0)
        return;
    QString normalised = text;
    // CR LF is replaced first, so it becomes one break and not two.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // Text ending in a line break, as copied text does, would otherwise add an empty last row.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return;

    // One value over a selected range fills the whole range.
    const auto block = selectedDataBlock();
    // Example: 7 pasted over a selected block of 3 rows by 2 data columns sets all 6 cells to 7;
    // over a single cell the normal paste below runs instead.
    if (lines.size() == 1 && !lines.first().contains(QLatin1Char('\t')) && block
        && (block->bottom > block->top || block->right > block->left)) {
        QList<MappingTableModel::CellText> cells;
        for (int r = block->top; r <= block->bottom; ++r) {
            for (int c = block->left; c <= block->right; ++c)
                cells.append({r + 1, c - 1, lines.first()});
        }
        m_model->setCells(QStringLiteral("Paste"), cells);
        return;
    }

    const int rowCount = m_model->rowCount();
    const int columnCount = m_model->columnCount();
    QList<MappingTableModel::CellText> cells;
    int rowsCut = 0;
    int columnsCut = 0;
    int right = left;
    for (int i = 0; i < lines.size(); ++i) {
        const int r = top + i;
        // Example: 5 lines pasted from view row 18 of 20 rows stop at i = 2, so rowsCut is 3.
        if (r >= rowCount) {
            rowsCut = int(lines.size()) - i;
            break;
        }
        const QStringList texts = lines[i].split(QLatin1Char('\t'));
        // columnCount() counts column 0, so columnCount() - left is the number of columns from
        // left to the end: with 4 data columns (5 in all) and left 3, at most 2 fit.
        const int fitting = std::min(int(texts.size()), columnCount - left);
        // The widest line decides, so columnsCut is a maximum over the lines, not a sum.
        columnsCut = std::max(columnsCut, int(texts.size()) - fitting);
        for (int j = 0; j < fitting; ++j)
            cells.append({r + 1, left + j - 1, texts[j]});
        right = std::max(right, left + fitting - 1);
    }
    // All cells go in one step; the model leaves out cells whose text does not change, and pushes
    // no step when none does.
    m_model->setCells(QStringLiteral("Paste"), cells);

    const int bottom = std::min(top + int(lines.size()), rowCount) - 1;
    // Selects the rectangle the paste covered, including cells left out by shorter lines.
    selectionModel()->select(QItemSelection(m_model->index(top, left), m_model->index(bottom, right)),
                             QItemSelectionModel::ClearAndSelect);

    if (rowsCut > 0 || columnsCut > 0) {
        QStringList cut;
        if (rowsCut > 0)
            cut << countedText(rowsCut, QStringLiteral("row"), QStringLiteral("rows"));
        if (columnsCut > 0)
            cut << countedText(columnsCut, QStringLiteral("column"), QStringLiteral("columns"));
        // Singular only when one row or one column was cut in all; 1 row and 1 column together
        // give "were".
        const QString verb = rowsCut + columnsCut == 1 ? QStringLiteral("was") : QStringLiteral("were");
        emit pasteCut(cut.join(QStringLiteral(" and ")) + QStringLiteral(" of the pasted text lay beyond the table and ")
                      + verb + QStringLiteral(" not pasted."));
    }
}

void MappingGrid::cutSelection()
{
    // The clipboard gets the text before the cells are emptied; only the emptying is a history
    // step.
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
    QList<MappingTableModel::CellText> cells;
    for (int r = block->top; r <= block->bottom; ++r) {
        for (int c = block->left; c <= block->right; ++c)
            cells.append({r + 1, c - 1, QString()});
    }
    m_model->setCells(QStringLiteral("Clear"), cells);
}

QModelIndex MappingGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Tab walks the data cells row by row, past the row numbers, and finds no
    // cell after the last one (nor before the first), so that it leaves the grid.
    const int row = currentIndex().row();
    const int column = currentIndex().column();
    const int lastColumn = m_model->columnCount() - 1;
    if (cursorAction == MoveNext) {
        if (row < 0)
            return m_model->index(0, 1);
        if (column < lastColumn)
            return m_model->index(row, std::max(column + 1, 1));
        // Example with 4 data columns: from view cell (2, 4) Tab goes to (3, 1); from the last
        // row's last cell it finds nothing.
        return row + 1 < m_model->rowCount() ? m_model->index(row + 1, 1) : QModelIndex();
    }
    if (cursorAction == MovePrevious) {
        if (row < 0)
            return QModelIndex();
        if (column > 1)
            return m_model->index(row, column - 1);
        // Shift+Tab from the first data column goes to the previous row's last column, and from
        // row 0 finds nothing.
        return row > 0 ? m_model->index(row - 1, lastColumn) : QModelIndex();
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void MappingGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the last cell's editor (Shift+Tab in the first) leaves the grid.
    const bool leaving = (hint == QAbstractItemDelegate::EditNextItem && !moveCursor(MoveNext, {}).isValid())
                         || (hint == QAbstractItemDelegate::EditPreviousItem && !moveCursor(MovePrevious, {}).isValid());
    // leaving is worked out while the current index is still the edited cell; NoHint then keeps
    // the base class from moving to another cell, and focus goes to the next or previous widget
    // instead.
    QTableView::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    if (leaving)
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void MappingGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->position().toPoint());
    // The pick column is a data column, hence the + 1; other buttons, other cells or no pick
    // column get the normal double-click.
    if (m_pickColumn < 0 || event->button() != Qt::LeftButton || !cell.isValid() || cell.column() != m_pickColumn + 1) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // The base class's double-click, without its editing, also stops the edit
    // that the first click on a selected cell has scheduled.
    const EditTriggers triggers = editTriggers();
    setEditTriggers(triggers & ~DoubleClicked);
    QTableView::mouseDoubleClickEvent(event);
    setEditTriggers(triggers);
    // Stores and closes any editor still open before the picker is asked for, so its text is kept.
    commitEditing();
    setCurrentIndex(cell);
    emit pickRequested(cell.row() + 1);
}

void MappingGrid::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl+Tab belongs to the page control around the grid.
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Ignored, so the event goes on to the parent widget.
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
        // The history replays the step and, through stepReplayed, makes its first cell current.
        m_model->history().undo();
    } else if (event == QKeySequence::Redo
               || (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        m_model->history().redo();
    } else if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Delete only with no modifier other than the keypad one; Shift+Delete and the like go to
        // the base class.
        emptySelectedCells();
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MappingGrid::commitEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // commitData runs the delegate's setModelData, so the text becomes an "Edit" step with
        // tabs and breaks turned into blanks.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace tessaro
