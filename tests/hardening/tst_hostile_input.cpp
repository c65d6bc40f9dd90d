/*
 * Feeds hostile and broken content to each path that reads a project document and checks that the
 * path refuses it without writing anything. The data function pairs every hostile content with
 * every reader path. For each row, the test builds a temporary program folder from the golden
 * project and puts the content in place of one document. It takes a snapshot of the tree, and for
 * the unreadable-folder case it then locks the document's folder. It drives the path through a
 * dialog, an editor harness, the main window or tessaro-cli, then unlocks the folder. Finally it
 * checks that the tree and the file outside are unchanged and that the first error names the
 * document and gives the expected reason.
 */
#include "editors/mapping_editor_harness.h"
#include "editors/ui/tf_pargen.h"
#include "editors/ui/tf_set_node_guard.h"
#include "project/xml_element.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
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

#include <optional>

using namespace tessaro;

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

// What is put where a document should be.
enum class Kind {
    // Bytes is the only kind whose bytes are written. Every other kind carries empty bytes, and
    // the kind alone decides what put makes.
    Bytes,
    Folder,
    // A symbolic link to a file outside the program folder.
    LinkOutside,
    DanglingLink,
    Fifo,
    // The document's folder may be neither listed nor searched (chmod 000).
    UnreadableFolder,
};

struct Content {
    QByteArray bytes;
    Kind kind = Kind::Bytes;
};

QList<QPair<QString, Content>> hostileContents()
{
    // Each lolN holds ten references to lol(N-1), so lol9 expands to 10^9 copies of "lol",
    // although the file is only a few hundred bytes long.
    QByteArray laughs = "<!DOCTYPE Par_Gen [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">").arg(i).arg(QStringLiteral("&lol%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]><Par_Gen><Can_Baud>&lol9;</Can_Baud></Par_Gen>";

    // There are 200,000 references of 3 bytes each, about 600,000 bytes in the file. Each expands
    // to 10 characters, so the text becomes 2,000,000 characters.
    const QByteArray smallEntity = "<!DOCTYPE r [<!ENTITY e \"0123456789\">]><r>" + QByteArray("&e;").repeated(200000) + "</r>";
    QByteArray large = "<r>";
    // Whole rows are appended until the size exceeds kMaxXmlFileSize. The file therefore ends up
    // just past the limit, by less than one row plus the closing tag.
    while (large.size() <= kMaxXmlFileSize)
        large += "<row IdDev=\"1\" Index=\"8192\" SubIndex=\"1\" NByte=\"1\" Add_Profi=\"0\" Mnemonic=\"padding\"/>";
    large += "</r>";
    QByteArray manyAttributes = "<Par_Gen";
    for (int i = 0; i < 80000; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    manyAttributes += "><Can_Baud>6</Can_Baud></Par_Gen>";
    // The length 20 is given explicitly because the header contains NUL bytes, which a plain
    // C-string constructor would stop at.
    QByteArray binary("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0", 20);
    // Because 131 is odd, the 4096 filler bytes run through all 256 byte values once every 256
    // steps.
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
        {"80,000 empty attributes", {manyAttributes}},
        {"folder", {QByteArray(), Kind::Folder}},
        {"symbolic link to a file outside", {QByteArray(), Kind::LinkOutside}},
        {"dangling symbolic link", {QByteArray(), Kind::DanglingLink}},
        {"FIFO", {QByteArray(), Kind::Fifo}},
        {"unreadable folder", {QByteArray(), Kind::UnreadableFolder}},
    };
}

// A program folder with the project Line1 open; its documents come from the golden GSD project.
struct Program {
    QTemporaryDir dir;
    RecordingServices recording;

    Program()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("MASTER")));
        // The golden project is copied into PROJECTS/Line1, the folder that project() returns and
        // that the settings file in openWindow names.
        copyProjectFiles(QStringLiteral(TESSARO_TEST_DATA "/gsd/objects_map"), project());
    }
    QString project() const { return dir.filePath(QStringLiteral("PROJECTS/Line1")); }
};

// A file outside the program folder that a link points to; it must never change.
struct Outside {
    QTemporaryDir dir;
    // dir is declared before file, so the temporary folder already exists when the file's path is
    // built from it.
    QString file = dir.filePath(QStringLiteral("victim.txt"));
    QByteArray bytes = "a file of the user's, outside any project\n";
    Outside() { writeBytes(file, bytes); }
};

