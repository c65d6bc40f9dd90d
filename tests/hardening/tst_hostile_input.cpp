#include "editors/mapping_editor_harness.h"
#include "editors/ui/communication_settings_dialog.h"
#include "editors/ui/node_guard_dialog.h"
#include "project/xml_element.h"
#include "shell/ui/main_window.h"
#include "support/cli_run.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Hostile and broken documents met on every path that reads a project: the
// editors loading their documents, Update Device building the image, the EDS
// and GSD buttons, tessaro-cli and the start-up reading the settings file. Each
// one stops with a message naming the file, writes no file and changes nothing
// that was there.
class HostileInputTest : public QObject {
    Q_OBJECT
private slots:
    void refusedWithFileNamedAndNothingWritten_data();
    void refusedWithFileNamedAndNothingWritten();
};

namespace {

// What is put where a document should be: bytes, or a folder when `folder` is set.
struct Content {
    QByteArray bytes;
    bool folder = false;
};

QList<QPair<QString, Content>> hostileContents()
{
    QByteArray laughs = "<!DOCTYPE Par_Gen [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">").arg(i).arg(QStringLiteral("&lol%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]><Par_Gen><Can_Baud>&lol9;</Can_Baud></Par_Gen>";

    const QByteArray smallEntity = "<!DOCTYPE r [<!ENTITY e \"0123456789\">]><r>" + QByteArray("&e;").repeated(200000) + "</r>";
    QByteArray large = "<r>";
    while (large.size() <= kMaxXmlFileSize)
        large += "<row IdDev=\"1\" Index=\"8192\" SubIndex=\"1\" NByte=\"1\" Add_Profi=\"0\" Mnemonic=\"padding\"/>";
    large += "</r>";
    QByteArray binary("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0", 20);
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 131 + 7) & 0xFF);

    return {
        {"billion laughs", {laughs}},
        {"small entity used often", {smallEntity}},
        {"larger than 4 MiB", {large}},
        {"deep nesting", {QByteArray("<r>") + QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000) + "</r>"}},
        {"invalid UTF-8", {QByteArray("<Par_Gen><Can_Baud>\xc3\x28</Can_Baud></Par_Gen>")}},
        {"NUL byte", {QByteArray("<Par_Gen><Can_Baud>1\0</Can_Baud></Par_Gen>", 41)}},
        {"binary file", {binary}},
        {"empty file", {QByteArray()}},
        {"folder", {QByteArray(), true}},
    };
}

// A program folder with the project Line1 open; its documents come from the golden GSD project.
struct Program {
    QTemporaryDir dir;
    RecordingServices recording;

    Program()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("MASTER")));
        copyProjectFiles(QStringLiteral(TESSARO_TEST_DATA "/gsd/objects_map"), project());
    }
    QString project() const { return dir.filePath(QStringLiteral("PROJECTS/Line1")); }
};

void put(const QString& path, const Content& content)
{
    QFile::remove(path);
    if (content.folder)
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inner")));
    else
        writeBytes(path, content.bytes);
}

// Every file and folder below `folder` with its bytes: what a path wrote or changed shows.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, QFileInfo(path).isDir() ? QByteArray("(folder)") : readBytes(path));
    }
    return files;
}

// Opens the window on the program folder with Line1 open; closes any modal dialog a command opens.
std::unique_ptr<TFTessaroFirmWare> openWindow(Program& program)
{
    writeBytes(program.dir.filePath(QStringLiteral("Tessaro.xml")),
               "<Conf_Settings><lastproj><projectname>Line1</projectname></lastproj></Conf_Settings>");
    auto window = std::make_unique<TFTessaroFirmWare>(program.dir.path(), program.recording.services());
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    return window;
}

} // namespace

void HostileInputTest::refusedWithFileNamedAndNothingWritten_data()
{
    QTest::addColumn<QString>("path");      // the reader path the user meets
    QTest::addColumn<QString>("document");  // the document given the content, in the project folder
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");

    const QList<QPair<QString, QString>> paths = {
        {"Set Communication", "ParGen.xml"},
        {"SDO server editor", "sdo.xml"},
        {"SDO client editor", "sdo_client.xml"},
        {"PDO editor", "pdo.xml"},
        {"PDO editor area sizes", "ParGen.xml"},
        {"Update Device", "ParGen.xml"},
        {"Update Device", "NodeGuard.xml"},
        {"EDS File", "pdo.xml"},
        {"GSD File", "sdo_client.xml"},
        {"tessaro-cli image", "sdo.xml"},
        {"tessaro-cli eds", "pdo.xml"},
        {"tessaro-cli gsd", "ParGen.xml"},
        {"start-up", "../../Tessaro.xml"},
        {"Node guarding editor", "NodeGuard.xml"},
        {"tessaro-cli check", "sdo_client.xml"},
        {"tessaro-cli map", "pdo.xml"},
    };
    for (const auto& [name, content] : hostileContents()) {
        for (const auto& [path, document] : paths) {
            QTest::addRow("%s: %s in %s", qPrintable(path), qPrintable(name), qPrintable(QFileInfo(document).fileName()))
                << path << document << content.bytes << content.folder;
        }
    }
}

