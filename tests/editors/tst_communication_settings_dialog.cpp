/*
 * Drives the communication settings dialog (TFpargen) through its widgets in a temporary workspace
 * with the project Line1 open, and checks what it shows, which errors and questions it sends to
 * RecordingServices, and the exact bytes of ParGen.xml it leaves. Input files are built from the
 * new-document values with a few changes (document), and expected files are built from a list of
 * texts (expectedDocument, newDocumentTexts); both write every element in field order, so a saved
 * file compares byte for byte. The widget helpers find controls by object name and type, click or
 * pick a rate with keys, as a user would. Each test makes its own Project, and within a test every
 * showing of the dialog reloads from the file as it is then.
 */
#include "editors/ui/tf_pargen.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/captions.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <limits>
#include <optional>

using namespace tessaro;
using enum ParGenField;

namespace {

// A program folder with the project Line1 open.
struct Project {
    // Declared before workspace on purpose: members are built in declaration order, so the
    // workspace is given a directory that already exists.
    QTemporaryDir dir;
    Workspace workspace{dir.path()};
    // Collects the errors and questions the dialog raises and feeds it answers from a queue,
    // through the services() handed to each dialog.
    RecordingServices recording;

    Project()
    {
        // Only the project folder is made; no ParGen.xml is written, so each test starts without a
        // document unless it writes one.
        QDir().mkpath(workspace.folderForProject(QStringLiteral("Line1")));
        workspace.openProject(QStringLiteral("Line1"));
    }
    // Follows the open project, so after openProject of Line2 it names Line2's file, as
    // everyShowingReloads relies on.
    QString path() const { return workspace.parGenPath(); }
};

// A ParGen.xml holding the new-document values with the given changes; an empty
// QString() leaves the element out.
QByteArray document(const QList<QPair<ParGenField, QString>>& changes)
{
    ParGenValues values = ParGenValues::forNewDocument();
    // Field numbers whose change is a null QString; isNull tells them apart from "", which still
    // writes an empty element.
    QSet<int> missing;
    for (const auto& [field, text] : changes) {
        if (text.isNull())
            missing.insert(int(field));
        values[field] = text;
    }
    QByteArray bytes = "<Par_Gen>";
    // Elements go out in field order, the same order as expectedDocument, so document({{Can_Baud,
    // "6"}}) equals expectedDocument with only Can_Baud's text replaced.
    for (int i = 0; i < kParGenElementCount; ++i) {
        if (missing.contains(i))
            continue;
        const QByteArray name = parGenElement(ParGenField(i)).name;
        // The text goes in as it stands, so odd texts such as " 5" or "$F0" reach the reader
        // unchanged; malformed XML is written as raw bytes instead.
        bytes += "<" + name + ">" + values.text[i].toUtf8() + "</" + name + ">";
    }
    return bytes + "</Par_Gen>";
}

// The bytes of a document whose 38 texts are these, in document order.
QByteArray expectedDocument(const QStringList& texts)
{
    QByteArray bytes = "<Par_Gen>";
    // texts.value(i) gives an empty string past the end of the list, so a short list yields empty
    // elements rather than a crash.
    for (int i = 0; i < kParGenElementCount; ++i) {
        const QByteArray name = parGenElement(ParGenField(i)).name;
        bytes += "<" + name + ">" + texts.value(i).toUtf8() + "</" + name + ">";
    }
    return bytes + "</Par_Gen>";
}

// The 38 new-document texts in field order, as a fresh dialog saves them; tests replace single
// entries by field, such as texts[int(Can_Baud)].
QStringList newDocumentTexts()
{
    return QStringList{"1", "0", "0", "0", "0", "1000", "0", "0", "0", "10000", "100", "0", "0", "0", "1000", "0",
                       "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "3", "0", "1000", "0", "1", "1", "10",
                       "244", "244", "0", "0", "0x5FFF"};
}

template <typename T>
T* child(QWidget& parent, const QString& name)
{
    // findChild searches all descendants, so controls inside group boxes are found by object name
    // alone.
    T* widget = parent.findChild<T*>(name);
    // qFatal stops the whole run rather than one test, so a renamed widget is reported once, at
    // the first lookup.
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

void type(TFpargen& dialog, const char* name, const QString& text)
{
    auto* edit = child<QLineEdit>(dialog, QString::fromLatin1(name));
    // Selecting all and deleting first makes the typed text replace the old one instead of joining
    // it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Sent as key events, so the edit reacts as it does to a user typing.
    QTest::keyClicks(edit, text);
}

// Clicks a button; a check box or radio button on its indicator, since its row may be wider than its text.
void click(QWidget& dialog, const char* name)
{
    auto* button = child<QAbstractButton>(dialog, QString::fromLatin1(name));
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // A null QPoint makes QTest click the centre; for a box 20 pixels high the indicator point is
    // (8, 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator ? QPoint(8, button->height() / 2) : QPoint());
}

QString shown(TFpargen& dialog, const char* name)
{
    // The raw text of the edit, so leading spaces or non-numbers typed or loaded stay visible to
    // the comparison.
    return child<QLineEdit>(dialog, QString::fromLatin1(name))->text();
}

// Picks a CANopen rate with the keyboard, as a user does in the closed list.
void chooseRate(TFpargen& dialog, int index)
{
    // ComboBox2 is the CANopen rate list.
    auto* rates = child<QComboBox>(dialog, QStringLiteral("ComboBox2"));
    rates->setFocus();
    // Home goes to index 0 first, even from no selection (-1), so the number of Down presses
    // equals the target; index 5 is five presses from 10K, giving 250K.
    QTest::keyClick(rates, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(rates, Qt::Key_Down);
    // A failing QCOMPARE here returns only from this helper; the test is marked failed but its
    // caller goes on.
    QCOMPARE(rates->currentIndex(), index);
}

} // namespace

// The communication settings dialog, driven through its widgets: what it
// shows, what it loads, what its checks refuse and what it writes.
class CommunicationSettingsDialogTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the
    // slot of the same name.
    void controls_data();
    void controls();
    void fixedLists();

    void newProjectRefuses10KThenWritesDefaults();
    void loadsAndSavesBack();
    void loadErrorShowsNewDocumentValues_data();
    void loadErrorShowsNewDocumentValues();
    void rateOutsideListShowsNoSelection();
    void cancelAndCloseBoxWriteNothing();
    void everyShowingReloads();
    void objectsMapDisablesStartUpBoxes();
    void checksWhatIsTyped();
    void failedCheckFocusesItsControl_data();
    void failedCheckFocusesItsControl();
    void controlReturnConfirms();
    void emptyDelayCountsAsZero_data();
    void emptyDelayCountsAsZero();
    void switchedOffFeaturesSavedAsTyped();
    void writeFailureKeepsDialogAndFile_data();
    void writeFailureKeepsDialogAndFile();
    void mainWindowSetCommunication();
};

// One row per control: its object name, the exact title of its group box and its caption as
// shownCaption renders it; an empty caption means the control has neither its own text nor a label
// naming it as buddy.
void CommunicationSettingsDialogTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("caption");

