/*
 * Builds and runs the program's main window: a top row of buttons and eight numbered step rows,
 * each with a status label and one or two buttons. Every button reports its object name to
 * Btn_Click, which runs New, Open, Close and About directly and refuses every other command with
 * an error while no project is open. The window owns the Workspace, which startUp fills in the
 * constructor and Save_Setting writes on close, and it passes the Workspace to the modal dialogs
 * it opens. Some dialogs are built once in the constructor and some on first need, and all are
 * reused. After each project command, and at each show, showStepStatus refreshes the step statuses
 * from readStepStatuses.
 */
#include "shell/ui/tf_tessaro_firm_ware.h"

#include "areamap/area_map.h"
#include "areamap/area_map_devices.h"
#include "areamap/ui/tf_area_map.h"
#include "description/eds_writer.h"
#include "description/gsd_writer.h"
#include "devices/project_devices.h"
#include "devices/ui/tf_devices.h"
#include "editors/ui/swap_dialogs.h"
#include "editors/ui/tf_pargen.h"
#include "editors/ui/tf_set_node_guard.h"
#include "editors/ui/tf_set_pdo_access.h"
#include "editors/ui/tf_set_sdo_client_access.h"
#include "editors/ui/tf_set_sdo_server_access.h"
#include "image/bank_file.h"
#include "image/configuration_image.h"
#include "shell/maker.h"
#include "shell/settings_file.h"
#include "shell/step_status.h"
#include "shell/ui/centre_on_screen.h"
#include "shell/ui/tf_about.h"
#include "shell/ui/tf_new_project.h"
#include "shell/ui/tf_open_conf.h"
#include "update/program_launcher.h"
#include "update/ui/tf_boot_can.h"
#include "update/ui/update_progress_window.h"

#include <QDir>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace tessaro {

namespace {

// The error shown when a project command is used while no project is open.
const QString kProjectNotValid = QStringLiteral("Error! Project not Valid");
// Width in pixels of every status label, so the step column keeps one width whatever the status
// text.
constexpr int kStatusWidth = 96;

} // namespace

TFTessaroFirmWare::TFTessaroFirmWare(const QString& programFolder, DesktopServices services, QWidget* parent)
    : QWidget(parent), m_workspace(programFolder), m_services(services)
{
    setObjectName(QStringLiteral("FTessaroFirmWare"));

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(addButton(QStringLiteral("Btn_AreaMap"), QStringLiteral("Area Map")));
    top->addWidget(addButton(QStringLiteral("Btn_Devices"), QStringLiteral("Devices")));
    top->addWidget(addButton(QStringLiteral("Btn_Info"), QStringLiteral("About")));
    top->addWidget(addButton(QStringLiteral("Btn_Close"), QStringLiteral("X")));

    // names and captions are parallel lists: the button named names[b] shows captions[b].
    struct Step {
        QStringList names;
        QStringList captions;
    };
    // The row index plus one is the step number, e.g. the EDS and GSD row is step 7.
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
    // Three equal columns: the step labels with their status, and the buttons.
    auto* grid = new QGridLayout;
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    for (int i = 0; i < steps.size(); ++i) {
        // Labels read Step 1 to Step 8, numbered from the row index.
        auto* label = new QLabel(QStringLiteral("Step %1").arg(i + 1), this);
        label->setObjectName(QStringLiteral("L_Step%1").arg(i + 1));
        // The step's status fills the free room between its label and its buttons.
        auto* status = new QLabel(this);
        status->setObjectName(QStringLiteral("L_Status%1").arg(i + 1));
        status->setFixedWidth(kStatusWidth);
        QFont small = status->font();
        // Status text is drawn at nine tenths of the inherited size, e.g. 10 points becomes 9.
        small.setPointSizeF(small.pointSizeF() * 0.9);
        status->setFont(small);
        // Kept in step order, so that m_stepStatus[i] shows statuses[i] in showStepStatus.
        m_stepStatus << status;
        auto* labels = new QHBoxLayout;
        labels->addWidget(label);
        labels->addStretch();
        labels->addWidget(status);
        grid->addLayout(labels, i, 0);
        // A lone button spans columns 1 and 2, and a pair takes one column each, e.g. Btn_New in
        // column 1 and Btn_Open in column 2.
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
    // The link's href is not used; a click opens makerWebAddress() through the WebOpener.
    connect(m_webLink, &QLabel::linkActivated, this, [this] { m_services.web.openUrl(makerWebAddress()); });

    // The keyboard starts on step 1 and walks the steps in order, then the buttons at the top.
    QWidget* previous = nullptr;
    for (const Step& step : steps) {
        for (const QString& name : step.names) {
            // addButton above gave every name in steps to a button, so the lookup finds each one.
            QWidget* button = findChild<QPushButton*>(name);
            if (previous)
                setTabOrder(previous, button);
            previous = button;
        }
    }
    for (const char* name : {"Btn_AreaMap", "Btn_Devices", "Btn_Info", "Btn_Close"}) {
        QWidget* button = findChild<QPushButton*>(QString::fromLatin1(name));
        // Here previous already holds the last step button, because steps is not empty.
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_webLink);
    findChild<QPushButton*>(QStringLiteral("Btn_New"))->setFocus(Qt::OtherFocusReason);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(m_webLink, 0, Qt::AlignRight);

    // Fixed at 575 by 396 pixels; the window flags below also leave out a maximise button.
    setFixedSize(575, 396);
    // A fixed window with the system menu, its close box and, so that the
    // program's only task bar window can be put aside, minimise; no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    centreOnScreen(*this);

    // The caption is set only after startUp, so it shows the workspace as startUp leaves it.
    const StartUpReport report = startUp(m_workspace);
    updateCaption();
    // A settings file that cannot be read is reported, but start-up goes on.
    if (report.settingsError)
        m_services.messages.showError(QStringLiteral("The settings file could not be read and was ignored.\n")
                                      + report.settingsError->text());

    // The dialogs live for the whole run and are reused at every showing.
    m_newProjectDialog = new TFNew_Project(m_workspace, m_services, this);
    // TFOpenConf gets the workspace read-only; only Open_Project changes it.
    m_openProjectDialog = new TFOpenConf(m_workspace, this);
    m_communicationDialog = new TFpargen(m_workspace, m_services, this);
}

TFTessaroFirmWare::~TFTessaroFirmWare() = default;

QPushButton* TFTessaroFirmWare::addButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The lambda keeps its own copy of name, so one handler serves every button.
    connect(button, &QPushButton::clicked, this, [this, name] { Btn_Click(name); });
    return button;
}

