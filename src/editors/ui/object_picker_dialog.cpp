/*
 * Lets the user pick one line from a searchable list, either an object of a chosen device or a
 * default PDO. offerObjects or offerPdos loads the candidates and sets the mode flag, and refill
 * rebuilds the list from that mode, the device box and the trimmed search text. Refill also keeps
 * m_shownObjects or m_shownPdos in the same order as the list's lines, so the selected line's
 * index finds its candidate. The chosen... getters read that index after the dialog closes. The
 * search field's event filter passes the arrow and page keys to the list, so that typing and
 * moving need no change of focus.
 */
#include "editors/ui/object_picker_dialog.h"

#include "project/integer_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaro {

ObjectPickerDialog::ObjectPickerDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ObjectPickerDialog"));
    m_deviceLabel = new QLabel(QStringLiteral("&Device:"), this);
    m_device = new QComboBox(this);
    m_device->setObjectName(QStringLiteral("Cmb_Device"));
    m_deviceLabel->setBuddy(m_device);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Edt_Search"));
    m_search->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    searchLabel->setBuddy(m_search);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Lst_Objects"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &ObjectPickerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(m_deviceLabel, m_device);
    fields->addRow(searchLabel, m_search);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(780, 460);

    // Each keystroke in the search field and each change of device rebuilds the list from scratch.
    connect(m_search, &QLineEdit::textChanged, this, &ObjectPickerDialog::refill);
    connect(m_device, &QComboBox::currentIndexChanged, this, &ObjectPickerDialog::refill);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ObjectPickerDialog::accept);
    // The OK button follows the current item, so it is disabled once nothing is current.
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { m_ok->setEnabled(current != nullptr); });
    // Lets eventFilter take the search field's key presses before the line edit handles them.
    m_search->installEventFilter(this);
}

void ObjectPickerDialog::offerObjects(const QList<Device>& devices, int nodeId)
{
    setWindowTitle(QStringLiteral("Pick Object"));
    m_offersPdos = false;
    m_devices = devices;
    m_list->setHeaderLabels({QStringLiteral("Index"), QStringLiteral("Sub"), QStringLiteral("Name"),
                             QStringLiteral("Bytes"), QStringLiteral("Access")});
    m_list->header()->resizeSection(0, 70);
    m_list->header()->resizeSection(1, 50);
    m_list->header()->resizeSection(2, 460);
    m_list->header()->resizeSection(3, 50);
    // Stays -1 when no device has nodeId, which picks both the shown device and where the focus
    // starts.
    int start = -1;
    {
        // Blocked so that clearing and filling the box does not run refill once per change; refill
        // runs once below.
        const QSignalBlocker blocker(m_device);
        m_device->clear();
        for (int d = 0; d < devices.size(); ++d) {
            m_device->addItem(QStringLiteral("Node %1: %2").arg(devices[d].nodeId).arg(devices[d].name));
            if (devices[d].nodeId == nodeId)
                start = d;
        }
        // With no match (start -1), the first device, index 0, is shown; with no devices at all
        // the box stays empty.
        m_device->setCurrentIndex(std::max(start, 0));
    }
    m_deviceLabel->show();
    m_device->show();
    // Called directly because the blocked box sent no currentIndexChanged.
    refill();
    if (start < 0)
        m_device->setFocus(Qt::OtherFocusReason);
    else
        m_search->setFocus(Qt::OtherFocusReason);
}

void ObjectPickerDialog::offerPdos(const QList<PdoCandidate>& candidates)
{
    setWindowTitle(QStringLiteral("Pick PDO"));
    m_offersPdos = true;
    m_pdos = candidates;
    m_list->setHeaderLabels({QStringLiteral("Default PDO")});
    m_deviceLabel->hide();
    m_device->hide();
    refill();
    m_search->setFocus(Qt::OtherFocusReason);
}

void ObjectPickerDialog::refill()
{
    // Spaces typed around the search text do not narrow the list.
    const QString search = m_search->text().trimmed();
    m_list->clear();
    // Both shown lists are emptied in either mode, so that a getter for the other mode finds no
    // stale line.
    m_shownObjects.clear();
    m_shownPdos.clear();
    if (m_offersPdos) {
        for (const PdoCandidate& candidate : m_pdos) {
            if (!candidate.line.contains(search, Qt::CaseInsensitive))
                continue;
            m_shownPdos.append(candidate);
            new QTreeWidgetItem(m_list, {candidate.line});
        }
    } else if (const int device = m_device->currentIndex(); device >= 0 && device < m_devices.size()) {
        m_shownObjects = filterObjectCandidates(m_devices[device].objects, search);
        for (const ObjectCandidate& candidate : std::as_const(m_shownObjects)) {
            // A sub-object's own name ("Highest sub-index supported") says little without its object's.
            const QString name = candidate.name == candidate.objectName
                                     ? candidate.name
                                     : candidate.objectName + QStringLiteral(": ") + candidate.name;
            new QTreeWidgetItem(m_list, {hexNumberText(candidate.index, 4), hexNumberText(candidate.subIndex, 2), name,
                                         QString::number(candidate.size), accessTypeText(candidate.accessType)});
        }
    }
    // On an empty list topLevelItem(0) is null, which leaves no current item.
    m_list->setCurrentItem(m_list->topLevelItem(0));
    // Set here as well because the currentItemChanged handler may not run when the current item
    // stays the same.
    m_ok->setEnabled(m_list->topLevelItemCount() > 0);
}

int ObjectPickerDialog::selectedLine() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    // The list is flat, so the top-level index equals the position in m_shownObjects or
    // m_shownPdos.
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

int ObjectPickerDialog::chosenNode() const
{
    const int device = m_device->currentIndex();
    // Gives 0 when the device box is empty.
    return device >= 0 && device < m_devices.size() ? m_devices[device].nodeId : 0;
}

std::optional<ObjectCandidate> ObjectPickerDialog::chosenObject() const
{
    const int line = selectedLine();
    // Gives nothing in PDO mode as well, so a caller reads the result matching the mode that was
    // offered.
    if (m_offersPdos || line < 0 || line >= m_shownObjects.size())
        return std::nullopt;
    return m_shownObjects[line];
}

std::optional<PdoCandidate> ObjectPickerDialog::chosenPdo() const
{
    const int line = selectedLine();
    if (!m_offersPdos || line < 0 || line >= m_shownPdos.size())
        return std::nullopt;
    return m_shownPdos[line];
}

void ObjectPickerDialog::accept()
{
    // Enter with nothing left by the search picks nothing.
    if (selectedLine() >= 0)
        QDialog::accept();
}

bool ObjectPickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow and page keys move in the list while the search text is typed.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // A new key event carrying only the key and modifiers is sent to the list, which moves
            // its current item as if it had focus.
            QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
            QCoreApplication::sendEvent(m_list, &copy);
            // Returning true keeps the key from the line edit, whose cursor would otherwise move
            // too.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaro
