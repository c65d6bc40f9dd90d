#include "support/open_project.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

using namespace tessaro;

// "Update Device" builds the image from the open project's documents, writes
// bin/bank.bin and opens the update dialog; a build or write error is shown,
// leaves the old file alone and opens nothing.
class UpdateDeviceTest : public QObject {
    Q_OBJECT
private slots:
    void writesBankFile_data();
    void writesBankFile();
    void showsError_data();
    void showsError();
};

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TESSARO_TEST_DATA "/image/") + name;
}

// The image that Update Device writes.
QString bankFile(const OpenProject& open)
{
    return open.projectFolder() + "/bin/bank.bin";
}

// Clicks "Update Device" and closes whatever modal dialog it opens; returns that dialog's name.
QString clickUpdateDevice(TFTessaroFirmWare& window)
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    window.Btn_Click("Btn_CreateBin");
    QCoreApplication::processEvents();
    return shown;
}

} // namespace

void UpdateDeviceTest::writesBankFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("withBinFolder");
    QTest::addColumn<int>("length");

    QTest::newRow("bin folder missing: created") << fixture("tables_2096") << false << 2096;
    QTest::newRow("old bank.bin replaced") << fixture("tables_2096") << true << 2096;
    QTest::newRow("project without documents") << QString() << false << 2048;
}

void UpdateDeviceTest::writesBankFile()
{
    QFETCH(QString, source);
    QFETCH(bool, withBinFolder);
    QFETCH(int, length);

    OpenProject open(source);
    if (withBinFolder)
        writeBytes(bankFile(open), QByteArray(5000, 'x'));

    // The update dialog opens only after the image was written.
    QCOMPARE(clickUpdateDevice(open.window()), QStringLiteral("FBootCAN"));
    QCOMPARE(open.recording().messages.errors, QStringList());
    const QByteArray image = readBytes(bankFile(open));
    QCOMPARE(image.size(), length);
    if (!source.isEmpty())
        QCOMPARE(image, readBytes(fixture("tables_2096.bin")));  // the bytes tessaro-cli writes
    else
        QCOMPARE(image.mid(2044).toHex(' '), QByteArray("f2 06 00 00"));
}

void UpdateDeviceTest::showsError_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("binIsAFile");
    QTest::addColumn<QString>("message");  // with %1 for the project folder

    QTest::newRow("ParGen.xml without Can_Baud")
        << fixture("missing_can_baud") << false
        << "The configuration image could not be built.\n%1/ParGen.xml: element Can_Baud: the element is missing";
    QTest::newRow("bin is a file")
        << fixture("tables_2096") << true
        << "The configuration image could not be written.\n%1/bin: this is a file, not a folder";
}

void UpdateDeviceTest::showsError()
{
    QFETCH(QString, source);
    QFETCH(bool, binIsAFile);
    QFETCH(QString, message);

    OpenProject open(source);
    if (binIsAFile)
        writeBytes(open.projectFolder() + "/bin", "not a folder");
    else
        writeBytes(bankFile(open), "old image");

    QCOMPARE(clickUpdateDevice(open.window()), QString());
    QCOMPARE(open.recording().messages.errors, QStringList{shownPath(message.arg(open.projectFolder()))});
    if (binIsAFile)
        QCOMPARE(readBytes(open.projectFolder() + "/bin"), QByteArray("not a folder"));
    else
        QCOMPARE(readBytes(bankFile(open)), QByteArray("old image"));
}

QTEST_MAIN(UpdateDeviceTest)
#include "tst_update_device.moc"
