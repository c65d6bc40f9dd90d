/*
 * Builds the modal Area Map dialog from its own copy of an AreaMap: one colour-coded byte grid per
 * area, a legend, a conflict list, the counts, optional device warnings, and buttons that save the
 * CSV I/O list or close. Clicking or activating a used byte or a conflict calls choose. choose
 * stores a copy of that occupant in m_chosen and accepts the dialog, so the caller reads
 * chosenOccupant after the dialog returns. Moving the current cell copies the byte's tooltip text,
 * flattened to one line, into m_byteInfo. The dialog only reads m_map.
 */
#include "areamap/ui/tf_area_map.h"

#include "areamap/area_map_devices.h"
#include "areamap/area_map_report.h"
#include "project/safe_save.h"
#include "shell/ui/named_widget.h"
#include "shell/ui/mnemonics.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaro {

namespace {

// One row height serves both the vertical header sections and the grid's fixed-height sum, so the
// two always agree.
constexpr int kCellHeight = 20;

QLabel* swatch(const QColor& colour, QWidget* parent)
{
    // A small framed square of one colour, used for the legend. setAutoFillBackground is what
    // makes the label paint its palette's Window colour.
    auto* box = new QLabel(parent);
    box->setFixedSize(14, 14);
    box->setAutoFillBackground(true);
    box->setFrameShape(QFrame::Box);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    return box;
}

} // namespace

// The map is held by value, so the dialog keeps its own copy for as long as it lives.
TFAreaMap::TFAreaMap(const AreaMap& map, DesktopServices services, const QString& projectFolder, QWidget* parent)
    : QDialog(parent), m_map(map), m_services(services), m_projectFolder(projectFolder)
{
    setObjectName(QStringLiteral("FAreaMap"));
    setWindowTitle(QStringLiteral("Area Map"));
    setModal(true);

    const QString modeText = m_map.objectsMap
        ? QStringLiteral("Objects map on: the bytes sit where the configuration image places them.")
        : QStringLiteral("Objects map off: the bytes sit at the addresses stored in the documents.");
    auto* mode = named<QLabel>(QStringLiteral("L_ObjectsMap"), modeText, this);

    auto* grids = new QHBoxLayout;
    grids->addWidget(createAreaGrid(ProfibusArea::Input));
    grids->addWidget(createAreaGrid(ProfibusArea::Output));

    m_byteInfo = named<QLabel>(QStringLiteral("L_ByteInfo"), QString(), this);
    m_byteInfo->setWordWrap(true);

    const QString countsText =
        areaCountsText(m_map.input) + QStringLiteral(".\n") + areaCountsText(m_map.output) + QLatin1Char('.');
    auto* counts = named<QLabel>(QStringLiteral("L_Counts"), countsText, this);

    // The warnings line stays hidden until showDeviceWarnings gets a non-empty list. Plain text
    // makes file names appear exactly as written, never read as markup.
    m_deviceWarnings = named<QLabel>(QStringLiteral("L_DeviceWarnings"), QString(), this);
    m_deviceWarnings->setWordWrap(true);
    m_deviceWarnings->setTextFormat(Qt::PlainText);
    m_deviceWarnings->hide();

    auto* source = named<QLabel>(QStringLiteral("L_Source"), sourceText(), this);
    QFont italic = source->font();
    italic.setItalic(true);
    source->setFont(italic);

    auto* saveList = named<QPushButton>(QStringLiteral("Btn_SaveIOList"), QStringLiteral("Save I/O list\u2026"), this);
    // With auto-default off, Enter in the dialog goes to the default Close button, not to Save.
    saveList->setAutoDefault(false);
    connect(saveList, &QPushButton::clicked, this, &TFAreaMap::saveIoList);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Btn_Close"));
    close->setDefault(true);
    // Close accepts the dialog just as choose does; only an empty m_chosen tells a plain close
    // apart from a chosen occupant.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveList);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mode);
    layout->addLayout(grids);
    layout->addWidget(createLegend());
    layout->addWidget(m_byteInfo);
    layout->addWidget(named<QLabel>(QStringLiteral("L_ConflictsCaption"), QStringLiteral("Conflicts:"), this));
    layout->addWidget(createConflictList());
    layout->addWidget(counts);
    layout->addWidget(m_deviceWarnings);
    layout->addWidget(source);
    layout->addLayout(buttons);
    // This runs last, once every labelled widget is already in the dialog.
    assignMnemonics(*this);
}

