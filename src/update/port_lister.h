#pragma once

#include "update/host_system.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

// Lists the serial ports present now, as the entries of the update dialog's port list.
class PortLister {
public:
    virtual ~PortLister() = default;
    virtual QStringList listPorts() = 0;
};

// A serial port as the system reports it.
struct SerialPortName {
    QString portName;       // "COM3" on Windows, "ttyUSB0" elsewhere
    QString systemLocation; // "\\.\COM3" on Windows, "/dev/ttyUSB0" elsewhere
};

// The port list entries. On Windows: "COM" and the port number, in ascending
// order of number (ports with other names are left out). Elsewhere: the system
// locations, the USB serial adapters (/dev/ttyUSB*, /dev/ttyACM*) before the
// built-in ports, each group in natural order (ttyUSB2 before ttyUSB10). The
// first entry is selected, so it should be the converter the user plugged in.
// No entry twice.
QStringList serialPortEntries(const QList<SerialPortName>& ports, HostSystem host);

// Text order in which runs of digits compare by their value.
bool naturalLess(const QString& a, const QString& b);

// The serial ports the system knows now (on Windows those of the registry's
// serial port map, elsewhere those the serial port drivers report); a port held
// open by another program is listed too. Nothing is sent to any port.
class SerialPortLister final : public PortLister {
public:
    QStringList listPorts() override;
};

} // namespace tessaro
