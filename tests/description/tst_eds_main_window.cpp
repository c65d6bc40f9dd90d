/*
 * Drives the main window's EDS button on a project opened from the several_pdos test data through
 * OpenProject, whose recording collects save-dialog requests, questions and error messages. Each
 * test sets the chooser's answer, clicks the button through clickEds, and then checks the recorded
 * dialog request, the recorded messages and the bytes on disk. init and cleanup run around every
 * test function, so each test gets a fresh OpenProject and project folder.
 */
#include "support/open_project.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace tessaro;

// The "EDS File" button: the save dialog it asks for, what it writes, and how
// it reports a project it cannot describe.
class EdsMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesWhereTheUserChose();
    void cancelWritesNothing();
    void pdoTableErrorIsShownAndNothingWritten();
    void unwritableFileIsShown();

private:
    void clickEds();

    std::unique_ptr<OpenProject> m_open;
    QString m_projectFolder;
};

void EdsMainWindowTest::init()
{
    m_open = std::make_unique<OpenProject>(QStringLiteral(TESSARO_TEST_DATA "/eds/several_pdos"));
    m_projectFolder = m_open->projectFolder();
}

void EdsMainWindowTest::cleanup()
{
    m_open.reset();
}

void EdsMainWindowTest::clickEds()
{
    // The button is found by its object name, so renaming Btn_EDS breaks every test here.
    auto* button = m_open->window().findChild<QPushButton*>(QStringLiteral("Btn_EDS"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void EdsMainWindowTest::writesWhereTheUserChose()
{
    const QString target = m_projectFolder + "/gateway.eds";
    // A stale file at the target shows that the write replaces it entirely.
    writeBytes(target, "an older data sheet\r\n");
    m_open->recording().saveChooser.answer = target;

    clickEds();

    QCOMPARE(m_open->recording().saveChooser.requests.size(), 1);
    const auto& request = m_open->recording().saveChooser.requests.first();
    QCOMPARE(request.dialogName, QStringLiteral("SaveEDS"));
    QCOMPARE(request.title, QStringLiteral("Save EDS file"));
    QCOMPARE(request.folder, m_projectFolder);
    // The filter is one string, with the description and the pattern joined by a vertical bar.
    QCOMPARE(request.filter, QStringLiteral("Electronic Data Sheet (*.eds)|*.eds"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("eds"));
    // The existing file is replaced without a question.
    QCOMPARE(m_open->recording().messages.questions, QStringList());
    QCOMPARE(m_open->recording().messages.errors, QStringList());
    QCOMPARE(readBytes(target), readBytes(TESSARO_TEST_DATA "/eds/several_pdos.eds"));
}

void EdsMainWindowTest::cancelWritesNothing()
{
    // No answer is set for the chooser here, so the click ends after the one request; the folder
    // listing must be unchanged and no error recorded.
    const QStringList before = QDir(m_projectFolder).entryList(QDir::Files);
    clickEds();
    QCOMPARE(m_open->recording().saveChooser.requests.size(), 1);
    QCOMPARE(QDir(m_projectFolder).entryList(QDir::Files), before);
    QCOMPARE(m_open->recording().messages.errors, QStringList());
}

void EdsMainWindowTest::pdoTableErrorIsShownAndNothingWritten()
{
    // This pdo.xml lacks Profi_OUT_to_TPDO, so the description fails. The expected error names the
    // target file first, then the table fault on a second line.
    writeBytes(m_projectFolder + "/pdo.xml", "<Profibus_to_PDO><Profi_IN_to_TPDO/></Profibus_to_PDO>");
    const QString target = m_projectFolder + "/gateway.eds";
    writeBytes(target, "an older data sheet\r\n");
    m_open->recording().saveChooser.answer = target;

    clickEds();

    QCOMPARE(m_open->recording().messages.errors,
             QStringList("The EDS file " + shownPath(target) + " was not written.\n"
                         + shownPath(m_projectFolder + "/pdo.xml") + ": list Profi_OUT_to_TPDO: the list is missing"));
    // The old bytes must survive: a project that cannot be described may not touch the chosen
    // file.
    QCOMPARE(readBytes(target), QByteArray("an older data sheet\r\n"));
}

void EdsMainWindowTest::unwritableFileIsShown()
{
    const QString target = m_projectFolder + "/no such folder/gateway.eds";
    m_open->recording().saveChooser.answer = target;

    clickEds();

    QCOMPARE(m_open->recording().messages.errors.size(), 1);
    // Only this prefix is fixed. The reason after it comes from the system and varies, so the test
    // checks only that some text follows.
    const QString prefix = "The EDS file " + shownPath(target) + " was not written.\n" + shownPath(target) + ": ";
    QVERIFY2(m_open->recording().messages.errors.first().startsWith(prefix), qPrintable(m_open->recording().messages.errors.first()));
    QVERIFY(m_open->recording().messages.errors.first().size() > prefix.size());
}

QTEST_MAIN(EdsMainWindowTest)
#include "tst_eds_main_window.moc"