void TFTessaroFirmWare::updateCaption()
{
    setWindowTitle(m_workspace.caption());
}

// Names are checked in order: New, Open, Close and About need no project, and every other name
// needs an open project and is looked up in projectCommands. E.g. Btn_EDS with no project open
// shows kProjectNotValid, and a name found nowhere does nothing.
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
        // Close goes through close(), so closeEvent saves the settings just as it does for the
        // window's own close box.
        close();
        return;
    }
    if (buttonName == QLatin1String("Btn_Info")) {
        showAbout();
        return;
    }
    if (!m_workspace.isProjectOpen()) {
        m_services.messages.showError(kProjectNotValid);
        return;
    }
    const QList<QPair<QString, std::function<void()>>> projectCommands = {
        {QStringLiteral("Btn_Prm_Gen"), [this] { showCommunicationSettings(); }},
        {QStringLiteral("Btn_SDO_Server"), [this] { showSdoServerAccess(); }},
        {QStringLiteral("Btn_SDO_Client"), [this] { showSdoClientAccess(); }},
        {QStringLiteral("Btn_PDO_Access"), [this] { showPdoAccess(); }},
        {QStringLiteral("Btn_NodeGuard"), [this] { showNodeGuarding(); }},
        {QStringLiteral("Btn_EDS"), [this] { Save_EDS(); }},
        {QStringLiteral("Btn_GSD"), [this] { Save_GSD(); }},
        {QStringLiteral("Btn_CreateBin"), [this] { Update_Device(); }},
        {QStringLiteral("Btn_AreaMap"), [this] { showAreaMap(); }},
        {QStringLiteral("Btn_Devices"), [this] { showDevices(); }},
    };
    for (const auto& [name, command] : projectCommands) {
        if (name == buttonName) {
            command();
            // Every dialog is modal: it has closed, and may have written documents.
            showStepStatus();
            return;
        }
    }
}

void TFTessaroFirmWare::showStepStatus()
{
    // Statuses are judged against the current time; a step with no entry gets a
    // default-constructed StepStatus from value().
    const QList<StepStatus> statuses = readStepStatuses(m_workspace, QDateTime::currentDateTime());
    for (int i = 0; i < m_stepStatus.size(); ++i) {
        const StepStatus status = statuses.value(i);
        QLabel* label = m_stepStatus[i];
        label->setText(status.text);
        QPalette palette = label->palette();
        // A problem shows in red; any other status uses the palette's disabled text colour.
        palette.setColor(QPalette::WindowText, status.problem ? QColor(Qt::red) : palette.color(QPalette::Disabled, QPalette::WindowText));
        label->setPalette(palette);
    }
}

void TFTessaroFirmWare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs at every show, including a restore by the system.
    showStepStatus();
}

