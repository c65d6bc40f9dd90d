#include "description/eds_writer.h"
#include "description/gsd_writer.h"
#include "editors/mapping_editor_harness.h"
#include "editors/ui/tf_pargen.h"
#include "editors/ui/tf_set_node_guard.h"
#include "image/bank_file.h"
#include "project/mapping_documents.h"
#include "project/xml_element.h"
#include "shell/settings_file.h"
#include "shell/workspace.h"
#include "support/cli_run.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <csignal>

using namespace tessaro;

// Every file the program writes, saved when the save cannot succeed: into a
// folder that does not exist, over a read-only file, and with the disk taking
// no more than a few bytes (file size limit). Each save reports the failure
// naming the file and leaves the previous file byte for byte as it was, with
// no temporary file left beside it.
class SaveFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();
    void linkOrFifoIsNeverWritten_data();
    void linkOrFifoIsNeverWritten();
    void backupOfLargeUnreadableDocument_data();
    void backupOfLargeUnreadableDocument();
    void commandLineReportsFileSizeLimit_data();
    void commandLineReportsFileSizeLimit();
    void desktopProgramIgnoresFileSizeSignal();
    void commandLineRefusesLinksAndSpecialFiles_data();
    void commandLineRefusesLinksAndSpecialFiles();
};

namespace {

// A save that cannot finish stops the file well below any of these files' sizes.
constexpr qint64 kFileSizeLimit = 64;

// One kind of save: where it writes, how to put a previous file there, and the
// save itself, which returns the error it reported (empty when it reported none).
struct Save {
    QString path;
    std::function<void()> writePreviousFile;
    std::function<QString()> run;
    // Points the save at a file in a folder that does not exist.
    std::function<void()> moveIntoMissingFolder;
};

// A program folder with the project Line1 open.
struct Program {
    QTemporaryDir dir;
    Workspace workspace{dir.path()};
    RecordingServices recording;

    Program()
    {
        QDir().mkpath(workspace.folderForProject(QStringLiteral("Line1")));
        workspace.openProject(QStringLiteral("Line1"));
    }
    QString project() const { return workspace.projectFolder(); }
    QString missingFolder() const { return dir.filePath(QStringLiteral("gone")); }

    void copyProject(const QString& source) { copyProjectFiles(source, project()); }

    QString errorsShown() const { return recording.messages.errors.join(QStringLiteral(" | ")); }
};

QString errorText(const Failure& failure)
{
    return failure ? failure->text() : QString();
}

// The communication settings, saved with OK in their dialog after changing a value.
void communicationSettings(Save& save, Program& program, std::unique_ptr<TFpargen>& dialog)
{
    save.path = program.workspace.parGenPath();
    save.writePreviousFile = [&program, path = save.path] {
        ParGenValues values = ParGenValues::forNewDocument();
        values[ParGenField::Can_Baud] = QStringLiteral("5");
        QVERIFY(!writeParGen(path, values));
    };
    dialog = std::make_unique<TFpargen>(program.workspace, program.recording.services());
    save.run = [&program, &dialog] {
        dialog->show();
        dialog->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("9"));
        // A new document starts at 10K, which the check refuses.
        dialog->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setCurrentIndex(5);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        return program.errorsShown();
    };
    // The dialog writes into the project folder, so the project folder goes away.
    save.moveIntoMissingFolder = [&program] { QVERIFY(QDir(program.project()).removeRecursively()); };
}

// A mapping document, saved with OK in its editor after adding a row.
void mappingEditor(Save& save, const QString& editorName, const QStringList& previousRow, const QStringList& newRow,
                   std::unique_ptr<EditorHarness>& harness)
{
    harness = std::make_unique<EditorHarness>(editorName);
    EditorHarness& h = *harness;
    save.path = h.documentPath;
    save.writePreviousFile = [&h, previousRow] {
        h.show();
        h.fillRow(0, 1, previousRow);
        h.click("Btn_OK");
        QVERIFY(h.accepted());
        QVERIFY(QFileInfo::exists(h.documentPath));
    };
    save.run = [&h, newRow] {
        h.show();
        // Without the previous file row 2 lies below an empty row: save it anyway.
        h.recording.messages.answers = {true};
        h.fillRow(0, 2, newRow);
        h.click("Btn_OK");
        return h.recording.messages.errors.join(QStringLiteral(" | "));
    };
    save.moveIntoMissingFolder = [&h, &save] {
        save.path = h.dir.filePath(QStringLiteral("gone/") + QFileInfo(h.documentPath).fileName());
        h.editor->setDocuments(save.path, h.parGenPath);
    };
}

