#include "editors/ui/mapping_editor.h"

#include "editors/mapping_checks.h"
#include "editors/swap_code.h"
#include "editors/ui/mapping_grid.h"
#include "editors/ui/swap_dialogs.h"
#include "shell/ui/mnemonics.h"

#include <QAction>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessaro {

MappingEditor::MappingEditor(const MappingEditorDescription& description, DesktopServices services,
                             SwapDialogs& swapDialogs, QWidget* parent)
    : TableEditor(*description.document, services, parent), m_description(description), m_swapDialogs(swapDialogs)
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
    setGrids({m_grids[0], m_grids[1]});
    // Ctrl+Tab (the page control's own key) or Ctrl+Page Down and Up switch
    // pages: the keyboard goes on in the grid shown.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0)
            m_grids[page]->setFocus(Qt::OtherFocusReason);
    });
    for (const auto key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        auto* switchPage = new QAction(this);
        switchPage->setShortcut(QKeySequence(Qt::CTRL | key));
        connect(switchPage, &QAction::triggered, this,
                [this] { m_pages->setCurrentIndex(1 - std::max(0, m_pages->currentIndex())); });
        addAction(switchPage);
    }

    connect(addButton("Btn_SWAP", QStringLiteral("Create SWAP")), &QPushButton::clicked, this,
            &MappingEditor::Btn_SWAPClick);

    auto* layout = new QVBoxLayout(this);
    // Narrow margins leave the grids room for all their columns at their widths
    // beside the vertical scroll bar, so that no horizontal one is needed.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);
    layout->addWidget(buttonBar());

    setFixedSize(description.clientWidth, description.clientHeight);
    assignMnemonics(*this);
}

void MappingEditor::setDocuments(const QString& documentPath, const QString& parGenPath)
{
    setDocumentPath(documentPath);
    m_parGenPath = parGenPath;
}

void MappingEditor::showEvent(QShowEvent* event)
{
    TableEditor::showEvent(event);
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
        reportWhenShown(unreadableAreaSizesText() + QLatin1Char('\n') + sizes.error->text());
    }
    loadDocument();
}

MappingGrid& MappingEditor::activeGrid() const
{
    return *m_grids[std::max(0, m_pages->currentIndex())];
}

void MappingEditor::showGrid(MappingGrid& grid)
{
    for (int p = 0; p < int(m_grids.size()); ++p) {
        if (m_grids[p] == &grid)
            m_pages->setCurrentIndex(p);
    }
}

bool MappingEditor::controllo_dati()
{
    const auto failure = checkMappingTables(m_description, tables(), m_areaSizes);
    if (!failure)
        return true;
    m_pages->setCurrentIndex(failure->page);
    putOnCell(*m_grids[failure->page], failure->row, failure->column);
    m_services.messages.showError(failure->text);
    return false;
}

void MappingEditor::Btn_OKClick()
{
    if (controllo_dati())
        saveAndClose();
}

void MappingEditor::Btn_SWAPClick()
{
    MappingGrid& grid = activeGrid();
    grid.commitEditing();
    const int row = grid.currentDataRow();
    if (row < 1)
        return;
    const SwapButtonRule& rule = m_description.swap;
    MappingTableModel& table = grid.tableModel();
    const auto request = swapRequestForRow(rule, table.table().value(row - 1));
    if (!request)
        return;
    if (const auto code = m_swapDialogs.edit(*request))
        table.setCellText(row, rule.swapColumn, swapCodeText(*code));
}

} // namespace tessaro