// ---- Step 1: projects

void TFTessaroFirmWare::Create_New_Project()
{
    // On OK the dialog has already created the project and made it current.
    if (m_newProjectDialog->exec() == QDialog::Accepted)
        updateCaption();
    // Refreshed whether the dialog was accepted or cancelled.
    showStepStatus();
}

void TFTessaroFirmWare::Open_Project()
{
    // Cancel leaves the workspace and the caption as they were.
    if (m_openProjectDialog->exec() != QDialog::Accepted)
        return;
    // The project changes only here; the dialog only reports the chosen name.
    m_workspace.openProject(m_openProjectDialog->Name_Conf());
    updateCaption();
    showStepStatus();
}

// ---- About

void TFTessaroFirmWare::showAbout()
{
    // Built at the first request and reused afterwards.
    if (!m_about)
        m_about = new TFAbout(m_services.web, this);
    m_about->exec();
}

// ---- Area Map

void TFTessaroFirmWare::showAreaMap()
{
    // The five project documents are read together, and any error stops the command before the map
    // dialog opens.
    Result<AreaMap> map = areaMapFromFiles({m_workspace.parGenPath(), m_workspace.sdoPath(),
                                            m_workspace.sdoClientPath(), m_workspace.pdoPath(),
                                            m_workspace.nodeGuardPath()});
    if (!map) {
        m_services.messages.showError(QStringLiteral("The area map could not be drawn.\n") + map.error().text());
        return;
    }
    // Runs on the map before the dialog is built, and the dialog shows its warnings.
    const QStringList deviceWarnings = nameProjectDeviceObjects(map.value(), m_workspace.projectFolder());
    TFAreaMap dialog(*map, m_services, m_workspace.projectFolder(), this);
    dialog.showDeviceWarnings(deviceWarnings);
    dialog.exec();
    // Read after exec returns, so the chosen editor opens once the map dialog has closed.
    if (const std::optional<AreaOccupant>& occupant = dialog.chosenOccupant())
        openEditorOf(*occupant);
}

void TFTessaroFirmWare::openEditorOf(const AreaOccupant& occupant)
{
    // The three table editors open at the occupant's list and row; node guarding and the start-up
    // and triggered SDO entries open their dialogs without a start cell.
    switch (occupant.table) {
    case OccupantTable::SdoServer:
        showSdoServerAccess({occupant.list, occupant.row});
        return;
    case OccupantTable::SdoClient:
        showSdoClientAccess({occupant.list, occupant.row});
        return;
    case OccupantTable::Pdo:
        showPdoAccess({occupant.list, occupant.row});
        return;
    case OccupantTable::NodeGuarding:
        showNodeGuarding();
        return;
    case OccupantTable::StartUp:
    case OccupantTable::TriggeredSdo:
        showCommunicationSettings();
        return;
    }
}

// ---- Step 2: communication settings

void TFTessaroFirmWare::showCommunicationSettings()
{
    // This dialog is built in the constructor and reused.
    m_communicationDialog->exec();
}

// ---- Steps 3 to 5: mapping tables

SwapDialogs& TFTessaroFirmWare::swapDialogs()
{
    // One SwapDialogs, made at first need, is shared by the SDO server, SDO client and PDO
    // editors.
    if (!m_swapDialogs)
        m_swapDialogs = std::make_unique<SwapDialogs>();
    return *m_swapDialogs;
}

void TFTessaroFirmWare::showSdoServerAccess(StartCell start)
{
    if (!m_sdoServerAccess)
        m_sdoServerAccess = new TFSetSDOServerAccess(m_services, swapDialogs(), this);
    // The documents are set before every exec, since the open project may have changed after the
    // dialog was built.
    m_sdoServerAccess->setDocuments(m_workspace.sdoPath(), m_workspace.parGenPath());
    m_sdoServerAccess->startAt(start.list, start.row);
    m_sdoServerAccess->exec();
}

void TFTessaroFirmWare::showSdoClientAccess(StartCell start)
{
    if (!m_sdoClientAccess)
        m_sdoClientAccess = new TFSetSDOClientAccess(m_services, swapDialogs(), this);
    // Unlike the SDO server editor, this editor is also given the project folder.
    m_sdoClientAccess->setDocuments(m_workspace.sdoClientPath(), m_workspace.parGenPath());
    m_sdoClientAccess->setProjectFolder(m_workspace.projectFolder());
    m_sdoClientAccess->startAt(start.list, start.row);
    m_sdoClientAccess->exec();
}

