/*
 * Qt Test cases for the two Byte Swap dialogs, TFSwap with eight positions and TFSwap2 with four,
 * both used through ByteSwapDialog. Each test calls setValue, then show, and reads the dialog
 * through the role labels L_Role_<position>, the value label L_SwapValue and the checkable buttons
 * Btn_<position>. In the cases here each position but the last owns one bit of the code. A pressed
 * position starts or continues a group that ends at the next unpressed one, and the last
 * position's button springs back. For four positions, TFSwap2's setDimension, given before the
 * value, chooses the mask applied on opening.
 */
#include "editors/ui/tf_swap.h"
#include "editors/ui/tf_swap2.h"
#include "project/integer_text.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace tessaro;

// The two "Byte Swap" dialogs: the roles and the value they show for a code,
// the masks applied on opening and what each position button does.
class SwapDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void showsRolesForCode_data();
    void showsRolesForCode();
    void buttonsBuildCode_data();
    void buttonsBuildCode();
    void narrowValueDisablesHighPositions();
    void okAndCancelKeepValue();
    void layoutOfTheDialogs();
};

namespace {

// A role label is named L_Role_ followed by the position name, for example L_Role_BYTE3.
QString roleOf(QDialog& dialog, const QString& position)
{
    return dialog.findChild<QLabel*>(QStringLiteral("L_Role_") + position)->text();
}

// The role colour is read from the label's WindowText palette colour.
QColor colourOf(QDialog& dialog, const QString& position)
{
    return dialog.findChild<QLabel*>(QStringLiteral("L_Role_") + position)->palette().color(QPalette::WindowText);
}

QString valueShown(QDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("L_SwapValue"))->text();
}

QPushButton* positionButton(QDialog& dialog, const QString& position)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("Btn_") + position);
}

// Opens the dialog of that many positions with the code (and, for four positions, the value's size).
std::unique_ptr<ByteSwapDialog> openDialog(int positions, int code, int size)
{
    std::unique_ptr<ByteSwapDialog> dialog;
    // Four positions mean TFSwap2, whose size is set before the value so that the mask for that
    // size applies; the eight-position TFSwap takes no size, and callers pass 0.
    if (positions == 4) {
        auto swap2 = std::make_unique<TFSwap2>();
        swap2->setDimension(quint8(size));
        dialog = std::move(swap2);
    } else {
        dialog = std::make_unique<TFSwap>();
    }
    // The code is narrowed to quint8, so only its low byte reaches the dialog.
    dialog->setValue(quint8(code));
    dialog->show();
    return dialog;
}

} // namespace

void SwapDialogsTest::showsRolesForCode_data()
{
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("roles");  // left to right

    const QString no = QStringLiteral("NO SWAP");
    const QString start = QStringLiteral("START");
    const QString swap = QStringLiteral("SWAP");
    const QString end = QStringLiteral("END");
    // For four positions BYTE4, BYTE3 and BYTE2 carry bits 0x08, 0x04 and 0x02: 0x02 presses BYTE2
    // alone, so BYTE2 starts a group that BYTE1 ends.
    QTest::newRow("4 bytes 0x02") << 4 << 4 << 0x02 << "0x02" << QStringList{no, no, start, end};
    // 0x0A presses BYTE4 and BYTE2, giving two groups of two.
    QTest::newRow("4 bytes 0x0A") << 4 << 4 << 0x0A << "0x0A" << QStringList{start, end, start, end};
    QTest::newRow("4 bytes 0x0E") << 4 << 4 << 0x0E << "0x0E" << QStringList{start, swap, swap, end};
    QTest::newRow("4 bytes 0x0C") << 4 << 4 << 0x0C << "0x0C" << QStringList{start, swap, end, no};
    QTest::newRow("4 bytes 0x04") << 4 << 4 << 0x04 << "0x04" << QStringList{no, start, end, no};
    QTest::newRow("4 bytes 0x00") << 4 << 4 << 0x00 << "0x00" << QStringList{no, no, no, no};
    // 0xFF & 0x0E = 0x0E, so the value shown is the masked one.
    QTest::newRow("4 bytes 0xFF masked with 0x0E") << 4 << 4 << 0xFF << "0x0E" << QStringList{start, swap, swap, end};
    // 0x01 & 0x0E = 0x00, because the last of four positions has no bit.
    QTest::newRow("4 bytes 0x01 masked away") << 4 << 4 << 0x01 << "0x00" << QStringList{no, no, no, no};
    // Three bytes get the same mask as four.
    QTest::newRow("3 bytes count as wide") << 4 << 3 << 0x0E << "0x0E" << QStringList{start, swap, swap, end};
    // Two bytes keep only BYTE2's bit: 0x0E & 0x02 = 0x02.
    QTest::newRow("2 bytes 0x0E masked with 0x02") << 4 << 2 << 0x0E << "0x02" << QStringList{no, no, start, end};
    // One byte leaves nothing of 0x0C.
    QTest::newRow("1 byte 0x0C masked with 0x02") << 4 << 1 << 0x0C << "0x00" << QStringList{no, no, no, no};
    QTest::newRow("8 positions 0xFE") << 8 << 0 << 0xFE << "0xFE"
                                      << QStringList{start, swap, swap, swap, swap, swap, swap, end};
    // For eight positions BYTE1 carries 0x80 down to BYTE7 at 0x02, so 0x88 presses BYTE1 and
    // BYTE5, and each group ends at the position after it.
    QTest::newRow("8 positions 0x88") << 8 << 0 << 0x88 << "0x88" << QStringList{start, end, no, no, start, end, no, no};
    // Eight positions keep bit 0x01 in the value although no role shows it.
    QTest::newRow("8 positions 0x01 keeps its bit") << 8 << 0 << 0x01 << "0x01"
                                                    << QStringList{no, no, no, no, no, no, no, no};
    QTest::newRow("8 positions 0xFF") << 8 << 0 << 0xFF << "0xFF"
                                      << QStringList{start, swap, swap, swap, swap, swap, swap, end};
    // 0x06 presses BYTE6 and BYTE7, so the group runs on to BYTE8.
    QTest::newRow("8 positions 0x06") << 8 << 0 << 0x06 << "0x06" << QStringList{no, no, no, no, no, start, swap, end};
}

