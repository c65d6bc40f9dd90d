#include "description/eds_writer.h"
#include "description/gsd_writer.h"
#include "editors/mapping_editor_harness.h"
#include "editors/ui/communication_settings_dialog.h"
#include "editors/ui/node_guard_dialog.h"
#include "image/bank_file.h"
#include "project/mapping_documents.h"
#include "shell/settings_file.h"
#include "shell/workspace.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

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
        values[Can_Baud] = QStringLiteral("5");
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
                editor->grid().setCellText(r, c, cells[c]);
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

} // namespace

void SaveFailuresTest::failedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("way");
    const QStringList files = {"ParGen.xml (communication settings dialog)", "sdo.xml (SDO server editor)",
                               "sdo_client.xml (SDO client editor)", "pdo.xml (PDO editor)",
                               "NodeGuard.xml (node guarding editor)", "NodeGuard.xml (document writer)",
                               "Tessaro.xml (settings file)",
                               "bank.bin", "EDS file", "GSD file"};
    for (const QString& file : files) {
        for (const char* way : {"missing folder", "read-only file", "file size limit"})
            QTest::addRow("%s, %s", qPrintable(file), way) << file << QString::fromLatin1(way);
    }
}

void SaveFailuresTest::failedSaveKeepsPreviousFile()
{
    QFETCH(QString, file);
    QFETCH(QString, way);

    Program program;
    std::unique_ptr<TFpargen> dialog;
    std::unique_ptr<EditorHarness> harness;
    std::unique_ptr<TFSetNodeGuard> nodeGuard;
    std::unique_ptr<Workspace> settingsWorkspace;
    QString bankProject;
    Save save;  // its functions refer to it and to the objects above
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

    QString error;
    if (way == QLatin1String("missing folder")) {
        save.moveIntoMissingFolder();
        const QString folder = QFileInfo(save.path).path();
        QVERIFY(!QFileInfo::exists(folder));
        error = save.run();
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder + QStringLiteral(" was created")));
        // The error names the file, or the folder that could not be made for it.
        QVERIFY2(error.contains(save.path + QStringLiteral(": ")) || error.contains(folder + QStringLiteral(": ")),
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
    QVERIFY2(error.contains(save.path + QStringLiteral(": ")), qPrintable(error));
}

QTEST_MAIN(SaveFailuresTest)
#include "tst_save_failures.moc"