void TFTessaroFirmWare::showPdoAccess(StartCell start)
{
    if (!m_pdoAccess)
        m_pdoAccess = new TFSetPDOAccess(m_services, swapDialogs(), this);
    m_pdoAccess->setDocuments(m_workspace.pdoPath(), m_workspace.parGenPath());
    m_pdoAccess->setProjectFolder(m_workspace.projectFolder());
    m_pdoAccess->startAt(start.list, start.row);
    m_pdoAccess->exec();
}

// ---- Step 6: node guarding

void TFTessaroFirmWare::showNodeGuarding()
{
    if (!m_nodeGuard)
        m_nodeGuard = new TFSetNodeGuard(m_services, this);
    // Node guarding uses a single document and no start cell.
    m_nodeGuard->setDocument(m_workspace.nodeGuardPath());
    m_nodeGuard->exec();
}

// ---- Step 7: description files

void TFTessaroFirmWare::Save_EDS()
{
    // The chooser shows the filter's part before the bar; an empty name means the user cancelled.
    const QString fileName = m_services.saveChooser.chooseSaveFile(
        QStringLiteral("SaveEDS"), QStringLiteral("Save EDS file"), m_workspace.projectFolder(),
        QStringLiteral("Electronic Data Sheet (*.eds)|*.eds"),
        QStringLiteral("eds"));
    if (fileName.isEmpty())
        return;
    // A Failure that tests true carries the error; the file name is shown with native separators,
    // e.g. backslashes on Windows.
    if (const Failure failure = Write_EDS(m_workspace.projectFolder(), fileName))
        m_services.messages.showError(QStringLiteral("The EDS file %1 was not written.\n").arg(QDir::toNativeSeparators(fileName))
                                      + failure->text());
}

void TFTessaroFirmWare::Save_GSD()
{
    const QString path = m_services.saveChooser.chooseSaveFile(
        QStringLiteral("SaveGSD"), QStringLiteral("Save GSD file"), m_workspace.projectFolder(),
        QStringLiteral("Generic Station Description (*.gsd)|*.gsd"), QStringLiteral("gsd"));
    if (path.isEmpty())
        return;
    // Here the failure's own text is the whole message.
    if (const Failure failure = saveGsdFile(m_workspace.projectFolder(), path))
        m_services.messages.showError(failure->text());
}

// ---- Step 8: device update

void TFTessaroFirmWare::Update_Device()
{
    // Build_Image: a document that cannot be read stops the command before anything is written.
    const Result<QByteArray> image = buildImageFromFiles({m_workspace.parGenPath(), m_workspace.sdoPath(),
                                                          m_workspace.sdoClientPath(), m_workspace.pdoPath(),
                                                          m_workspace.nodeGuardPath()});
    if (!image) {
        m_services.messages.showError(QStringLiteral("The configuration image could not be built.\n")
                                      + image.error().text());
        return;
    }
    // Write_Bank: the device must never be sent a stale image the user believes is new,
    // so a failed write ends the command.
    if (const Failure failure = writeBankFile(m_workspace.projectFolder(), *image)) {
        m_services.messages.showError(QStringLiteral("The configuration image could not be written.\n")
                                      + failure->text());
        return;
    }
    // The update dialog opens only after the image has been written.
    showUpdateDialog();
}

void TFTessaroFirmWare::showUpdateDialog()
{
    // Built once; its callback starts programs through Start_Program.
    if (!m_bootCan)
        m_bootCan = new TFBootCAN(m_workspace, m_services.ports,
                                  [this](const ProgramCommand& command, bool hidden) { Start_Program(command, hidden); },
                                  this);
    m_bootCan->exec();
}

void TFTessaroFirmWare::Start_Program(const ProgramCommand& command, bool tipo)
{
    // Progress windows use the update dialog as parent, or the main window while m_bootCan is
    // still null.
    QWidget* parent = m_bootCan;
    // tipo is the hidden flag passed by TFBootCAN's callback.
    m_updater.run(command, tipo, updaterTimeLimit, parent ? parent : this);
}

// ---- Devices

void TFTessaroFirmWare::showDevices()
{
    // A device list that cannot be read stops the command and shows its error.
    Result<ProjectDevices> devices = ProjectDevices::load(m_workspace.projectFolder());
    if (!devices) {
        m_services.messages.showError(QStringLiteral("The devices could not be read.\n") + devices.error().text());
        return;
    }
    TFDevices dialog(std::move(devices).value(), m_services, this);
    dialog.exec();
}

void TFTessaroFirmWare::closeEvent(QCloseEvent* event)
{
    // A failed save is reported, yet the close is still accepted, so the window closes either way.
    if (const Failure failure = Save_Setting(m_workspace))
        m_services.messages.showError(QStringLiteral("The settings could not be saved.\n") + failure->text());
    event->accept();
}

} // namespace tessaro
