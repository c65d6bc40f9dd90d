#pragma once

#include "devices/device_files.h"
#include "support/test_files.h"

#include <QByteArray>
#include <QString>

namespace tessaro {

// A project whose rows address its devices: the drive of tests/data/devices at
// node 5 ("Drive") and the I/O module at node 9 ("I/O hall 2"), with SDO client
// and PDO rows of both, rows of a node the project does not define, and a PDO
// row on a device's identifier of the wrong direction.

inline void writeProjectDevices(const QString& folder, const QByteArray& driveEds)
{
    writeBytes(folder + "/devices.xml",
               "<CANopen_Devices><device NodeID=\"5\" Name=\"Drive\" File=\"drive.eds\"/>"
               "<device NodeID=\"9\" Name=\"I/O hall 2\" File=\"io_module.eds\"/></CANopen_Devices>");
    writeBytes(folder + "/devices/drive.eds", driveEds);
    writeBytes(folder + "/devices/io_module.eds", readBytes(deviceFixture("io_module.eds")));
}

inline void writeDeviceProject(const QString& folder)
{
    writeBytes(folder + "/ParGen.xml",
               "<Par_Gen><Can_Dev_Id>1</Can_Dev_Id><Can_Baud>5</Can_Baud><En_Start_Up>0</En_Start_Up>"
               "<Profi_NB_IN>16</Profi_NB_IN><Profi_NB_OUT>24</Profi_NB_OUT><GDS_PDO>0</GDS_PDO></Par_Gen>");
    // Read page (output area): an object, a record's sub-object, an array's
    // sub-object, a node without a device, an object the drive lacks.
    // Write page (input area): the drive's controlword.
    writeBytes(folder + "/sdo_client.xml",
               "<CanOpen_to_ProfiBus><ProfiBUS_IN>"
               "<row IdDev=\"5\" Index=\"$6041\" SubIndex=\"$00\" NByte=\"2\" Add_Profi=\"0\" Swap=\"0x02\" "
               "Mnemonic=\"Status\"/>"
               "<row IdDev=\"5\" Index=\"0x1018\" SubIndex=\"1\" NByte=\"4\" Add_Profi=\"2\" Swap=\"0\" Mnemonic=\"\"/>"
               "<row IdDev=\"9\" Index=\"$6000\" SubIndex=\"$01\" NByte=\"1\" Add_Profi=\"6\" Swap=\"0\" "
               "Mnemonic=\"Inputs\"/>"
               "<row IdDev=\"7\" Index=\"$6041\" SubIndex=\"$00\" NByte=\"1\" Add_Profi=\"7\" Swap=\"0\" "
               "Mnemonic=\"Other\"/>"
               "<row IdDev=\"5\" Index=\"$2100\" SubIndex=\"$00\" NByte=\"1\" Add_Profi=\"20\" Swap=\"0\" "
               "Mnemonic=\"\"/>"
               "</ProfiBUS_IN><ProfiBUS_OUT>"
               "<row IdDev=\"5\" Index=\"$6040\" SubIndex=\"$00\" NByte=\"2\" Add_Profi=\"0\" Swap=\"0x02\" "
               "Mnemonic=\"Control\"/>"
               "</ProfiBUS_OUT></CanOpen_to_ProfiBus>");
    // PDOs the gateway transmits (input area) pair with the devices' RPDOs, the
    // ones it receives (output area) with their TPDOs; 0x185 is the drive's
    // TPDO1, which the gateway cannot transmit, and 0x385 the drive's TPDO3,
    // which is not valid until configured. The drive's TPDO2 gets a row of 2
    // bytes, too short for its second object.
    writeBytes(folder + "/pdo.xml",
               "<Profibus_to_PDO><Profi_IN_to_TPDO>"
               "<row Cob_Id=\"$305\" Dimension=\"6\" Pos_PRofi=\"2\" Swap=\"0x00\" Mnemonic=\"Drive command\"/>"
               "<row Cob_Id=\"0x209\" Dimension=\"2\" Pos_PRofi=\"8\" Swap=\"0x00\" Mnemonic=\"\"/>"
               "<row Cob_Id=\"$185\" Dimension=\"2\" Pos_PRofi=\"10\" Swap=\"0x00\" Mnemonic=\"Wrong way\"/>"
               "</Profi_IN_to_TPDO><Profi_OUT_to_TPDO>"
               "<row Cob_Id=\"$285\" Dimension=\"2\" Pos_PRofi=\"8\" Swap=\"0x00\" Mnemonic=\"Drive state\"/>"
               "<row Cob_Id=\"$189\" Dimension=\"2\" Pos_PRofi=\"12\" Swap=\"0x00\" Mnemonic=\"Hall inputs\"/>"
               "<row Cob_Id=\"$385\" Dimension=\"2\" Pos_PRofi=\"14\" Swap=\"0x00\" Mnemonic=\"\"/>"
               "</Profi_OUT_to_TPDO></Profibus_to_PDO>");
    writeProjectDevices(folder, readBytes(deviceFixture("drive.eds")));
}

} // namespace tessaro
