#include "support/virtual_display.h"

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace lb::test {
namespace {

/// Starts the program and returns the first line that it prints, which says that it is ready.
QByteArray startAndListen(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    while (!process.canReadLine())
        if (!process.waitForReadyRead(60'000))
            throw std::runtime_error("Cannot start " + program.toStdString());
    return process.readLine().trimmed();
}

} // namespace

VirtualDisplay::VirtualDisplay() : previousDisplay(qgetenv("DISPLAY")) {
    // Large enough for a window of 1920x1080 with its frame.
    const QByteArray number = startAndListen(
        server, "Xvfb",
        {"-displayfd", "1", "-screen", "0", "2048x1152x24", "-dpi", "96", "-noreset", "-nolisten", "tcp"});
    qputenv("DISPLAY", ':' + number);
    qunsetenv("WAYLAND_DISPLAY");
    // The software renderer would otherwise start a thread per core in every test.
    qputenv("LP_NUM_THREADS", "2");
    startAndListen(windowManager, "openbox", {"--sm-disable", "--startup", "echo ready"});
}

VirtualDisplay::~VirtualDisplay() {
    windowManager.kill();
    windowManager.waitForFinished();
    server.terminate();
    server.waitForFinished();
    qputenv("DISPLAY", previousDisplay);
}

} // namespace lb::test
