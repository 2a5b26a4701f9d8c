#include "support/virtual_display.h"

#include "base/files.h"

#include <QRandomGenerator>

#include <array>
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

/// Files `key` for `display` in the authority file, as the server and its clients read it.
void addKey(const QString& file, const QByteArray& display, const QByteArray& key) {
    if (QProcess::execute("xauth", {"-q", "-f", file, "add", display, ".", key}) != 0)
        throw std::runtime_error("Cannot write the display's key with xauth");
}

} // namespace

VirtualDisplay::VirtualDisplay()
    : previousDisplay(qgetenv("DISPLAY")), previousAuthority(qgetenv("XAUTHORITY")) {
    // Without a key any program on the machine could reach this server, and one aimed at a display number
    // that this server has just taken would draw, type and close windows here. PCSX-R, for one, ends at
    // once and without a word on a close request.
    std::array<quint32, 4> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    const QByteArray key = QByteArray(reinterpret_cast<const char*>(random.data()), sizeof random).toHex();
    const QString authority = keyFolder.filePath("authority");
    // Made first, or xauth says that it is missing.
    writeFileAtomically(authority, {});
    // The server takes the keys of every entry; the clients look theirs up by the number it chooses.
    addKey(authority, ":0", key);

    // Large enough for a window of 1920x1080 with its frame.
    const QByteArray number = startAndListen(server, "Xvfb",
                                             {"-displayfd", "1", "-auth", authority, "-screen", "0",
                                              "2048x1152x24", "-dpi", "96", "-noreset", "-nolisten", "tcp"});
    addKey(authority, ':' + number, key);
    qputenv("XAUTHORITY", QFile::encodeName(authority));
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
    if (previousAuthority.isNull())
        qunsetenv("XAUTHORITY");
    else
        qputenv("XAUTHORITY", previousAuthority);
}

} // namespace lb::test