    const struct {
        const char* name;
        const char* group;
        const char* caption;
    } controls[] = {
        {"Edit2", " CANopen ", "ID Device"},
        {"ComboBox2", " CANopen ", "Baudrate"},
        {"CB_OpeDev", " CANopen ", "Set Operational State at Start-up"},
        {"CB_OpeNet", " CANopen ", "Network Start at Start-up"},
        {"SE_OpeNetTimeOut", " CANopen ", "Delay"},
        {"CB_En_Startup", " Send Start-up ", "Enable Send Start-up"},
        {"E_Com_Startup", " Send Start-up ", "Write Start-Up"},
        {"E_Status_Startup", " Send Start-up ", "Read Status Start-Up"},
        {"E_CAN_TO_SDO", " SDO Client ", "TimeOut SDO (1/10 ms)"},
        {"E_CAN_DEL_SDO", " SDO Client ", "Delay between polls (ms)"},
        {"CB_CAN_SDO_Write", " SDO Client ", "Write only when data change"},
        {"CB_CAN_SDO_CanData", " SDO Client ", "Cancel Data if not answer for"},
        {"E_CAN_SDO_CanData_Times", " SDO Client ", ""},
        {"E_CAN_TIME", " Heartbeat ", "Producer Time (ms) "},
        {"CB_NodeGuard", " NodeGuard ", "Enable NodeGuarding"},
        {"CB_EnSync", " SYNC ", "Enable Sync (ms)"},
        {"E_Time_Sync", " SYNC ", ""},
        {"CB_En_TSDO", " Triggered SDO ", "Enable Triggered SDO"},
        {"E_TSDO_ID", " Triggered SDO ", "ID"},
        {"E_TSDO_Index", " Triggered SDO ", "Index"},
        {"E_TSDO_Sub", " Triggered SDO ", "SubInd"},
        {"E_TSDO_WByte", " Triggered SDO ", "W Bytes"},
        {"E_TSDO_NByte", " Triggered SDO ", "N\u00B0 Byte"},
        {"E_TSDO_R_W", " Triggered SDO ", "R/W"},
        {"E_TSDO_Trig", " Triggered SDO ", "Trigger"},
        {"E_TSDO_RByte", " Triggered SDO ", "R Bytes"},
        {"E_TSDO_Status", " Triggered SDO ", "Status"},
        {"CB_CAN_RPDO_TO", " RPDO TimeOut  ", "Enable TimeOut in RPDO Data"},
        {"E_CAN_RPDO_TO_Time", " RPDO TimeOut  ", "TimeOut (ms) "},
        {"RB_TPDO_on_Change", " TPDO Send Option", "On Data Change"},
        {"RB_TPDO_on_Sync", " TPDO Send Option", "On Sync. Num.  Sync"},
        {"E_TPDO_Num_Sync", " TPDO Send Option", ""},
        {"E_Pro_ID", " PROFIBUS ", "ID Device"},
        {"CB_Pro_Baud", " PROFIBUS ", "Baudrate"},
        {"E_PRo_IN", " PROFIBUS ", "N Byte IN"},
        {"E_PRo_Out", " PROFIBUS ", "N Byte OUT"},
        {"CB_GDS", " PROFIBUS ", "Create GSD file Objects Map"},
        {"CB_En_SDO_Change_ID", " Change PROFIBUS ID from SDO ", "Enable SDO Command"},
        {"E_Index_SDO_Change_ID", " Change PROFIBUS ID from SDO ", "Index SDO for change ID"},
    };
    // Titles keep their spaces, as " RPDO TimeOut  " with two trailing ones, and are compared
    // exactly; fromUtf8 keeps the degree sign in "N° Byte" when literals are encoded as UTF-8.
    for (const auto& c : controls)
        QTest::newRow(c.name) << QString::fromLatin1(c.name) << QString::fromLatin1(c.group) << QString::fromUtf8(c.caption);
}