void nodeGuardDocument(Save& save, Program& program)
{
    save.path = program.workspace.nodeGuardPath();
    const auto table = [](int rows) {
        MappingTable t;
        for (int r = 1; r <= rows; ++r)
            t.append({QString::number(r), QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("node")});
        return QList<MappingTable>{t};
    };
    save.writePreviousFile = [&save, table] { QVERIFY(!writeMappingDocument(nodeGuardLayout(), save.path, table(1))); };
    save.run = [&save, table] { return errorText(writeMappingDocument(nodeGuardLayout(), save.path, table(3))); };
    save.moveIntoMissingFolder = [&save, &program] { save.path = program.missingFolder() + QStringLiteral("/NodeGuard.xml"); };
}

// NodeGuard.xml, saved with OK in the node guarding editor after adding a row.
void nodeGuardEditor(Save& save, Program& program, std::unique_ptr<TFSetNodeGuard>& editor)
{
    save.path = program.workspace.nodeGuardPath();
    editor = std::make_unique<TFSetNodeGuard>(program.recording.services());
    editor->setDocument(save.path);
    const auto okWithRows = [&editor, &program](int rows) {
        editor->hide();
        editor->show();
        for (int r = 1; r <= rows; ++r) {
            const QStringList cells = {QString::number(r), QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("node")};
            for (int c = 0; c < cells.size(); ++c)
                editor->grid().tableModel().setCellText(r, c, cells[c]);
        }
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        return program.errorsShown();
    };
    save.writePreviousFile = [okWithRows, &save] {
        QCOMPARE(okWithRows(1), QString());
        QVERIFY(QFileInfo::exists(save.path));
    };
    save.run = [okWithRows] { return okWithRows(3); };
    save.moveIntoMissingFolder = [&editor, &save, &program] {
        save.path = program.missingFolder() + QStringLiteral("/NodeGuard.xml");
        editor->setDocument(save.path);
    };
}

void settingsFile(Save& save, Program& program, std::unique_ptr<Workspace>& workspace)
{
    workspace = std::make_unique<Workspace>(program.dir.path());
    save.path = workspace->settingsPath();
    save.writePreviousFile = [&workspace] { QVERIFY(!Save_Setting(*workspace)); };
    save.run = [&workspace] {
        workspace->openProject(QStringLiteral("Line1"));
        workspace->setLastIpAddress(QStringLiteral("10.0.0.7"));
        return errorText(Save_Setting(*workspace));
    };
    save.moveIntoMissingFolder = [&workspace, &save, &program] {
        workspace = std::make_unique<Workspace>(program.missingFolder());
        save.path = workspace->settingsPath();
    };
}

void bankFile(Save& save, Program& program, QString& projectFolder)
{
    projectFolder = program.project();
    save.path = bankFilePath(projectFolder);
    save.writePreviousFile = [&projectFolder] { QVERIFY(!writeBankFile(projectFolder, QByteArray(2048, '\x11'))); };
    save.run = [&projectFolder] { return errorText(writeBankFile(projectFolder, QByteArray(4096, '\x22'))); };
    // bin/ is created when missing, but never the project folder around it.
    save.moveIntoMissingFolder = [&projectFolder, &save, &program] {
        projectFolder = program.missingFolder();
        save.path = bankFilePath(projectFolder);
    };
}

void descriptionFile(Save& save, Program& program, const QString& source, const QString& fileName,
                     Failure (*write)(const QString& projectFolder, const QString& path))
{
    program.copyProject(source);
    save.path = program.dir.filePath(fileName);
    save.writePreviousFile = [&save] { writeBytes(save.path, "an older file\r\n"); };
    save.run = [&save, &program, write] { return errorText(write(program.project(), save.path)); };
    save.moveIntoMissingFolder = [&save, &program, fileName] { save.path = program.missingFolder() + QLatin1Char('/') + fileName; };
}

// Everything in the folder, hidden files included, with sizes: a temporary file left behind shows.
QStringList folderListing(const QString& folder)
{
    QStringList listing;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        listing << entry.fileName() + QLatin1Char(' ') + QString::number(entry.size());
    return listing;
}

