/*
 * Builds the About dialog at a fixed 406 by 148 size: a logo button, a bold title, four value
 * labels and a web link above an OK button. The value labels start empty, and FormShow fills them
 * through showEvent each time the program shows the dialog. The logo and the link both call
 * openMakerPage, which hands the maker address to the WebOpener given to the constructor, so the
 * dialog never opens a browser itself.
 */
#include "shell/ui/tf_about.h"

#include "shell/maker.h"
#include "shell/ui/named_widget.h"
#include "shell/ui/mnemonics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

// The logo is compiled into the widgets library; a static library must load it
// explicitly, and from outside any namespace.
static void loadAboutResources()
{
    Q_INIT_RESOURCE(about);
}

namespace tessaro {

TFAbout::TFAbout(WebOpener& web, QWidget* parent) : QDialog(parent), m_web(web)
{
    // Runs before the icon is built, so that the logo's resource path resolves.
    loadAboutResources();
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About..."));

    auto* logo = new QToolButton(this);
    logo->setObjectName(QStringLiteral("Img_Logo"));
    logo->setAutoRaise(true);
    logo->setIcon(QIcon(QStringLiteral(":/about/maker_logo.png")));
    // The icon is drawn at 81 by 81 pixels, whatever the size of the image file.
    logo->setIconSize(QSize(81, 81));
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(makerWebAddressText());
    logo->setAccessibleName(makerWebAddressText());

    auto* title = named<QLabel>(QStringLiteral("L_Title"), QStringLiteral("Software Tessaro "), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Scales the inherited size by 1.4, so a 9 point font becomes 12.6 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    m_function = named<QLabel>(QStringLiteral("L_Function"), QString(), this);
    m_softwareCode = named<QLabel>(QStringLiteral("L_SoftwareCode"), QString(), this);
    m_version = named<QLabel>(QStringLiteral("L_Version"), QString(), this);
    m_documentCode = named<QLabel>(QStringLiteral("L_DocumentCode"), QString(), this);

    const QString linkText =
        QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: underline;\">%2</a>")
            .arg(makerWebAddress().toString(), makerWebAddressText());
    auto* link = named<QLabel>(QStringLiteral("L_WebLink"), linkText, this);
    // The label does not open links itself; a click or key press only emits linkActivated, which
    // the connection below routes through the WebOpener.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setCursor(Qt::PointingHandCursor);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setDefault(true);

    auto* values = new QGridLayout;
    values->addWidget(named<QLabel>(QStringLiteral("L_SoftwareCodeCaption"), QStringLiteral("Software Code : "), this), 0, 0);
    values->addWidget(m_softwareCode, 0, 1);
    values->addWidget(named<QLabel>(QStringLiteral("L_VersionCaption"), QStringLiteral("Version :"), this), 1, 0);
    values->addWidget(m_version, 1, 1);
    values->addWidget(named<QLabel>(QStringLiteral("L_DocumentCodeCaption"), QStringLiteral("Document Code :"), this), 2, 0);
    values->addWidget(m_documentCode, 2, 1);
    values->setColumnStretch(1, 1);
    values->setVerticalSpacing(0);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(m_function);
    texts->addLayout(values);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(link);
    bottom->addStretch();
    bottom->addWidget(ok);

    auto* top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setFixedSize(406, 148);
    assignMnemonics(*this);

    connect(logo, &QToolButton::clicked, this, &TFAbout::openMakerPage);
    connect(link, &QLabel::linkActivated, this, &TFAbout::openMakerPage);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFAbout::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, such as a restore. Only shows that the
    // program asks for, as exec does, refill the texts, and they do so before the base handler
    // runs.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

// The texts are set at every showing, so they are always these.
void TFAbout::FormShow()
{
    m_function->setText(QStringLiteral("CANopen / PROFIBUS Slave - Converter"));
    m_softwareCode->setText(QStringLiteral("TX58213"));
    m_version->setText(QStringLiteral("1.003"));
    m_documentCode->setText(QStringLiteral("MQ58213"));
}

void TFAbout::openMakerPage()
{
    // The link's own href is not used; both the logo and the link open makerWebAddress().
    m_web.openUrl(makerWebAddress());
}

} // namespace tessaro