// Finds the group box around the control, checks its title and that the control lies within it,
// then checks its caption and whether it is visible.
void CommunicationSettingsDialogTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, caption);
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();

    QWidget* control = child<QWidget>(dialog, name);
    QGroupBox* box = nullptr;
    // The loop stops at the first group box, so a control in nested boxes is matched against the
    // innermost title.
    for (QWidget* w = control->parentWidget(); w && !box; w = w->parentWidget())
        box = qobject_cast<QGroupBox*>(w);
    QVERIFY(box);
    QCOMPARE(box->title(), group);
    // A groupbox is laid out by its own layout; the control must sit inside its rectangle.
    QVERIFY(box->rect().contains(QRect(control->mapTo(box, QPoint(0, 0)), control->size())));

    QString labelText;
    // Buttons carry their own caption; other controls are named by a QLabel whose buddy they are,
    // and if several labels point at one control the last found wins.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        labelText = shownCaption(button->text());
    } else {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy() == control)
                labelText = shownCaption(label->text());
        }
    }
    QCOMPARE(labelText, caption);
    // Only the group of the station address change by SDO is hidden.
    QCOMPARE(control->isVisibleTo(&dialog), group != QLatin1String(" Change PROFIBUS ID from SDO "));
}

// Checks the fixed parts: window title, size of 483 by 641, the entries of both rate lists, and
// the range of the delay box.
void CommunicationSettingsDialogTest::fixedLists()
{
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("SET COMMUNICATION"));
    QCOMPARE(dialog.size(), QSize(483, 641));

    auto items = [](QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    QCOMPARE(items(child<QComboBox>(dialog, "ComboBox2")),
             (QStringList{"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K"}));
    auto* profibusRate = child<QComboBox>(dialog, "CB_Pro_Baud");
    QCOMPARE(items(profibusRate), (QStringList{"9600", "19200", "45.45K", "93.75K", "187.5K", "500K", "1.5M", "3.0M",
                                               "6.0M", "12M", "Auto Baudrate"}));
    QCOMPARE(profibusRate->currentText(), QStringLiteral("Auto Baudrate"));
    // The PROFIBUS rate stays on Auto Baudrate and disabled; in loadsAndSavesBack a file with
    // Profi_Baud 3 still shows it.
    QVERIFY(!profibusRate->isEnabled());

    auto* delay = child<QSpinBox>(dialog, "SE_OpeNetTimeOut");
    // The full int range means the spin box itself clamps no loaded or typed delay, such as 30 or
    // -3.
    QCOMPARE(delay->minimum(), std::numeric_limits<int>::min());
    QCOMPARE(delay->maximum(), std::numeric_limits<int>::max());
    QCOMPARE(delay->singleStep(), 1);
}

