#include "editors/ui/mapping_editor.h"

#include "editors/mapping_checks.h"
#include "editors/swap_code.h"
#include "editors/ui/mapping_grid.h"
#include "editors/ui/swap_dialogs.h"
#include "project/safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

MappingEditor::MappingEditor(const MappingEditorDescription& description, DesktopServices services,
                             SwapDialogs& swapDialogs, QWidget* parent)
    : QDialog(parent), m_description(description), m_services(services), m_swapDialogs(swapDialogs)
{
    Q_ASSERT(description.dataColumnCount() == description.document->columns.size());
    setObjectName(description.formName);
    setWindowTitle(description.caption);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    for (int p = 0; p < int(m_grids.size()); ++p) {
        const MappingPageDescription& pageDescription = description.pages[p];
        auto* page = new QWidget;
        page->setObjectName(pageDescription.pageName);
        auto* grid = new MappingGrid(page);
        grid->setObjectName(pageDescription.gridName);
        grid->configure(description.columns, description.rowCount());
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(grid);
        m_pages->addTab(page, pageDescription.caption);
        m_grids[p] = grid;
    }

    // No button is the default: Enter in a grid must never save the tables.
    auto addButton = [this](const char* name, const QString& caption, void (MappingEditor::*handler)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton("Btn_OK", QStringLiteral("OK"), &MappingEditor::Btn_OKClick));
    buttons->addWidget(addButton("Btn_Cancel", QStringLiteral("Cancel"), &QDialog::reject));
    buttons->addWidget(addButton("Btn_DelRow", QStringLiteral("Delete Row"), &MappingEditor::Btn_DelRowClick));
    buttons->addWidget(addButton("Btn_SWAP", QStringLiteral("Create SWAP"), &MappingEditor::Btn_SWAPClick));
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    setFixedSize(description.clientWidth, description.clientHeight);
}

void MappingEditor::setDocuments(const QString& documentPath, const QString& parGenPath)
{
    m_documentPath = documentPath;
    m_parGenPath = parGenPath;
}

void MappingEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system (restoring a minimised
    // window); only the program's showing reloads the tables.
    if (!event->spontaneous())
        FormShow();
}

void MappingEditor::FormShow()
{
    setFixedSize(m_description.clientWidth, m_description.clientHeight);
    m_pages->setCurrentIndex(0);

    const AreaSizesReadResult sizes = readAreaSizes(m_parGenPath);
    m_areaSizes = sizes.sizes;
    if (sizes.error) {
        m_services.messages.showError(
            QStringLiteral("The communication settings could not be read; both PROFIBUS areas are taken as 244 bytes.\n")
            + sizes.error->text());
    }

    const MappingReadResult document = readMappingDocument(*m_description.document, m_documentPath);
    for (int p = 0; p < int(m_grids.size()); ++p) {
        m_grids[p]->setTable(document.tables.value(p));
        m_grids[p]->setCurrentDataCell(1, 0);
    }
    m_documentUnreadable = document.error.has_value();
    if (document.error) {
        m_services.messages.showError(
            QStringLiteral("The document could not be read; the tables hold the rows read before the error.\n")
            + document.error->text());
    }
    if (const int leftOut = document.totalRowsLeftOut(); leftOut > 0) {
        m_services.messages.showError(
            QStringLiteral("%1: the document holds %2 rows more than the tables can show (%3 rows per list). "
                           "They were left out, and saving will drop them.")
                .arg(m_documentPath)
                .arg(leftOut)
                .arg(m_description.rowCount()));
    }
}

QList<MappingTable> MappingEditor::tables() const
{
    QList<MappingTable> result;
    for (MappingGrid* grid : m_grids) {
        grid->commitEditing();
        result << grid->table();
    }
    return result;
}

MappingGrid& MappingEditor::visibleGrid() const
{
    return *m_grids[std::max(0, m_pages->currentIndex())];
}

bool MappingEditor::controllo_dati()
{
    const auto failure = checkMappingTables(m_description, tables(), m_areaSizes);
    if (!failure)
        return true;
    m_pages->setCurrentIndex(failure->page);
    m_grids[failure->page]->setCurrentDataCell(failure->row, failure->column);
    m_services.messages.showError(failure->text);
    return false;
}

Failure MappingEditor::keepUnreadableDocument() const
{
    QFile old(m_documentPath);
    if (!old.exists())
        return std::nullopt;
    if (!old.open(QIODevice::ReadOnly))
        return Error{m_documentPath, QString(), QStringLiteral("the old file could not be kept: ") + old.errorString()};
    return saveFileSafely(m_documentPath + QStringLiteral(".bak"), old.readAll());
}

void MappingEditor::Btn_OKClick()
{
    if (!controllo_dati())
        return;
    if (m_documentUnreadable) {
        const QString question = m_documentPath + QStringLiteral(" could not be read. Saving replaces it. Continue?");
        if (!m_services.messages.askYesNo(question))
            return;
        if (const Failure failure = keepUnreadableDocument()) {
            m_services.messages.showError(QStringLiteral("The document was not saved.\n") + failure->text());
            return;
        }
    }
    if (const Failure failure = writeMappingDocument(*m_description.document, m_documentPath, tables())) {
        m_services.messages.showError(QStringLiteral("The document could not be saved.\n") + failure->text());
        return;
    }
    m_documentUnreadable = false;
    accept();
}

void MappingEditor::Btn_DelRowClick()
{
    MappingGrid& grid = visibleGrid();
    grid.commitEditing();
    const int row = grid.currentDataRow();
    if (row < 1)
        return;
    if (!m_services.messages.askYesNo(QStringLiteral("Are you sure to delete the Row number ") + QString::number(row)))
        return;
    Delete_Row(row, grid);
}

void MappingEditor::Delete_Row(int Num_Row, MappingGrid& grid)
{
    grid.deleteDataRow(Num_Row);
}

void MappingEditor::Btn_SWAPClick()
{
    MappingGrid& grid = visibleGrid();
    grid.commitEditing();
    const int row = grid.currentDataRow();
    if (row < 1)
        return;
    const SwapButtonRule& rule = m_description.swap;
    const auto request = swapRequestForRow(rule, grid.table().value(row - 1));
    if (!request)
        return;
    if (const auto code = m_swapDialogs.edit(*request))
        grid.setCellText(row, rule.swapColumn, swapCodeText(*code));
}