// Every kind of save with the objects it needs, alive as long as the fixture.
struct SaveFixture {
    Program program;
    std::unique_ptr<TFpargen> dialog;
    std::unique_ptr<EditorHarness> harness;
    std::unique_ptr<TFSetNodeGuard> nodeGuard;
    std::unique_ptr<Workspace> settingsWorkspace;
    QString bankProject;
    Save save;  // its functions refer to it and to the objects above

    explicit SaveFixture(const QString& file)
    {
        if (file.startsWith(QLatin1String("ParGen.xml")))
            communicationSettings(save, program, dialog);
        else if (file.startsWith(QLatin1String("sdo.xml")))
            mappingEditor(save, QStringLiteral("server"), {"0x2000", "1", "2", "0", "0", "old"},
                          {"0x2001", "2", "4", "2", "0", "new"}, harness);
        else if (file.startsWith(QLatin1String("sdo_client.xml")))
            mappingEditor(save, QStringLiteral("client"), {"1", "0x1000", "1", "2", "0", "0", "old"},
                          {"2", "0x1001", "2", "4", "2", "0", "new"}, harness);
        else if (file.startsWith(QLatin1String("pdo.xml")))
            mappingEditor(save, QStringLiteral("pdo"), {"0x181", "8", "0", "0x00", "old"}, {"0x182", "4", "8", "0x00", "new"},
                          harness);
        else if (file == QLatin1String("NodeGuard.xml (node guarding editor)"))
            nodeGuardEditor(save, program, nodeGuard);
        else if (file.startsWith(QLatin1String("NodeGuard.xml")))
            nodeGuardDocument(save, program);
        else if (file.startsWith(QLatin1String("Tessaro.xml")))
            settingsFile(save, program, settingsWorkspace);
        else if (file == QLatin1String("bank.bin"))
            bankFile(save, program, bankProject);
        else if (file == QLatin1String("EDS file"))
            descriptionFile(save, program, QStringLiteral(TESSARO_TEST_DATA "/eds/several_pdos"), "GW58213.eds", Write_EDS);
        else
            descriptionFile(save, program, QStringLiteral(TESSARO_TEST_DATA "/gsd/objects_map"), "GW58213.gsd", saveGsdFile);
    }

    // An editor that could not read its document asks before replacing it; the answer is Yes.
    void answerYes()
    {
        program.recording.messages.answers = {true, true};
        if (harness)
            harness->recording.messages.answers = {true, true};
    }
};

const QStringList& everyFileSaved()
{
    static const QStringList files = {"ParGen.xml (communication settings dialog)", "sdo.xml (SDO server editor)",
                                      "sdo_client.xml (SDO client editor)", "pdo.xml (PDO editor)",
                                      "NodeGuard.xml (node guarding editor)", "NodeGuard.xml (document writer)",
                                      "Tessaro.xml (settings file)",
                                      "bank.bin", "EDS file", "GSD file"};
    return files;
}

} // namespace

void SaveFailuresTest::failedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("way");
    for (const QString& file : everyFileSaved()) {
        for (const char* way : {"missing folder", "read-only file", "file size limit"})
            QTest::addRow("%s, %s", qPrintable(file), way) << file << QString::fromLatin1(way);
    }
}

void SaveFailuresTest::failedSaveKeepsPreviousFile()
{
    QFETCH(QString, file);
    QFETCH(QString, way);

    SaveFixture fixture(file);
    Save& save = fixture.save;
    QString error;
    if (way == QLatin1String("missing folder")) {
        save.moveIntoMissingFolder();
        const QString folder = QFileInfo(save.path).path();
        QVERIFY(!QFileInfo::exists(folder));
        error = save.run();
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder + QStringLiteral(" was created")));
        // The error names the file, or the folder that could not be made for it.
        QVERIFY2(error.contains(shownPath(save.path) + QStringLiteral(": ")) || error.contains(shownPath(folder) + QStringLiteral(": ")),
                 qPrintable(error));
        return;
    } else {
        save.writePreviousFile();
        const QByteArray previous = readBytes(save.path);
        QVERIFY(!previous.isEmpty());
        const QString folder = QFileInfo(save.path).path();
        const QStringList listing = folderListing(folder);
        if (way == QLatin1String("read-only file")) {
            ReadOnlyFile readOnly(save.path);
            QVERIFY2(readOnly.isReadOnly(), qPrintable(readOnly.whyNot()));
            error = save.run();
        } else {
            if (!withFileSizeLimit(kFileSizeLimit, [&] { error = save.run(); }))
                QSKIP("no file size limit on this platform");
        }
        QCOMPARE(readBytes(save.path), previous);
        QCOMPARE(folderListing(folder), listing);
    }
    QVERIFY2(error.contains(shownPath(save.path) + QStringLiteral(": ")), qPrintable(error));
}