// A fresh dialog shows 10K, which OK refuses without writing; after choosing 250K the file holds
// the new-document texts with Can_Baud set to the list index 5.
void CommunicationSettingsDialogTest::newProjectRefuses10KThenWritesDefaults()
{
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    QCOMPARE(child<QComboBox>(dialog, "ComboBox2")->currentText(), QStringLiteral("10K"));

    click(dialog, "Btn_OK");
    QCOMPARE(project.recording.messages.errors, QStringList{"Error!! CANOpen Baudrate 10K is not supported"});
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFileInfo::exists(project.path()));

    chooseRate(dialog, 5);
    QCOMPARE(child<QComboBox>(dialog, "ComboBox2")->currentText(), QStringLiteral("250K"));
    click(dialog, "Btn_OK");
    // Still one error: the second OK added none.
    QCOMPARE(project.recording.messages.errors.size(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QStringList texts = newDocumentTexts();
    texts[int(Can_Baud)] = QStringLiteral("5");
    QCOMPARE(readBytes(project.path()), expectedDocument(texts));
}

// Loads a document with unusual texts and checks how each is shown and how it is written back;
// texts not set below are saved with their new-document values.
void CommunicationSettingsDialogTest::loadsAndSavesBack()
{
    Project project;
    writeBytes(project.path(), document({
        {Can_Dev_Id, " 5"}, {Can_Baud, "6"}, {Can_Set_Ope, "1"}, {Can_Del_Net, "0x10"}, {En_Start_Up, "yes"},
        {Sync_Time, QString()}, {TSDO_ID, "abc"}, {TPDO_Send, "2"}, {TPDO_Num_Sync, "$F0"}, {Profi_Baud, "3"},
        {GDS_PDO, "1"}, {En_SDO_CHANGE_ID, "1"}, {Index_SDO_CHANGE_ID, "24575"},
    }));
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();

    // Neither the missing Sync_Time nor texts such as "yes" raise an error here; the missing
    // element shows its new-document value, 1000.
    QCOMPARE(project.recording.messages.errors, QStringList());
    QCOMPARE(shown(dialog, "Edit2"), QStringLiteral(" 5"));
    QCOMPARE(child<QComboBox>(dialog, "ComboBox2")->currentText(), QStringLiteral("500K"));
    QVERIFY(child<QCheckBox>(dialog, "CB_OpeDev")->isChecked());
    // "0x10" is read as hexadecimal, giving 16.
    QCOMPARE(child<QSpinBox>(dialog, "SE_OpeNetTimeOut")->value(), 16);
    QVERIFY(!child<QCheckBox>(dialog, "CB_En_Startup")->isChecked());
    QCOMPARE(shown(dialog, "E_Time_Sync"), QStringLiteral("1000"));
    QCOMPARE(shown(dialog, "E_TSDO_ID"), QStringLiteral("abc"));
    // TPDO_Send "2" selects the on-Sync button, which is saved back as "1".
    QVERIFY(child<QRadioButton>(dialog, "RB_TPDO_on_Sync")->isChecked());
    QCOMPARE(child<QComboBox>(dialog, "CB_Pro_Baud")->currentText(), QStringLiteral("Auto Baudrate"));
    QVERIFY(child<QCheckBox>(dialog, "CB_GDS")->isChecked());
    // En_SDO_CHANGE_ID "1" still loads unchecked, and its new-document text is saved back.
    QVERIFY(!child<QCheckBox>(dialog, "CB_En_SDO_Change_ID")->isChecked());
    QCOMPARE(shown(dialog, "E_Index_SDO_Change_ID"), QStringLiteral("24575"));

    click(dialog, "Btn_OK");
    QCOMPARE(project.recording.messages.errors, QStringList());
    QVERIFY(!dialog.isVisible());
    QStringList texts = newDocumentTexts();
    // The id keeps its leading space, since the edit's text is written as shown.
    texts[int(Can_Dev_Id)] = QStringLiteral(" 5");
    texts[int(Can_Baud)] = QStringLiteral("6");
    texts[int(Can_Set_Ope)] = QStringLiteral("1");
    // The spin box writes its value in decimal, so "0x10" comes back as "16".
    texts[int(Can_Del_Net)] = QStringLiteral("16");
    texts[int(TSDO_ID)] = QStringLiteral("abc");
    texts[int(TPDO_Send)] = QStringLiteral("1");
    texts[int(TPDO_Num_Sync)] = QStringLiteral("$F0");
    texts[int(GDS_PDO)] = QStringLiteral("1");
    texts[int(Index_SDO_CHANGE_ID)] = QStringLiteral("24575");
    QCOMPARE(readBytes(project.path()), expectedDocument(texts));
}

// Each row is a file that cannot be fully read, with the values expected afterwards: elements read
// before the failing one keep the file's texts and the rest show new-document values; the rows
// show the order Can_Dev_Id, Can_Baud, Can_Del_Net, Can_HB_Time, Time_Out_SDO, then the others.
void CommunicationSettingsDialogTest::loadErrorShowsNewDocumentValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("canId");         // Edit2, read before the failing element or a new document's
    QTest::addColumn<QString>("heartbeat");     // E_CAN_TIME
    QTest::addColumn<QString>("sdoTimeOut");    // E_CAN_TO_SDO
    QTest::addColumn<QString>("pollDelay");     // E_CAN_DEL_SDO
    QTest::addColumn<QString>("rate");          // ComboBox2

    // These differ from both the first file (5, 3, 2000, 500, 300) and the new-document values, so
    // each shown value tells which source it came from.
    const QList<QPair<ParGenField, QString>> next = {
        {Can_Dev_Id, "7"}, {Can_Baud, "2"}, {Can_HB_Time, "3000"}, {Time_Out_SDO, "600"}, {Delay_Polls, "400"}};
    // The added change comes after next and wins, since document applies changes in order;
    // {Time_Out_SDO, QString()} drops the element even though "600" was set before.
    auto with = [&](QPair<ParGenField, QString> change) {
        auto changes = next;
        changes << change;
        return document(changes);
    };
    // Time_Out_SDO is read straight after the heartbeat, before the other values.
    QTest::newRow("Time_Out_SDO missing") << with({Time_Out_SDO, QString()}) << "element Time_Out_SDO"
                                          << "7" << "3000" << "10000" << "100" << "50K";
    // Failing right after the id: the heartbeat shows the new-document 1000, not 3000, and the
    // rate falls back to 10K.
    QTest::newRow("Can_Baud not a number") << with({Can_Baud, "fast"}) << "element Can_Baud"
                                           << "7" << "1000" << "10000" << "100" << "10K";
    // Can_Del_Net is read after the rate (50K shown) but before the heartbeat (1000 shown).
    QTest::newRow("Can_Del_Net not a number") << with({Can_Del_Net, "1.5"}) << "element Can_Del_Net"
                                              << "7" << "1000" << "10000" << "100" << "50K";
    // The first element fails, so every value is a new document's.
    QTest::newRow("Can_Dev_Id missing") << with({Can_Dev_Id, QString()}) << "element Can_Dev_Id"
                                        << "1" << "1000" << "10000" << "100" << "10K";
    // Par_Gen closes while Can_Dev_Id is open; the message names the line instead of an element.
    QTest::newRow("not XML") << QByteArray("<Par_Gen><Can_Dev_Id>7</Par_Gen>") << "line 1"
                             << "1" << "1000" << "10000" << "100" << "10K";
}

