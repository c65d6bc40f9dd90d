#include "fuzz_support.h"
#include "update/updater_command.h"

#include <cstdlib>

using namespace tessaro;

// The updater's command from choices and folders taken from the input: the
// first byte picks the system and the options, the second the rate index, and
// the rest is cut at each newline into the port and the three folders. The
// parameter text must be exactly the argument list joined by single blanks
// with the two paths quoted, and nothing after the last quote.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const HostSystem host = (data[0] & 1) ? HostSystem::Windows : HostSystem::Posix;
    UpdateChoices choices;
    choices.writeFirmware = data[0] & 2;
    choices.readFirmware = data[0] & 4;
    choices.writeProject = data[0] & 8;
    choices.readProject = data[0] & 16;
    choices.rateIndex = int(data[1] % updateRateEntries().size());
    const QStringList parts = QString::fromUtf8(fuzzBytes(data + 2, size - 2)).split(QLatin1Char('\n'));
    choices.port = parts.value(0);
    const UpdateFolders folders{parts.value(1), parts.value(2), parts.value(3)};

    const ProgramCommand command = updaterCommand(choices, folders, host);
    const QStringList& arguments = command.arguments;
    if (arguments.size() != 8 || arguments[0] != choices.port || arguments[1] != QString::number(choices.rateIndex))
        std::abort();
    const QString quote = QStringLiteral("\"");
    const QString expected = arguments.mid(0, 6).join(QLatin1Char(' ')) + QLatin1Char(' ') + quote + arguments[6]
        + quote + QLatin1Char(' ') + quote + arguments[7] + quote;
    if (command.parameterText != expected)
        std::abort();
    const QString separator = host == HostSystem::Windows ? QStringLiteral("\\") : QStringLiteral("/");
    if (!arguments[6].endsWith(separator + QStringLiteral("sim58213.sim"))
        || !arguments[7].endsWith(separator + QStringLiteral("bin") + separator + QStringLiteral("bank.bin")))
        std::abort();
    if (host == HostSystem::Windows && (arguments[6].contains(QLatin1Char('/')) || arguments[7].contains(QLatin1Char('/'))))
        std::abort();
    return 0;
}
