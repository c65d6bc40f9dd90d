#pragma once

#include "description/eds_pdo_lists.h"

#include <QStringList>

namespace tessaro {

// The object sections of the EDS: the gateway's object dictionary. Besides the
// fixed objects, every receive PDO k has a communication object 0x1400 + k, a
// mapping object 0x1600 + k and a data array 0x6000 + k; every transmit PDO k
// has 0x1800 + k, 0x1A00 + k and 0x6050 + k. A PDO of D bytes is mapped byte by
// byte onto the D sub-entries of its data array. Each family is written whole,
// k ascending, before the next one; each section ends with one empty line.

// The first index of each PDO family; PDO k has base + k.
inline constexpr int kReceiveCommunicationBase = 0x1400;
inline constexpr int kReceiveMappingBase = 0x1600;
inline constexpr int kTransmitCommunicationBase = 0x1800;
inline constexpr int kTransmitMappingBase = 0x1A00;
inline constexpr int kReceiveDataBase = 0x6000;
inline constexpr int kTransmitDataBase = 0x6050;

// Appends 1000, 1001, 1005, 1006, 1008, 1017, 1018, 1280, then the receive
// communication and mapping objects and the transmit communication objects.
void Add_Comm_Objects(QStringList& lines, const EdsPdoLists& pdos);

// Appends the transmit mapping objects.
void Add_TPDO_Mapping_Objects(QStringList& lines, const EdsPdoLists& pdos);

// Appends 2000, the receive and transmit data arrays, 6200 and 6202.
void Add_Profile_Objects(QStringList& lines, const EdsPdoLists& pdos);

} // namespace tessaro