// A readable file is shown and cancelled first, so the dialog has held other values before the bad
// file is loaded.
void CommunicationSettingsDialogTest::loadErrorShowsNewDocumentValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, where);
    QFETCH(QString, canId);
    QFETCH(QString, heartbeat);
    QFETCH(QString, sdoTimeOut);
    QFETCH(QString, pollDelay);
    QFETCH(QString, rate);
    Project project;
    writeBytes(project.path(), document({{Can_Dev_Id, "5"}, {Can_Baud, "3"}, {Can_HB_Time, "2000"},
                                         {Time_Out_SDO, "500"}, {Delay_Polls, "300"}, {Profi_NB_IN, "32"}}));
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    // Cancel writes nothing, so the next showing reads only the new bytes.
    click(dialog, "Btn_Cancel");
    QCOMPARE(project.recording.messages.errors, QStringList());

    writeBytes(project.path(), bytes);
    dialog.show();
    QVERIFY(dialog.isVisible());
    // The failed load is reported once, and the dialog stays open for editing.
    QCOMPARE(project.recording.messages.errors.size(), 1);
    const QString message = project.recording.messages.errors.constFirst();
    QVERIFY2(message.startsWith(QStringLiteral("The communication settings could not be read; the values not read "
                                               "show those of a new document.\n")),
             qPrintable(message));
    QVERIFY2(message.contains(shownPath(project.path())) && message.contains(where), qPrintable(message));
    QCOMPARE(shown(dialog, "Edit2"), canId);
    QCOMPARE(child<QComboBox>(dialog, "ComboBox2")->currentText(), rate);
    QCOMPARE(shown(dialog, "E_CAN_TIME"), heartbeat);
    QCOMPARE(shown(dialog, "E_CAN_TO_SDO"), sdoTimeOut);
    QCOMPARE(shown(dialog, "E_CAN_DEL_SDO"), pollDelay);
    // The earlier project's area sizes are not carried over.
    QCOMPARE(shown(dialog, "E_PRo_IN"), QStringLiteral("244"));
    // Loading alone leaves the unreadable file untouched.
    QCOMPARE(readBytes(project.path()), bytes);

    // OK replaces the unreadable file only when the user agrees, keeping its bytes.
    chooseRate(dialog, 6);
    // The confirmation text, compared exactly.
    const QString question = shownPath(project.path()) + QStringLiteral(" could not be read. Saving replaces it. Continue?");
    // Answers are taken in order; false declines, so the dialog stays open and the bad bytes
    // remain.
    project.recording.messages.answers = {false};
    click(dialog, "Btn_OK");
    QCOMPARE(project.recording.messages.questions, QStringList{question});
    QVERIFY(dialog.isVisible());
    QCOMPARE(readBytes(project.path()), bytes);
    // Agreeing moves the old bytes to a .bak file beside it and writes a file that reads without
    // error; no new error is added.
    project.recording.messages.answers = {true};
    click(dialog, "Btn_OK");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(readBytes(project.path() + QStringLiteral(".bak")), bytes);
    QVERIFY(!readParGenForEditor(project.path(), {}).error);
    QCOMPARE(project.recording.messages.errors.size(), 1);
}

// Can_Baud 9 lies past the nine entries (indexes 0 to 8), so nothing is selected, yet OK still
// reports 10K.
void CommunicationSettingsDialogTest::rateOutsideListShowsNoSelection()
{
    Project project;
    writeBytes(project.path(), document({{Can_Baud, "9"}}));
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    auto* rates = child<QComboBox>(dialog, "ComboBox2");
    QCOMPARE(rates->currentIndex(), -1);

    click(dialog, "Btn_OK");
    QCOMPARE(project.recording.messages.errors, QStringList{"Error!! CANOpen Baudrate 10K is not supported"});
    QVERIFY(dialog.isVisible());

    // Index 8 is 1000K, reached from no selection through Home and eight Down presses.
    chooseRate(dialog, 8);
    click(dialog, "Btn_OK");
    QVERIFY(!dialog.isVisible());
    QStringList texts = newDocumentTexts();
    texts[int(Can_Baud)] = QStringLiteral("8");
    QCOMPARE(readBytes(project.path()), expectedDocument(texts));
}

// Cancel and the window's close both leave the dialog rejected and write nothing, whether or not a
// file existed.
void CommunicationSettingsDialogTest::cancelAndCloseBoxWriteNothing()
{
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    chooseRate(dialog, 3);
    click(dialog, "Btn_Cancel");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Choosing 100K before cancelling still creates no file.
    QVERIFY(!QFileInfo::exists(project.path()));

    const QByteArray stored = document({{Can_Baud, "4"}, {Can_Dev_Id, "12"}});
    writeBytes(project.path(), stored);
    dialog.show();
    type(dialog, "Edit2", QStringLiteral("99"));
    // Closing the window counts as rejecting; the typed 99 is dropped.
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(readBytes(project.path()), stored);
    QCOMPARE(project.recording.messages.errors, QStringList());
}