QWidget* TFAreaMap::createConflictList()
{
    auto* conflicts = new QListWidget(this);
    conflicts->setObjectName(QStringLiteral("M_Conflicts"));
    conflicts->setAccessibleName(QStringLiteral("Conflicts"));
    conflicts->setWordWrap(false);
    for (const AreaConflict& conflict : m_map.conflicts) {
        auto* item = new QListWidgetItem(conflictText(m_map, conflict), conflicts);
        item->setToolTip(item->text());
        // The item carries the index of the conflict's first occupant, or -1 when the conflict
        // lists none; choose ignores -1.
        item->setData(Qt::UserRole, conflict.occupants.value(0, -1));
    }
    // The placeholder keeps the list at least one line high for the height calculation below.
    if (m_map.conflicts.isEmpty())
        new QListWidgetItem(QStringLiteral("No conflicts."), conflicts);
    // Whole lines only: the list scrolls line by line and is as high as up to
    // five of them; more lines scroll.
    constexpr int kVisibleLines = 5;
    conflicts->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    conflicts->setUniformItemSizes(true);
    // Example: 8 conflicts give 5 lines. With rows 18 pixels high and a 1-pixel frame, the height
    // is 5*18+2 = 92. Uniform item sizes let row 0's size hint stand for every row.
    const int lines = std::min(conflicts->count(), kVisibleLines);
    conflicts->setFixedHeight(lines * conflicts->sizeHintForRow(0) + 2 * conflicts->frameWidth());
    const auto chooseItem = [this](QListWidgetItem* item) { choose(item->data(Qt::UserRole).toInt()); };
    connect(conflicts, &QListWidget::itemClicked, this, chooseItem);
    connect(conflicts, &QListWidget::itemActivated, this, chooseItem);
    return conflicts;
}

void TFAreaMap::choose(int occupant)
{
    // Out-of-range indices, -1 included, leave the dialog open and m_chosen untouched.
    if (occupant < 0 || occupant >= m_map.occupants.size())
        return;
    // m_chosen holds a copy of the occupant, so it stays readable after the dialog and its map are
    // gone.
    m_chosen = m_map.occupants[occupant];
    accept();
}

void TFAreaMap::saveIoList()
{
    const QString path = m_services.saveChooser.chooseSaveFile(QStringLiteral("SaveIOList"), QStringLiteral("Save I/O list"),
                                                               m_projectFolder, QStringLiteral("CSV file (*.csv)|*.csv"),
                                                               QStringLiteral("csv"));
    // An empty path means the user cancelled the file chooser, so nothing is written.
    if (path.isEmpty())
        return;
    // The CSV is built from the dialog's map at save time. On failure the error text follows a
    // fixed first line, and the dialog stays open.
    if (const Failure failure = saveFileSafely(path, ioListCsv(m_map), Links::Followed))
        m_services.messages.showError(QStringLiteral("The I/O list was not saved.\n") + failure->text());
}

void TFAreaMap::showDeviceWarnings(const QStringList& warnings)
{
    m_deviceWarnings->setText(warnings.join(QLatin1Char('\n')));
    // An empty list hides the line, so no empty gap remains under the counts.
    m_deviceWarnings->setVisible(!warnings.isEmpty());
}

QColor TFAreaMap::tableColour(OccupantTable table)
{
    // The grid cells and the legend both take their colours from here, so the two always match.
    switch (table) {
    case OccupantTable::SdoServer:
        return QColor(0x9E, 0xC9, 0xF0);
    case OccupantTable::SdoClient:
        return QColor(0xA8, 0xDC, 0xA0);
    case OccupantTable::Pdo:
        return QColor(0xF6, 0xD3, 0x7A);
    case OccupantTable::StartUp:
        return QColor(0xD2, 0xB4, 0xF0);
    case OccupantTable::TriggeredSdo:
        return QColor(0x8F, 0xDD, 0xD6);
    case OccupantTable::NodeGuarding:
        return QColor(0xD9, 0xC3, 0xA5);
    }
    // Reached only for a value outside the listed tables; it gives an invalid QColor.
    return QColor();
}

