#pragma once

#include "update/host_system.h"

#include <QString>
#include <QStringList>

namespace tessaro {

// What the user chose in the update dialog.
struct UpdateChoices {
    // The selected port entry ("COM3", "/dev/ttyUSB0"); empty when no port was found.
    QString port;
    // Index into updateRateEntries(); 0 lets the updater search the bus rate.
    int rateIndex = 0;
    bool writeFirmware = true;
    bool readFirmware = true;
    bool writeProject = true;
    bool readProject = true;
};

// The update rate list of the dialog; the updater receives the index of the entry.
QStringList updateRateEntries();

// How to start a program: its path, and its parameters both as one text (the
// command line on Windows) and as a list of arguments (POSIX, where no shell
// splits the text: a split would lose an empty port and break on quotes in folder names).
struct ProgramCommand {
    QString program;
    QString parameterText;
    QStringList arguments;

    friend bool operator==(const ProgramCommand&, const ProgramCommand&) = default;
};

// The folders the update command is built from, as the workspace holds them
// ("/" or the system's separator, with or without a trailing separator).
struct UpdateFolders {
    QString programFolder;
    QString masterFolder;
    QString projectFolder;
};

// The updater program in the program folder: CAN_58213_Update.exe on Windows,
// CAN_58213_Update elsewhere.
QString updaterProgramPath(const QString& programFolder, HostSystem host);

// The firmware file in the MASTER folder and the project's configuration image.
QString firmwareFilePath(const QString& masterFolder, HostSystem host);
QString imageFilePath(const QString& projectFolder, HostSystem host);

// The updater's parameter text: port, rate index, the four option words and the
// two quoted paths, separated by single blanks, with nothing after the last quote.
QString updaterParameterText(const UpdateChoices& choices, const UpdateFolders& folders, HostSystem host);

// The same eight parts as separate arguments, without blanks or quotes.
QStringList updaterArguments(const UpdateChoices& choices, const UpdateFolders& folders, HostSystem host);

// Everything needed to start the updater.
ProgramCommand updaterCommand(const UpdateChoices& choices, const UpdateFolders& folders, HostSystem host);

} // namespace tessaro
