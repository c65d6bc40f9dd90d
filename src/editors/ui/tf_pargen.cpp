/*
 * Builds the communication settings dialog for CANopen and PROFIBUS. Each text box and check box
 * is registered with its ParGenField in m_edits or m_flags, so values() and setValues() can move a
 * whole ParGenValues in or out by looping over those lists; the two rate combo boxes, the delay
 * spin box and the TPDO radio buttons are handled one by one. Each showing by the program re-reads
 * the settings file from the workspace, uses new-document values for anything that could not be
 * read, and remembers whether reading failed. OK runs the checks on values(), asks before
 * replacing an unreadable file, writes the file whole and closes only when the write succeeds.
 */
#include "editors/ui/tf_pargen.h"

#include "editors/communication_settings_check.h"
#include "editors/ui/unreadable_document.h"
#include "project/integer_text.h"
#include "shell/ui/button_shortcut.h"
#include "shell/ui/centre_on_screen.h"
#include "shell/ui/ok_cancel_bar.h"
#include "shell/ui/mnemonics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace tessaro {

using enum ParGenField;

namespace {

// The CANopen bit rates; ParGen.xml stores the position in this list.
const QStringList kCanRates = {
    QStringLiteral("10K"), QStringLiteral("20K"), QStringLiteral("50K"), QStringLiteral("100K"), QStringLiteral("125K"),
    QStringLiteral("250K"), QStringLiteral("500K"), QStringLiteral("800K"), QStringLiteral("1000K"),
};

// The PROFIBUS bit rates; the gateway always detects the rate itself.
const QStringList kProfiRates = {
    QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("45.45K"), QStringLiteral("93.75K"),
    QStringLiteral("187.5K"), QStringLiteral("500K"), QStringLiteral("1.5M"), QStringLiteral("3.0M"),
    QStringLiteral("6.0M"), QStringLiteral("12M"), QStringLiteral("Auto Baudrate"),
};
// Index of "Auto Baudrate" in kProfiRates, counting from 0 at "9600". The PROFIBUS box is always
// set to this index, so the saved Profi_Baud is always 10.
constexpr int kAutoBaudrate = 10;

// Maximum pixel width of every edit box made by newEdit; the delay spin box is given 20 more.
constexpr int kNumberWidth = 56;

// The network start delay: any whole number, and a box left empty (or holding
// only a sign) counts as 0 instead of falling back to the value shown before.
class DelaySpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // An empty or sign-only text is accepted so the user can clear the box. Any other text goes
    // through the normal QSpinBox validation, including the range.
    QValidator::State validate(QString& input, int& position) const override
    {
        return isNoNumber(input) ? QValidator::Acceptable : QSpinBox::validate(input, position);
    }
    // A text such as " - " becomes 0, so values() saves 0 for a cleared box.
    int valueFromText(const QString& text) const override
    {
        return isNoNumber(text) ? 0 : QSpinBox::valueFromText(text);
    }

private:
    // The text is trimmed first, so " + " counts as no number, just like "+".
    static bool isNoNumber(const QString& text)
    {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String("+");
    }
};

// Layout with narrow margins and 2-pixel row spacing, used for every group. It belongs to the
// group or layout it is installed on.
QGridLayout* compactGrid()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(4, 0, 4, 2);
    grid->setVerticalSpacing(2);
    return grid;
}

} // namespace

