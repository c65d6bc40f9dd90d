#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

namespace tessaro {

// The 2048-byte header of the configuration image bank.bin. The device reads
// every field at a fixed offset; imageHeaderLayout() is the one place that
// says where each field lies, how wide it is and what it holds by default.

inline constexpr int kImageHeaderSize = 2048;
// The checksum is the last field of the header and covers the bytes before it.
inline constexpr int kChecksumOffset = 2044;
// The device sees the image at this address: a table address is this base plus
// the file offset of the table's first row.
inline constexpr quint32 kImageBaseAddress = 0x68000;
inline constexpr quint32 kFirstTableAddress = kImageBaseAddress + kImageHeaderSize;

enum class HeaderField : int {
    CanBitRate,
    CanBitRateCopy,
    Fixed9600,
    Reserved12,
    Fixed1000,
    Fixed100,
    Reserved36,
    ProfibusStation,
    AreaBytes44,  // Profi_NB_IN; with the objects map on, the output-area count
    AreaBytes48,  // Profi_NB_OUT; with the objects map on, the input-area count
    CanNodeId,
    OptionFlags,
    NetworkStartDelay,
    SdoClientTimeout,
    SdoServerTableAddress,
    SdoServerInRows,
    SdoServerOutRows,
    SdoClientTableAddress,
    SdoClientInRows,
    SdoClientOutRows,
    PdoTableAddress,
    PdoOutRows,  // the header names the receive PDOs first, the table area holds them second
    PdoInRows,
    NodeGuardTableAddress,
    NodeGuardRows,
    StartUpCommandPosition,
    StartUpStatusPosition,
    SdoClientPollDelay,
    SdoClientFlags,
    SdoCancelAfter,
    HeartbeatTime,
    SyncPeriod,
    TsdoNodeIdPosition,
    TsdoIndexPosition,
    TsdoSubIndexPosition,
    TsdoWriteDataPosition,
    TsdoByteCountPosition,
    TsdoReadWritePosition,
    TsdoTriggerPosition,
    TsdoReadDataPosition,
    TsdoStatusPosition,
    Reserved141,
    RpdoTimeout,
    TpdoSyncCount,
    ChangeIdSdoIndex,
    ObjectsMapOption,
    Reserved160,
    Reserved732,
    Reserved764,
    Reserved1020,
    Checksum,
};
inline constexpr int kHeaderFieldCount = int(HeaderField::Checksum) + 1;

// How a field's value reads, for whoever decodes an image.
enum class HeaderValueKind {
    Number,
    BitRate,         // bit/s
    Milliseconds,
    OptionFlags,     // the bits of optionFlagNames()
    SdoClientFlags,  // the bits of sdoClientFlagNames()
    ObjectIndex,     // a CANopen object index, shown in hexadecimal
    TableAddress,
    RowCount,
    Reserved,        // always zero, any width
    Checksum,
};

struct HeaderFieldLayout {
    HeaderField field;
    int offset;
    int size;  // 1, 2 or 4; a reserved area may be wider
    quint32 defaultValue;
    HeaderValueKind kind;
    const char* label;
};

// Every field of the header in offset order, from offset 0 to the checksum;
// together they cover the 2048 bytes without gap or overlap.
const std::array<HeaderFieldLayout, kHeaderFieldCount>& imageHeaderLayout();
const HeaderFieldLayout& headerFieldLayout(HeaderField field);

// Bits of the option flags word.
enum OptionFlag : quint32 {
    kFlagSetOperational = 0x001,
    kFlagNetworkStart = 0x002,
    kFlagStartUp = 0x004,
    kFlagNodeGuarding = 0x008,
    kFlagSync = 0x010,
    kFlagTriggeredSdo = 0x020,
    kFlagRpdoTimeout = 0x040,
    kFlagTpdoOnChange = 0x080,
    kFlagTpdoOnSync = 0x100,
    kFlagChangeIdBySdo = 0x200,
};

// Bits of the SDO client flags word.
enum SdoClientFlag : quint32 {
    kFlagWriteOnChange = 0x1,
    kFlagCancelData = 0x2,
};

struct FlagName {
    quint32 mask;
    QString name;  // the communication setting that sets the bit
};
const std::array<FlagName, 10>& optionFlagNames();
const std::array<FlagName, 2>& sdoClientFlagNames();

// The CAN bit rate in bit/s for the low 8 bits of the stored rate code. Code 0
// gives 100000, like code 3; the communication settings editor never stores it.
quint32 canBitRateForCode(quint32 code);

// The header values between the build steps. A new ImageHeader holds the
// defaults of the layout, so every build starts from the same state.
class ImageHeader {
public:
    ImageHeader();

    quint32 operator[](HeaderField field) const { return m_values[int(field)]; }
    void set(HeaderField field, quint32 value) { m_values[int(field)] = value; }
    void setBits(HeaderField field, quint32 mask) { m_values[int(field)] |= mask; }
    void clearBits(HeaderField field, quint32 mask) { m_values[int(field)] &= ~mask; }

    // The 2048 header bytes: every field little-endian in its width, the
    // reserved areas as zeros, the checksum last.
    QByteArray bytes() const;

private:
    std::array<quint32, kHeaderFieldCount> m_values;
};

// The sum of the header bytes before the checksum, each as an unsigned byte.
// `header` holds at least kChecksumOffset bytes.
quint32 headerChecksum(const QByteArray& header);

} // namespace tessaro