void HostileInputTest::refusedWithFileNamedAndNothingWritten()
{
    QFETCH(QString, path);
    QFETCH(QString, document);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);

    Program program;
    const QString documentPath = QDir::cleanPath(program.project() + QLatin1Char('/') + document);
    QString error;
    const QString output = program.dir.filePath(QStringLiteral("out/written"));
    QDir().mkpath(QFileInfo(output).path());
    QMap<QString, QByteArray> before;
    const auto arrange = [&] {
        put(documentPath, {bytes, folder});
        before = snapshot(program.dir.path());
    };

    if (path == QLatin1String("Set Communication")) {
        Workspace workspace(program.dir.path());
        workspace.openProject(QStringLiteral("Line1"));
        TFpargen dialog(workspace, program.recording.services());
        arrange();
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    } else if (path.endsWith(QLatin1String("editor")) || path.endsWith(QLatin1String("area sizes"))) {
        EditorHarness h(path.startsWith(QLatin1String("SDO server")) ? QStringLiteral("server")
                        : path.startsWith(QLatin1String("SDO client")) ? QStringLiteral("client")
                                                                        : QStringLiteral("pdo"));
        const QString editorDocument = QFileInfo(documentPath).fileName() == QLatin1String("ParGen.xml") ? h.parGenPath
                                                                                                         : h.documentPath;
        put(editorDocument, {bytes, folder});
        before = snapshot(h.dir.path());
        h.show();
        h.click("Btn_Cancel");
        QCOMPARE(snapshot(h.dir.path()), before);
        QCOMPARE(h.recording.messages.errors.size(), 1);
        QVERIFY2(h.recording.messages.errors[0].contains(editorDocument + QStringLiteral(": ")),
                 qPrintable(h.recording.messages.errors[0]));
        return;
    } else if (path == QLatin1String("Node guarding editor")) {
        arrange();
        TFSetNodeGuard editor(program.recording.services());
        editor.setDocument(documentPath);
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    } else if (path == QLatin1String("start-up")) {
        arrange();
        auto window = std::make_unique<TFTessaroFirmWare>(program.dir.path(), program.recording.services());
        QVERIFY(!window->workspace().isProjectOpen());
    } else if (path.startsWith(QLatin1String("tessaro-cli"))) {
        arrange();
        const QString command = path.section(QLatin1Char(' '), 1);
        QStringList arguments{command, program.project()};
        if (command == QLatin1String("eds") || command == QLatin1String("gsd"))
            arguments << QStringLiteral("-o") << output;
        else if (command == QLatin1String("map"))
            arguments << QStringLiteral("--csv") << output;
        const CliRun run = runTessaroCli(arguments);
        QCOMPARE(run.exitCode, 1);
        error = run.err;
    } else {
        const std::unique_ptr<TFTessaroFirmWare> window = openWindow(program);
        QVERIFY(window->workspace().isProjectOpen());
        arrange();
        program.recording.saveChooser.answer = output;
        const QString button = path == QLatin1String("Update Device") ? QStringLiteral("Btn_CreateBin")
                               : path == QLatin1String("EDS File")    ? QStringLiteral("Btn_EDS")
                                                                      : QStringLiteral("Btn_GSD");
        window->Btn_Click(button);
    }

    QCOMPARE(snapshot(program.dir.path()), before);
    if (!path.startsWith(QLatin1String("tessaro-cli"))) {
        QCOMPARE(program.recording.messages.errors.size(), 1);
        error = program.recording.messages.errors[0];
    }
    // check names each document of the project it was given by its file name alone.
    const QString named = path == QLatin1String("tessaro-cli check") ? QStringLiteral("\n") + QFileInfo(documentPath).fileName()
                                                                      : documentPath;
    QVERIFY2((QStringLiteral("\n") + error).contains(named + QStringLiteral(": ")), qPrintable(error));
}

QTEST_MAIN(HostileInputTest)
#include "tst_hostile_input.moc"
