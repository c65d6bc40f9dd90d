// The platform file of the command line's standard streams.
#include "cli/standard_streams.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

namespace tessaro {

#ifdef Q_OS_WIN
void useBinaryStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

#else
// POSIX streams never translate line ends.
void useBinaryStandardStreams() {}

#endif

} // namespace tessaro