// Edits of one showing never carry into the next: a showing without a file shows new-document
// values, and one after a project switch shows the new project's file.
void CommunicationSettingsDialogTest::everyShowingReloads()
{
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    type(dialog, "Edit2", QStringLiteral("99"));
    click(dialog, "CB_NodeGuard");
    click(dialog, "RB_TPDO_on_Sync");
    click(dialog, "Btn_Cancel");

    // Shown again without a document: the new-document values, nothing carried over.
    dialog.show();
    QCOMPARE(shown(dialog, "Edit2"), QStringLiteral("1"));
    QVERIFY(!child<QCheckBox>(dialog, "CB_NodeGuard")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "RB_TPDO_on_Change")->isChecked());
    click(dialog, "Btn_Cancel");

    // Another project's document.
    QDir().mkpath(project.workspace.folderForProject(QStringLiteral("Line2")));
    project.workspace.openProject(QStringLiteral("Line2"));
    // project.path() now names Line2's file, so this document is the one the next showing reads.
    writeBytes(project.path(), document({{Can_Dev_Id, "42"}, {Node_Guard, "1"}}));
    dialog.show();
    QCOMPARE(shown(dialog, "Edit2"), QStringLiteral("42"));
    QVERIFY(child<QCheckBox>(dialog, "CB_NodeGuard")->isChecked());
}

// With the objects map on, the two start-up edits are disabled while the start-up check stays
// enabled and checked, and the check of the write value still runs.
void CommunicationSettingsDialogTest::objectsMapDisablesStartUpBoxes()
{
    Project project;
    writeBytes(project.path(), document({{Can_Baud, "5"}, {GDS_PDO, "1"}, {En_Start_Up, "1"}, {Com_Start_Up, "300"}}));
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    auto* write = child<QLineEdit>(dialog, "E_Com_Startup");
    auto* status = child<QLineEdit>(dialog, "E_Status_Startup");
    auto* startUp = child<QCheckBox>(dialog, "CB_En_Startup");
    QVERIFY(!write->isEnabled());
    QVERIFY(!status->isEnabled());
    QVERIFY(startUp->isEnabled());
    QVERIFY(startUp->isChecked());

    // The disabled box is still checked.
    click(dialog, "Btn_OK");
    // 300 lies above 243, so the disabled edit still blocks OK.
    QCOMPARE(project.recording.messages.errors,
             QStringList{"Error!! The Write Start-Up must be between 0 and 243. "});
    QVERIFY(dialog.isVisible());

    // Toggling the objects map enables and disables the edits at once, not only on loading.
    click(dialog, "CB_GDS");
    QVERIFY(write->isEnabled());
    QVERIFY(status->isEnabled());
    click(dialog, "CB_GDS");
    QVERIFY(!write->isEnabled());
    QVERIFY(!status->isEnabled());
    click(dialog, "Btn_Cancel");

    // GDS_PDO 0 in the file re-enables the edits when shown again.
    writeBytes(project.path(), document({{GDS_PDO, "0"}}));
    dialog.show();
    QVERIFY(write->isEnabled());
    QVERIFY(status->isEnabled());
}

void CommunicationSettingsDialogTest::checksWhatIsTyped()
{
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    auto& errors = project.recording.messages.errors;
    // 20K is chosen so the 10K check does not fire before the checks under test.
    chooseRate(dialog, 1);

    // Only the first failure is reported.
    type(dialog, "Edit2", QStringLiteral("0"));
    type(dialog, "E_CAN_TIME", QStringLiteral("abc"));
    click(dialog, "Btn_OK");
    QCOMPARE(errors, QStringList{"Error!! CANOpen address must be between 1 and 127. "});

    // 127 is the upper bound and passes; the heartbeat "abc" fails next.
    type(dialog, "Edit2", QStringLiteral("127"));
    click(dialog, "Btn_OK");
    QCOMPARE(errors.last(), QStringLiteral("Error!! Producer Heartbeat Time must be between 0 and 10000. "));

    // The address bounds follow the area sizes as typed.
    type(dialog, "E_CAN_TIME", QStringLiteral("0x10"));
    // The PROFIBUS IN size of 10 sets the upper bound of the Triggered SDO ID.
    type(dialog, "E_PRo_IN", QStringLiteral("10"));
    // Triggered SDO is switched on, since its fields are checked only then.
    click(dialog, "CB_En_TSDO");
    type(dialog, "E_TSDO_ID", QStringLiteral("11"));
    click(dialog, "Btn_OK");
    QCOMPARE(errors.last(), QStringLiteral("Error!! Trigger SDO ID address must be between 0 and 10. "));
    // "$A" is read as hexadecimal 10, the bound itself, so it passes; the heartbeat "0x10" passed
    // the same way.
    type(dialog, "E_TSDO_ID", QStringLiteral("$A"));
    // An OUT size of 0 makes the read-byte range 0 to -4, which no value can meet.
    type(dialog, "E_PRo_Out", QStringLiteral("0"));
    click(dialog, "Btn_OK");
    QCOMPARE(errors.last(), QStringLiteral("Error!! Trigger SDO Read Byte address must be between 0 and -4. "));
    // Four presses of OK, one error each, and nothing written.
    QCOMPARE(errors.size(), 3 + 1);
    QVERIFY(!QFileInfo::exists(project.path()));

    // With OUT size 4 every check passes; texts are saved as typed, so "0x10" and "$A" keep their
    // form.
    type(dialog, "E_PRo_Out", QStringLiteral("4"));
    click(dialog, "Btn_OK");
    QCOMPARE(errors.size(), 4);
    QVERIFY(!dialog.isVisible());
    QStringList texts = newDocumentTexts();
    texts[int(Can_Dev_Id)] = QStringLiteral("127");
    texts[int(Can_Baud)] = QStringLiteral("1");
    texts[int(Can_HB_Time)] = QStringLiteral("0x10");
    texts[int(TSDO_Enable)] = QStringLiteral("1");
    texts[int(TSDO_ID)] = QStringLiteral("$A");
    texts[int(Profi_NB_IN)] = QStringLiteral("10");
    texts[int(Profi_NB_OUT)] = QStringLiteral("4");
    QCOMPARE(readBytes(project.path()), expectedDocument(texts));
}