// Puts the content at the path. The folder of an unreadable-folder content
// stays as it is until the test takes its permissions away, after its snapshot.
void put(const QString& path, const Content& content, const Outside& outside)
{
    // The golden copy is removed first, so a link, FIFO or folder can be made at the same path.
    QFile::remove(path);
    switch (content.kind) {
    case Kind::Bytes:
        writeBytes(path, content.bytes);
        break;
    case Kind::Folder:
        // The inner subfolder makes the document path a folder that is not empty.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inner")));
        break;
    case Kind::LinkOutside:
        QVERIFY(makeSymbolicLink(outside.file, path));
        break;
    case Kind::DanglingLink:
        // Nothing named gone is ever created, so the link dangles. The final check of the outside
        // folder shows that nothing followed the link to create it.
        QVERIFY(makeSymbolicLink(outside.dir.filePath(QStringLiteral("gone")), path));
        break;
    case Kind::Fifo:
        QVERIFY(makeFifo(path));
        break;
    case Kind::UnreadableFolder:
        // The document is well formed here, so only the folder's permissions can make the read
        // fail.
        writeBytes(path, "<Par_Gen/>");
        break;
    }
}

// Takes every permission from a folder while it lives, and gives them back.
class UnreadableFolder {
public:
    explicit UnreadableFolder(const QString& folder) : m_folder(folder)
    {
        // The old permissions are kept so the destructor can restore them. Without that, the later
        // snapshot could not list the folder and the temporary folder could not be removed.
        m_permissions = QFile::permissions(folder);
        QFile::setPermissions(folder, {});
    }
    ~UnreadableFolder() { QFile::setPermissions(m_folder, m_permissions); }
    UnreadableFolder(const UnreadableFolder&) = delete;
    UnreadableFolder& operator=(const UnreadableFolder&) = delete;

private:
    QString m_folder;
    QFileDevice::Permissions m_permissions;
};

// Every file, folder and link below `folder` with its bytes or what it is:
// what a path wrote or changed shows. FIFOs are listed, never read.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // System lists FIFOs and dangling links, and Hidden lists dot files, so anything a path leaves
    // behind shows in the map.
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // Links are tested first because isDir and isFile follow them. A link to the outside file
        // is therefore recorded by its target, never by that file's bytes. A FIFO is neither a dir
        // nor a file, so it is never opened, and opening it would block.
        files.insert(entry.filePath(), entry.isSymLink() ? "(link to " + entry.symLinkTarget().toUtf8() + ")"
                                       : entry.isDir()   ? QByteArray("(folder)")
                                       : entry.isFile()  ? readBytes(entry.filePath())
                                                         : QByteArray("(special file)"));
    }
    return files;
}

// Opens the window on the program folder with Line1 open; closes any modal dialog a command opens.
std::unique_ptr<TFTessaroFirmWare> openWindow(Program& program)
{
    // The settings name Line1 as the last project, so the window opens it on start.
    writeBytes(program.dir.filePath(QStringLiteral("Tessaro.xml")),
               "<Conf_Settings><lastproj><projectname>Line1</projectname></lastproj></Conf_Settings>");
    auto window = std::make_unique<TFTessaroFirmWare>(program.dir.path(), program.recording.services());
    // The timer fires once, when the event loop first turns (for example inside a modal dialog's
    // exec), and closes whatever modal widget is active at that moment.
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
    // The kind travels as an int and is cast back to Kind in the test function.
    QTest::addColumn<int>("kind");

    // A reader path may appear more than once with different documents. The start-up path reaches
    // the settings file: ../../Tessaro.xml from PROJECTS/Line1 cleans to the program folder's
    // Tessaro.xml.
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
    // There are 14 contents and 16 paths, giving 224 pairs. Skipping the start-up link row leaves
    // 223 rows.
    for (const auto& [name, content] : hostileContents()) {
        for (const auto& [path, document] : paths) {
            // The settings file may be a link the user made; that is no hostile input.
            if (path == QLatin1String("start-up") && content.kind == Kind::LinkOutside)
                continue;
            // fileName drops the ../../ prefix, so start-up rows read "in Tessaro.xml".
            QTest::addRow("%s: %s in %s", qPrintable(path), qPrintable(name), qPrintable(QFileInfo(document).fileName()))
                << path << document << content.bytes << int(content.kind);
        }
    }
}

