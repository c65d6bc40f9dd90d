#include "project/platform_files.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "shell/ui/qt_desktop_services.h"
#include "update/port_lister.h"
#include "update/program_launcher.h"

#include <QApplication>

using namespace tessaro;

int main(int argc, char* argv[])
{
    ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    // Only the name: a display name would be appended by the window system
    // layer to every title that does not end with it. Message boxes take the
    // name as their title.
    QApplication::setApplicationName(QStringLiteral("Tessaro TX58213"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));

    QtMessages messages;
    QtWebOpener web;
    QtSaveFileChooser saveChooser;
    QtOpenFileChooser openChooser;
    SerialPortLister ports;
    SystemProgramLauncher launcher;
    TFTessaroFirmWare window(QCoreApplication::applicationDirPath(), {messages, web, saveChooser, openChooser, ports, launcher});
    window.show();
    return app.exec();
}