QColor TFAreaMap::claimedTwiceColour()
{
    return QColor(0xE0, 0x30, 0x30);
}

QString TFAreaMap::sourceText()
{
    return QStringLiteral("This map reads the saved documents: confirm the editors with OK to see your latest changes.");
}

QWidget* TFAreaMap::createAreaGrid(ProfibusArea area)
{
    const AreaBytes& bytes = m_map.bytesOf(area);
    const ParGenField sizeElement = area == ProfibusArea::Input ? ParGenField::Profi_NB_IN : ParGenField::Profi_NB_OUT;
    auto* box = new QGroupBox(QStringLiteral("%1 area (%2)").arg(areaName(area), parGenElementName(sizeElement)), this);
    box->setObjectName(area == ProfibusArea::Input ? QStringLiteral("G_Input") : QStringLiteral("G_Output"));

    // Rounds up to whole rows: 244 bytes give (244+15)/16 = 16 rows, 17 bytes give 2 rows, and 0
    // bytes give none.
    const int rows = int((bytes.size + kBytesPerRow - 1) / kBytesPerRow);
    auto* grid = new QTableWidget(rows, kBytesPerRow, box);
    grid->setObjectName(area == ProfibusArea::Input ? QStringLiteral("Grid_Input") : QStringLiteral("Grid_Output"));
    grid->setAccessibleName(areaName(area) + QStringLiteral(" area bytes"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keyboard moves the current byte; no selection hides a byte's colour.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // A slightly smaller fixed font keeps three digits readable in cells narrow
    // enough for both areas side by side on a 1024-pixel screen.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    grid->setFont(font);
    grid->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px; }"));
    // A cell is three digits wide plus 9 pixels, enough for addresses up to 999.
    const int cellWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("000")) + 9;
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setMinimumSectionSize(cellWidth);
    grid->horizontalHeader()->setDefaultSectionSize(cellWidth);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(kCellHeight);
    QStringList columnLabels;
    for (int c = 0; c < kBytesPerRow; ++c)
        columnLabels << QString::number(c);
    grid->setHorizontalHeaderLabels(columnLabels);
    QStringList rowLabels;
    for (int r = 0; r < rows; ++r)
        rowLabels << QString::number(r * kBytesPerRow);
    grid->setVerticalHeaderLabels(rowLabels);

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kBytesPerRow; ++c) {
            const qint64 address = qint64(r) * kBytesPerRow + c;
            auto* item = new QTableWidgetItem;
            // Example: in a 244-byte area, row 15 columns 4 to 15 (addresses 244 to 255) get this
            // disabled, empty cell.
            if (address >= bytes.size) {
                // Past the end of the area: nothing to show or select.
                item->setFlags(Qt::NoItemFlags);
                grid->setItem(r, c, item);
                continue;
            }
            item->setText(QString::number(address));
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(byteDescription(area, address));
            const AreaByte& byte = bytes.bytes[address];
            // The conflict colour takes precedence over any table colour. Otherwise the first
            // occupant's table sets the colour. A free byte keeps the default background, which
            // the legend's "Free" entry shows.
            if (byte.claimedTwice) {
                item->setBackground(claimedTwiceColour());
                item->setForeground(QColor(Qt::white));
            } else if (!byte.occupants.isEmpty()) {
                item->setBackground(tableColour(m_map.occupants[byte.occupants.first()].table));
                item->setForeground(QColor(Qt::black));
            }
            grid->setItem(r, c, item);
        }
    }
    // Exactly all 16 columns and, at 244 bytes, all 16 rows: no scrolling, no empty space.
    // The row header gets a width of its own: its size hint is not final before the grid is shown.
    const int rowHeaderWidth = QFontMetrics(grid->verticalHeader()->font()).horizontalAdvance(QStringLiteral("0000")) + 8;
    grid->verticalHeader()->setFixedWidth(rowHeaderWidth);
    grid->setFixedWidth(rowHeaderWidth + kBytesPerRow * cellWidth
                        + 2 * grid->frameWidth() + 2);
    // std::max keeps room for at least one row, so an empty area still shows its header and one
    // row's height.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + std::max(rows, 1) * kCellHeight
                         + 2 * grid->frameWidth() + 2);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this, area](int row, int column) { showByte(area, row, column); });
    const auto chooseByte = [this, area](int row, int column) {
        const qint64 byte = qint64(row) * kBytesPerRow + column;
        // Guards against the -1 row or column Qt reports when there is no cell, and against cells
        // past the area's end. A free byte yields -1, which choose ignores.
        if (row >= 0 && column >= 0 && byte < m_map.bytesOf(area).size)
            choose(m_map.bytesOf(area).bytes[byte].occupants.value(0, -1));
    };
    connect(grid, &QTableWidget::cellClicked, this, chooseByte);
    connect(grid, &QAbstractItemView::activated, this,
            [chooseByte](const QModelIndex& index) { chooseByte(index.row(), index.column()); });

    auto* layout = new QVBoxLayout(box);
    // The label sits above a grid of zero rows.
    if (bytes.size == 0)
        layout->addWidget(new QLabel(QStringLiteral("This area has no bytes."), box));
    layout->addWidget(grid);
    layout->addStretch();
    return box;
}

