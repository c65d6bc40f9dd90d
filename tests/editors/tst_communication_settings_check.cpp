/*
 * Tests checkCommunicationSettings, which takes ParGenValues and returns nothing, or the first
 * failing check with its message text and field. Every row starts from the new-document values
 * with Can_Baud set to 5, which pass every check, and overrides a few fields as text, so each row
 * tests one check. addBoundary turns each limit into two rows, the last passing value and the
 * first failing one. Several bounds are shown to follow the PROFIBUS IN and OUT area sizes. The
 * last slot sets every value wrong and corrects them one at a time to pin down the order in which
 * checks report.
 */
#include "editors/communication_settings_check.h"

#include <QTest>

#include <initializer_list>
#include <utility>

using namespace tessaro;
using enum ParGenField;

using Setting = std::pair<ParGenField, QString>;
using Settings = QList<Setting>;
// Lets a list of field and text pairs serve as a QTest data column.
Q_DECLARE_METATYPE(Settings)

namespace {

// A document that passes every check: the new-document values with a rate the device supports.
ParGenValues passingValues()
{
    ParGenValues values = ParGenValues::forNewDocument();
    values[Can_Baud] = QStringLiteral("5");
    return values;
}

// Applies the pairs in order, so a later pair for the same field overrides an earlier one.
ParGenValues with(const Settings& settings)
{
    ParGenValues values = passingValues();
    for (const auto& [field, text] : settings)
        values[field] = text;
    return values;
}

// Two rows: the last value that passes and the first that fails with its message.
// An empty `pass` adds only the failing row (no value passes).
void addBoundary(const char* tag, const Settings& setup, ParGenField field, const QString& pass, const QString& fail,
                 const QString& message)
{
    // Tests isNull, not isEmpty: a null pass, as QString() gives, adds only the failing row. A
    // passing row expects an empty message.
    if (!pass.isNull())
        QTest::addRow("%s: %s passes", tag, qPrintable(pass)) << (Settings(setup) << Setting{field, pass}) << QString();
    QTest::addRow("%s: %s fails", tag, qPrintable(fail)) << (Settings(setup) << Setting{field, fail}) << message;
}

// Only with start-up or triggered SDO switched on are the values that depend on them checked at
// all.
const Settings kStartUpOn = {{En_Start_Up, QStringLiteral("1")}};
const Settings kTriggeredSdoOn = {{TSDO_Enable, QStringLiteral("1")}};

// The area sizes come first, so settings in more are applied after them and could still override
// them.
Settings areas(const char* in, const char* out, const Settings& more)
{
    return Settings{{Profi_NB_IN, QString::fromLatin1(in)}, {Profi_NB_OUT, QString::fromLatin1(out)}} + more;
}

// The message of a failed check; empty when every check passed.
QString messageOf(const std::optional<CommunicationCheckFailure>& failure)
{
    return failure ? failure->text : QString();
}

} // namespace

// The checks run before the communication settings are saved: their ranges,
// the bounds that follow the PROFIBUS area sizes, and their order.
class CommunicationSettingsCheckTest : public QObject {
    Q_OBJECT
private slots:
    void boundaries_data();
    void boundaries();
    void valueForms_data();
    void valueForms();
    void reportsOnlyTheFirstFailure();
};

