/*
 * Shows the project's devices in a table and the selected device's object dictionary in a tree
 * beneath it. When a device's file cannot be read, or no device is selected, a message takes the
 * tree's place. Add, Change Node ID, Rename and Remove each open a form or question, pass the
 * user's choice to ProjectDevices (which writes it at once), and then rebuild the table through
 * showDevices. showDevices fills the table with signals blocked and then calls showSelectedDevice
 * once, which enables the buttons and fills the lower pane. Forms run through m_runModal, and a
 * refused change shows the form again.
 */
#include "devices/ui/tf_devices.h"

#include "devices/default_value.h"
#include "devices/device_description.h"
#include "devices/ui/device_node_form.h"
#include "project/integer_text.h"
#include "shell/ui/button_shortcut.h"
#include "shell/ui/centre_on_screen.h"
#include "shell/ui/mnemonics.h"
#include "shell/ui/named_widget.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaro {

namespace {

enum class DeviceColumn { NodeId, Name, File, Vendor, Product, Objects };
// Must equal the number of DeviceColumn values. The table is created with this many columns, and
// the problem span is measured against it.
constexpr int kDeviceColumns = 6;

enum class ObjectColumn { Index, SubIndex, Name, ObjectType, DataType, Access, PdoMapping, DefaultValue };
// Must equal the number of ObjectColumn values, and must match the eight header labels set on the
// tree.
constexpr int kObjectColumns = 8;

int column(DeviceColumn c)
{
    return int(c);
}

int column(ObjectColumn c)
{
    return int(c);
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Leaving out Qt::ItemIsEditable makes every cell read-only, on top of NoEditTriggers.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Arrays, records and structures show their values as children; any other
// object holds one value, shown on the object's own line.
bool showsSubObjects(const DeviceObject& object)
{
    return object.objectType == ObjectType::Array || object.objectType == ObjectType::Record
        || object.objectType == ObjectType::DefStruct;
}

QString dataTypeText(quint16 dataType)
{
    const QString name = dataTypeName(dataType);
    const QString code = hexNumberText(dataType, 4);
    // Shows the code alone when dataTypeName knows no name for it, and the code followed by the
    // name otherwise.
    return name.isEmpty() ? code : code + QLatin1Char(' ') + name;
}

// The columns of one value, its name aside.
void showEntry(QTreeWidgetItem& item, const DictionaryEntry& entry, int nodeId)
{
    item.setText(column(ObjectColumn::SubIndex), hexNumberText(entry.subIndex, 2));
    item.setText(column(ObjectColumn::DataType), dataTypeText(entry.dataType));
    item.setText(column(ObjectColumn::Access), accessTypeText(entry.accessType));
    item.setText(column(ObjectColumn::PdoMapping), entry.pdoMapping ? QStringLiteral("yes") : QStringLiteral("no"));
    // The column shows the default resolved for this node. When it depends on the node ID, the
    // tooltip keeps the text as written in the EDS.
    item.setText(column(ObjectColumn::DefaultValue), defaultValueAtNode(entry.defaultValue, nodeId));
    if (dependsOnNodeId(entry.defaultValue))
        item.setToolTip(column(ObjectColumn::DefaultValue),
                        QStringLiteral("%1 in the EDS file").arg(entry.defaultValue));
}

// Wide enough for every name of the dictionary, sub-objects included, up to a
// limit that leaves the other columns in view.
int nameColumnWidth(const QTreeWidget& tree, const DeviceDictionary& dictionary)
{
    constexpr int kMaxNameWidth = 360;
    const QFontMetrics metrics(tree.font());
    // The default sub-object name is the starting width, so short dictionaries still fit it. The
    // 14 pixels below are padding.
    int widest = metrics.horizontalAdvance(QStringLiteral("Highest sub-index supported"));
    for (const DeviceObject& object : dictionary.objects) {
        widest = std::max(widest, metrics.horizontalAdvance(object.name));
        for (const DictionaryEntry& entry : object.entries)
            widest = std::max(widest, metrics.horizontalAdvance(entry.name));
    }
    return std::min(widest + 14, kMaxNameWidth);
}

// Given to the chooser as a description and a pattern, separated by "|".
const QString kEdsFilter = QStringLiteral("Electronic Data Sheet (*.eds)|*.eds");

} // namespace

TFDevices::TFDevices(ProjectDevices devices, DesktopServices services, QWidget* parent)
    : QDialog(parent),
      m_devices(std::move(devices)),
      m_services(services),
      m_runModal([](QDialog& dialog) { return dialog.exec(); }),
      m_chooserFolder(m_devices.projectFolder())
{
    setObjectName(QStringLiteral("FDevices"));
    setWindowTitle(QStringLiteral("Devices"));
    setModal(true);

    m_splitter = named<QSplitter>(QStringLiteral("Split_Devices"), Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(createDeviceList());
    m_splitter->addWidget(createDictionaryView());
    m_splitter->setStretchFactor(0, 1);
    // The 1:2 stretch spreads later resizes. showEvent sets the first split itself.
    m_splitter->setStretchFactor(1, 2);

    auto* close = named<QPushButton>(QStringLiteral("Btn_Close"), QStringLiteral("Close"), this);
    // Every change is saved as it is made, so Enter may close the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);
    layout->addLayout(buttons);

    // Tab moves from the list through its buttons to the dictionary and then to Close.
    setTabOrder(m_list, m_add);
    setTabOrder(m_add, m_change);
    setTabOrder(m_change, m_rename);
    setTabOrder(m_rename, m_remove);
    setTabOrder(m_remove, m_tree);
    setTabOrder(m_tree, m_message);
    setTabOrder(m_message, close);
    assignMnemonics(*this);
    resize(940, 640);

    const QList<ProjectDevice>& all = m_devices.devices();
    // The first device, if there is any, starts out selected so that its dictionary shows at once.
    showDevices(all.isEmpty() ? std::nullopt : std::optional<int>(all.first().entry.nodeId));
    m_list->setFocus(Qt::OtherFocusReason);
}

QWidget* TFDevices::createDeviceList()
{
    auto* panel = new QWidget(this);
    m_list = named<QTableWidget>(QStringLiteral("Grid_Devices"), 0, kDeviceColumns, panel);
    m_list->setHorizontalHeaderLabels(
        {QStringLiteral("Node ID"), QStringLiteral("Name"), QStringLiteral("EDS file"), QStringLiteral("Vendor"),
         QStringLiteral("Product"), QStringLiteral("Objects")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this, Tab would move between cells, and the buttons could not be reached from the
    // list.
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->setWordWrap(false);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    // The texts share the width; the numbers take what they need, so that no row scrolls sideways.
    QHeaderView* header = m_list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Node ID and Objects size to their contents, while the text columns share the rest through
    // Stretch.
    header->setSectionResizeMode(column(DeviceColumn::NodeId), QHeaderView::ResizeToContents);
    header->setSectionResizeMode(column(DeviceColumn::Objects), QHeaderView::ResizeToContents);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &TFDevices::showSelectedDevice);
    auto* caption = named<QLabel>(QStringLiteral("L_Devices"), QStringLiteral("Devices on the CANopen network:"), panel);
    caption->setBuddy(m_list);

    const auto addButton = [this, panel](const QString& name, const QString& text, void (TFDevices::*action)()) {
        auto* button = named<QPushButton>(name, text, panel);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    m_add = addButton(QStringLiteral("Btn_AddDevice"), QStringLiteral("Add Device\u2026"), &TFDevices::addDevice);
    m_change = addButton(QStringLiteral("Btn_ChangeNodeID"), QStringLiteral("Change Node ID\u2026"), &TFDevices::changeNodeId);
    m_rename = addButton(QStringLiteral("Btn_Rename"), QStringLiteral("Rename\u2026"), &TFDevices::renameDevice);
    m_remove = addButton(QStringLiteral("Btn_Remove"), QStringLiteral("Remove"), &TFDevices::removeDevice);
    // Insert works anywhere in the dialog, because adding needs no selection.
    addButtonShortcut(*this, *m_add, {QKeySequence(Qt::Key_Insert)});
    // Rename and Remove act on the selected device only while the list has the focus.
    addButtonShortcut(*m_list, *m_rename, {QKeySequence(Qt::Key_F2)}, Qt::WidgetShortcut);
    addButtonShortcut(*m_list, *m_remove, {QKeySequence::Delete}, Qt::WidgetShortcut);

    auto* buttons = new QVBoxLayout;
    // The spacing matches the caption's height, so the first button lines up with the top of the
    // table.
    buttons->addSpacing(caption->sizeHint().height());
    for (QPushButton* button : {m_add, m_change, m_rename, m_remove})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* list = new QVBoxLayout;
    list->addWidget(caption);
    list->addWidget(m_list);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    return panel;
}

QWidget* TFDevices::createDictionaryView()
{
    auto* panel = new QWidget(this);
    m_tree = named<QTreeWidget>(QStringLiteral("Tree_Objects"), panel);
    m_tree->setColumnCount(kObjectColumns);
    m_tree->setHeaderLabels({QStringLiteral("Index"), QStringLiteral("Sub-index"), QStringLiteral("Name"),
                             QStringLiteral("Object type"), QStringLiteral("Data type"), QStringLiteral("Access"),
                             QStringLiteral("PDO mapping"), QStringLiteral("Default value")});
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->header()->setStretchLastSection(true);
    const QFontMetrics metrics(m_tree->font());
    const auto widthOf = [&metrics](const char* sample) { return metrics.horizontalAdvance(QLatin1String(sample)) + 14; };
    // Child rows are indented within the first column, so the index column also gets room for the
    // indentation.
    m_tree->setColumnWidth(column(ObjectColumn::Index), widthOf("0x0000") + m_tree->indentation());
    m_tree->setColumnWidth(column(ObjectColumn::SubIndex), widthOf("Sub-index"));
    m_tree->setColumnWidth(column(ObjectColumn::ObjectType), widthOf("DEFSTRUCT"));
    m_tree->setColumnWidth(column(ObjectColumn::DataType), widthOf("0x0000 VISIBLE_STRING"));
    m_tree->setColumnWidth(column(ObjectColumn::Access), widthOf("Access"));
    m_tree->setColumnWidth(column(ObjectColumn::PdoMapping), widthOf("PDO mapping"));

    m_message = named<QLabel>(QStringLiteral("L_Problem"), QString(), panel);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_message->setFrameShape(QFrame::StyledPanel);
    m_message->setMargin(8);

    // The stack shows either the tree or the message label, never both.
    m_dictionary = named<QStackedWidget>(QStringLiteral("Stack_Dictionary"), panel);
    m_dictionary->addWidget(m_tree);
    m_dictionary->addWidget(m_message);

    auto* caption = named<QLabel>(QStringLiteral("L_Objects"), QStringLiteral("Object dictionary:"), panel);
    // The label's key reaches whichever of the two is shown.
    m_dictionary->setFocusPolicy(Qt::StrongFocus);
    caption->setBuddy(m_dictionary);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(m_dictionary);
    return panel;
}

void TFDevices::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows caused by the program itself re-centre and re-split. A show from the window
    // system, such as a restore, keeps what the user arranged.
    if (!event->spontaneous()) {
        centreOnScreen(*this);
        // The dictionary, usually much the longer, gets two thirds of the height.
        const int height = m_splitter->height();
        // With a height of 600, the list gets 200 and the dictionary 400. Subtracting keeps any
        // odd pixel in the dictionary.
        m_splitter->setSizes({height / 3, height - height / 3});
    }
}

std::optional<int> TFDevices::selectedNodeId() const
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // The node ID comes from the data stored on the row's Node ID cell, not from parsing its text.
    return m_list->item(selected.first()->row(), column(DeviceColumn::NodeId))->data(Qt::UserRole).toInt();
}

void TFDevices::showDevices(std::optional<int> selectNodeId)
{
    const QList<ProjectDevice>& devices = m_devices.devices();
    // The dictionary is shown once, for the device finally selected.
    const QSignalBlocker quiet(m_list);
    m_list->clearSelection();
    // Spans left by rows that had a problem would otherwise stay on rows that now show a readable
    // device.
    m_list->clearSpans();
    m_list->setRowCount(int(devices.size()));
    // When selectNodeId matches no device, the first row is selected. With no devices, nothing is
    // selected.
    int selectRow = devices.isEmpty() ? -1 : 0;
    for (int row = 0; row < devices.size(); ++row) {
        const ProjectDevice& device = devices[row];
        QTableWidgetItem* nodeId = cell(QString::number(device.entry.nodeId));
        nodeId->setData(Qt::UserRole, device.entry.nodeId);
        m_list->setItem(row, column(DeviceColumn::NodeId), nodeId);
        m_list->setItem(row, column(DeviceColumn::Name), cell(device.entry.name));
        m_list->setItem(row, column(DeviceColumn::File), cell(device.entry.fileName));
        if (device.problem) {
            // The file's problem takes the place of what the file would have told;
            // the file is in its own column, the whole text in the tooltip.
            QTableWidgetItem* problem = cell(Error{{}, device.problem->where, device.problem->reason}.text());
            problem->setForeground(QColor(Qt::red));
            problem->setToolTip(device.problem->text());
            m_list->setItem(row, column(DeviceColumn::Vendor), problem);
            m_list->setItem(row, column(DeviceColumn::Product), cell(QString()));
            m_list->setItem(row, column(DeviceColumn::Objects), cell(QString()));
            // The problem cell spans Vendor, Product and Objects: 6 minus 3 gives 3 columns.
            m_list->setSpan(row, column(DeviceColumn::Vendor), 1, kDeviceColumns - column(DeviceColumn::Vendor));
        } else {
            const DeviceInfo& info = device.dictionary.info;
            m_list->setItem(row, column(DeviceColumn::Vendor), cell(info.vendorName));
            m_list->setItem(row, column(DeviceColumn::Product), cell(info.productName));
            m_list->setItem(row, column(DeviceColumn::Objects), cell(QString::number(device.dictionary.objects.size())));
        }
        if (selectNodeId == device.entry.nodeId)
            selectRow = row;
    }
    if (selectRow >= 0)
        m_list->setCurrentCell(selectRow, column(DeviceColumn::NodeId));
    // Called once here because the signal blocker kept itemSelectionChanged quiet while the rows
    // were rebuilt.
    showSelectedDevice();
}

void TFDevices::showSelectedDevice()
{
    const std::optional<int> nodeId = selectedNodeId();
    // Change, Rename and Remove work only on a selected device. Add stays enabled.
    for (QPushButton* button : {m_change, m_rename, m_remove})
        button->setEnabled(nodeId.has_value());
    const ProjectDevice* device = nodeId ? m_devices.device(*nodeId) : nullptr;
    if (!device) {
        showMessageInsteadOfTree(m_devices.devices().isEmpty()
                                     ? QStringLiteral("The project has no devices. \"Add Device\u2026\" imports the EDS "
                                                      "file of a CANopen device on the network.")
                                     : QStringLiteral("Select a device to see its object dictionary."));
        return;
    }
    if (device->problem) {
        showMessageInsteadOfTree(QStringLiteral("The EDS file of this device cannot be read.\n")
                                 + device->problem->text());
        return;
    }
    m_tree->clear();
    QList<QTreeWidgetItem*> items;
    for (const DeviceObject& object : device->dictionary.objects) {
        auto* item = new QTreeWidgetItem;
        item->setText(column(ObjectColumn::Index), hexNumberText(object.index, 4));
        item->setText(column(ObjectColumn::Name), object.name);
        item->setText(column(ObjectColumn::ObjectType), objectTypeName(object.objectType));
        // Only arrays, records and structures get child rows. For any other object, its first
        // entry fills the object's own row.
        if (showsSubObjects(object)) {
            for (const DictionaryEntry& entry : object.entries) {
                auto* child = new QTreeWidgetItem(item);
                child->setText(column(ObjectColumn::Name), entry.name);
                // The node ID is passed so that node-dependent defaults resolve for this device.
                showEntry(*child, entry, *nodeId);
            }
        } else if (!object.entries.isEmpty()) {
            showEntry(*item, object.entries.first(), *nodeId);
        }
        items << item;
    }
    m_tree->addTopLevelItems(items);
    // Set after filling, because the width depends on this device's names.
    m_tree->setColumnWidth(column(ObjectColumn::Name), nameColumnWidth(*m_tree, device->dictionary));
    // The first object gets the current item, so keyboard navigation starts at the top.
    if (!items.isEmpty())
        m_tree->setCurrentItem(items.first());
    m_dictionary->setCurrentWidget(m_tree);
    // The caption's key and the stack's focus now lead to the tree.
    m_dictionary->setFocusProxy(m_tree);
}

void TFDevices::showMessageInsteadOfTree(const QString& text)
{
    m_tree->clear();
    m_message->setText(text);
    m_dictionary->setCurrentWidget(m_message);
    m_dictionary->setFocusProxy(m_message);
}

bool TFDevices::runForm(DeviceNodeForm& form, const QString& refusal,
                        const std::function<Failure(const DeviceNodeForm&)>& apply)
{
    // A refused change shows the error and then opens the same form again with the user's values
    // kept. The loop ends when a change is applied (true) or the form is cancelled (false).
    while (m_runModal(form) == QDialog::Accepted) {
        const Failure failure = apply(form);
        if (!failure)
            return true;
        m_services.messages.showError(refusal + failure->text());
    }
    return false;
}

void TFDevices::addDevice()
{
    const QString path = m_services.openChooser.chooseOpenFile(QStringLiteral("OpenEDS"),
                                                               QStringLiteral("Add Device: EDS File"),
                                                               m_chooserFolder, kEdsFilter);
    // An empty path means the chooser was cancelled, and nothing else happens.
    if (path.isEmpty())
        return;
    m_chooserFolder = QFileInfo(path).absolutePath();
    const QString refusal = QStringLiteral("The device was not added.\n");
    // Read before the form, so that a file that is no EDS is refused at once
    // and the form can propose the product's name.
    const Result<DeviceDescription> description = readDeviceDescription(path);
    if (!description) {
        m_services.messages.showError(refusal + description.error().text());
        return;
    }
    const DeviceInfo& info = description->dictionary.info;
    DeviceNodeForm form(QStringLiteral("Add Device"), DeviceFormFields::NodeIdAndName, this);
    QString about = QStringLiteral("EDS file: %1").arg(QDir::toNativeSeparators(path));
    if (!info.productName.isEmpty() || !info.vendorName.isEmpty())
        about += QStringLiteral("\nProduct: %1 (%2)").arg(info.productName, info.vendorName);
    form.setDescription(about);
    // When every node ID is taken, the lowest ID is proposed. add then refuses it with
    // nodeIdProblem's message.
    form.setNodeId(m_devices.firstFreeNodeId().value_or(kMinDeviceNodeId));
    form.setName(info.productName);

    QStringList warnings;
    // The warnings are captured only from the call that succeeds. Earlier refused attempts leave
    // them untouched.
    const bool added = runForm(form, refusal, [&](const DeviceNodeForm& f) -> Failure {
        const Result<QStringList> result = m_devices.add(path, f.nodeId(), f.name());
        if (!result)
            return result.error();
        warnings = *result;
        return std::nullopt;
    });
    if (!added)
        return;
    // The new device becomes the selection, so its dictionary is shown.
    showDevices(form.nodeId());
    if (!warnings.isEmpty())
        m_services.messages.showInformation(
            QStringLiteral("The device at node ID %1 was added. Its EDS file has warnings:\n").arg(form.nodeId())
            + warnings.join(QLatin1Char('\n')));
}

void TFDevices::editSelectedDevice(const QString& title, DeviceFormFields fields, const QString& refusal,
                                   const std::function<Failure(int nodeId, const DeviceNodeForm&)>& apply)
{
    const std::optional<int> nodeId = selectedNodeId();
    if (!nodeId)
        return;
    DeviceNodeForm form(title, fields, this);
    form.setNodeId(*nodeId);
    // The selected ID came from the table built from m_devices, so the device lookup finds it.
    form.setName(m_devices.device(*nodeId)->entry.name);
    // form.nodeId() picks the device's new ID after a move, and the same ID after a rename.
    if (runForm(form, refusal, [&](const DeviceNodeForm& f) { return apply(*nodeId, f); }))
        showDevices(form.nodeId());
}

void TFDevices::changeNodeId()
{
    editSelectedDevice(QStringLiteral("Change Node ID"), DeviceFormFields::NodeId,
                       QStringLiteral("The node ID was not changed.\n"),
                       [this](int nodeId, const DeviceNodeForm& f) { return m_devices.changeNodeId(nodeId, f.nodeId()); });
}

void TFDevices::renameDevice()
{
    editSelectedDevice(QStringLiteral("Rename Device"), DeviceFormFields::Name,
                       QStringLiteral("The device was not renamed.\n"),
                       [this](int nodeId, const DeviceNodeForm& f) { return m_devices.rename(nodeId, f.name()); });
}

void TFDevices::removeDevice()
{
    const std::optional<int> nodeId = selectedNodeId();
    if (!nodeId)
        return;
    const QList<ProjectDevice>& devices = m_devices.devices();
    const auto removed = std::find_if(devices.cbegin(), devices.cend(),
                                      [&nodeId](const ProjectDevice& d) { return d.entry.nodeId == *nodeId; });
    if (!m_services.messages.askYesNo(QStringLiteral("Remove the device at node ID %1 \"%2\" from the project?")
                                          .arg(*nodeId)
                                          .arg(removed->entry.name)))
        return;
    // The selection moves to the device that takes the removed one's place in the list.
    std::optional<int> next;
    // The next device in the list is chosen, or else the previous one, or else none. Removing 9
    // from 3, 5, 9 selects 5.
    if (removed + 1 != devices.cend())
        next = (removed + 1)->entry.nodeId;
    else if (removed != devices.cbegin())
        next = (removed - 1)->entry.nodeId;
    // A successful removal can still carry warnings, such as an EDS file that could not be
    // deleted.
    const Result<QStringList> warnings = m_devices.remove(*nodeId);
    if (!warnings) {
        m_services.messages.showError(QStringLiteral("The device was not removed.\n") + warnings.error().text());
        return;
    }
    showDevices(next);
    if (!warnings->isEmpty())
        m_services.messages.showInformation(QStringLiteral("The device was removed.\n")
                                            + warnings->join(QLatin1Char('\n')));
}

} // namespace tessaro