// Fields enter m_edits and m_flags in the order they are created here. controlOf searches them in
// that order.
TFpargen::TFpargen(const Workspace& workspace, DesktopServices services, QWidget* parent)
    : EditorDialog(services.messages, parent), m_workspace(workspace), m_services(services)
{
    setObjectName(QStringLiteral("Fpargen"));
    setWindowTitle(QStringLiteral("SET COMMUNICATION"));

    // ---- CANopen, left column: identity, start-up, send start-up, SDO client, heartbeat
    auto* identity = compactGrid();
    // With a label at column 0, the edit box goes to column 1.
    addEdit(identity, 0, 0, Can_Dev_Id, "Edit2", QStringLiteral("ID Device"));
    m_canBaud = new QComboBox(this);
    m_canBaud->setObjectName(QStringLiteral("ComboBox2"));
    // values() saves the combo index as Can_Baud, so the order of kCanRates is the stored meaning
    // of each value.
    m_canBaud->addItems(kCanRates);
    auto* canBaudLabel = new QLabel(QStringLiteral("Baudrate"), this);
    canBaudLabel->setBuddy(m_canBaud);
    identity->addWidget(canBaudLabel, 1, 0);
    identity->addWidget(m_canBaud, 1, 1);
    // addFlag only registers the box; the caller places it, here across three columns.
    identity->addWidget(addFlag(Can_Set_Ope, "CB_OpeDev", QStringLiteral("Set Operational State at Start-up")), 2, 0, 1, 3);
    identity->addWidget(addFlag(Can_Net_Start, "CB_OpeNet", QStringLiteral("Network Start at Start-up")), 3, 0, 1, 3);
    m_networkStartDelay = new DelaySpinBox(this);
    m_networkStartDelay->setObjectName(QStringLiteral("SE_OpeNetTimeOut"));
    // The box itself sets no limit; the label tells the range the device uses.
    m_networkStartDelay->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    m_networkStartDelay->setSingleStep(1);
    m_networkStartDelay->setMaximumWidth(kNumberWidth + 20);
    auto* delayLabel = new QLabel(QStringLiteral("Delay"), this);
    delayLabel->setBuddy(m_networkStartDelay);
    identity->addWidget(delayLabel, 4, 0);
    identity->addWidget(m_networkStartDelay, 4, 1);
    identity->addWidget(new QLabel(QStringLiteral("0-255 sec."), this), 4, 2);
    identity->setColumnStretch(2, 1);

    QGroupBox* sendStartUp = new QGroupBox(QStringLiteral(" Send Start-up "), this);
    auto* sendStartUpGrid = compactGrid();
    sendStartUpGrid->addWidget(addFlag(En_Start_Up, "CB_En_Startup", QStringLiteral("Enable Send Start-up")), 0, 0, 1, 2);
    // Kept as a member so applyEnablingRule can enable or disable it.
    m_writeStartUp = addEdit(sendStartUpGrid, 1, 0, Com_Start_Up, "E_Com_Startup", QStringLiteral("Write Start-Up"));
    m_readStatusStartUp =
        addEdit(sendStartUpGrid, 2, 0, Status_Start_Up, "E_Status_Startup", QStringLiteral("Read Status Start-Up"));
    sendStartUp->setLayout(sendStartUpGrid);

    QGroupBox* sdoClient = new QGroupBox(QStringLiteral(" SDO Client "), this);
    auto* sdoClientGrid = compactGrid();
    addEdit(sdoClientGrid, 0, 0, Time_Out_SDO, "E_CAN_TO_SDO", QStringLiteral("TimeOut SDO (1/10 ms)"));
    addEdit(sdoClientGrid, 1, 0, Delay_Polls, "E_CAN_DEL_SDO", QStringLiteral("Delay between polls (ms)"));
    sdoClientGrid->addWidget(addFlag(Write_on_Change, "CB_CAN_SDO_Write", QStringLiteral("Write only when data change")),
                             2, 0, 1, 3);
    sdoClientGrid->addWidget(
        addFlag(SDO_CancData, "CB_CAN_SDO_CanData", QStringLiteral("Cancel Data if not answer for")), 3, 0, 1, 3);
    auto* times = new QHBoxLayout;
    times->addSpacing(20);
    // newEdit rather than addEdit: the box has no caption cell and sits in a row indented 20
    // pixels under its check box, followed by "times".
    times->addWidget(newEdit(SDO_CancData_Times, "E_CAN_SDO_CanData_Times"));
    times->addSpacing(4);
    times->addWidget(new QLabel(QStringLiteral("times"), this));
    times->addStretch();
    sdoClientGrid->addLayout(times, 4, 0, 1, 3);
    sdoClient->setLayout(sdoClientGrid);

    QGroupBox* heartbeat = new QGroupBox(QStringLiteral(" Heartbeat "), this);
    auto* heartbeatGrid = compactGrid();
    addEdit(heartbeatGrid, 0, 0, Can_HB_Time, "E_CAN_TIME", QStringLiteral("Producer Time (ms) "));
    heartbeat->setLayout(heartbeatGrid);

    auto* left = new QVBoxLayout;
    left->addLayout(identity);
    left->addWidget(sendStartUp);
    left->addWidget(sdoClient);
    left->addWidget(heartbeat);
    left->addStretch();

    // ---- CANopen, right column: node guarding, SYNC, triggered SDO, RPDO time-out, TPDO sending
    QGroupBox* nodeGuard = new QGroupBox(QStringLiteral(" NodeGuard "), this);
    auto* nodeGuardGrid = compactGrid();
    nodeGuardGrid->addWidget(addFlag(Node_Guard, "CB_NodeGuard", QStringLiteral("Enable NodeGuarding")), 0, 0);
    nodeGuard->setLayout(nodeGuardGrid);

    QGroupBox* sync = new QGroupBox(QStringLiteral(" SYNC "), this);
    auto* syncGrid = compactGrid();
    syncGrid->addWidget(addFlag(Enable_Sync, "CB_EnSync", QStringLiteral("Enable Sync (ms)")), 0, 0);
    // With an empty label, the edit box takes column 1 itself, beside the check box in column 0.
    addEdit(syncGrid, 0, 1, Sync_Time, "E_Time_Sync", QString());
    sync->setLayout(syncGrid);

    QGroupBox* triggeredSdo = new QGroupBox(QStringLiteral(" Triggered SDO "), this);
    auto* triggeredSdoGrid = compactGrid();
    triggeredSdoGrid->addWidget(addFlag(TSDO_Enable, "CB_En_TSDO", QStringLiteral("Enable Triggered SDO")), 0, 0, 1, 3);
    // Three addresses a line, each caption above its box, to fit the column.
    const struct {
        ParGenField field;
        const char* name;
        QString label;
    } triggeredSdoAddresses[] = {
        {TSDO_ID, "E_TSDO_ID", QStringLiteral("ID")},
        {TSDO_Index, "E_TSDO_Index", QStringLiteral("Index")},
        {TSDO_Sub, "E_TSDO_Sub", QStringLiteral("SubInd")},
        {TSDO_WByte, "E_TSDO_WByte", QStringLiteral("W Bytes")},
        {TSDO_NByte, "E_TSDO_NByte", QStringLiteral("N° Byte")},
        {TSDO_R_W, "E_TSDO_R_W", QStringLiteral("R/W")},
        {TSDO_Trig, "E_TSDO_Trig", QStringLiteral("Trigger")},
        {TSDO_RByte, "E_TSDO_RByte", QStringLiteral("R Bytes")},
        {TSDO_Status, "E_TSDO_Status", QStringLiteral("Status")},
    };
    // Runs 0 to 8 over the nine entries. Each caption sits above its box in one cell, three cells
    // a row, starting at row 1 under the check box. For example, position 3 (TSDO_WByte) lands at
    // row 2, column 0, and position 8 (TSDO_Status) at row 3, column 2.
    int position = 0;
    for (const auto& address : triggeredSdoAddresses) {
        QLineEdit* edit = newEdit(address.field, address.name);
        auto* caption = new QLabel(address.label, this);
        caption->setBuddy(edit);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(caption);
        cell->addWidget(edit);
        triggeredSdoGrid->addLayout(cell, 1 + position / 3, position % 3);
        ++position;
    }
    triggeredSdo->setLayout(triggeredSdoGrid);

    QGroupBox* rpdoTimeOut = new QGroupBox(QStringLiteral(" RPDO TimeOut  "), this);
    auto* rpdoTimeOutGrid = compactGrid();
    rpdoTimeOutGrid->addWidget(addFlag(RPDO_TimeOut, "CB_CAN_RPDO_TO", QStringLiteral("Enable TimeOut in RPDO Data")),
                               0, 0, 1, 2);
    addEdit(rpdoTimeOutGrid, 1, 0, RPDO_TimeOut_Time, "E_CAN_RPDO_TO_Time", QStringLiteral("TimeOut (ms) "));
    rpdoTimeOut->setLayout(rpdoTimeOutGrid);

    QGroupBox* tpdoSend = new QGroupBox(QStringLiteral(" TPDO Send Option"), this);
    auto* tpdoSendGrid = compactGrid();
    // Both radio buttons share tpdoSend as parent, so Qt keeps them mutually exclusive. values()
    // saves "0" for on-change and "1" otherwise.
    m_tpdoOnChange = new QRadioButton(QStringLiteral("On Data Change"), tpdoSend);
    m_tpdoOnChange->setObjectName(QStringLiteral("RB_TPDO_on_Change"));
    m_tpdoOnSync = new QRadioButton(QStringLiteral("On Sync. Num.  Sync"), tpdoSend);
    m_tpdoOnSync->setObjectName(QStringLiteral("RB_TPDO_on_Sync"));
    tpdoSendGrid->addWidget(m_tpdoOnChange, 0, 0, 1, 2);
    tpdoSendGrid->addWidget(m_tpdoOnSync, 1, 0);
    addEdit(tpdoSendGrid, 1, 1, TPDO_Num_Sync, "E_TPDO_Num_Sync", QString());
    tpdoSend->setLayout(tpdoSendGrid);

    auto* right = new QVBoxLayout;
    right->addWidget(nodeGuard);
    right->addWidget(sync);
    right->addWidget(triggeredSdo);
    right->addWidget(rpdoTimeOut);
    right->addWidget(tpdoSend);
    right->addStretch();

    QGroupBox* canopen = new QGroupBox(QStringLiteral(" CANopen "), this);
    // Constructed with the group as parent, so it becomes the group's layout. left and right share
    // its width equally.
    auto* canopenColumns = new QHBoxLayout(canopen);
    canopenColumns->setContentsMargins(4, 4, 4, 4);
    canopenColumns->addLayout(left, 1);
    canopenColumns->addLayout(right, 1);

    // ---- PROFIBUS
    auto* profibusGrid = compactGrid();
    addEdit(profibusGrid, 0, 0, Profi_ID, "E_Pro_ID", QStringLiteral("ID Device"));
    m_profiBaud = new QComboBox(this);
    m_profiBaud->setObjectName(QStringLiteral("CB_Pro_Baud"));
    m_profiBaud->addItems(kProfiRates);
    // The rate is shown as automatic and cannot be changed. setValues resets it the same way,
    // whatever the file holds.
    m_profiBaud->setCurrentIndex(kAutoBaudrate);
    m_profiBaud->setEnabled(false);
    auto* profiBaudLabel = new QLabel(QStringLiteral("Baudrate"), this);
    profiBaudLabel->setBuddy(m_profiBaud);
    profibusGrid->addWidget(profiBaudLabel, 1, 0);
    profibusGrid->addWidget(m_profiBaud, 1, 1);
    addEdit(profibusGrid, 2, 0, Profi_NB_IN, "E_PRo_IN", QStringLiteral("N Byte IN"));
    addEdit(profibusGrid, 3, 0, Profi_NB_OUT, "E_PRo_Out", QStringLiteral("N Byte OUT"));
    m_objectsMap = addFlag(GDS_PDO, "CB_GDS", QStringLiteral("Create GSD file Objects Map"));
    // clicked fires only on user clicks, not on setChecked. Code that loads values must therefore
    // call applyEnablingRule itself.
    connect(m_objectsMap, &QCheckBox::clicked, this, &TFpargen::applyEnablingRule);
    profibusGrid->addWidget(m_objectsMap, 4, 0, 1, 3);
    profibusGrid->setColumnStretch(2, 1);

    // Changing the station address by an SDO command is never offered: the
    // group stays hidden and its option off, and the index is saved as loaded.
    m_changeIdGroup = new QGroupBox(QStringLiteral(" Change PROFIBUS ID from SDO "), this);
    auto* changeIdGrid = compactGrid();
    // Still registered in m_flags, so values() saves its state; FormShow forces it off on every
    // showing.
    m_changeIdBySdo = addFlag(En_SDO_CHANGE_ID, "CB_En_SDO_Change_ID", QStringLiteral("Enable SDO Command"));
    changeIdGrid->addWidget(m_changeIdBySdo, 0, 0, 1, 2);
    addEdit(changeIdGrid, 1, 0, Index_SDO_CHANGE_ID, "E_Index_SDO_Change_ID", QStringLiteral("Index SDO for change ID"));
    m_changeIdGroup->setLayout(changeIdGrid);
    m_changeIdGroup->setObjectName(QStringLiteral("GB_Change_ID"));
    // The index edit inside stays registered, so its loaded text is written back unchanged.
    m_changeIdGroup->hide();

    QGroupBox* profibus = new QGroupBox(QStringLiteral(" PROFIBUS "), this);
    auto* profibusColumns = new QHBoxLayout(profibus);
    profibusColumns->setContentsMargins(4, 4, 4, 4);
    profibusColumns->addLayout(profibusGrid, 1);
    profibusColumns->addWidget(m_changeIdGroup, 1, Qt::AlignTop);

    // ---- Buttons
    const OkCancelBar buttons = makeOkCancelBar(this);
    // OK goes through Btn_OKClick, which closes the dialog only after the checks and the write
    // succeed.
    connect(buttons.ok, &QPushButton::clicked, this, &TFpargen::Btn_OKClick);
    addConfirmShortcut(*this, *buttons.ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(canopen);
    layout->addWidget(profibus);
    layout->addStretch();
    layout->addLayout(buttons.layout);

    // Gives the controls new-document values before the first showing, then matches the enabled
    // state to them.
    setValues(ParGenValues::forNewDocument());
    applyEnablingRule();
    // The dialog cannot be resized.
    setFixedSize(483, 641);
    // Runs last, once every labelled control exists.
    assignMnemonics(*this);
}

// Registers the pair so values(), setValues() and controlOf reach this box by its field; the
// caller places the box.
QLineEdit* TFpargen::newEdit(ParGenField field, const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(kNumberWidth);
    m_edits.append({field, edit});
    return edit;
}

// Returns the box, so callers can keep it, as with m_writeStartUp.
QLineEdit* TFpargen::addEdit(QGridLayout* grid, int row, int column, ParGenField field, const char* name,
                             const QString& label)
{
    QLineEdit* edit = newEdit(field, name);
    if (!label.isEmpty()) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, column);
    }
    // For example, row 1, column 0 with "Baudrate" puts the caption at (1,0) and the edit at
    // (1,1); an empty label at column 1 puts the edit at (0,1).
    grid->addWidget(edit, row, label.isEmpty() ? column : column + 1);
    return edit;
}