void CommunicationSettingsCheckTest::boundaries_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("message");

    // The baseline row: the defaults with a supported rate give no message.
    QTest::newRow("all defaults with a supported rate") << Settings{} << QString();

    // Rates 1 to 8 pass; 0, 9 and -1 (no selection) all fail with this same text.
    const QString baud = QStringLiteral("Error!! CANOpen Baudrate 10K is not supported");
    addBoundary("rate low", {}, Can_Baud, QStringLiteral("1"), QStringLiteral("0"), baud);
    addBoundary("rate high", {}, Can_Baud, QStringLiteral("8"), QStringLiteral("9"), baud);
    QTest::newRow("rate: no selection") << Settings{{Can_Baud, QStringLiteral("-1")}} << baud;

    // The messages end in a space, and the comparison is exact, so the space must be kept.
    const QString canId = QStringLiteral("Error!! CANOpen address must be between 1 and 127. ");
    addBoundary("CANopen ID low", {}, Can_Dev_Id, QStringLiteral("1"), QStringLiteral("0"), canId);
    addBoundary("CANopen ID high", {}, Can_Dev_Id, QStringLiteral("127"), QStringLiteral("128"), canId);

    const QString profiId = QStringLiteral("Error!! ProfiBus address must be between 1 and 125. ");
    addBoundary("PROFIBUS ID low", {}, Profi_ID, QStringLiteral("1"), QStringLiteral("0"), profiId);
    addBoundary("PROFIBUS ID high", {}, Profi_ID, QStringLiteral("125"), QStringLiteral("126"), profiId);

    const QString in = QStringLiteral("Error!! ProfiBus N Byte IN must be between 0 and 244. ");
    addBoundary("IN low", {}, Profi_NB_IN, QStringLiteral("0"), QStringLiteral("-1"), in);
    addBoundary("IN high", {}, Profi_NB_IN, QStringLiteral("244"), QStringLiteral("245"), in);
    const QString out = QStringLiteral("Error!! ProfiBus N Byte OUT must be between 0 and 244. ");
    addBoundary("OUT low", {}, Profi_NB_OUT, QStringLiteral("0"), QStringLiteral("-1"), out);
    addBoundary("OUT high", {}, Profi_NB_OUT, QStringLiteral("244"), QStringLiteral("245"), out);

    const char* write = "Error!! The Write Start-Up must be between 0 and ";
    const char* status = "Error!! The Read Status Start-Up must be between 0 and ";
    // Builds a start-up message with its bound, because that bound depends on the area sizes.
    auto msg = [](const char* text, const char* bound) { return QString::fromLatin1(text) + QLatin1String(bound) + ". "; };
    // The write start-up bound is OUT less one: with OUT 244 that is 243, with OUT 10 it is 9, and
    // with OUT 0 it is -1, so no address passes.
    addBoundary("write start-up low", kStartUpOn, Com_Start_Up, QStringLiteral("0"), QStringLiteral("-1"), msg(write, "243"));
    addBoundary("write start-up OUT 244", kStartUpOn, Com_Start_Up, QStringLiteral("243"), QStringLiteral("244"), msg(write, "243"));
    addBoundary("write start-up OUT 10", areas("244", "10", kStartUpOn), Com_Start_Up, QStringLiteral("9"), QStringLiteral("10"), msg(write, "9"));
    addBoundary("write start-up OUT 0", areas("244", "0", kStartUpOn), Com_Start_Up, QString(), QStringLiteral("0"), msg(write, "-1"));
    // The read status start-up bound is IN less one in the same way: IN 10 gives 9.
    addBoundary("read status IN 244", kStartUpOn, Status_Start_Up, QStringLiteral("243"), QStringLiteral("244"), msg(status, "243"));
    addBoundary("read status IN 10", areas("10", "244", kStartUpOn), Status_Start_Up, QStringLiteral("9"), QStringLiteral("10"), msg(status, "9"));
    addBoundary("read status IN 0", areas("0", "244", kStartUpOn), Status_Start_Up, QString(), QStringLiteral("0"), msg(status, "-1"));
    // With En_Start_Up left off, even out-of-range and non-numeric start-up addresses pass.
    QTest::newRow("start-up off: addresses not checked")
        << areas("0", "0", {{Com_Start_Up, QStringLiteral("500")}, {Status_Start_Up, QStringLiteral("abc")}}) << QString();

    const QString heartbeat = QStringLiteral("Error!! Producer Heartbeat Time must be between 0 and 10000. ");
    addBoundary("heartbeat low", {}, Can_HB_Time, QStringLiteral("0"), QStringLiteral("-1"), heartbeat);
    addBoundary("heartbeat high", {}, Can_HB_Time, QStringLiteral("10000"), QStringLiteral("10001"), heartbeat);
    const QString sdoTimeOut = QStringLiteral("Error!! Time Out SDO Client must be between 0 and 65535. ");
    addBoundary("SDO time-out low", {}, Time_Out_SDO, QStringLiteral("0"), QStringLiteral("-1"), sdoTimeOut);
    addBoundary("SDO time-out high", {}, Time_Out_SDO, QStringLiteral("65535"), QStringLiteral("65536"), sdoTimeOut);
    const QString polls = QStringLiteral("Error!! Delay Between Polls must be between 0 and 60000. ");
    addBoundary("poll delay low", {}, Delay_Polls, QStringLiteral("0"), QStringLiteral("-1"), polls);
    addBoundary("poll delay high", {}, Delay_Polls, QStringLiteral("60000"), QStringLiteral("60001"), polls);
    const QString sync = QStringLiteral("Error!! Sync Time must be between 0 and 60000 ms. ");
    addBoundary("sync low", {}, Sync_Time, QStringLiteral("0"), QStringLiteral("-1"), sync);
    // The sync time is bounded at 60000 even with SYNC off; 70000 fails too.
    addBoundary("sync high, SYNC off", {}, Sync_Time, QStringLiteral("60000"), QStringLiteral("60001"), sync);
    QTest::newRow("sync 70000, SYNC off") << Settings{{Sync_Time, QStringLiteral("70000")}} << sync;

    // Each triggered SDO address with its passing and failing values at area sizes 244 and 10. The
    // bound is the size less 0 for most addresses, 1 for Index and 4 for the write and read bytes,
    // as 244→243 and 10→6 show.
    struct TriggeredSdo {
        ParGenField field;
        const char* tag;
        const char* message;
        const char* pass244; const char* fail244;  // IN and OUT 244
        const char* pass10; const char* fail10;    // IN and OUT 10
    };
    const TriggeredSdo triggered[] = {
        {TSDO_ID, "TSDO ID", "Error!! Trigger SDO ID address must be between 0 and ", "244", "245", "10", "11"},
        {TSDO_Index, "TSDO Index", "Error!! Trigger SDO Index address must be between 0 and ", "243", "244", "9", "10"},
        {TSDO_Sub, "TSDO SubIndex", "Error!! Trigger SDO SubIndex address must be between 0 and ", "244", "245", "10", "11"},
        {TSDO_WByte, "TSDO W Bytes", "Error!! Trigger SDO Write Byte address must be between 0 and ", "240", "241", "6", "7"},
        {TSDO_NByte, "TSDO N Byte", "Error!! Trigger SDO Number Byte address must be between 0 and ", "244", "245", "10", "11"},
        {TSDO_R_W, "TSDO R/W", "Error!! Trigger SDO Read or Write address must be between 0 and ", "244", "245", "10", "11"},
        {TSDO_Trig, "TSDO Trigger", "Error!! Trigger SDO Trigger address must be between 0 and ", "244", "245", "10", "11"},
        {TSDO_RByte, "TSDO R Bytes", "Error!! Trigger SDO Read Byte address must be between 0 and ", "240", "241", "6", "7"},
        {TSDO_Status, "TSDO Status", "Error!! Trigger SDO Status address must be between 0 and ", "244", "245", "10", "11"},
    };
    // The bound stated in the message is the last value that passes.
    for (const TriggeredSdo& t : triggered) {
        const QString tag = QString::fromLatin1(t.tag);
        // The low row is checked at the default size 244, so its message carries the 244 bound.
        addBoundary(qPrintable(tag + " low"), kTriggeredSdoOn, t.field, QStringLiteral("0"), QStringLiteral("-1"),
                    msg(t.message, t.pass244));
        addBoundary(qPrintable(tag + " size 244"), kTriggeredSdoOn, t.field, QString::fromLatin1(t.pass244),
                    QString::fromLatin1(t.fail244), msg(t.message, t.pass244));
        addBoundary(qPrintable(tag + " size 10"), areas("10", "10", kTriggeredSdoOn), t.field,
                    QString::fromLatin1(t.pass10), QString::fromLatin1(t.fail10), msg(t.message, t.pass10));
    }
    // An empty area: the bound may fall below 0, and then no address passes.
    // With the triggered SDO on, IN 0 fails the index and OUT 0 the read bytes
    // whatever they hold, so only the first failing address is reported.
    addBoundary("TSDO ID IN 0", areas("0", "244", kTriggeredSdoOn), TSDO_ID, QString(), QStringLiteral("1"),
                QStringLiteral("Error!! Trigger SDO ID address must be between 0 and 0. "));
    addBoundary("TSDO Index IN 0", areas("0", "244", kTriggeredSdoOn), TSDO_Index, QString(), QStringLiteral("0"),
                QStringLiteral("Error!! Trigger SDO Index address must be between 0 and -1. "));
    // OUT 0 gives Read Byte the bound 0 - 4 = -4, so even 0 fails.
    addBoundary("TSDO R Bytes OUT 0", areas("244", "0", kTriggeredSdoOn), TSDO_RByte, QString(), QStringLiteral("0"),
                QStringLiteral("Error!! Trigger SDO Read Byte address must be between 0 and -4. "));
    // IN 10 with OUT 244: TSDO_ID 11 fails against the bound 10 taken from IN.
    QTest::newRow("TSDO bounds follow IN, not OUT")
        << areas("10", "244", Settings(kTriggeredSdoOn) << Setting{TSDO_ID, QStringLiteral("11")})
        << QStringLiteral("Error!! Trigger SDO ID address must be between 0 and 10. ");
    // IN 244 with OUT 10: Read Byte 7 fails against 10 - 4 = 6 taken from OUT.
    QTest::newRow("TSDO read bytes follow OUT, not IN")
        << areas("244", "10", Settings(kTriggeredSdoOn) << Setting{TSDO_RByte, QStringLiteral("7")})
        << QStringLiteral("Error!! Trigger SDO Read Byte address must be between 0 and 6. ");

    // Cancel times, RPDO time-out and TPDO syncs are checked only when SDO_CancData, RPDO_TimeOut
    // or TPDO_Send is 1; these messages have no trailing space.
    const QString cancel =
        QStringLiteral("Error!! Consecutive time for the cancellation of the SDO data must be between 1 and 50");
    const Settings cancelOn = {{SDO_CancData, QStringLiteral("1")}};
    addBoundary("cancel times low", cancelOn, SDO_CancData_Times, QStringLiteral("1"), QStringLiteral("0"), cancel);
    addBoundary("cancel times high", cancelOn, SDO_CancData_Times, QStringLiteral("50"), QStringLiteral("51"), cancel);
    const QString rpdo = QStringLiteral("Error!! RPDO TimeOut must be between 0 and 60000 ms.");
    const Settings rpdoOn = {{RPDO_TimeOut, QStringLiteral("1")}};
    addBoundary("RPDO time-out low", rpdoOn, RPDO_TimeOut_Time, QStringLiteral("0"), QStringLiteral("-1"), rpdo);
    addBoundary("RPDO time-out high", rpdoOn, RPDO_TimeOut_Time, QStringLiteral("60000"), QStringLiteral("60001"), rpdo);
    const QString tpdo = QStringLiteral("Error!! TPDO Number of Sync to send the PDO must be between 1 and 240.");
    const Settings onSync = {{TPDO_Send, QStringLiteral("1")}};
    addBoundary("TPDO syncs low", onSync, TPDO_Num_Sync, QStringLiteral("1"), QStringLiteral("0"), tpdo);
    addBoundary("TPDO syncs high", onSync, TPDO_Num_Sync, QStringLiteral("240"), QStringLiteral("241"), tpdo);

    // A feature that is off leaves its values unchecked: any text is saved as typed.
    QTest::newRow("features off: values unchecked")
        << Settings{{TSDO_ID, QStringLiteral("abc")},           {TSDO_WByte, QStringLiteral("999")},
                    {SDO_CancData_Times, QStringLiteral("0")},  {RPDO_TimeOut_Time, QStringLiteral("abc")},
                    {TPDO_Num_Sync, QStringLiteral("0")},       {Index_SDO_CHANGE_ID, QStringLiteral("junk")}}
        << QString();
}

