/*
 * Checks readStepStatuses, which reads the open project's folder into eight statuses, one per
 * step, with step n at index n - 1. Each status has a text and a problem flag. Most tests build a
 * Workspace over a temporary directory, write documents into the project folder, and pass in the
 * time to count as now, since the image step's text depends on it. The last test goes through the
 * main window instead: it shows step n's status in the label L_Status<n>, reads the statuses when
 * shown, and reads them again after a command.
 */
#include "shell/step_status.h"
#include "shell/workspace.h"
#include "support/open_project.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// Where the project stands, as the main window shows it beside each step.
class StepStatusTest : public QObject {
    Q_OBJECT
private slots:
    void readsProjectFolder_data();
    void readsProjectFolder();
    void imageWriteTime();
    void noProjectShowsNothing();
    void mainWindowShowsStatus();
};

namespace {

using Files = QMap<QString, QByteArray>;

const QByteArray kPdoRow = "<row Cob_Id=\"$181\" Dimension=\"8\" Pos_PRofi=\"0\" Swap=\"0x00\" Mnemonic=\"\"/>";
const QByteArray kNodeRow = "<row NodeID=\"3\" GuardTime=\"100\" LifeTimeFactor=\"3\" Mnemonic=\"\"/>";

} // namespace

void StepStatusTest::readsProjectFolder_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("texts");    // steps 2 to 6
    QTest::addColumn<QList<bool>>("problems");  // steps 2 to 6

    // Five falses, one per step 2 to 6, for rows where no status is a problem.
    const QList<bool> none(5, false);
    QTest::newRow("new project") << Files{} << QStringList{"not set", "not set", "not set", "not set", "not set"}
                                 << none;
    // Traced per step: the example ParGen.xml gives "set"; sdo.xml with empty IN and OUT lists
    // gives "no rows"; the absent sdo_client.xml gives "not set"; pdo.xml with three IN rows and
    // two OUT rows gives "3 + 2 rows"; one node row gives "1 row".
    QTest::newRow("documents with rows")
        << Files{{"ParGen.xml", readBytes(exampleProjectPath() + "/ParGen.xml")},
                 {"pdo.xml", "<Profibus_to_PDO><Profi_IN_to_TPDO>" + kPdoRow + kPdoRow + kPdoRow
                                 + "</Profi_IN_to_TPDO><Profi_OUT_to_TPDO>" + kPdoRow + kPdoRow
                                 + "</Profi_OUT_to_TPDO></Profibus_to_PDO>"},
                 {"sdo.xml", "<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT/></CanOpen_to_ProfiBus>"},
                 {"NodeGuard.xml", "<Node_Guarding>" + kNodeRow + "</Node_Guarding>"}}
        << QStringList{"set", "no rows", "not set", "3 + 2 rows", "1 row"} << none;
    // The ParGen and sdo_client documents are cut off, and the NodeGuard row has only NodeID, so
    // steps 2, 4 and 6 are problems; the absent sdo.xml and pdo.xml stay "not set" and are not
    // problems.
    QTest::newRow("unreadable documents")
        << Files{{"ParGen.xml", "<Par_Gen>"}, {"sdo_client.xml", "<CanOpen_to_ProfiBus><ProfiBUS_IN>"},
                 {"NodeGuard.xml", "<Node_Guarding><row NodeID=\"3\"/></Node_Guarding>"}}
        << QStringList{"cannot be read", "not set", "cannot be read", "not set", "cannot be read"}
        << QList<bool>{true, false, true, false, true};
}

void StepStatusTest::readsProjectFolder()
{
    QFETCH(Files, files);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, problems);
    QTemporaryDir dir;
    Workspace workspace(dir.path());
    QDir().mkpath(workspace.folderForProject(QStringLiteral("Line1")));
    workspace.openProject(QStringLiteral("Line1"));
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        writeBytes(workspace.projectFolder() + QLatin1Char('/') + file.key(), file.value());

    // The step 8 text is the only one this test reads that depends on the time, and it stays "not
    // written" here because no image exists.
    const QList<StepStatus> statuses = readStepStatuses(workspace, QDateTime::currentDateTime());
    QCOMPARE(statuses.size(), 8);
    QStringList shownTexts;
    QList<bool> shownProblems;
    // Collects steps 2 to 6 in step order so they line up with the data row's lists.
    for (int step = 2; step <= 6; ++step) {
        shownTexts << statuses[step - 1].text;
        shownProblems << statuses[step - 1].problem;
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownProblems, problems);
    // Steps 1 and 7 keep nothing in the project.
    QCOMPARE(statuses[0].text, QString());
    QCOMPARE(statuses[6].text, QString());
    QCOMPARE(statuses[7].text, QStringLiteral("not written"));
}

void StepStatusTest::imageWriteTime()
{
    QTemporaryDir dir;
    Workspace workspace(dir.path());
    workspace.openProject(QStringLiteral("Line1"));
    // The image file whose modification time the step 8 status reports.
    const QString image = workspace.projectFolder() + QStringLiteral("/bin/bank.bin");
    writeBytes(image, "image");
    QFile file(image);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime written(QDate(2026, 12, 12), QTime(14, 2, 30));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    // One hour after writing, on the same day, only the time is shown, without seconds; a day
    // later only the date is shown.
    QCOMPARE(readStepStatuses(workspace, written.addSecs(3600))[7].text, QStringLiteral("written 14:02"));
    QCOMPARE(readStepStatuses(workspace, written.addDays(1))[7].text, QStringLiteral("written 2026-12-12"));
}

void StepStatusTest::noProjectShowsNothing()
{
    QTemporaryDir dir;
    Workspace workspace(dir.path());
    // With no project open, every text is empty, step 8 included, where an open project without an
    // image reads "not written".
    for (const StepStatus& status : readStepStatuses(workspace, QDateTime::currentDateTime()))
        QVERIFY(status.text.isEmpty());
}

// The window reads the statuses when it is shown and after every command.
void StepStatusTest::mainWindowShowsStatus()
{
    OpenProject open;
    TFTessaroFirmWare& window = open.window();
    // Written before show so the first read, made on show, already sees two rows.
    writeBytes(window.workspace().nodeGuardPath(), "<Node_Guarding>" + kNodeRow + kNodeRow + "</Node_Guarding>");
    window.show();
    auto* nodeGuard = window.findChild<QLabel*>(QStringLiteral("L_Status6"));
    QVERIFY(nodeGuard);
    QCOMPARE(nodeGuard->text(), QStringLiteral("2 rows"));

    // A cut-off document, so step 6 must turn into a problem.
    writeBytes(window.workspace().nodeGuardPath(), "<Node_Guarding>");
    // Update Device cannot build the image from it; the status is read again all the same.
    window.Btn_Click(QStringLiteral("Btn_CreateBin"));
    QCOMPARE(nodeGuard->text(), QStringLiteral("cannot be read"));
    // A problem is shown in red through the label's WindowText colour.
    QCOMPARE(nodeGuard->palette().color(QPalette::WindowText), QColor(Qt::red));
    // This project has no ParGen.xml, so step 2 still reads "not set" after the reread.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("L_Status2"))->text(), QStringLiteral("not set"));
}

QTEST_MAIN(StepStatusTest)
#include "tst_step_status.moc"