// Registers the check box for values() and setValues() and gives it its object name; placing it is
// left to the caller.
QCheckBox* TFpargen::addFlag(ParGenField field, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    m_flags.append({field, box});
    return box;
}

// Only a showing started by the program, through show or exec, centres the dialog and reloads the
// file.
void TFpargen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system keeps the user's edits.
    if (!event->spontaneous()) {
        centreOnScreen(*this);
        FormShow();
    }
}

// Each call re-reads the file, so edits left from an earlier showing that was cancelled are
// discarded.
void TFpargen::FormShow()
{
    // What could not be read takes the values of a new document, never those
    // the dialog showed for an earlier project.
    const ParGenReadResult read = readParGenForEditor(m_workspace.parGenPath(), ParGenValues::forNewDocument());
    // Btn_OKClick reads this flag to decide whether to ask before overwriting the file.
    m_documentUnreadable = read.error.has_value();
    setValues(read.values);
    // Needed because setChecked in setValues emits no clicked signal.
    applyEnablingRule();
    // The change-ID option is hidden and off after every load, whatever the file held.
    m_changeIdGroup->hide();
    m_changeIdBySdo->setChecked(false);
    if (read.error)
        reportWhenShown(QStringLiteral("The communication settings could not be read; the values not read show those "
                                       "of a new document.\n")
                        + read.error->text());
}