void CommunicationSettingsCheckTest::boundaries()
{
    QFETCH(Settings, settings);
    QFETCH(QString, message);
    QCOMPARE(messageOf(checkCommunicationSettings(with(settings))), message);
}

// The number forms the check accepts, tested through the heartbeat limit of 0 to 10000: decimal,
// 0x and $ hex, and leading blanks, while a trailing blank is refused.
void CommunicationSettingsCheckTest::valueForms_data()
{
    QTest::addColumn<QString>("heartbeat");
    QTest::addColumn<bool>("passes");

    QTest::newRow("decimal") << "10000" << true;
    QTest::newRow("0x10 is 16") << "0x10" << true;
    // $2710 is 10000, the bound itself, and $2711 one above it.
    QTest::newRow("$2710 is 10000") << "$2710" << true;
    QTest::newRow("$2711 is 10001") << "$2711" << false;
    QTest::newRow("leading blanks") << "  500" << true;
    QTest::newRow("trailing blank") << "500 " << false;
    QTest::newRow("abc") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("prefix without digits") << "0x" << false;
    // $FFFFFFFF is read as a signed 32-bit value, -1, which is below 0.
    QTest::newRow("$FFFFFFFF is -1") << "$FFFFFFFF" << false;
    // 4294967296 is 2^32. It does not fit in 32 bits and is refused rather than wrapped to 0.
    QTest::newRow("too large for 32 bits") << "4294967296" << false;
}