void SaveFailuresTest::linkOrFifoIsNeverWritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reason");
    const QString link = QStringLiteral("this is a symbolic link, which the program neither reads nor writes through");
    for (const QString& file : everyFileSaved()) {
        // The files the user names may be links; those in a project never.
        const bool named = file.startsWith(QLatin1String("Tessaro.xml")) || file.endsWith(QLatin1String(" file"));
        if (!named)
            QTest::addRow("%s, symbolic link to a file outside", qPrintable(file)) << file << "link" << link;
        QTest::addRow("%s, FIFO", qPrintable(file)) << file << "fifo"
                                                    << "this is a FIFO (named pipe), not a regular file";
    }
    QTest::newRow("bank.bin, bin folder a symbolic link to a folder outside") << "bank.bin" << "bin link" << link;
}

// A link in the project would carry the write (or the backup copy) to a file
// outside it, and a FIFO would take the place of a file; each is refused
// before anything is written, the message naming it, nothing changed.
void SaveFailuresTest::linkOrFifoIsNeverWritten()
{
    QFETCH(QString, file);
    QFETCH(QString, way);
    QFETCH(QString, reason);

    SaveFixture fixture(file);
    Save& save = fixture.save;
    save.writePreviousFile();
    const QByteArray previous = readBytes(save.path);
    QTemporaryDir outside;
    const QString victim = outside.filePath(QFileInfo(save.path).fileName());
    writeBytes(victim, previous);

    QString named = save.path;
    if (way == QLatin1String("link")) {
        QVERIFY(QFile::remove(save.path));
        if (!makeSymbolicLink(victim, save.path))
            QSKIP("the tests make no symbolic links on this system");
    } else if (way == QLatin1String("bin link")) {
        named = QFileInfo(save.path).path();
        QVERIFY(QDir(named).removeRecursively());
        if (!makeSymbolicLink(outside.path(), named))
            QSKIP("the tests make no symbolic links on this system");
    } else {
        QVERIFY(QFile::remove(save.path));
        if (!makeFifo(save.path))
            QSKIP("no FIFOs on this system");
    }
    const QString folder = QFileInfo(named).path();
    const QStringList listing = folderListing(folder);
    fixture.answerYes();

    const QString error = save.run();
    QVERIFY2(error.contains(named + QStringLiteral(": ")) && error.contains(reason), qPrintable(error));
    QCOMPARE(folderListing(folder), listing);
    QCOMPARE(readBytes(victim), previous);
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(victim).fileName()});
    if (way == QLatin1String("fifo"))
        QVERIFY(!QFileInfo(save.path).isFile() && QFileInfo::exists(save.path));
    else
        QVERIFY(QFileInfo(named).isSymLink());
}

void SaveFailuresTest::backupOfLargeUnreadableDocument_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("limited");
    const QList<QPair<QString, QStringList>> editors = {
        {"server", {"0x2000", "1", "2", "0", "0", "new"}},
        {"client", {"1", "0x1000", "1", "2", "0", "0", "new"}},
        {"pdo", {"0x181", "8", "0", "0x00", "new"}},
    };
    for (const auto& [editor, row] : editors) {
        QTest::addRow("%s editor, room for the backup", qPrintable(editor)) << editor << row << false;
        QTest::addRow("%s editor, file size limit", qPrintable(editor)) << editor << row << true;
    }
}

