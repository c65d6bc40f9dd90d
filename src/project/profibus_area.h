#pragma once

namespace tessaro {

// The two PROFIBUS areas of the gateway, both addressed from 0.
enum class ProfibusArea {
    Input,   // the bytes the gateway receives from the master (size Profi_NB_IN)
    Output,  // the bytes the gateway sends to the master (size Profi_NB_OUT)
};

// A DP slave exchanges at most this many bytes each way: the largest size of either area.
inline constexpr int kProfibusAreaBytes = 244;

} // namespace tessaro