QWidget* TFAreaMap::createLegend()
{
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("W_Legend"));
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto addEntry = [legend, layout](const QColor& colour, const QString& text) {
        layout->addWidget(swatch(colour, legend));
        layout->addWidget(new QLabel(text, legend));
        layout->addSpacing(8);
    };
    // Each index is cast to OccupantTable, so the legend entries follow the enum's numeric order
    // from 0 up to kOccupantTableCount-1.
    for (int t = 0; t < kOccupantTableCount; ++t)
        addEntry(tableColour(OccupantTable(t)), occupantTableName(OccupantTable(t)));
    addEntry(claimedTwiceColour(), QStringLiteral("Claimed twice or more"));
    // The "Free" swatch uses the palette's Base colour, the background that uncoloured cells keep.
    addEntry(palette().color(QPalette::Base), QStringLiteral("Free"));
    layout->addStretch();
    return legend;
}

QString TFAreaMap::byteDescription(ProfibusArea area, qint64 byte) const
{
    // Callers must pass a byte inside the area. createAreaGrid only asks for addresses below
    // bytes.size, and showByte checks the same bound.
    const AreaByte& onByte = m_map.bytesOf(area).bytes[byte];
    QString text = QStringLiteral("%1 byte %2").arg(areaName(area)).arg(byte);
    if (onByte.occupants.isEmpty())
        return text + QStringLiteral(": free");
    if (onByte.claimedTwice)
        text += QStringLiteral(", claimed twice or more");
    text += QLatin1Char(':');
    // Each occupant goes on its own line; its mapped objects follow on lines indented by two
    // spaces.
    for (int i : onByte.occupants) {
        text += QLatin1Char('\n') + occupantNameWithDevice(m_map.occupants[i]);
        for (const QString& mapped : mappedObjectTexts(m_map.occupants[i]))
            text += QStringLiteral("\n  ") + mapped;
    }
    return text;
}

void TFAreaMap::showByte(ProfibusArea area, int row, int column)
{
    const qint64 byte = qint64(row) * kBytesPerRow + column;
    if (row < 0 || column < 0 || byte >= m_map.bytesOf(area).size) {
        m_byteInfo->clear();
        return;
    }
    // The tooltip's text, for whoever moves through the grid with the keyboard.
    m_byteInfo->setText(byteDescription(area, byte)
                            .replace(QStringLiteral(":\n"), QStringLiteral(": "))
                            .replace(QStringLiteral("\n  "), QStringLiteral(", "))
                            .replace(QLatin1Char('\n'), QStringLiteral("; ")));
}

} // namespace tessaro
