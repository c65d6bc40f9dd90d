/*
 * Times the main operations on the largest project the editors accept: building and writing the
 * configuration image, generating GSD and EDS output, loading, checking, pasting into and saving
 * the mapping editors, and parsing the project's XML documents, plus reading crafted documents
 * that sit just under the size limit. Each benchmark builds its project in a temporary directory
 * before its timed loop, so writing the documents is never measured. Any failure inside a loop
 * calls die, which ends the process, so a broken path never yields a timing. main sets up a
 * QApplication before any benchmark runs, because the editors and dialogs are widgets.
 */
#include "description/eds_writer.h"
#include "description/gsd_writer.h"
#include "editors/mapping_checks.h"
#include "editors/mapping_editor_descriptions.h"
#include "editors/ui/mapping_grid.h"
#include "editors/ui/swap_dialogs.h"
#include "editors/ui/tf_pargen.h"
#include "editors/ui/tf_set_node_guard.h"
#include "editors/ui/tf_set_pdo_access.h"
#include "editors/ui/tf_set_sdo_client_access.h"
#include "editors/ui/tf_set_sdo_server_access.h"
#include "image/bank_file.h"
#include "image/configuration_image.h"
#include "project/mapping_documents.h"
#include "project/pargen_document.h"
#include "project/xml_element.h"
#include "shell/workspace.h"
#include "support/recording_services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace tessaro;

// The largest project the editors allow: 244 rows in each SDO list, 30 in each
// PDO list, 32 guarded nodes, both PROFIBUS areas at 244 bytes. Every row
// passes its editor's checks, so a check or a save goes through all of them.