void SwapDialogsTest::showsRolesForCode()
{
    QFETCH(int, positions);
    QFETCH(int, size);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QStringList, roles);

    auto dialog = openDialog(positions, code, size);
    QCOMPARE(valueShown(*dialog), shown);
    // The returned value must match the shown text read as an integer.
    QCOMPARE(dialog->value(), quint8(parseIntegerText(shown).value()));
    const QStringList names = dialog->swapLayout().positionNames;
    QStringList rolesShown;
    for (int p = 0; p < names.size(); ++p) {
        rolesShown << roleOf(*dialog, names[p]);
        // Positions inside a group are red; the others are black.
        const QColor expected = roles[p] == QLatin1String("NO SWAP") ? QColor(Qt::black) : QColor(Qt::red);
        QCOMPARE(colourOf(*dialog, names[p]), expected);
        // A button is pressed exactly when its position starts or continues a group.
        const bool pressed = roles[p] == QLatin1String("START") || roles[p] == QLatin1String("SWAP");
        QCOMPARE(positionButton(*dialog, names[p])->isChecked(), pressed);
    }
    QCOMPARE(rolesShown, roles);
}

void SwapDialogsTest::buttonsBuildCode_data()
{
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("roles");

    const QString no = QStringLiteral("NO SWAP");
    // Each click toggles its position's bit: BYTE4, BYTE3 and BYTE2 add 0x08 + 0x04 + 0x02 = 0x0E.
    QTest::newRow("BYTE4 BYTE3 BYTE2") << 4 << 0 << QStringList{"BYTE4", "BYTE3", "BYTE2"} << "0x0E"
                                       << QStringList{"START", "SWAP", "SWAP", "END"};
    QTest::newRow("BYTE3 only") << 4 << 0 << QStringList{"BYTE3"} << "0x04" << QStringList{no, "START", "END", no};
    QTest::newRow("BYTE3 pressed and released") << 4 << 0 << QStringList{"BYTE3", "BYTE3"} << "0x00"
                                                << QStringList{no, no, no, no};
    // Releasing BYTE3 of 0x0E clears 0x04, leaving 0x0A and two groups.
    QTest::newRow("release BYTE3 of 0x0E") << 4 << 0x0E << QStringList{"BYTE3"} << "0x0A"
                                           << QStringList{"START", "END", "START", "END"};
    // The last position springs back on each click, so the code stays 0x02.
    QTest::newRow("last position of four springs back") << 4 << 0x02 << QStringList{"BYTE1", "BYTE1"} << "0x02"
                                                        << QStringList{no, no, "START", "END"};
    QTest::newRow("last position of eight springs back") << 8 << 0x02 << QStringList{"BYTE8"} << "0x02"
                                                         << QStringList{no, no, no, no, no, no, "START", "END"};
    // BYTE1 adds 0x80 to the kept 0x01, giving 0x81.
    QTest::newRow("bit 0x01 stays") << 8 << 0x01 << QStringList{"BYTE1"} << "0x81"
                                    << QStringList{"START", "END", no, no, no, no, no, no};
    QTest::newRow("BYTE1 and BYTE5") << 8 << 0 << QStringList{"BYTE1", "BYTE5"} << "0x88"
                                     << QStringList{"START", "END", no, no, "START", "END", no, no};
}

