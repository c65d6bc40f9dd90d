#pragma once

namespace tessaro {

// The two families of systems the tool runs on. They differ in how the updater
// is named and started, how paths are written for it and how serial ports are named.
enum class HostSystem { Windows, Posix };

// The system this program was built for (defined in the platform file).
HostSystem currentHostSystem();

} // namespace tessaro
