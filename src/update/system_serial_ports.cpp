// The platform file of serial port discovery: which serial ports this system
// knows now. Nothing is opened and nothing is sent to any port.
#include "update/port_lister.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <vector>
#else
#include <QSerialPortInfo>
#endif

namespace tessaro {

#ifdef Q_OS_WIN
namespace {

// The serial ports Windows knows are the values of this key, one per port,
// each holding the port's name ("COM3"); the key is missing when there is none.
QList<SerialPortName> registeredSerialPorts()
{
    QList<SerialPortName> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key)
        != ERROR_SUCCESS)
        return ports;
    DWORD valueCount = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &valueCount, &longestName,
                         &longestData, nullptr, nullptr)
        == ERROR_SUCCESS) {
        std::vector<wchar_t> name(longestName + 1);
        std::vector<BYTE> data(longestData + sizeof(wchar_t));
        for (DWORD index = 0; index < valueCount; ++index) {
            DWORD nameLength = DWORD(name.size());
            DWORD dataBytes = DWORD(data.size() - sizeof(wchar_t));
            DWORD type = 0;
            if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataBytes)
                    != ERROR_SUCCESS
                || type != REG_SZ)
                continue;
            // A stored string need not end with its terminator.
            qsizetype length = qsizetype(dataBytes / sizeof(wchar_t));
            const auto* text = reinterpret_cast<const wchar_t*>(data.data());
            while (length > 0 && text[length - 1] == L'\0')
                --length;
            const QString portName = QString::fromWCharArray(text, length);
            ports.append({portName, QStringLiteral("\\\\.\\") + portName});
        }
    }
    RegCloseKey(key);
    return ports;
}

} // namespace

QStringList SerialPortLister::listPorts()
{
    return serialPortEntries(registeredSerialPorts(), HostSystem::Windows);
}

#else
QStringList SerialPortLister::listPorts()
{
    QList<SerialPortName> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.systemLocation()});
    return serialPortEntries(ports, HostSystem::Posix);
}

#endif

} // namespace tessaro
