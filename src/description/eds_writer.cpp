/*
 * Assembles the whole EDS text and writes it. edsLines appends the header sections and object
 * lists, then the object sections from the Add_ functions, all into one line list. It takes the
 * PDO counts from edsPdoCount, so NrOfRXPDO, NrOfTXPDO and the OptionalObjects list match the
 * objects actually written. Write_EDS reads the PDO lists first and writes only when that read
 * succeeds.
 */
#include "description/eds_writer.h"

#include "description/eds_objects.h"
#include "description/text_file_writer.h"

namespace tessaro {

namespace {

// objectIndex(0x6050) gives "0x6050"; the object lists carry the 0x prefix that section headers
// leave out.
QString objectIndex(int index)
{
    return QStringLiteral("0x") + QString::number(index, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

void appendFileInfo(QStringList& lines)
{
    // The file name, dates and times describe the data sheet itself, not the
    // copy being written: they never change with the name the user chooses.
    lines << QStringLiteral("[FileInfo]") << QStringLiteral("FileName=DS58213.eds") << QStringLiteral("FileVersion=1")
          << QStringLiteral("FileRevision=0") << QStringLiteral("EDSVersion=4.0")
          << QStringLiteral("Description=EDS for GW58213") << QStringLiteral("CreationTime=12:09PM")
          << QStringLiteral("CreationDate=08-15-2005") << QStringLiteral("CreatedBy=Velmora")
          << QStringLiteral("ModificationTime=11:59AM") << QStringLiteral("ModificationDate=09-01-2008")
          << QStringLiteral("ModifiedBy=Velmora") << QString();
}

// The counts must be the ones the object families are written with, or the header would disagree
// with the sections below.
void appendDeviceInfo(QStringList& lines, int receiveCount, int transmitCount)
{
    // The gateway runs at every CANopen bit rate except 800 kbit/s.
    lines << QStringLiteral("[DeviceInfo]") << QStringLiteral("VendorName=Velmora") << QStringLiteral("VendorNumber=0x34")
          << QStringLiteral("ProductName=EDS for GW58213") << QStringLiteral("ProductNumber=0x80015")
          << QStringLiteral("RevisionNumber=0x0") << QStringLiteral("OrderCode=0564/1")
          << QStringLiteral("BaudRate_10=1") << QStringLiteral("BaudRate_20=1") << QStringLiteral("BaudRate_50=1")
          << QStringLiteral("BaudRate_125=1") << QStringLiteral("BaudRate_250=1") << QStringLiteral("BaudRate_500=1")
          << QStringLiteral("BaudRate_800=0") << QStringLiteral("BaudRate_1000=1")
          << QStringLiteral("DynamicChannelsSupported=0") << QStringLiteral("GroupMessaging=0")
          << QStringLiteral("LSS_Supported=0") << QStringLiteral("Granularity=0")
          << QStringLiteral("SimpleBootUpSlave=1") << QStringLiteral("SimpleBootUpMaster=0")
          << QStringLiteral("NrOfRXPDO=") + QString::number(receiveCount)
          << QStringLiteral("NrOfTXPDO=") + QString::number(transmitCount) << QString();
}

void appendFixedLists(QStringList& lines)
{
    lines << QStringLiteral("[Comments]") << QStringLiteral("Lines=0") << QString();
    lines << QStringLiteral("[DummyUsage]") << QStringLiteral("Dummy0001=0") << QStringLiteral("Dummy0002=0")
          << QStringLiteral("Dummy0003=0") << QStringLiteral("Dummy0004=0") << QStringLiteral("Dummy0005=0")
          << QStringLiteral("Dummy0006=0") << QStringLiteral("Dummy0007=0") << QString();
    // These three, together with 2000 under ManufacturerObjects, are the objects
    // appendOptionalObjects leaves out of its list.
    lines << QStringLiteral("[MandatoryObjects]") << QStringLiteral("SupportedObjects=3")
          << QStringLiteral("1=0x1000") << QStringLiteral("2=0x1001") << QStringLiteral("3=0x1018") << QString();
}

// Every object section except 1000, 1001, 1018 and 2000, each once, numbered from 1.
void appendOptionalObjects(QStringList& lines, int receiveCount, int transmitCount)
{
    QList<int> indexes = {0x1005, 0x1006, 0x1008, 0x1017, 0x1280};
    const auto addFamily = [&indexes](int base, int count) {
        for (int k = 0; k < count; ++k)
            indexes << base + k;
    };
    // Families are added in ascending index order, the same order the object sections follow
    // later.
    addFamily(kReceiveCommunicationBase, receiveCount);
    addFamily(kReceiveMappingBase, receiveCount);
    addFamily(kTransmitCommunicationBase, transmitCount);
    addFamily(kTransmitMappingBase, transmitCount);
    addFamily(kReceiveDataBase, receiveCount);
    addFamily(kTransmitDataBase, transmitCount);
    indexes << 0x6200 << 0x6202;

    lines << QStringLiteral("[OptionalObjects]") << QStringLiteral("SupportedObjects=") + QString::number(indexes.size());
    // Entry numbers count from 1, so the first line is "1=0x1005".
    for (int i = 0; i < indexes.size(); ++i)
        lines << QString::number(i + 1) + QLatin1Char('=') + objectIndex(indexes[i]);
    lines << QString();
}

void appendManufacturerObjects(QStringList& lines)
{
    lines << QStringLiteral("[ManufacturerObjects]") << QStringLiteral("SupportedObjects=1")
          << QStringLiteral("1=0x2000") << QString();
}

} // namespace

QStringList edsLines(const EdsPdoLists& pdos)
{
    // Clamped once here and handed to every header writer; the Add_ functions clamp each list the
    // same way.
    const int receiveCount = edsPdoCount(pdos.RX_PDO);
    const int transmitCount = edsPdoCount(pdos.TX_PDO);

    QStringList lines;
    appendFileInfo(lines);
    appendDeviceInfo(lines, receiveCount, transmitCount);
    appendFixedLists(lines);
    appendOptionalObjects(lines, receiveCount, transmitCount);
    appendManufacturerObjects(lines);
    // The object sections must follow the lists, and this call order keeps their indexes ascending
    // in the file.
    Add_Comm_Objects(lines, pdos);
    Add_TPDO_Mapping_Objects(lines, pdos);
    Add_Profile_Objects(lines, pdos);
    return lines;
}

Failure Write_EDS(const QString& projectFolder, const QString& fileName)
{
    // A read error returns before writeCrLfTextFile is called, so nothing is written for it.
    const auto pdos = Read_EDS_PDO(projectFolder);
    if (!pdos)
        return pdos.error();
    return writeCrLfTextFile(fileName, edsLines(*pdos));
}

} // namespace tessaro
