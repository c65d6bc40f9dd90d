/*
 * Builds the main window: a top row with About and close buttons, a grid of eight numbered steps
 * with their buttons, and a link to the maker's page. It then runs the start-up sequence on its
 * own workspace. Every button click goes through Btn_Click by object name, which handles About,
 * close, new and open first and refuses every other step command while no project is open. The
 * About and update dialogs are made on first use and then reused, and closing the window saves the
 * settings.
 */
#include "shell/ui/main_window.h"

#include "shell/maker.h"
#include "shell/settings_file.h"
#include "shell/ui/about_box.h"
#include "update/program_launcher.h"
#include "update/ui/boot_can_dialog.h"
#include "update/ui/update_progress_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kProjectNotValid = QStringLiteral("Error! Project not Valid");

} // namespace

TFTessaroFirmWare::TFTessaroFirmWare(const QString& programFolder, DesktopServices services, QWidget* parent)
    : QWidget(parent), m_workspace(programFolder), m_services(services)
{
    setObjectName(QStringLiteral("FTessaroFirmWare"));

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(addButton(QStringLiteral("Btn_Info"), QStringLiteral("About")));
    top->addWidget(addButton(QStringLiteral("Btn_Close"), QStringLiteral("X")));

    struct Step {
        QStringList names;
        QStringList captions;
    };
    // In each step, names and captions are parallel lists of equal length; a step has one or two
    // buttons.
    const QList<Step> steps = {
        {{QStringLiteral("Btn_New"), QStringLiteral("Btn_Open")}, {QStringLiteral("New project"), QStringLiteral("Open project")}},
        {{QStringLiteral("Btn_Prm_Gen")}, {QStringLiteral("Set Communication")}},
        {{QStringLiteral("Btn_SDO_Server")}, {QStringLiteral("Set SDO Server ")}},
        {{QStringLiteral("Btn_SDO_Client")}, {QStringLiteral("Set SDO Client")}},
        {{QStringLiteral("Btn_PDO_Access")}, {QStringLiteral("Set PDO Access ")}},
        {{QStringLiteral("Btn_NodeGuard")}, {QStringLiteral("Set NodeGuarding")}},
        {{QStringLiteral("Btn_EDS"), QStringLiteral("Btn_GSD")}, {QStringLiteral("EDS File"), QStringLiteral("GSD File")}},
        {{QStringLiteral("Btn_CreateBin")}, {QStringLiteral("Update Device")}},
    };
    auto* grid = new QGridLayout;
    for (int i = 0; i < steps.size(); ++i) {
        auto* label = new QLabel(QStringLiteral("Step %1").arg(i + 1), this);
        label->setObjectName(QStringLiteral("L_Step%1").arg(i + 1));
        grid->addWidget(label, i, 0);
        // A single button spans both button columns, so it is as wide as the pair in a two-button
        // row; for example, step 2 takes column 1 with a span of 2.
        for (int b = 0; b < steps[i].names.size(); ++b)
            grid->addWidget(addButton(steps[i].names[b], steps[i].captions[b]), i, 1 + b,
                            1, steps[i].names.size() == 1 ? 2 : 1);
    }

    m_webLink = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                               .arg(makerWebAddress().toString(), makerWebAddressText()),
                           this);
    m_webLink->setObjectName(QStringLiteral("L_Velmora"));
    m_webLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_webLink->setCursor(Qt::PointingHandCursor);
    // The href that the label passes is ignored; the page is opened through the web service, so a
    // test service can record the call instead of a browser opening.
    connect(m_webLink, &QLabel::linkActivated, this, [this] { m_services.web.openUrl(makerWebAddress()); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(m_webLink, 0, Qt::AlignRight);

    setFixedSize(575, 396);

    // Start-up runs once the widgets exist, and the caption is updated afterwards so that the
    // title shows a reopened project; a settings error is shown during construction, before the
    // window appears.
    const StartUpReport report = startUp(m_workspace);
    updateCaption();
    if (report.settingsError)
        m_services.messages.showError(QStringLiteral("The settings file could not be read and was ignored.\n")
                                      + report.settingsError->text());
}

TFTessaroFirmWare::~TFTessaroFirmWare() = default;

QPushButton* TFTessaroFirmWare::addButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The name is captured by value, so each button dispatches with its own object name.
    connect(button, &QPushButton::clicked, this, [this, name] { Btn_Click(name); });
    return button;
}

