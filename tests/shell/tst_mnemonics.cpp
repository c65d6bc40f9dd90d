/*
 * Qt Test cases checking that every dialog can be driven from the keyboard through Alt mnemonics.
 * Dialogs owns a temporary program folder, a Workspace, recording services and the swap dialogs;
 * create builds a dialog from a row's kind and falls back to TFSwap2 for any other name.
 * everyControlHasOne walks the buttons and buddied labels of one dialog, and
 * altLetterPressesButton presses Alt with the Delete Row letter in the node guarding editor, then
 * waits for the confirmation question that the recording services capture.
 */
#include "editors/ui/swap_dialogs.h"
#include "editors/ui/tf_pargen.h"
#include "editors/ui/tf_set_node_guard.h"
#include "editors/ui/tf_set_pdo_access.h"
#include "editors/ui/tf_set_sdo_client_access.h"
#include "editors/ui/tf_set_sdo_server_access.h"
#include "editors/ui/tf_swap.h"
#include "editors/ui/tf_swap2.h"
#include "shell/ui/tf_about.h"
#include "shell/ui/tf_new_project.h"
#include "shell/ui/tf_open_conf.h"
#include "support/captions.h"
#include "support/recording_services.h"
#include "update/ui/tf_boot_can.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tessaro;

// Every dialog can be worked from the keyboard: its buttons, boxes and the
// labels that name an input carry an Alt mnemonic, and Alt with it acts.
class MnemonicsTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasOne_data();
    void everyControlHasOne();
    void altLetterPressesButton();
};

namespace {

// Members are initialised in the order they are declared, so workspace must follow dir, whose path
// it uses.
struct Dialogs {
    QTemporaryDir dir;
    Workspace workspace{dir.path()};
    RecordingServices recording;
    SwapDialogs swaps;

    std::unique_ptr<QDialog> create(const QString& kind)
    {
        if (kind == QLatin1String("communication settings"))
            return std::make_unique<TFpargen>(workspace, recording.services());
        if (kind == QLatin1String("SDO server"))
            return std::make_unique<TFSetSDOServerAccess>(recording.services(), swaps);
        if (kind == QLatin1String("PDO"))
            return std::make_unique<TFSetPDOAccess>(recording.services(), swaps);
        if (kind == QLatin1String("node guarding"))
            return std::make_unique<TFSetNodeGuard>(recording.services());
        if (kind == QLatin1String("update"))
            return std::make_unique<TFBootCAN>(workspace, recording.ports, [](const ProgramCommand&, bool) {});
        if (kind == QLatin1String("new project"))
            return std::make_unique<TFNew_Project>(workspace, recording.services());
        if (kind == QLatin1String("open project"))
            return std::make_unique<TFOpenConf>(workspace);
        if (kind == QLatin1String("about"))
            return std::make_unique<TFAbout>(recording.web);
        // Any kind not matched above, here "swap", yields TFSwap2.
        return std::make_unique<TFSwap2>();
    }
};

} // namespace

void MnemonicsTest::everyControlHasOne_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"communication settings", "SDO server", "PDO", "node guarding", "update", "new project",
                             "open project", "about", "swap"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void MnemonicsTest::everyControlHasOne()
{
    QFETCH(QString, kind);
    Dialogs dialogs;
    const std::unique_ptr<QDialog> dialog = dialogs.create(kind);
    QSet<QChar> buttonKeys;
    QHash<QString, int> captions;
    // Counting captions first lets the second loop skip any caption that several buttons share.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        ++captions[button->text()];
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        // Captionless buttons and rows of toggles with one caption have none.
        if (text.isEmpty() || captions.value(text) > 1)
            continue;
        // Exactly one '&' keeps the key unambiguous; a literal '&&' would count twice and fail.
        QCOMPARE(text.count(QLatin1Char('&')), 1);
        // Lowercased so that A and a count as the same key.
        const QChar key = text.at(text.indexOf(QLatin1Char('&')) + 1).toLower();
        QVERIFY(key.isLetterOrNumber());
        // The push buttons never share their letter.
        if (qobject_cast<QPushButton*>(button)) {
            QVERIFY2(!buttonKeys.contains(key), qPrintable(text));
            buttonKeys.insert(key);
        }
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // A label with a buddy passes its mnemonic on to its input, so it needs exactly one '&';
        // labels without a buddy are not checked.
        if (label->buddy())
            QVERIFY2(label->text().count(QLatin1Char('&')) == 1, qPrintable(label->text()));
    }
}

void MnemonicsTest::altLetterPressesButton()
{
    Dialogs dialogs;
    TFSetNodeGuard editor(dialogs.recording.services());
    editor.setDocument(dialogs.dir.filePath(QStringLiteral("NodeGuard.xml")));
    editor.show();
    QApplication::setActiveWindow(&editor);
    auto* deleteRow = editor.findChild<QPushButton*>(QStringLiteral("Btn_DelRow"));
    // shownCaption drops the mnemonic marker, so this checks the visible caption.
    QCOMPARE(shownCaption(deleteRow->text()), QStringLiteral("Delete Row"));
    const QChar key = deleteRow->text().at(deleteRow->text().indexOf(QLatin1Char('&')) + 1);
    // Turns the letter into Qt::Key_A to Qt::Key_Z by its offset from 'A'; the mnemonic must be a
    // letter for this mapping to work.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_A + (key.toUpper().unicode() - 'A')), Qt::AltModifier);
    // The button shows itself pressed for a moment before it acts.
    QTRY_COMPARE(dialogs.recording.messages.questions, QStringList{"Are you sure to delete the Row number 1"});
    editor.hide();
}

// QTEST_MAIN creates the QApplication that the dialogs need.
QTEST_MAIN(MnemonicsTest)
#include "tst_mnemonics.moc"