void CommunicationSettingsCheckTest::valueForms()
{
    QFETCH(QString, heartbeat);
    QFETCH(bool, passes);
    const auto message = checkCommunicationSettings(with({{Can_HB_Time, heartbeat}}));
    QCOMPARE(messageOf(message),
             passes ? QString() : QStringLiteral("Error!! Producer Heartbeat Time must be between 0 and 10000. "));
}

// With every value wrong, the messages come one at a time in the order of the
// checks: each is reported only once the values before it are put right.
void CommunicationSettingsCheckTest::reportsOnlyTheFirstFailure()
{
    // Every field is wrong, and the switches En_Start_Up, TSDO_Enable, SDO_CancData, RPDO_TimeOut
    // and TPDO_Send are on, so that every dependent check runs too.
    ParGenValues values = with({
        {Can_Baud, "0"}, {Can_Dev_Id, "abc"}, {Profi_ID, "126"}, {Profi_NB_IN, "245"}, {Profi_NB_OUT, "x"},
        {En_Start_Up, "1"}, {Com_Start_Up, "-1"}, {Status_Start_Up, "-1"}, {Can_HB_Time, "abc"},
        {Time_Out_SDO, "65536"}, {Delay_Polls, "60001"}, {Sync_Time, "70000"}, {TSDO_Enable, "1"},
        {TSDO_ID, "?"}, {TSDO_Index, "?"}, {TSDO_Sub, "?"}, {TSDO_WByte, "?"}, {TSDO_NByte, "?"},
        {TSDO_R_W, "?"}, {TSDO_Trig, "?"}, {TSDO_RByte, "?"}, {TSDO_Status, "?"}, {SDO_CancData, "1"},
        {SDO_CancData_Times, "0"}, {RPDO_TimeOut, "1"}, {RPDO_TimeOut_Time, "-5"}, {TPDO_Send, "1"},
        {TPDO_Num_Sync, "241"},
    });
    // Later bounds use the corrected areas IN 10 and OUT 20. Write start-up is 20 - 1 = 19, read
    // status 10 - 1 = 9, TSDO Index 9, Write Byte 10 - 4 = 6, Read Byte 20 - 4 = 16 and TSDO
    // Status 20, so Status follows OUT.
    const QList<std::pair<ParGenField, QString>> expected = {
        {Can_Baud, "Error!! CANOpen Baudrate 10K is not supported"},
        {Can_Dev_Id, "Error!! CANOpen address must be between 1 and 127. "},
        {Profi_ID, "Error!! ProfiBus address must be between 1 and 125. "},
        {Profi_NB_IN, "Error!! ProfiBus N Byte IN must be between 0 and 244. "},
        {Profi_NB_OUT, "Error!! ProfiBus N Byte OUT must be between 0 and 244. "},
        {Com_Start_Up, "Error!! The Write Start-Up must be between 0 and 19. "},
        {Status_Start_Up, "Error!! The Read Status Start-Up must be between 0 and 9. "},
        {Can_HB_Time, "Error!! Producer Heartbeat Time must be between 0 and 10000. "},
        {Time_Out_SDO, "Error!! Time Out SDO Client must be between 0 and 65535. "},
        {Delay_Polls, "Error!! Delay Between Polls must be between 0 and 60000. "},
        {Sync_Time, "Error!! Sync Time must be between 0 and 60000 ms. "},
        {TSDO_ID, "Error!! Trigger SDO ID address must be between 0 and 10. "},
        {TSDO_Index, "Error!! Trigger SDO Index address must be between 0 and 9. "},
        {TSDO_Sub, "Error!! Trigger SDO SubIndex address must be between 0 and 10. "},
        {TSDO_WByte, "Error!! Trigger SDO Write Byte address must be between 0 and 6. "},
        {TSDO_NByte, "Error!! Trigger SDO Number Byte address must be between 0 and 10. "},
        {TSDO_R_W, "Error!! Trigger SDO Read or Write address must be between 0 and 10. "},
        {TSDO_Trig, "Error!! Trigger SDO Trigger address must be between 0 and 10. "},
        {TSDO_RByte, "Error!! Trigger SDO Read Byte address must be between 0 and 16. "},
        {TSDO_Status, "Error!! Trigger SDO Status address must be between 0 and 20. "},
        {SDO_CancData_Times, "Error!! Consecutive time for the cancellation of the SDO data must be between 1 and 50"},
        {RPDO_TimeOut_Time, "Error!! RPDO TimeOut must be between 0 and 60000 ms."},
        {TPDO_Num_Sync, "Error!! TPDO Number of Sync to send the PDO must be between 1 and 240."},
    };
    // Rate 1 is supported. IN and OUT get different sizes so each bound shows which area it
    // follows, and every other field gets 1, which passes its check at these sizes.
    const QHash<ParGenField, QString> corrections = {
        {Can_Baud, "1"}, {Profi_NB_IN, "10"}, {Profi_NB_OUT, "20"},
    };
    for (const auto& [field, message] : expected) {
        // Each round checks everything again; the earlier corrections make the next field in order
        // the first to fail.
        const auto failure = checkCommunicationSettings(values);
        QCOMPARE(messageOf(failure), message);
        // The editor puts the user on the value that failed.
        QCOMPARE(failure->field, field);
        // Corrects only the field that failed, so the next round moves on to the following check.
        values[field] = corrections.value(field, QStringLiteral("1"));
    }
    // After all 23 corrections no check fails.
    QVERIFY(!checkCommunicationSettings(values));
}

// Runs the slots with no application object, since the checks only work on values.
QTEST_APPLESS_MAIN(CommunicationSettingsCheckTest)
#include "tst_communication_settings_check.moc"