// The empty row leaves the rate at 10K, so the rate check fails; the others pick a valid rate and
// make one typed box fail.
void CommunicationSettingsDialogTest::failedCheckFocusesItsControl_data()
{
    QTest::addColumn<QString>("edit");   // a box to type into first; empty for none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focused");

    QTest::newRow("rate 10K") << QString() << QString() << "ComboBox2";
    QTest::newRow("heartbeat") << "E_CAN_TIME" << "abc" << "E_CAN_TIME";
    QTest::newRow("PROFIBUS address") << "E_Pro_ID" << "126" << "E_Pro_ID";
}

void CommunicationSettingsDialogTest::failedCheckFocusesItsControl()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, focused);
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    // A valid rate first, so the typed box is the one that fails.
    if (!edit.isEmpty()) {
        chooseRate(dialog, 1);
        type(dialog, edit.toLatin1().constData(), text);
    }
    click(dialog, "Btn_OK");
    QCOMPARE(project.recording.messages.errors.size(), 1);
    QVERIFY(dialog.focusWidget());
    QCOMPARE(dialog.focusWidget()->objectName(), focused);
    // A line edit that gets focus has its whole text selected, so the selection equals what was
    // typed.
    if (auto* box = qobject_cast<QLineEdit*>(dialog.focusWidget()))
        QCOMPARE(box->selectedText(), text);
}

// Ctrl+Return is OK from any control, as in the table editors.
void CommunicationSettingsDialogTest::controlReturnConfirms()
{
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    // Made the active window so the key press below is handled as in a focused dialog.
    QApplication::setActiveWindow(&dialog);
    chooseRate(dialog, 6);
    auto* heartbeat = child<QLineEdit>(dialog, QStringLiteral("E_CAN_TIME"));
    heartbeat->setFocus();
    // Sent to a line edit, not the dialog, to show the shortcut works from inside a control.
    QTest::keyClick(heartbeat, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(project.recording.messages.errors, QStringList());
    QVERIFY(!dialog.isVisible());
    QVERIFY(QFileInfo::exists(project.path()));
}

// Rows "" and "-" leave no number in the box; they must save "0", while real numbers save as
// typed.
void CommunicationSettingsDialogTest::emptyDelayCountsAsZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");

    QTest::newRow("emptied") << "" << "0";
    QTest::newRow("only a minus") << "-" << "0";
    QTest::newRow("a number") << "12" << "12";
    QTest::newRow("a negative number") << "-3" << "-3";
}

// The box held 30 before: a box the user emptied must not save that again.
void CommunicationSettingsDialogTest::emptyDelayCountsAsZero()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Project project;
    writeBytes(project.path(), document({{Can_Baud, "6"}, {Can_Del_Net, "30"}}));
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    auto* delay = child<QSpinBox>(dialog, "SE_OpeNetTimeOut");
    QCOMPARE(delay->value(), 30);
    delay->setFocus();
    // Ctrl+A selects the box's text so Backspace clears it before the typed text goes in.
    QTest::keyClick(delay, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(delay, Qt::Key_Backspace);
    QTest::keyClicks(delay, typed);
    click(dialog, "Btn_OK");
    QCOMPARE(project.recording.messages.errors, QStringList());
    QStringList texts = newDocumentTexts();
    texts[int(Can_Baud)] = QStringLiteral("6");
    texts[int(Can_Del_Net)] = saved;
    QCOMPARE(readBytes(project.path()), expectedDocument(texts));
}