// OK over a document too large to read keeps it as NAME.bak first, copied in
// pieces; when the copy cannot be made the document stays and nothing is saved.
void SaveFailuresTest::backupOfLargeUnreadableDocument()
{
    QFETCH(QString, editor);
    QFETCH(QStringList, row);
    QFETCH(bool, limited);
    constexpr qint64 kSize = 3 * kMaxXmlFileSize;

    EditorHarness h(editor);
    {
        QFile document(h.documentPath);
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write("<r>");
        QVERIFY(document.resize(kSize));
    }
    h.show();
    QCOMPARE(h.recording.messages.errors.size(), 1);
    h.recording.messages.errors.clear();
    h.fillRow(0, 1, row);
    h.recording.messages.answers = {true};
    const QString backup = h.documentPath + QStringLiteral(".bak");
    if (!limited) {
        h.click("Btn_OK");
        QCOMPARE(h.recording.messages.errors, QStringList());
        QVERIFY(h.accepted());
        QCOMPARE(QFileInfo(backup).size(), kSize);
        QVERIFY(readBytes(h.documentPath).contains("new"));
        return;
    }
    const QStringList listing = folderListing(h.dir.path());
    if (!withFileSizeLimit(1024 * 1024, [&] { h.click("Btn_OK"); }))
        QSKIP("no file size limit on this platform");
    QVERIFY(!h.accepted());
    QCOMPARE(h.recording.messages.errors.size(), 1);
    const QString error = h.recording.messages.errors[0];
    QVERIFY2(error.startsWith(QStringLiteral("The document was not saved.\n") + backup
                              + QStringLiteral(": the old file could not be kept: ")),
             qPrintable(error));
    QCOMPARE(folderListing(h.dir.path()), listing);
}

namespace {

// A copy of the example project for a tessaro-cli run, and the file named on
// its command line; PROJECT and OUT in an argument stand for them.
struct ExampleRun {
    QTemporaryDir dir;
    QString project = dir.filePath(QStringLiteral("Line3"));
    QString out;

    explicit ExampleRun(const QString& outName) : out(dir.filePath(outName)) { copyProjectFiles(exampleProjectPath(), project); }

    QString resolve(QString text) const
    {
        return text.replace(QStringLiteral("PROJECT"), project).replace(QStringLiteral("OUT"), out);
    }
    QStringList resolve(QStringList texts) const
    {
        for (QString& text : texts)
            text = resolve(text);
        return texts;
    }
};

} // namespace

void SaveFailuresTest::commandLineReportsFileSizeLimit_data()
{
    QTest::addColumn<QStringList>("arguments");  // PROJECT stands for the project folder, OUT for the file named
    QTest::addColumn<QString>("written");        // the file the command writes
    QTest::newRow("image into bin/bank.bin") << QStringList{"image", "PROJECT"} << "PROJECT/bin/bank.bin";
    QTest::newRow("image -o") << QStringList{"image", "PROJECT", "-o", "OUT"} << "OUT";
    QTest::newRow("eds -o") << QStringList{"eds", "PROJECT", "-o", "OUT"} << "OUT";
    QTest::newRow("gsd -o") << QStringList{"gsd", "PROJECT", "-o", "OUT"} << "OUT";
    QTest::newRow("map --csv") << QStringList{"map", "PROJECT", "--csv", "OUT"} << "OUT";
}

// The real tessaro-cli under a file size limit, with SIGXFSZ at its default:
// the write past the limit is a save error, not the end of the program.
void SaveFailuresTest::commandLineReportsFileSizeLimit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
#ifndef Q_OS_UNIX
    QSKIP("no file size limit on this platform");
#endif
    const ExampleRun example(QStringLiteral("out/written.file"));
    arguments = example.resolve(arguments);
    const QString target = example.resolve(written);
    const QByteArray previous = "an older file\n";
    writeBytes(target, previous);
    const QStringList listing = folderListing(QFileInfo(target).path());

    CliLimits limits;
    limits.fileSizeLimit = kFileSizeLimit;
    const CliRun run = runTessaroCli(arguments, limits);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(target + QStringLiteral(": ")), qPrintable(run.err));
    QCOMPARE(readBytes(target), previous);
    QCOMPARE(folderListing(QFileInfo(target).path()), listing);
}