void TFTessaroFirmWare::updateCaption()
{
    setWindowTitle(m_workspace.caption());
}

void TFTessaroFirmWare::Btn_Click(const QString& buttonName)
{
    if (buttonName == QLatin1String("Btn_New")) {
        Create_New_Project();
        return;
    }
    if (buttonName == QLatin1String("Btn_Open")) {
        Open_Project();
        return;
    }
    if (buttonName == QLatin1String("Btn_Close")) {
        close();
        return;
    }
    if (buttonName == QLatin1String("Btn_Info")) {
        showAbout();
        return;
    }
    // Every command below needs an open project; clicking "Update Device" with none open only
    // shows the error.
    if (!m_workspace.isProjectOpen()) {
        m_services.messages.showError(kProjectNotValid);
        return;
    }
    using Command = void (TFTessaroFirmWare::*)();
    // Built once, on the first project command; a name not in the table does nothing.
    static const QList<QPair<QString, Command>> projectCommands = {
        {QStringLiteral("Btn_Prm_Gen"), &TFTessaroFirmWare::showCommunicationSettings},
        {QStringLiteral("Btn_SDO_Server"), &TFTessaroFirmWare::showSdoServerAccess},
        {QStringLiteral("Btn_SDO_Client"), &TFTessaroFirmWare::showSdoClientAccess},
        {QStringLiteral("Btn_PDO_Access"), &TFTessaroFirmWare::showPdoAccess},
        {QStringLiteral("Btn_NodeGuard"), &TFTessaroFirmWare::showNodeGuarding},
        {QStringLiteral("Btn_EDS"), &TFTessaroFirmWare::Save_EDS},
        {QStringLiteral("Btn_GSD"), &TFTessaroFirmWare::Save_GSD},
        {QStringLiteral("Btn_CreateBin"), &TFTessaroFirmWare::Update_Device},
    };
    for (const auto& [name, command] : projectCommands) {
        if (name == buttonName) {
            (this->*command)();
            return;
        }
    }
}

// ---- Step 1: projects

void TFTessaroFirmWare::Create_New_Project()
{
}

void TFTessaroFirmWare::Open_Project()
{
}

// ---- About

void TFTessaroFirmWare::showAbout()
{
    // Created once with this window as parent, which owns it, then shown modally again on each
    // click.
    if (!m_about)
        m_about = new TFAbout(m_services.web, this);
    m_about->exec();
}

// ---- Step 2: communication settings

void TFTessaroFirmWare::showCommunicationSettings()
{
}

// ---- Steps 3 to 5: mapping tables

void TFTessaroFirmWare::showSdoServerAccess()
{
}

void TFTessaroFirmWare::showSdoClientAccess()
{
}

void TFTessaroFirmWare::showPdoAccess()
{
}

// ---- Step 6: node guarding

void TFTessaroFirmWare::showNodeGuarding()
{
}

// ---- Step 7: description files

void TFTessaroFirmWare::Save_EDS()
{
}

void TFTessaroFirmWare::Save_GSD()
{
}

// ---- Step 8: device update

void TFTessaroFirmWare::Update_Device()
{
}

void TFTessaroFirmWare::showUpdateDialog()
{
    // The callback lets the update dialog start programs through Start_Program without holding the
    // main window.
    if (!m_bootCan)
        m_bootCan = new TFBootCAN(m_workspace, m_services.ports,
                                  [this](const ProgramCommand& command, bool hidden) { Start_Program(command, hidden); },
                                  this);
    m_bootCan->exec();
}

void TFTessaroFirmWare::Start_Program(const ProgramCommand& command, bool tipo)
{
    // The wait is parented to the update dialog when it exists, so it appears above that dialog;
    // otherwise it is parented to the main window.
    QWidget* parent = m_bootCan;
    startProgramAndWait(m_services, command, tipo, updaterTimeLimit, parent ? parent : this);
}

void TFTessaroFirmWare::closeEvent(QCloseEvent* event)
{
    // A failed save is reported, but the close is still accepted, so the window closes either way.
    // Btn_Close goes through close() and ends up here too.
    if (const Failure failure = Save_Setting(m_workspace))
        m_services.messages.showError(QStringLiteral("The settings could not be saved.\n") + failure->text());
    event->accept();
}