// Reads the check box's current state, so it gives the same result whether called after a load or
// after a click.
void TFpargen::applyEnablingRule()
{
    const bool positionsComputed = m_objectsMap->isChecked();
    m_writeStartUp->setEnabled(!positionsComputed);
    m_readStatusStartUp->setEnabled(!positionsComputed);
}

// Edit boxes are saved as their raw text, flags as "1" or "0". A CAN rate combo with no selection
// saves "-1", which the checks refuse.
ParGenValues TFpargen::values() const
{
    ParGenValues v;
    for (const auto& [field, edit] : m_edits)
        v[field] = edit->text();
    for (const auto& [field, box] : m_flags)
        v[field] = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    v[Can_Baud] = QString::number(m_canBaud->currentIndex());
    // A cleared delay box reads as 0 through DelaySpinBox.
    v[Can_Del_Net] = QString::number(m_networkStartDelay->value());
    v[TPDO_Send] = m_tpdoOnChange->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    v[Profi_Baud] = QString::number(m_profiBaud->currentIndex());
    return v;
}

// Sets every registered control from the values; the caller must call applyEnablingRule
// afterwards.
void TFpargen::setValues(const ParGenValues& v)
{
    for (const auto& [field, edit] : m_edits)
        edit->setText(v[field]);
    for (const auto& [field, box] : m_flags)
        box->setChecked(v.flag(field));
    // A rate outside the list shows no selection, which the checks refuse.
    const qint32 rate = integerTextOr(v[Can_Baud], -1);
    m_canBaud->setCurrentIndex(rate >= 0 && rate < kCanRates.size() ? rate : -1);
    // A delay that is not an integer shows as 0.
    m_networkStartDelay->setValue(integerTextOr(v[Can_Del_Net], 0));
    // Only exactly "0" selects on-change; "1", "" or any other text selects on-sync.
    if (v[TPDO_Send] == QLatin1String("0"))
        m_tpdoOnChange->setChecked(true);
    else
        m_tpdoOnSync->setChecked(true);
    // The file's PROFIBUS rate is ignored; the box always shows automatic.
    m_profiBaud->setCurrentIndex(kAutoBaudrate);
}