void HostileInputTest::refusedWithFileNamedAndNothingWritten()
{
    QFETCH(QString, path);
    QFETCH(QString, document);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    const Content content{bytes, Kind(kind)};
    // The probe tries to make a FIFO and a link in a scratch folder before anything is built, so
    // systems without them skip instead of failing.
    const QTemporaryDir probe;
    if (content.kind == Kind::Fifo && !makeFifo(probe.filePath(QStringLiteral("fifo"))))
        QSKIP("no FIFOs on this system");
    if ((content.kind == Kind::LinkOutside || content.kind == Kind::DanglingLink)
        && !makeSymbolicLink(probe.path(), probe.filePath(QStringLiteral("link"))))
        QSKIP("the tests make no symbolic links on this system");

    Program program;
    Outside outside;
    const QString documentPath = QDir::cleanPath(program.project() + QLatin1Char('/') + document);
    QString error;
    // The output lies inside the program folder, so anything an export writes there shows up in
    // the snapshot comparison.
    const QString output = program.dir.filePath(QStringLiteral("out/written"));
    // The out folder is made before any snapshot, so it appears both before and after and is not
    // taken for a write.
    QDir().mkpath(QFileInfo(output).path());
    QMap<QString, QByteArray> before;
    // An unreadable folder is locked after the snapshot and opened again before the comparison.
    std::optional<UnreadableFolder> locked;
    std::optional<PermissionsEnforced> enforced;
    // Locking must come after the snapshot, which could not read a locked folder. If active()
    // reports false, the row is skipped instead of passing without a locked folder.
    const auto lock = [&](const QString& folder) {
        if (content.kind != Kind::UnreadableFolder)
            return;
        enforced.emplace();
        if (!enforced->active())
            QSKIP("file permissions cannot be made to hold here");
        locked.emplace(folder);
    };
    // Permissions are restored before the PermissionsEnforced guard is dropped, the reverse of the
    // order in which lock set them up.
    const auto unlock = [&] {
        locked.reset();
        enforced.reset();
    };
    // The order is put, then snapshot, then lock. The snapshot therefore already holds the hostile
    // content, and the permissions are taken away only afterwards.
    const auto arrange = [&] {
        put(documentPath, content, outside);
        before = snapshot(program.dir.path());
        lock(QFileInfo(documentPath).path());
    };
    // The start-up path only ever meets the dangling link, because its outside-link rows are
    // skipped, hence its own wording. Byte contents give an empty reason, which every message
    // contains, so for them only the file name is checked.
    const QString reason = content.kind == Kind::LinkOutside || content.kind == Kind::DanglingLink
                               ? (path == QLatin1String("start-up")
                                      ? QStringLiteral("this symbolic link points to nothing")
                                      : QStringLiteral("this is a symbolic link, which the program neither reads nor writes through"))
                           : content.kind == Kind::Fifo             ? QStringLiteral("this is a FIFO (named pipe), not a regular file")
                           : content.kind == Kind::UnreadableFolder ? QStringLiteral("Permission denied")
                                                                    : QString();
    // In an unreadable folder every document fails alike; the first one read is named.
    const auto names = [&](const QString& message, const QString& file) {
        const QString named = shownPath(content.kind == Kind::UnreadableFolder ? QFileInfo(file).path() + QLatin1Char('/')
                                                                               : file + QStringLiteral(": "));
        return message.contains(named) && message.contains(reason);
    };

    if (path == QLatin1String("Set Communication")) {
        Workspace workspace(program.dir.path());
        workspace.openProject(QStringLiteral("Line1"));
        // The dialog is built on the golden project, then arrange puts the content, and only then
        // is the dialog shown and cancelled.
        TFpargen dialog(workspace, program.recording.services());
        arrange();
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    } else if (path.endsWith(QLatin1String("editor")) || path.endsWith(QLatin1String("area sizes"))) {
        // The harness has its own folder. Snapshot, lock and checks therefore use h.dir, and this
        // branch returns before the common checks on the program folder.
        EditorHarness h(path.startsWith(QLatin1String("SDO server")) ? QStringLiteral("server")
                        : path.startsWith(QLatin1String("SDO client")) ? QStringLiteral("client")
                                                                        : QStringLiteral("pdo"));
        // Rows for ParGen.xml, such as the area sizes row, put the content into the harness's
        // ParGen file. All other rows use the editor's own document.
        const QString editorDocument = QFileInfo(documentPath).fileName() == QLatin1String("ParGen.xml") ? h.parGenPath
                                                                                                         : h.documentPath;
        put(editorDocument, content, outside);
        before = snapshot(h.dir.path());
        lock(h.dir.path());
        h.show();
        h.click("Btn_Cancel");
        // The folder must be unlocked before the after-snapshot can read it.
        unlock();
        QCOMPARE(snapshot(h.dir.path()), before);
        QCOMPARE(readBytes(outside.file), outside.bytes);
        QVERIFY(!h.recording.messages.errors.isEmpty());
        // In a locked folder several reads may each report an error. Only the first is required to
        // name the folder.
        if (content.kind != Kind::UnreadableFolder)
            QCOMPARE(h.recording.messages.errors.size(), 1);
        QVERIFY2(names(h.recording.messages.errors[0], editorDocument), qPrintable(h.recording.messages.errors[0]));
        return;
    } else if (path == QLatin1String("Node guarding editor")) {
        arrange();
        TFSetNodeGuard editor(program.recording.services());
        editor.setDocument(documentPath);
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    } else if (path == QLatin1String("start-up")) {
        arrange();
        // No openWindow is used here, so the hostile content itself is the settings file the
        // window reads. With unreadable settings, no project may be open.
        auto window = std::make_unique<TFTessaroFirmWare>(program.dir.path(), program.recording.services());
        QVERIFY(!window->workspace().isProjectOpen());
    } else if (path.startsWith(QLatin1String("tessaro-cli"))) {
        arrange();
        // section takes everything after the first space, so "tessaro-cli eds" gives eds and the
        // arguments become eds, the project, -o and the output path.
        const QString command = path.section(QLatin1Char(' '), 1);
        QStringList arguments{command, program.project()};
        if (command == QLatin1String("eds") || command == QLatin1String("gsd"))
            arguments << QStringLiteral("-o") << output;
        else if (command == QLatin1String("map"))
            arguments << QStringLiteral("--csv") << output;
        CliLimits limits;
        limits.permissionsEnforced = content.kind == Kind::UnreadableFolder;
        const CliRun run = runTessaroCli(arguments, limits);
        // The CLI reports through its exit code and stderr, not through the recorded services, so
        // its error comes from run.err.
        QCOMPARE(run.exitCode, 1);
        error = run.err;
    } else {
        // The window opens the golden project before arrange puts the content, so the hostile
        // document is met only when the button is clicked.
        const std::unique_ptr<TFTessaroFirmWare> window = openWindow(program);
        QVERIFY(window->workspace().isProjectOpen());
        arrange();
        // Any save prompt is answered with a path inside the program folder, so a written file
        // would show in the snapshot.
        program.recording.saveChooser.answer = output;
        // Any path that is neither Update Device nor EDS File falls through to the GSD button.
        const QString button = path == QLatin1String("Update Device") ? QStringLiteral("Btn_CreateBin")
                               : path == QLatin1String("EDS File")    ? QStringLiteral("Btn_EDS")
                                                                      : QStringLiteral("Btn_GSD");
        window->Btn_Click(button);
    }
    unlock();

    QCOMPARE(snapshot(program.dir.path()), before);
    QCOMPARE(readBytes(outside.file), outside.bytes);
    // Only victim.txt may remain outside, so nothing was created through the dangling link.
    QCOMPARE(QDir(outside.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("victim.txt")});
    // The CLI rows took their error from stderr above, so only the window, dialog and editor rows
    // read the recorded messages.
    if (!path.startsWith(QLatin1String("tessaro-cli"))) {
        QVERIFY(!program.recording.messages.errors.isEmpty());
        if (content.kind != Kind::UnreadableFolder)
            QCOMPARE(program.recording.messages.errors.size(), 1);
        error = program.recording.messages.errors[0];
    }
    // check names each document of the project it was given by its file name alone.
    if (path == QLatin1String("tessaro-cli check"))
        QVERIFY2(error.contains(QFileInfo(documentPath).fileName() + QStringLiteral(": ") + reason), qPrintable(error));
    else
        QVERIFY2(names(error, documentPath), qPrintable(error));
}

// QTEST_MAIN builds the QApplication that the widgets and activeModalWidget need.
QTEST_MAIN(HostileInputTest)
#include "tst_hostile_input.moc"
