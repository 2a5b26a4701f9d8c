/*
 * Copies the built bundle into the sandbox, runs that copy as a child process, and drives it
 * through the X display with command-line tools. `waitForWindow` stores the window's id, which
 * `closeWindow` later hands to the window manager, so it has to come first. Everything else goes
 * to the display or reads from the process.
 */
#include "support/journey/bundle_process.h"

#include "base/files.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <filesystem>

namespace lb::test {

// A tool that fails to start or runs past 60 seconds fails the test without ending it, and the
// caller still gets whatever was printed.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    EXPECT_TRUE(tool.waitForFinished(60'000)) << program << ": " << tool.errorString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

BundleProcess::BundleProcess(const Sandbox& sandbox, const QString& folder) : root(sandbox.path(folder)) {
    QDir().mkpath(root);
    std::filesystem::copy(buildPath("bundle").toStdString(), root.toStdString(),
                          std::filesystem::copy_options::recursive);
    // Only standard output is dropped; standard error stays piped for `standardError` to read.
    process.setStandardOutputFile(QProcess::nullDevice());
    // Neither where the bundle lies nor where it was built, so that nothing can depend on either.
    const QString elsewhere = sandbox.path("elsewhere");
    QDir().mkpath(elsewhere);
    process.setWorkingDirectory(elsewhere);
}

// Killing and then waiting means that no copy outlives its test, even one that ended early.
BundleProcess::~BundleProcess() {
    process.kill();
    process.waitForFinished();
}

void BundleProcess::start() {
    process.start(path("lanternbay"), {});
}

bool BundleProcess::waitForWindow() {
    return waitUntil([this] {
        // Of several matches, the first line is kept; no output means an empty id, and the search
        // is repeated.
        windowId =
            runTool("xdotool", {"search", "--onlyvisible", "--name", "^Lanternbay$"}).section('\n', 0, 0);
        return !windowId.isEmpty();
    });
}

void BundleProcess::press(const QString& key) {
    runTool("xdotool", {"key", key});
}

void BundleProcess::type(const QString& text) {
    runTool("xdotool", {"type", text});
}

void BundleProcess::screenshot(const QString& name) {
    QDir().mkpath(buildPath("screenshots"));
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->grabWindow(0).save(buildPath("screenshots/" + name + ".png")));
}

void BundleProcess::closeWindow() {
    runTool("wmctrl", {"-i", "-c", windowId});
}

int BundleProcess::waitForExit() {
    const bool ended = waitUntil([this] { return process.state() == QProcess::NotRunning; });
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString BundleProcess::standardError() {
    return QString::fromUtf8(process.readAllStandardError());
}

QString BundleProcess::mappedFiles() const {
    return QString::fromUtf8(readFile(QString("/proc/%1/maps").arg(process.processId())));
}

} // namespace lb::test