// Checks the values the controls show now, through values(), not the values last loaded.
bool TFpargen::Controllo_Dati()
{
    const auto failure = checkCommunicationSettings(values());
    if (!failure)
        return true;
    // The user corrects the value right away, without looking for its box.
    QWidget* control = controlOf(failure->field);
    control->setFocus(Qt::OtherFocusReason);
    // Only edit boxes have their text selected; the combo box just takes the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    m_services.messages.showError(failure->text);
    return false;
}

// Special-cases Can_Baud, then does a linear search of m_edits. Flags, the delay spin box and the
// TPDO buttons are not searched.
QWidget* TFpargen::controlOf(ParGenField field)
{
    if (field == Can_Baud)
        return m_canBaud;
    for (const auto& [editField, edit] : m_edits) {
        if (editField == field)
            return edit;
    }
    return this;
}

void TFpargen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    // Only when the last load failed: the user must agree, and the old file must be copied aside,
    // before it is overwritten.
    if (m_documentUnreadable && !agreeToReplaceUnreadableDocument(m_services.messages, m_workspace.parGenPath()))
        return;
    // On a failed write the dialog stays open with the user's edits intact.
    if (const Failure failure = writeParGen(m_workspace.parGenPath(), values())) {
        m_services.messages.showError(QStringLiteral("The communication settings could not be saved.\n")
                                      + failure->text());
        return;
    }
    // Cleared because the file now holds what values() wrote.
    m_documentUnreadable = false;
    accept();
}

} // namespace tessaro