// The desktop program cannot be driven from here, so its disposition of
// SIGXFSZ is read from the system once it has started (Linux).
void SaveFailuresTest::desktopProgramIgnoresFileSizeSignal()
{
#ifdef Q_OS_LINUX
    // The program keeps its folders beside its executable, so it runs from a copy.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("tessaro"));
    QVERIFY(QFile::copy(QStringLiteral(TESSARO_BIN_DIR "/tessaro"), program));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    process.start(program, {});
    QVERIFY(process.waitForStarted());
    // PROJECTS is created once main() has set up the program.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dir.filePath(QStringLiteral("PROJECTS"))).isDir(), 30000);
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    QVERIFY(status.open(QIODevice::ReadOnly));
    quint64 ignored = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    process.kill();
    process.waitForFinished();
    QVERIFY2(ignored & (quint64(1) << (SIGXFSZ - 1)), "SIGXFSZ is not ignored");
#else
    QSKIP("the signal dispositions of a process are read from /proc");
#endif
}

void SaveFailuresTest::commandLineRefusesLinksAndSpecialFiles_data()
{
    QTest::addColumn<QStringList>("arguments");  // PROJECT stands for the project folder, OUT for the file named
    QTest::addColumn<QString>("what");           // what is put where the command writes
    QTest::addColumn<QString>("named");          // the path the message names
    QTest::addColumn<QString>("reason");
    const QString link = QStringLiteral("this is a symbolic link, which the program neither reads nor writes through");
    const QString fifo = QStringLiteral("this is a FIFO (named pipe), not a regular file");
    const QStringList image{"image", "PROJECT"};
    QTest::newRow("image, bank.bin a link outside") << image << "bank link" << "PROJECT/bin/bank.bin" << link;
    QTest::newRow("image, bin a link outside") << image << "bin link" << "PROJECT/bin" << link;
    QTest::newRow("image, bank.bin a FIFO") << image << "bank fifo" << "PROJECT/bin/bank.bin" << fifo;
    QTest::newRow("image -o FIFO") << QStringList{"image", "PROJECT", "-o", "OUT"} << "out fifo" << "OUT" << fifo;
    QTest::newRow("image -o character device") << QStringList{"image", "PROJECT", "-o", "OUT"} << "out device" << "OUT"
                                               << "this is a device, not a regular file";
    QTest::newRow("eds -o FIFO") << QStringList{"eds", "PROJECT", "-o", "OUT"} << "out fifo" << "OUT" << fifo;
    QTest::newRow("gsd -o FIFO") << QStringList{"gsd", "PROJECT", "-o", "OUT"} << "out fifo" << "OUT" << fifo;
    QTest::newRow("map --csv FIFO") << QStringList{"map", "PROJECT", "--csv", "OUT"} << "out fifo" << "OUT" << fifo;
}

// The real tessaro-cli never writes through a link in the project, and never
// replaces a FIFO or a device with a file, whatever it was told to write.
void SaveFailuresTest::commandLineRefusesLinksAndSpecialFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, what);
    QFETCH(QString, named);
    QFETCH(QString, reason);

    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("bank.bin"));
    const QByteArray victimBytes = "a file of the user's, outside the project\n";
    writeBytes(victim, victimBytes);
    const ExampleRun example(QStringLiteral("written"));
    arguments = example.resolve(arguments);
    named = example.resolve(named);
    const QString& project = example.project;
    const QString& out = example.out;

    const QString bank = project + QStringLiteral("/bin/bank.bin");
    QDir().mkpath(QFileInfo(bank).path());
    bool made = true;
    if (what == QLatin1String("bank link"))
        made = makeSymbolicLink(victim, bank);
    else if (what == QLatin1String("bin link"))
        made = QDir(QFileInfo(bank).path()).removeRecursively() && makeSymbolicLink(outside.path(), QFileInfo(bank).path());
    else if (what == QLatin1String("bank fifo"))
        made = makeFifo(bank);
    else if (what == QLatin1String("out fifo"))
        made = makeFifo(out);
    else
        made = makeCharacterDevice(out);
    if (!made)
        QSKIP("this kind of file cannot be made here");
    const QStringList listing = folderListing(QFileInfo(named).path());

    const CliRun run = runTessaroCli(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("tessaro-cli: ") + named + QStringLiteral(": ") + reason + QLatin1Char('\n'));
    QCOMPARE(folderListing(QFileInfo(named).path()), listing);
    QVERIFY(!QFileInfo(named).isFile() || QFileInfo(named).isSymLink());
    QCOMPARE(readBytes(victim), victimBytes);
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("bank.bin")});
}

QTEST_MAIN(SaveFailuresTest)
#include "tst_save_failures.moc"
