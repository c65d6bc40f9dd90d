/*
 * Qt Test cases for the About dialog TFAbout, built with a RecordingWebOpener that stores every
 * URL the dialog asks to open instead of opening it. checkTexts pins the title, the fixed size and
 * each label's text. The cases show the box repeatedly, click the logo and the link label, and
 * finally open the box from the main window's Btn_Info, where a zero-delay timer checks and closes
 * the modal box.
 */
#include "shell/ui/tf_about.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/recording_services.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tessaro;

namespace {

// The one page that both the logo and the link label must open; the recorded URLs are compared
// with it exactly.
const QUrl kMakerPage(QStringLiteral("http://www.velmora.example/HOME/default.asp?frompg=TX58213"));

QString labelText(QWidget& box, const char* name)
{
    auto* label = box.findChild<QLabel*>(QLatin1String(name));
    // Returns a marker naming the missing label instead of failing outright, so the QCOMPARE
    // output shows which label is absent.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

void checkTexts(QWidget& box)
{
    QCOMPARE(box.windowTitle(), QStringLiteral("About..."));
    // The box has a fixed size of 406 by 148 pixels, which any layout change must keep.
    QCOMPARE(box.size(), QSize(406, 148));
    QCOMPARE(labelText(box, "L_Title"), QStringLiteral("Software Tessaro "));
    QCOMPARE(labelText(box, "L_Function"), QStringLiteral("CANopen / PROFIBUS Slave - Converter"));
    QCOMPARE(labelText(box, "L_SoftwareCodeCaption"), QStringLiteral("Software Code : "));
    QCOMPARE(labelText(box, "L_SoftwareCode"), QStringLiteral("TX58213"));
    QCOMPARE(labelText(box, "L_VersionCaption"), QStringLiteral("Version :"));
    QCOMPARE(labelText(box, "L_Version"), QStringLiteral("1.003"));
    QCOMPARE(labelText(box, "L_DocumentCodeCaption"), QStringLiteral("Document Code :"));
    QCOMPARE(labelText(box, "L_DocumentCode"), QStringLiteral("MQ58213"));
    // Checks only that the link label mentions the site's host, not its full text.
    QVERIFY(labelText(box, "L_WebLink").contains(QStringLiteral("www.velmora.example")));
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void showsTheSameTextsEveryTime();
    void showsTheLogo();
    void pictureAndLinkOpenTheMakerPage();
    void mainWindowShowsTheBox();
};

void TestAboutBox::showsTheSameTextsEveryTime()
{
    RecordingWebOpener web;
    TFAbout box(web);
    // Showing twice checks that closing with OK leaves nothing behind that changes the next
    // showing.
    for (int showing = 1; showing <= 2; ++showing) {
        box.show();
        checkTexts(box);
        QTest::mouseClick(box.findChild<QWidget*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
    // OK must never open the page.
    QVERIFY(web.opened.isEmpty());
}

void TestAboutBox::showsTheLogo()
{
    RecordingWebOpener web;
    TFAbout box(web);
    box.show();
    auto* logo = box.findChild<QToolButton*>(QStringLiteral("Img_Logo"));
    QVERIFY(logo);
    QCOMPARE(logo->iconSize(), QSize(81, 81));
    // A null pixmap at 81 by 81 would mean the logo image did not load.
    QVERIFY(!logo->icon().pixmap(QSize(81, 81)).isNull());
    QCOMPARE(logo->cursor().shape(), Qt::PointingHandCursor);
}

void TestAboutBox::pictureAndLinkOpenTheMakerPage()
{
    RecordingWebOpener web;
    TFAbout box(web);
    box.show();
    // Waits until the window is on screen, so the clicks below land on real geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QTest::mouseClick(box.findChild<QWidget*>(QStringLiteral("Img_Logo")), Qt::LeftButton);
    QCOMPARE(web.opened, QList<QUrl>{kMakerPage});

    auto* link = box.findChild<QLabel*>(QStringLiteral("L_WebLink"));
    QVERIFY(link);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // Three average characters in and at half height, the point lies on the link text rather than
    // on empty label space.
    const QPoint onText(link->fontMetrics().averageCharWidth() * 3, link->height() / 2);
    QTest::mouseClick(link, Qt::LeftButton, {}, onText);
    QCOMPARE(web.opened, (QList<QUrl>{kMakerPage, kMakerPage}));
    // Following the link leaves the box open.
    QVERIFY(box.isVisible());
}

void TestAboutBox::mainWindowShowsTheBox()
{
    QTemporaryDir dir;
    RecordingServices recording;
    TFTessaroFirmWare window(dir.path(), recording.services());
    window.show();
    QString shown;
    // Runs while Btn_Click's modal dialog is open: it records the modal widget's name, checks its
    // texts, clicks the logo, then closes the box so Btn_Click returns.
    auto closeTheBox = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        shown = modal->objectName();
        checkTexts(*modal);
        QTest::mouseClick(modal->findChild<QWidget*>(QStringLiteral("Img_Logo")), Qt::LeftButton);
        modal->close();
    };
    for (int showing = 1; showing <= 2; ++showing) {
        shown.clear();
        // A zero delay fires inside the modal dialog's own event loop, after the box has been
        // shown.
        QTimer::singleShot(0, closeTheBox);
        window.Btn_Click(QStringLiteral("Btn_Info"));
        QCOMPARE(shown, QStringLiteral("FAbout"));
    }
    // One logo click in each of the two showings gives two recorded openings.
    QCOMPARE(recording.web.opened, (QList<QUrl>{kMakerPage, kMakerPage}));
    QVERIFY(recording.messages.errors.isEmpty());
}

QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
