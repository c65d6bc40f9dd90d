/*
 * Implements MappingEditor, a TableEditor that shows the two tables of one mapping document as
 * tabs of MappingGrids built from a MappingEditorDescription. Each showing by the program reads
 * the PROFIBUS area sizes from the parGen path, loads the project's devices (client and PDO
 * editors only) and then the document, so setDocuments must come first. Edits and model resets
 * rerun the dictionary check, whose warnings mark grid cells. The pick buttons fill a row from a
 * device object or a default PDO, Create SWAP edits the row's swap code in a dialog, and OK checks
 * the tables against the description and area sizes before saving.
 */
#include "editors/ui/mapping_editor.h"

#include "devices/dictionary_checks.h"
#include "devices/object_picker.h"
#include "editors/mapping_checks.h"
#include "editors/swap_code.h"
#include "editors/ui/mapping_grid.h"
#include "editors/ui/swap_dialogs.h"
#include "project/integer_text.h"
#include "project/mapping_layout.h"
#include "shell/ui/button_shortcut.h"
#include "shell/ui/mnemonics.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Shown on a pick when no project folder is set or the project lists no device.
const QString& noDevicesText()
{
    static const QString text = QStringLiteral(
        "The project defines no CANopen devices to pick from.\n"
        "Add each device with its EDS file through the \"Devices\" button of the main window; "
        "its objects and default PDOs can then be picked here.");
    return text;
}

QStringList problemTexts(const QList<Error>& problems)
{
    QStringList texts;
    for (const Error& problem : problems)
        texts << problem.text();
    return texts;
}

} // namespace

MappingEditor::MappingEditor(const MappingEditorDescription& description, DesktopServices services,
                             SwapDialogs& swapDialogs, QWidget* parent)
    : TableEditor(*description.document, services, parent), m_description(description), m_swapDialogs(swapDialogs)
{
    // The grids' columns come from the description and the stored cells from the layout; both must
    // give the same number of data columns.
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
        // currentChanged passes -1 when no tab is current; that case is ignored.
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

    addDevicePicks();
    // Both picks run their dialog through m_runPicker and act only on QDialog::Accepted; by
    // default it is the modal exec.
    m_runPicker = [](QDialog& dialog) { return dialog.exec(); };

    auto* layout = new QVBoxLayout(this);
    // Narrow margins leave the grids room for all their columns at their widths
    // beside the vertical scroll bar, so that no horizontal one is needed.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);
    if (m_devicesNote)
        layout->addWidget(m_devicesNote);
    layout->addWidget(buttonBar());

    setFixedSize(description.clientWidth, description.clientHeight);
    assignMnemonics(*this);
}

void MappingEditor::addDevicePicks()
{
    // The SDO server editor describes the gateway's own objects: no device applies.
    if (m_description.document == &sdoClientLayout())
        m_picks = DevicePicks::Objects;
    else if (m_description.document == &pdoLayout())
        m_picks = DevicePicks::Pdos;
    if (m_picks != DevicePicks::None) {
        m_devicesNote = new QLabel(this);
        m_devicesNote->setObjectName(QStringLiteral("Lbl_Devices"));
        m_devicesNote->setWordWrap(true);
        m_devicesNote->hide();
        const bool objects = m_picks == DevicePicks::Objects;
        QPushButton* pick = objects ? addButton("Btn_PickObject", QStringLiteral("Pick Object…"))
                                    : addButton("Btn_PickPDO", QStringLiteral("Pick PDO…"));
        connect(pick, &QPushButton::clicked, this, &MappingEditor::Btn_PickClick);
        addButtonShortcut(*this, *pick, {QKeySequence(Qt::CTRL | Qt::Key_Space)});
        const MappingDocumentLayout& layout = *m_description.document;
        // The pick column is Index for objects and Cob-ID for PDOs; pickRequested gives the data
        // row to pick for.
        const int pickColumn = mappingColumn(layout, objects ? MappingAttribute::Index : MappingAttribute::Cob_Id);
        for (int p = 0; p < int(m_grids.size()); ++p) {
            m_grids[p]->setPickColumn(pickColumn);
            connect(m_grids[p], &MappingGrid::pickRequested, this, [this, p](int row) { pickForRow(p, row); });
            MappingTableModel& model = m_grids[p]->tableModel();
            // Marks change only the colours and tooltips: they are no edit to check again.
            connect(&model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                        // An empty roles list means every role changed, so it also runs the check.
                        if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                            markDictionaryWarnings();
                    });
            connect(&model, &QAbstractItemModel::modelReset, this, &MappingEditor::markDictionaryWarnings);
        }
    }
}

