/*
 * Edits the node guarding table in one five-column MappingGrid whose row count comes from
 * nodeGuardLayout. The grid is handed to TableEditor through setGrids, which loads and saves it.
 * Every showing started by the program reloads the document. OK saves and closes only when the row
 * checks report no messages.
 */
#include "editors/ui/tf_set_node_guard.h"

#include "editors/node_guard_check.h"
#include "editors/ui/mapping_grid.h"
#include "shell/ui/mnemonics.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaro {

namespace {

constexpr int kRowHeight = 22;
constexpr int kButtonBarHeight = 41;
constexpr int kMinimumVisibleRows = 3;
// The label column's extra width in resizeEvent is measured against this starting width.
constexpr QSize kInitialSize(639, 337);
constexpr int kLabelColumn = 4;
constexpr int kLabelWidth = 300;

} // namespace

TFSetNodeGuard::TFSetNodeGuard(DesktopServices services, QWidget* parent)
    : TableEditor(nodeGuardLayout(), services, parent)
{
    setObjectName(QStringLiteral("FSetNodeGuard"));
    setWindowTitle(QStringLiteral("Set Node Guarding"));

    m_grid = new MappingGrid(this);
    m_grid->setObjectName(QStringLiteral("sg"));
    m_grid->setDataRowHeight(kRowHeight);
    m_grid->configure({{QStringLiteral("N"), 40},
                       {QStringLiteral("Node ID"), 90},
                       {QStringLiteral("Guard Time"), 90},
                       {QStringLiteral("Life Time Factor"), 90},
                       {QStringLiteral("Mnemonic"), kLabelWidth}},
                      nodeGuardLayout().maxRows);
    // The grid becomes table 0, which controlla_Dati reads through tables().
    setGrids({m_grid});

    buttonBar()->setFixedHeight(kButtonBarHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid);
    layout->addWidget(buttonBar());

    // Resizable: the grid takes whatever the window gains, its label column the
    // extra width (resizeEvent). It never shrinks below its whole button bar and a few rows.
    setMinimumSize(layout->minimumSize().width(),
                   kButtonBarHeight + m_grid->horizontalHeader()->height() + kMinimumVisibleRows * kRowHeight
                       + 2 * m_grid->frameWidth());
    resize(kInitialSize);
    assignMnemonics(*this);
}

void TFSetNodeGuard::resizeEvent(QResizeEvent* event)
{
    TableEditor::resizeEvent(event);
    // A window 739 wide makes the label column 300 + 100 = 400 wide; below 639 it stays at 300.
    m_grid->setColumnWidth(kLabelColumn, kLabelWidth + std::max(0, width() - kInitialSize.width()));
}

void TFSetNodeGuard::showEvent(QShowEvent* event)
{
    TableEditor::showEvent(event);
    // A window restored by the system keeps the user's edits; the program's showing reloads.
    if (!event->spontaneous())
        FormShow();
}

void TFSetNodeGuard::FormShow()
{
    loadDocument();
}

bool TFSetNodeGuard::controlla_Dati()
{
    // With no grids, value(0) returns an empty table instead of failing.
    const QList<NodeGuardMessage> messages = tessaro::controlla_Dati(tables().value(0));
    if (messages.isEmpty())
        return true;
    // The current cell goes to the first failing value, then every message is shown in turn.
    putOnCell(*m_grid, messages.first().row, messages.first().column);
    for (const NodeGuardMessage& message : messages)
        m_services.messages.showError(message.text);
    return false;
}

void TFSetNodeGuard::Btn_OKClick()
{
    // saveAndClose runs only after every row passes.
    if (controlla_Dati())
        saveAndClose();
}

} // namespace tessaro
