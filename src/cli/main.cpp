/*
 * Process entry point that sets up the standard streams and hands the arguments after the program
 * name to runCli.
 */
#include "cli/cli.h"
#include "cli/standard_streams.h"
#include "project/platform_files.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tessaro;

int main(int argc, char* argv[])
{
    ignoreFileSizeLimitSignal();
    QCoreApplication app(argc, argv);
    useBinaryStandardStreams();
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name, which runCli does not take.
    const int status = runCli(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
