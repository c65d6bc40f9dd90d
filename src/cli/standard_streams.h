#pragma once

namespace tessaro {

// Makes standard output and standard error carry the bytes written to them
// unchanged, so that the command line's output is the same on every system
// (Windows would otherwise turn each line feed into a carriage return and a line feed).
void useBinaryStandardStreams();

} // namespace tessaro
