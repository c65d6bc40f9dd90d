#include "editors/ui/tf_pargen.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/open_project.h"
#include "support/recording_services.h"
#include "update/ui/tf_boot_can.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tessaro;

// How the main window and the dialogs it opens stand on the screen.
class MainWindowFrameTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindowCentredWithoutMaximise();
    void dialogsOpenCentredOnScreen();
    void keyboardStartsOnFirstStep();
};

namespace {

// Halves of odd sizes round either way.
bool centredOnScreen(const QWidget& window)
{
    const QPoint offset = window.geometry().center() - window.screen()->availableGeometry().center();
    return offset.manhattanLength() <= 4;
}

} // namespace

void MainWindowFrameTest::mainWindowCentredWithoutMaximise()
{
    QTemporaryDir programFolder;
    RecordingServices recording;
    TFTessaroFirmWare window(programFolder.path(), recording.services());
    window.show();
    QVERIFY(centredOnScreen(window));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

// The main window stands in a corner; its dialogs still open in the middle of the screen.
void MainWindowFrameTest::dialogsOpenCentredOnScreen()
{
    OpenProject open;
    TFTessaroFirmWare& window = open.window();
    window.move(0, 0);
    window.show();

    TFpargen* settings = window.findChild<TFpargen*>();
    QVERIFY(settings);
    bool settingsCentred = false;
    QTimer::singleShot(0, this, [&] {
        settingsCentred = centredOnScreen(*settings);
        settings->reject();
    });
    window.Btn_Click(QStringLiteral("Btn_Prm_Gen"));
    QVERIFY(settingsCentred);

    Workspace workspace(open.programFolder());
    TFBootCAN update(workspace, open.recording().ports, [](const ProgramCommand&, bool) {}, &window);
    update.show();
    QVERIFY(centredOnScreen(update));
    update.hide();
}

// The focus starts on step 1 and Tab walks the steps in order before the buttons at the top.
void MainWindowFrameTest::keyboardStartsOnFirstStep()
{
    QTemporaryDir programFolder;
    RecordingServices recording;
    TFTessaroFirmWare window(programFolder.path(), recording.services());
    window.show();
    QApplication::setActiveWindow(&window);
    QStringList order;
    for (int i = 0; i < 15; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"Btn_New", "Btn_Open", "Btn_Prm_Gen", "Btn_SDO_Server", "Btn_SDO_Client",
                                 "Btn_PDO_Access", "Btn_NodeGuard", "Btn_EDS", "Btn_GSD", "Btn_CreateBin",
                                 "Btn_AreaMap", "Btn_Devices", "Btn_Info", "Btn_Close", "L_Velmora"}));
}

QTEST_MAIN(MainWindowFrameTest)
#include "tst_main_window_frame.moc"
