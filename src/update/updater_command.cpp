/*
 * Builds the command that starts the updater: the program path and eight parameters (port, rate
 * index, four option words, firmware path, image path). The parameters come once as a
 * blank-separated text with quoted paths and once as a plain argument list. Every path passes
 * through pathInFolder, which converts separators for Windows and trims trailing ones before it
 * appends the file name, so both forms carry the same paths.
 */
#include "update/updater_command.h"

namespace tessaro {

namespace {

QChar separator(HostSystem host)
{
    // Backslash on Windows, slash on every other host.
    return host == HostSystem::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

// The folder written for `host`, without a trailing separator, followed by `fileName`.
// The workspace keeps "/" on every system; the updater on Windows expects "\".
QString pathInFolder(QString folder, const QString& fileName, HostSystem host)
{
    // Only Windows converts; on other hosts any backslash in the folder is left as it is.
    if (host == HostSystem::Windows)
        folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QChar sep = separator(host);
    // The loop removes repeated trailing separators too. On Windows, "C:/Tools//" becomes
    // "C:\Tools\\", then "C:\Tools", then "C:\Tools\name". On POSIX, "/" shrinks to "" and gives
    // "/name".
    while (folder.endsWith(sep))
        folder.chop(1);
    return folder + sep + fileName;
}

QStringList optionWords(const UpdateChoices& choices)
{
    // Every unchosen option still fills its slot with NO, so the positions stay fixed: with only
    // firmware writing chosen, the words are FW NO NO NO.
    const QString no = QStringLiteral("NO");
    return {
        choices.writeFirmware ? QStringLiteral("FW") : no,
        choices.readFirmware ? QStringLiteral("FR") : no,
        choices.writeProject ? QStringLiteral("PW") : no,
        choices.readProject ? QStringLiteral("PR") : no,
    };
}

} // namespace

QStringList updateRateEntries()
{
    // Entry 0 is the search entry, so rate index n ≥ 1 names the n-th rate: index 1 is 5000, index
    // 11 is 1000000.
    return {
        QStringLiteral("Search Baudrate"), QStringLiteral("5000"),   QStringLiteral("10000"),
        QStringLiteral("20000"),           QStringLiteral("50000"),  QStringLiteral("62500"),
        QStringLiteral("100000"),          QStringLiteral("125000"), QStringLiteral("250000"),
        QStringLiteral("500000"),          QStringLiteral("800000"), QStringLiteral("1000000"),
    };
}

QString updaterProgramPath(const QString& programFolder, HostSystem host)
{
    return pathInFolder(programFolder,
                        host == HostSystem::Windows ? QStringLiteral("CAN_58213_Update.exe")
                                                    : QStringLiteral("CAN_58213_Update"),
                        host);
}

QString firmwareFilePath(const QString& masterFolder, HostSystem host)
{
    return pathInFolder(masterFolder, QStringLiteral("sim58213.sim"), host);
}

QString imageFilePath(const QString& projectFolder, HostSystem host)
{
    const QChar sep = separator(host);
    // The separator inside "bin?bank.bin" is picked for the host here because pathInFolder
    // converts only the folder, not the file name.
    return pathInFolder(projectFolder, QStringLiteral("bin") + sep + QStringLiteral("bank.bin"), host);
}

QString updaterParameterText(const UpdateChoices& choices, const UpdateFolders& folders, HostSystem host)
{
    const QChar blank = QLatin1Char(' ');
    const QChar quote = QLatin1Char('"');
    // An empty port still gets its blank, so the text then starts with a blank.
    QString text = choices.port + blank + QString::number(choices.rateIndex) + blank;
    for (const QString& word : optionWords(choices))
        text += word + blank;
    text += quote + firmwareFilePath(folders.masterFolder, host) + quote + blank;
    // Example: COM3 0 FW FR PW PR "C:\M\sim58213.sim" "C:\P\bin\bank.bin", with no blank after the
    // last quote.
    text += quote + imageFilePath(folders.projectFolder, host) + quote;
    return text;
}

QStringList updaterArguments(const UpdateChoices& choices, const UpdateFolders& folders, HostSystem host)
{
    // The same order as the text, with no quotes and no blanks; an empty port stays an empty first
    // argument.
    return QStringList{choices.port, QString::number(choices.rateIndex)} + optionWords(choices)
        + QStringList{firmwareFilePath(folders.masterFolder, host), imageFilePath(folders.projectFolder, host)};
}

ProgramCommand updaterCommand(const UpdateChoices& choices, const UpdateFolders& folders, HostSystem host)
{
    // All three parts come from the same inputs, so the text and the argument list always name the
    // same paths.
    return {updaterProgramPath(folders.programFolder, host), updaterParameterText(choices, folders, host),
            updaterArguments(choices, folders, host)};
}

} // namespace tessaro