void MappingEditor::setDocuments(const QString& documentPath, const QString& parGenPath)
{
    setDocumentPath(documentPath);
    // FormShow reads the area sizes from this path, so it must be set before the editor is shown.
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
    // The error goes to reportWhenShown and the editor goes on with the sizes the result holds.
    if (sizes.error) {
        reportWhenShown(unreadableAreaSizesText() + QLatin1Char('\n') + sizes.error->text());
    }
    // Devices come before the document so that any marking the loading sets off uses this
    // showing's dictionaries.
    loadDevices();
    loadDocument();
}

void MappingEditor::loadDevices()
{
    if (m_picks == DevicePicks::None)
        return;
    // The previous showing's devices, dictionaries and note are dropped, so a failed load leaves
    // nothing stale.
    m_devices.reset();
    m_dictionaries.clear();
    m_devicesNote->hide();
    // Without a project folder no device is loaded and no note shown; a pick then shows
    // noDevicesText.
    if (m_projectFolder.isEmpty())
        return;
    Result<ProjectDevices> devices = ProjectDevices::load(m_projectFolder);
    QString note;
    QString details;
    // On failure m_devices stays empty and the note holds the error, which pickForRow shows as an
    // error message.
    if (!devices) {
        note = QStringLiteral("The project's devices could not be read; no row is checked against their dictionaries.\n")
               + devices.error().text();
    } else {
        m_devices = std::move(devices).value();
        m_dictionaries = m_devices->dictionaries();
        if (const QStringList problems = problemTexts(m_devices->problems()); !problems.isEmpty()) {
            const QString heading = QStringLiteral("Rows of these devices are not checked against their dictionaries:\n");
            details = heading + problems.join(QLatin1Char('\n'));
            // Many broken files must not push the tables out of the window: the rest is in the tooltip.
            note = heading + problems.first();
            // With three problems the note shows the first and "… and 2 more", while the tooltip
            // lists all three.
            if (problems.size() > 1)
                note += QStringLiteral("\n… and %1 more, listed in this note's tooltip.").arg(problems.size() - 1);
        }
    }
    // A calm note under the tables: the tables can be edited all the same.
    m_devicesNote->setText(note);
    m_devicesNote->setToolTip(details.isEmpty() ? note : details);
    m_devicesNote->setVisible(!note.isEmpty());
}

void MappingEditor::markDictionaryWarnings()
{
    QList<DictionaryWarning> warnings;
    // With no dictionaries the warnings stay empty and every mark is cleared.
    if (!m_dictionaries.isEmpty()) {
        const QList<MappingTable> all{m_grids[0]->tableModel().table(), m_grids[1]->tableModel().table()};
        warnings = m_picks == DevicePicks::Objects ? checkSdoClientRows(all, m_dictionaries)
                                                   : checkPdoRows(all, m_dictionaries);
    }
    std::array<MappingTableModel::CellMarks, 2> marks;
    for (const DictionaryWarning& warning : warnings) {
        // Warnings are grouped per page by (row, column); several on one cell are joined with line
        // breaks.
        QString& text = marks[warning.page][{warning.row, warning.column}];
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + warning.text;
    }
    for (int p = 0; p < int(m_grids.size()); ++p)
        m_grids[p]->tableModel().setCellMarks(marks[p]);
}

void MappingEditor::Btn_PickClick()
{
    MappingGrid& grid = activeGrid();
    // A pending edit is committed first so the row read holds the typed text; a row below 1 means
    // no data row is current.
    grid.commitEditing();
    const int row = grid.currentDataRow();
    if (row >= 1)
        pickForRow(std::max(0, m_pages->currentIndex()), row);
}