// Features left off by default are not checked, so out-of-range or non-numeric texts in their
// boxes are saved as typed, such as "999" above 243 and "later".
void CommunicationSettingsDialogTest::switchedOffFeaturesSavedAsTyped()
{
    Project project;
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    chooseRate(dialog, 2);
    type(dialog, "E_Com_Startup", QStringLiteral("xyz"));
    type(dialog, "E_Status_Startup", QStringLiteral("999"));
    type(dialog, "E_TSDO_ID", QStringLiteral("abc"));
    type(dialog, "E_TSDO_RByte", QStringLiteral("-7"));
    type(dialog, "E_CAN_SDO_CanData_Times", QStringLiteral("0"));
    type(dialog, "E_CAN_RPDO_TO_Time", QStringLiteral("later"));
    type(dialog, "E_TPDO_Num_Sync", QStringLiteral("0"));
    click(dialog, "Btn_OK");

    QCOMPARE(project.recording.messages.errors, QStringList());
    QStringList texts = newDocumentTexts();
    // Index 2 of the rate list is 50K.
    texts[int(Can_Baud)] = QStringLiteral("2");
    texts[int(Com_Start_Up)] = QStringLiteral("xyz");
    texts[int(Status_Start_Up)] = QStringLiteral("999");
    texts[int(TSDO_ID)] = QStringLiteral("abc");
    texts[int(TSDO_RByte)] = QStringLiteral("-7");
    texts[int(SDO_CancData_Times)] = QStringLiteral("0");
    texts[int(RPDO_TimeOut_Time)] = QStringLiteral("later");
    texts[int(TPDO_Num_Sync)] = QStringLiteral("0");
    QCOMPARE(readBytes(project.path()), expectedDocument(texts));
}

// Two ways a write can fail: the project folder removed, or an existing file held read-only.
void CommunicationSettingsDialogTest::writeFailureKeepsDialogAndFile_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("project folder missing") << false;
    QTest::newRow("file read-only") << true;
}

void CommunicationSettingsDialogTest::writeFailureKeepsDialogAndFile()
{
    QFETCH(bool, readOnly);
    Project project;
    const QByteArray stored = document({{Can_Baud, "5"}});
    // Only the read-only row needs a file to protect; the other row starts without one.
    if (readOnly)
        writeBytes(project.path(), stored);
    TFpargen dialog(project.workspace, project.recording.services());
    dialog.show();
    type(dialog, "Edit2", QStringLiteral("9"));
    // The read-only holder exists only in its row and lives until the test returns.
    std::optional<ReadOnlyFile> readOnlyFile;
    if (readOnly) {
        readOnlyFile.emplace(project.path());
        QVERIFY2(readOnlyFile->isReadOnly(), qPrintable(readOnlyFile->whyNot()));
    } else {
        // Removing the whole project folder makes the save fail because the folder is missing.
        QVERIFY(QDir(project.workspace.projectFolder()).removeRecursively());
    }
    // The rate is chosen last, so only the write can fail, not the 10K check.
    chooseRate(dialog, 5);

    click(dialog, "Btn_OK");
    QVERIFY(dialog.isVisible());
    QCOMPARE(project.recording.messages.errors.size(), 1);
    const QString message = project.recording.messages.errors.constFirst();
    // The message opens with its caption and the path followed by ": "; the reason after that is
    // not compared.
    QVERIFY2(message.startsWith(QStringLiteral("The communication settings could not be saved.\n") + shownPath(project.path())
                                + QStringLiteral(": ")),
             qPrintable(message));
    // The dialog keeps what was typed rather than reloading.
    QCOMPARE(shown(dialog, "Edit2"), QStringLiteral("9"));
    if (readOnly)
        QCOMPARE(readBytes(project.path()), stored);
    else
        QVERIFY(!QFileInfo::exists(project.workspace.projectFolder()));
}

// Builds the workspace by hand: a PROJECTS/Line1 folder and a Tessaro.xml naming Line1 as the last
// project, which the main window opens; its Btn_Prm_Gen button then shows its own TFpargen.
void CommunicationSettingsDialogTest::mainWindowSetCommunication()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/PROJECTS/Line1")));
    writeBytes(dir.path() + QStringLiteral("/Tessaro.xml"),
               "<Conf_Settings><lastproj><projectname>Line1</projectname></lastproj></Conf_Settings>");
    RecordingServices recording;
    TFTessaroFirmWare window(dir.path(), recording.services());
    auto* dialog = window.findChild<TFpargen*>();
    QVERIFY(dialog);

    // Queued before the click so it runs from the event loop once the dialog is showing; it picks
    // 800K and confirms.
    QTimer::singleShot(0, dialog, [dialog] {
        QVERIFY(dialog->isVisible());
        chooseRate(*dialog, 7);
        click(*dialog, "Btn_OK");
    });
    QTest::mouseClick(child<QPushButton>(window, "Btn_Prm_Gen"), Qt::LeftButton);

    QCOMPARE(recording.messages.errors, QStringList());
    QStringList texts = newDocumentTexts();
    texts[int(Can_Baud)] = QStringLiteral("7");
    // The file is written in PROJECTS/Line1 with Can_Baud 7 and otherwise new-document texts.
    QCOMPARE(readBytes(dir.path() + QStringLiteral("/PROJECTS/Line1/ParGen.xml")), expectedDocument(texts));
}

// QTEST_MAIN creates the application and runs every private slot; the .moc include supplies the
// meta-object of the Q_OBJECT class declared in this file.
QTEST_MAIN(CommunicationSettingsDialogTest)
#include "tst_communication_settings_dialog.moc"