namespace {

// Prints the message with a "bench:" prefix and exits with status 1.
void die(const QString& what)
{
    std::fprintf(stderr, "bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Formats the value as uppercase hexadecimal with a 0x prefix, e.g. 0x18A gives "0x18A" rather
// than "0x18a".
QString hex(int value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// Builds two tables of 244 rows each. In every row the first shared column is 0x2000 for the first
// list and 0x2001 for the second, followed by r, "1", r - 1 (counting 0 to 243), "0" and a label.
QList<MappingTable> sdoTables(bool client)
{
    QList<MappingTable> tables(2);
    for (int list = 0; list < 2; ++list) {
        for (int r = 1; r <= 244; ++r) {
            MappingRow row;
            // Client rows carry one extra leading column, 1 + r % 127, which cycles through 2..127
            // and then wraps: r = 126 gives 127 and r = 127 gives 1.
            if (client)
                row << QString::number(1 + r % 127);
            row << hex(0x2000 + list) << QString::number(r) << QStringLiteral("1") << QString::number(r - 1)
                << QStringLiteral("0") << QStringLiteral("Value %1").arg(r);
            tables[list].append(row);
        }
    }
    return tables;
}

// Builds two lists of 30 rows. The first column runs 0x181..0x19E in the first list and
// 0x201..0x21E in the second. The third column steps by 8, so r = 30 gives 232.
QList<MappingTable> pdoTables()
{
    QList<MappingTable> tables(2);
    for (int list = 0; list < 2; ++list) {
        for (int r = 1; r <= 30; ++r)
            tables[list].append({hex((list ? 0x200 : 0x180) + r), QStringLiteral("8"), QString::number((r - 1) * 8),
                                 QStringLiteral("0"), QStringLiteral("PDO %1").arg(r)});
    }
    return tables;
}

// Builds a single table of 32 rows numbered 1 to 32, each with "100" and "3".
QList<MappingTable> nodeGuardTables()
{
    MappingTable table;
    for (int r = 1; r <= 32; ++r)
        table.append({QString::number(r), QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("Node %1").arg(r)});
    return {table};
}

// Owns a temporary directory and a workspace rooted in it, and fills the project "Largest" with
// ParGen and the four mapping documents. Both are removed when the object goes out of scope.
class LargestProject {
public:
    // The objectsMap argument only sets GDS_PDO. Node guarding is always on, so the node guard
    // document is always relevant to the image.
    explicit LargestProject(bool objectsMap) : m_workspace(m_dir.path())
    {
        QDir().mkpath(m_workspace.folderForProject(QStringLiteral("Largest")) + QStringLiteral("/bin"));
        m_workspace.openProject(QStringLiteral("Largest"));
        ParGenValues values = ParGenValues::forNewDocument();
        values[GDS_PDO] = objectsMap ? QStringLiteral("1") : QStringLiteral("0");
        values[Node_Guard] = QStringLiteral("1");
        values[Can_Baud] = QStringLiteral("7");  // a new document's 10K fails the dialog's check
        // Each write goes through check, so a benchmark never starts on a partly written project.
        check(writeParGen(m_workspace.parGenPath(), values));
        check(writeMappingDocument(sdoServerLayout(), m_workspace.sdoPath(), sdoTables(false)));
        check(writeMappingDocument(sdoClientLayout(), m_workspace.sdoClientPath(), sdoTables(true)));
        check(writeMappingDocument(pdoLayout(), m_workspace.pdoPath(), pdoTables()));
        check(writeMappingDocument(nodeGuardLayout(), m_workspace.nodeGuardPath(), nodeGuardTables()));
    }

    const Workspace& workspace() const { return m_workspace; }
    QString folder() const { return m_workspace.projectFolder(); }
    // Derives the document paths from the project folder again on every call.
    ProjectDocumentPaths paths() const { return ProjectDocumentPaths::inFolder(folder()); }
    // Places an output file at the top of the temporary directory, which QTemporaryDir deletes on
    // destruction.
    QString output(const QString& name) const { return m_dir.filePath(name); }

private:
    // A Failure that converts to true carries an error, and its text ends the run.
    static void check(const Failure& failure)
    {
        if (failure)
            die(failure->text());
    }

    // Must stay declared before m_workspace. Members are initialised in declaration order, and the
    // workspace constructor reads m_dir.path().
    QTemporaryDir m_dir;
    Workspace m_workspace;
};

// ---- image, GSD and EDS of the largest project; argument: objects map off (0) or on (1)

void buildImage(benchmark::State& state)
{
    // The project is built once, outside the loop. Each iteration then reads every document from
    // disk and builds the image in memory. DoNotOptimize keeps the result from being discarded.
    const LargestProject project(state.range(0));
    for (auto _ : state) {
        const Result<QByteArray> image = buildImageFromFiles(project.paths());
        if (!image)
            die(image.error().text());
        benchmark::DoNotOptimize(image->size());
    }
}

// Same work as buildImage plus writeBankFile on every iteration, so the difference between the two
// gives the cost of the write.
void buildAndWriteImage(benchmark::State& state)
{
    const LargestProject project(state.range(0));
    for (auto _ : state) {
        const Result<QByteArray> image = buildImageFromFiles(project.paths());
        if (!image)
            die(image.error().text());
        if (const Failure failure = writeBankFile(project.folder(), *image))
            die(failure->text());
    }
}

// The build runs in full on every iteration, and no file is written.
void buildGsd(benchmark::State& state)
{
    const LargestProject project(state.range(0));
    for (auto _ : state) {
        const Result<QStringList> lines = Write_GSD(project.folder());
        // With the objects map on, the largest project holds more modules than
        // a GSD file may describe: what is measured then is reading the project
        // and reaching that refusal.
        if (!lines && !state.range(0))
            die(lines.error().text());
        benchmark::DoNotOptimize(lines.ok());
    }
}

// Runs with the objects map off only, since with it on the GSD is refused, as buildGsd shows.
void writeGsd(benchmark::State& state)
{
    const LargestProject project(false);
    for (auto _ : state) {
        if (const Failure failure = saveGsdFile(project.folder(), project.output(QStringLiteral("out.gsd"))))
            die(failure->text());
    }
}

// Reads the PDO lists and builds the EDS lines in memory without writing a file.
void buildEds(benchmark::State& state)
{
    const LargestProject project(state.range(0));
    for (auto _ : state) {
        const Result<EdsPdoLists> pdos = Read_EDS_PDO(project.folder());
        if (!pdos)
            die(pdos.error().text());
        benchmark::DoNotOptimize(edsLines(*pdos).size());
    }
}

// Writes out.eds outside the project folder on every iteration, overwriting the previous one.
void writeEds(benchmark::State& state)
{
    const LargestProject project(state.range(0));
    for (auto _ : state) {
        if (const Failure failure = Write_EDS(project.folder(), project.output(QStringLiteral("out.eds"))))
            die(failure->text());
    }
}

// ---- the editors with full grids; argument: 0 SDO server, 1 SDO client, 2 PDO

struct MappingEditorUnderTest {
    // Collects the messages the editor would show. load and the benchmarks read its errors, which
    // are never cleared, so an error recorded once fails every later check of them.
    RecordingServices recording;
    // Passed by reference to the editor.
    SwapDialogs swaps;
    // Declared after recording and swaps, so it is destroyed first, while the objects it was given
    // still exist.
    std::unique_ptr<MappingEditor> editor;
    QString documentPath;

    // which selects the editor and its document: 0 gives the SDO server, 1 the SDO client, and any
    // other value the PDO editor.
    MappingEditorUnderTest(const LargestProject& project, int which)
    {
        const Workspace& w = project.workspace();
        if (which == 0) {
            editor = std::make_unique<TFSetSDOServerAccess>(recording.services(), swaps);
            documentPath = w.sdoPath();
        } else if (which == 1) {
            editor = std::make_unique<TFSetSDOClientAccess>(recording.services(), swaps);
            documentPath = w.sdoClientPath();
        } else {
            editor = std::make_unique<TFSetPDOAccess>(recording.services(), swaps);
            documentPath = w.pdoPath();
        }
        // The documents must be set before load, since showing the editor is what load measures.
        editor->setDocuments(documentPath, w.parGenPath());
        load();
    }
    // Hides and then shows the editor so that every call is a fresh show, even when the editor is
    // already visible.
    void load()
    {
        editor->hide();
        editor->show();
        if (!recording.messages.errors.isEmpty())
            die(recording.messages.errors.join(QLatin1Char('\n')));
    }
};

// Uses the same mapping as the constructor, so any value other than 0 or 1 is labelled PDO.
const char* editorName(int which)
{
    return which == 0 ? "SDO server" : which == 1 ? "SDO client" : "PDO";
}

// Times repeated hide and show of an editor that already has full grids.
void editorLoad(benchmark::State& state)
{
    const LargestProject project(false);
    MappingEditorUnderTest e(project, int(state.range(0)));
    state.SetLabel(editorName(int(state.range(0))));
    for (auto _ : state)
        e.load();
}

// controllo_dati returns false when a row fails its check. Every row is valid here, so a false
// result ends the run with the recorded errors.
void editorCheck(benchmark::State& state)
{
    const LargestProject project(false);
    MappingEditorUnderTest e(project, int(state.range(0)));
    state.SetLabel(editorName(int(state.range(0))));
    for (auto _ : state) {
        if (!e.editor->controllo_dati())
            die(e.recording.messages.errors.join(QLatin1Char('\n')));
    }
}

// Each iteration checks and then writes the document. The next iteration reads back the file the
// previous one wrote.
void editorSave(benchmark::State& state)
{
    const LargestProject project(false);
    MappingEditorUnderTest e(project, int(state.range(0)));
    state.SetLabel(editorName(int(state.range(0))));
    for (auto _ : state) {
        e.editor->Btn_OKClick();  // checks, then writes the document
        if (e.editor->result() != QDialog::Accepted)
            die(e.recording.messages.errors.join(QLatin1Char('\n')));
        // Resets the result so the Accepted test in the next iteration reflects that iteration's
        // click, not an earlier one.
        e.editor->setResult(0);
    }
}

// A paste over the whole first table of an editor with full grids, every cell
// changing, as one step of the history: two blocks pasted in turn.
void editorPaste(benchmark::State& state)
{
    const LargestProject project(false);
    MappingEditorUnderTest e(project, int(state.range(0)));
    state.SetLabel(editorName(int(state.range(0))));
    // Takes the first table's grid, whose model is used for both building the blocks and verifying
    // the paste.
    MappingGrid& grid = e.editor->grid(0);
    MappingTableModel& table = grid.tableModel();
    const int rows = table.dataRowCount();
    // Two tab-separated blocks with a line per data row. Every cell is distinct between them, e.g.
    // block 0 row 3 column 2 reads "b0r3c2" and block 1 reads "b1r3c2". Pasting them alternately
    // therefore changes every cell each time.
    QString blocks[2];
    for (int b = 0; b < 2; ++b) {
        for (int r = 1; r <= rows; ++r) {
            QStringList cells;
            for (int c = 0; c < table.dataColumnCount(); ++c)
                cells << QStringLiteral("b%1r%2c%3").arg(b).arg(r).arg(c);
            blocks[b] += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    int turn = 0;
    for (auto _ : state) {
        // Data rows are addressed from 1, so the paste starts at the first data row and first
        // column.
        grid.setCurrentDataCell(1, 0);
        grid.paste(blocks[turn]);
        // The verification and the history reset that follow are kept out of the timing.
        state.PauseTiming();
        // Compares the first cell of the last data row with what this block put there, proving the
        // paste covered the whole table.
        if (table.cellText(rows, 0) != QStringLiteral("b%1r%2c0").arg(turn).arg(rows))
            die(QStringLiteral("the paste did not reach the last row"));
        // Without clearing, the undo history would grow by one step per iteration and skew later
        // pastes.
        table.history().clear();
        turn = 1 - turn;
        state.ResumeTiming();
    }
}

// The same three steps without any widget: read the document, check the tables, write it.
void documentReadCheckWrite(benchmark::State& state)
{
    const LargestProject project(false);
    const int which = int(state.range(0));
    // Any value other than 0 or 1 selects the PDO editor, matching path below.
    const MappingEditorDescription& editor = which == 0 ? sdoServerEditor() : which == 1 ? sdoClientEditor() : pdoEditor();
    const Workspace& w = project.workspace();
    const QString path = which == 0 ? w.sdoPath() : which == 1 ? w.sdoClientPath() : w.pdoPath();
    state.SetLabel(editorName(which));
    for (auto _ : state) {
        const MappingReadResult read = readMappingDocument(*editor.document, path);
        if (read.error)
            die(read.error->text());
        // The tables are checked with default-constructed AreaSizes rather than sizes read from
        // ParGen.
        if (const auto failure = checkMappingTables(editor, read.tables, AreaSizes{}))
            die(failure->text);
        // Writes back to the same path, so each iteration reads the file the previous one wrote.
        if (const Failure failure = writeMappingDocument(*editor.document, path, read.tables))
            die(failure->text());
    }
}

// Reads and writes the node guard document, with no check step between the two.
void nodeGuardReadWrite(benchmark::State& state)
{
    const LargestProject project(false);
    const QString path = project.workspace().nodeGuardPath();
    for (auto _ : state) {
        const MappingReadResult read = readMappingDocument(nodeGuardLayout(), path);
        if (read.error)
            die(read.error->text());
        if (const Failure failure = writeMappingDocument(nodeGuardLayout(), path, read.tables))
            die(failure->text());
    }
}

// The node guarding editor with a full grid; argument: 0 load, 1 check, 2 OK (check and save).
void nodeGuardEditor(benchmark::State& state)
{
    // Step 0 times hide and show, step 1 the check, and any other value OK with its save.
    const LargestProject project(false);
    RecordingServices recording;
    TFSetNodeGuard editor(recording.services());
    editor.setDocument(project.workspace().nodeGuardPath());
    const int step = int(state.range(0));
    state.SetLabel(step == 0 ? "load" : step == 1 ? "check" : "save");
    // Shown once before the loop so the check and save steps work on a loaded editor.
    editor.show();
    for (auto _ : state) {
        if (step == 0) {
            editor.hide();
            editor.show();
        } else if (step == 1) {
            if (!editor.controlla_Dati())
                die(recording.messages.errors.join(QLatin1Char('\n')));
        } else {
            editor.Btn_OKClick();
            if (editor.result() != QDialog::Accepted)
                die(recording.messages.errors.join(QLatin1Char('\n')));
            // Resets the result so the Accepted test in the next iteration reflects that
            // iteration's click.
            editor.setResult(0);
        }
    }
}

// Uses the same step argument as nodeGuardEditor, on the communication settings dialog built from
// the workspace.
void communicationSettingsDialog(benchmark::State& state)
{
    const LargestProject project(false);
    RecordingServices recording;
    TFpargen dialog(project.workspace(), recording.services());
    const int step = int(state.range(0));
    state.SetLabel(step == 0 ? "load" : step == 1 ? "check" : "save");
    dialog.show();
    for (auto _ : state) {
        if (step == 0) {
            dialog.hide();
            dialog.show();
        } else if (step == 1) {
            if (!dialog.Controllo_Dati())
                die(recording.messages.errors.join(QLatin1Char('\n')));
        } else {
            // Saving goes through the button named Btn_OK, found by object name and clicked
            // through the meta-object system.
            QMetaObject::invokeMethod(dialog.findChild<QObject*>(QStringLiteral("Btn_OK")), "click");
            if (dialog.result() != QDialog::Accepted)
                die(recording.messages.errors.join(QLatin1Char('\n')));
            dialog.setResult(0);
        }
    }
}

// ---- parsing only: the same documents, argument: 0 ParGen, 1 sdo, 2 sdo_client, 3 pdo, 4 NodeGuard

QString documentPath(const LargestProject& project, int which)
{
    // The argument indexes the list ParGen, sdo, sdo_client, pdo, NodeGuard. QList::value returns
    // an empty QString for an index outside 0..4.
    const ProjectDocumentPaths p = project.paths();
    return QList<QString>{p.parGen, p.sdo, p.sdoClient, p.pdo, p.nodeGuard}.value(which);
}

// Only tokenizes the file with QXmlStreamReader and counts the tokens, without building anything
// from them. This gives a baseline for readTree.
void parseOnly(benchmark::State& state)
{
    const LargestProject project(false);
    const QString path = documentPath(project, int(state.range(0)));
    state.SetLabel(qPrintable(QFileInfo(path).fileName()));
    for (auto _ : state) {
        // The file is reopened on every iteration, so the open is part of the measured time.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            die(path);
        QXmlStreamReader reader(&file);
        qsizetype tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        if (reader.hasError())
            die(reader.errorString());
        benchmark::DoNotOptimize(tokens);
    }
}

// Reads the same file into an XmlElement tree, measuring what the project readers pay on top of
// plain tokenizing.
void readTree(benchmark::State& state)
{
    const LargestProject project(false);
    const QString path = documentPath(project, int(state.range(0)));
    state.SetLabel(qPrintable(QFileInfo(path).fileName()));
    for (auto _ : state) {
        const Result<XmlElement> root = readXmlFile(path, Links::Refused);
        if (!root)
            die(root.error().text());
        benchmark::DoNotOptimize(root->children().size());
    }
}

// ---- crafted documents: shapes of XML just under the 4 MiB limit that could
// make a reader slow, each put in all five documents of a project and read as
// Update Device reads them. Argument: the shape's index in craftedShapes().

// Repeats `unit` between `head` and `tail` up to just under the read limit.
QByteArray filledDocument(const QByteArray& head, const QByteArray& unit, const QByteArray& tail)
{
    // Fits whole units only. For example, with head "<Par_Gen>" (9 bytes), tail "</Par_Gen>" (10
    // bytes) and unit "<a/>" (4 bytes), the unit repeats (kMaxXmlFileSize - 19) / 4 times. The
    // result is therefore at most the limit and short of it by less than one unit.
    const qsizetype room = kMaxXmlFileSize - head.size() - tail.size();
    return head + unit.repeated(room / unit.size()) + tail;
}

QList<QPair<const char*, QByteArray>> craftedShapes()
{
    // Eighty thousand attributes named a0 to a79999, each with an empty value, on a single
    // element.
    QByteArray manyAttributes;
    for (int i = 0; i < 80000; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    // One row element carrying exactly kMaxXmlAttributes empty attributes, repeated to fill the
    // document.
    QByteArray fullRow = "<row";
    for (int i = 0; i < kMaxXmlAttributes; ++i)
        fullRow += " a" + QByteArray::number(i) + "=\"\"";
    fullRow += "/>";
    // The benchmark argument is an index into this list, registered as DenseRange(0, 11) for its
    // 12 entries. Adding a shape requires widening that range.
    return {
        {"80,000 attributes on one element", "<Par_Gen" + manyAttributes + "/>"},
        {"elements with 64 attributes each", filledDocument("<Par_Gen>", fullRow, "</Par_Gen>")},
        {"empty elements", filledDocument("<Par_Gen>", "<a/>", "</Par_Gen>")},
        {"empty rows", filledDocument("<SDO_Access><ProfiBUS_IN>", "<row/>", "</ProfiBUS_IN></SDO_Access>")},
        {"nesting 62 deep, repeated", filledDocument("<Par_Gen>", QByteArray("<a>").repeated(62) + QByteArray("</a>").repeated(62), "</Par_Gen>")},
        {"character references", filledDocument("<Par_Gen><TSDO_ID>", "&#13;", "</TSDO_ID></Par_Gen>")},
        {"entity references", filledDocument("<Par_Gen><TSDO_ID>", "&amp;", "</TSDO_ID></Par_Gen>")},
        {"comments", filledDocument("<Par_Gen>", "<!---->", "</Par_Gen>")},
        {"processing instructions", filledDocument("<Par_Gen>", "<?a?>", "</Par_Gen>")},
        {"CDATA sections", filledDocument("<Par_Gen>", "<![CDATA[]]>", "</Par_Gen>")},
        {"one long attribute value", filledDocument("<Par_Gen a=\"", "=", "\"/>")},
        {"one long element name", filledDocument("<Par_Gen><", "a", "/></Par_Gen>")},
    };
}

void craftedProject(benchmark::State& state)
{
    const auto [name, bytes] = craftedShapes().value(int(state.range(0)));
    state.SetLabel(name);
    // All five documents of the project get the same bytes. The folder holds nothing else.
    QTemporaryDir dir;
    const ProjectDocumentPaths paths = ProjectDocumentPaths::inFolder(dir.path());
    for (const QString& path : {paths.parGen, paths.sdo, paths.sdoClient, paths.pdo, paths.nodeGuard}) {
        QFile file(path);
        // A short write would measure a smaller document than intended, so it ends the run.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            die(path);
    }
    // Unlike buildImage, a failed build is expected here and does not end the run. Only whether it
    // succeeded is kept.
    for (auto _ : state)
        benchmark::DoNotOptimize(buildImageFromFiles(paths).ok());
}

} // namespace

// DenseRange includes both ends, and every benchmark reports in milliseconds.
BENCHMARK(craftedProject)->ArgName("shape")->DenseRange(0, 11)->Unit(benchmark::kMillisecond);
BENCHMARK(buildImage)->ArgName("objects_map")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(buildAndWriteImage)->ArgName("objects_map")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(buildGsd)->ArgName("objects_map")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(writeGsd)->Unit(benchmark::kMillisecond);
BENCHMARK(buildEds)->ArgName("objects_map")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(writeEds)->ArgName("objects_map")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(editorLoad)->ArgName("editor")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(editorCheck)->ArgName("editor")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(editorPaste)->ArgName("editor")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(editorSave)->ArgName("editor")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(documentReadCheckWrite)->ArgName("editor")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(nodeGuardReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(nodeGuardEditor)->ArgName("step")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(communicationSettingsDialog)->ArgName("step")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(parseOnly)->ArgName("document")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(readTree)->ArgName("document")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The dialogs are measured without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed before benchmark::Initialize. QApplication removes the Qt options it recognises
    // from argc and argv, so they are not reported as unrecognised below.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument neither Qt nor the benchmark library understood ends the program with status 1
    // before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