void MappingEditor::pickForRow(int page, int row)
{
    if (m_picks == DevicePicks::None)
        return;
    MappingGrid& grid = *m_grids[page];
    const int column = std::max(0, grid.currentIndex().column() - 1);
    // A failed device load leaves no devices but a note, whose text is shown as the error.
    if (!m_devices && !m_devicesNote->text().isEmpty()) {
        m_services.messages.showError(m_devicesNote->text());
        putOnCell(grid, row, column);
        return;
    }
    if (!m_devices || m_devices->devices().isEmpty()) {
        m_services.messages.showInformation(noDevicesText());
        putOnCell(grid, row, column);
        return;
    }
    MappingTableModel& model = grid.tableModel();
    // QList::value gives an empty row past the table's end, so a pick also works on a row not
    // stored yet.
    const MappingRow rowCells = model.table().value(row - 1);
    const auto cells = m_picks == DevicePicks::Objects ? pickObject(page, rowCells) : pickPdo(page, rowCells);
    if (cells) {
        QList<MappingTableModel::CellText> changes;
        for (const CellText& cell : *cells)
            changes.append({row, cell.column, cell.text});
        // All cells of one pick go in as a single change named after the kind of pick.
        model.setCells(m_picks == DevicePicks::Objects ? QStringLiteral("Pick object") : QStringLiteral("Pick PDO"),
                       changes);
    }
    // The keyboard goes on in the row it left.
    putOnCell(grid, row, column);
}

std::optional<QList<CellText>> MappingEditor::pickObject(int page, const MappingRow& row)
{
    const std::optional<qint32> nodeId =
        parseIntegerText(row.value(mappingColumn(sdoClientLayout(), MappingAttribute::IdDev)).trimmed());
    // The pick stops here only when the Device ID names a device that has a problem; an empty,
    // non-integer or unknown ID goes on to the full list.
    if (const ProjectDevice* device = nodeId ? m_devices->device(*nodeId) : nullptr; device && device->problem) {
        m_services.messages.showError(QStringLiteral("The objects of node %1 cannot be listed.\n").arg(*nodeId)
                                      + device->problem->text());
        return std::nullopt;
    }
    QList<ObjectPickerDialog::Device> devices;
    for (const ProjectDevice& device : m_devices->devices()) {
        // Devices with a problem are not offered; if none is left, every problem is listed
        // instead.
        if (!device.problem)
            devices.append({device.entry.nodeId, device.entry.name, sdoObjectCandidates(device.dictionary, page)});
    }
    if (devices.isEmpty()) {
        m_services.messages.showError(QStringLiteral("No device's EDS file can be read.\n")
                                      + problemTexts(m_devices->problems()).join(QLatin1Char('\n')));
        return std::nullopt;
    }
    ObjectPickerDialog dialog(this);
    // The row's node is preselected, 0 when the Device ID cell holds no integer.
    dialog.offerObjects(devices, nodeId.value_or(0));
    if (m_runPicker(dialog) != QDialog::Accepted)
        return std::nullopt;
    const std::optional<ObjectCandidate> chosen = dialog.chosenObject();
    if (!chosen)
        return std::nullopt;
    return sdoChoiceCells(row, dialog.chosenNode(), *chosen);
}

std::optional<QList<CellText>> MappingEditor::pickPdo(int page, const MappingRow& row)
{
    const QList<PdoCandidate> candidates = pdoCandidates(m_dictionaries, page);
    if (candidates.isEmpty()) {
        QString text = QStringLiteral("No device of the project has a default PDO that this page can take.");
        // m_devices is set here, as pickForRow returns early without it.
        if (const QList<Error> problems = m_devices->problems(); !problems.isEmpty())
            text += QStringLiteral("\n") + problemTexts(problems).join(QLatin1Char('\n'));
        m_services.messages.showInformation(text);
        return std::nullopt;
    }
    ObjectPickerDialog dialog(this);
    dialog.offerPdos(candidates);
    if (m_runPicker(dialog) != QDialog::Accepted)
        return std::nullopt;
    const std::optional<PdoCandidate> chosen = dialog.chosenPdo();
    if (!chosen)
        return std::nullopt;
    return pdoChoiceCells(row, *chosen);
}

MappingGrid& MappingEditor::activeGrid() const
{
    // A current index of -1 falls back to the first grid.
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
    // The check gives at most one failure, judged against the area sizes read at the last showing.
    const auto failure = checkMappingTables(m_description, tables(), m_areaSizes);
    if (!failure)
        return true;
    // The page is switched before the cursor goes on the cell, so the cell is in view when the
    // message appears.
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
    // The rule and the row's cells decide whether a dialog is offered; with no request nothing
    // happens.
    const auto request = swapRequestForRow(rule, table.table().value(row - 1));
    if (!request)
        return;
    // With no code back the cell is left as it is; a code is written as swapCodeText gives it,
    // e.g. 12 as "0x0C".
    if (const auto code = m_swapDialogs.edit(*request))
        table.setCellText(row, rule.swapColumn, swapCodeText(*code));
}

} // namespace tessaro