void SwapDialogsTest::buttonsBuildCode()
{
    QFETCH(int, positions);
    QFETCH(int, code);
    QFETCH(QStringList, clicks);
    QFETCH(QString, shown);
    QFETCH(QStringList, roles);

    // Size 4 keeps the four-position mask from narrowing the clicks; the eight-position dialog
    // takes no size.
    auto dialog = openDialog(positions, code, 4);
    for (const QString& position : clicks)
        QTest::mouseClick(positionButton(*dialog, position), Qt::LeftButton);
    QCOMPARE(valueShown(*dialog), shown);
    QCOMPARE(dialog->value(), quint8(parseIntegerText(shown).value()));
    QStringList rolesShown;
    for (const QString& name : dialog->swapLayout().positionNames)
        rolesShown << roleOf(*dialog, name);
    QCOMPARE(rolesShown, roles);
    const QString last = dialog->swapLayout().positionNames.last();
    // The last button is unpressed after every click sequence.
    QVERIFY(!positionButton(*dialog, last)->isChecked());
}

void SwapDialogsTest::narrowValueDisablesHighPositions()
{
    auto dialog = openDialog(4, 0x0E, 2);
    // With two bytes only BYTE2 stays enabled, and a click on the disabled BYTE4 leaves the masked
    // 0x02.
    QVERIFY(!positionButton(*dialog, QStringLiteral("BYTE4"))->isEnabled());
    QVERIFY(!positionButton(*dialog, QStringLiteral("BYTE3"))->isEnabled());
    QVERIFY(positionButton(*dialog, QStringLiteral("BYTE2"))->isEnabled());
    QTest::mouseClick(positionButton(*dialog, QStringLiteral("BYTE4")), Qt::LeftButton);
    QCOMPARE(dialog->value(), quint8(0x02));

    // The same dialog, reopened for a 4-byte value, enables them again.
    dialog->hide();
    // The static_cast holds because openDialog built a TFSwap2 for four positions; the new size
    // and value apply on the next show.
    static_cast<TFSwap2&>(*dialog).setDimension(4);
    dialog->setValue(0x08);
    dialog->show();
    QVERIFY(positionButton(*dialog, QStringLiteral("BYTE4"))->isEnabled());
    QCOMPARE(roleOf(*dialog, QStringLiteral("BYTE4")), QStringLiteral("START"));
}

void SwapDialogsTest::okAndCancelKeepValue()
{
    // BYTE1 adds 0x80 to 0x40. OK and Cancel both hide the dialog and keep 0xC0, so only result()
    // tells them apart.
    for (const char* button : {"Btn_OK", "Btn_Cancel"}) {
        auto dialog = openDialog(8, 0x40, 0);
        QTest::mouseClick(positionButton(*dialog, QStringLiteral("BYTE1")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), QString::fromLatin1(button) == QLatin1String("Btn_OK") ? QDialog::Accepted
                                                                                            : QDialog::Rejected);
        QCOMPARE(dialog->value(), quint8(0xC0));
    }
}

void SwapDialogsTest::layoutOfTheDialogs()
{
    TFSwap2 four;
    TFSwap eight;
    four.show();
    eight.show();
    QCOMPARE(four.windowTitle(), QStringLiteral("Byte Swap"));
    QCOMPARE(eight.windowTitle(), QStringLiteral("Byte Swap"));
    QCOMPARE(four.size(), QSize(318, 218));
    QCOMPARE(eight.size(), QSize(604, 218));
    QCOMPARE(four.findChild<QLabel*>(QStringLiteral("L_SwapValueCaption"))->text(), QStringLiteral("SWAP VALUE : "));
    QStringList names;
    // findChildren lists the labels in the order they were created.
    for (auto* label : four.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^L_BYTE\\d$"))))
        names << label->text();
    QCOMPARE(names, (QStringList{"BYTE4", "BYTE3", "BYTE2", "BYTE1"}));
    // The eight-position dialog captions its BYTE8 button CHANGE.
    QCOMPARE(positionButton(eight, QStringLiteral("BYTE8"))->text(), QStringLiteral("CHANGE"));
}

QTEST_MAIN(SwapDialogsTest)
#include "tst_swap_dialogs.moc"
