#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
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

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingServices> m_recording;
    std::unique_ptr<TFTessaroFirmWare> m_window;
    QString m_projectFolder;
};

void EdsMainWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_recording = std::make_unique<RecordingServices>();
    m_window = std::make_unique<TFTessaroFirmWare>(m_dir->path(), m_recording->services());
    m_window->workspace().openProject(QStringLiteral("Line1"));
    m_projectFolder = m_window->workspace().projectFolder();
    QVERIFY(QDir().mkpath(m_projectFolder));
    writeBytes(m_projectFolder + "/pdo.xml", readBytes(TESSARO_TEST_DATA "/eds/several_pdos/pdo.xml"));
}

void EdsMainWindowTest::cleanup()
{
    m_window.reset();
    m_recording.reset();
    m_dir.reset();
}

void EdsMainWindowTest::clickEds()
{
    auto* button = m_window->findChild<QPushButton*>(QStringLiteral("Btn_EDS"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void EdsMainWindowTest::writesWhereTheUserChose()
{
    const QString target = m_projectFolder + "/gateway.eds";
    writeBytes(target, "an older data sheet\r\n");
    m_recording->saveChooser.answer = target;

    clickEds();

    QCOMPARE(m_recording->saveChooser.requests.size(), 1);
    const auto& request = m_recording->saveChooser.requests.first();
    QCOMPARE(request.dialogName, QStringLiteral("SaveEDS"));
    QCOMPARE(request.title, QStringLiteral("Save EDS file"));
    QCOMPARE(request.folder, m_projectFolder);
    QCOMPARE(request.filter, QStringLiteral("Electronic Data Sheet (*.eds)|*.eds"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("eds"));
    // The existing file is replaced without a question.
    QCOMPARE(m_recording->messages.questions, QStringList());
    QCOMPARE(m_recording->messages.errors, QStringList());
    QCOMPARE(readBytes(target), readBytes(TESSARO_TEST_DATA "/eds/several_pdos.eds"));
}

void EdsMainWindowTest::cancelWritesNothing()
{
    const QStringList before = QDir(m_projectFolder).entryList(QDir::Files);
    clickEds();
    QCOMPARE(m_recording->saveChooser.requests.size(), 1);
    QCOMPARE(QDir(m_projectFolder).entryList(QDir::Files), before);
    QCOMPARE(m_recording->messages.errors, QStringList());
}

void EdsMainWindowTest::pdoTableErrorIsShownAndNothingWritten()
{
    writeBytes(m_projectFolder + "/pdo.xml", "<Profibus_to_PDO><Profi_IN_to_TPDO/></Profibus_to_PDO>");
    const QString target = m_projectFolder + "/gateway.eds";
    writeBytes(target, "an older data sheet\r\n");
    m_recording->saveChooser.answer = target;

    clickEds();

    QCOMPARE(m_recording->messages.errors,
             QStringList("The EDS file " + shownPath(target) + " was not written.\n"
                         + shownPath(m_projectFolder + "/pdo.xml") + ": list Profi_OUT_to_TPDO: the list is missing"));
    QCOMPARE(readBytes(target), QByteArray("an older data sheet\r\n"));
}

void EdsMainWindowTest::unwritableFileIsShown()
{
    const QString target = m_projectFolder + "/no such folder/gateway.eds";
    m_recording->saveChooser.answer = target;

    clickEds();

    QCOMPARE(m_recording->messages.errors.size(), 1);
    const QString prefix = "The EDS file " + shownPath(target) + " was not written.\n" + shownPath(target) + ": ";
    QVERIFY2(m_recording->messages.errors.first().startsWith(prefix), qPrintable(m_recording->messages.errors.first()));
    QVERIFY(m_recording->messages.errors.first().size() > prefix.size());
}

QTEST_MAIN(EdsMainWindowTest)
#include "tst_eds_main_window.moc"
