/*
 * Runs the finished bundle as a process of its own and judges it from outside: by exit code,
 * standard error, log and mapped files. Each test has its own Sandbox and BundleProcess, and any
 * damage or change of environment comes before start().
 */
#include "support/journey/bundle_process.h"

namespace lb::test {
namespace {

TEST(Bundle, RunsFromWhereverItIsCopied) {
    const Sandbox sandbox;
    BundleProcess bundle(sandbox);

    bundle.start();
    ASSERT_TRUE(bundle.waitForWindow()) << bundle.standardError();
    bundle.closeWindow();

    EXPECT_EQ(bundle.waitForExit(), 0);
    EXPECT_EQ(bundle.standardError(), "");
    EXPECT_TRUE(sandbox.log().contains("Starting Lanternbay..."));
}

TEST(Bundle, LinksNoneOfTheLibrariesThatItLoadsWhenFirstUsed) {
    const Sandbox sandbox;
    BundleProcess bundle(sandbox);
    const QString needed = runTool("readelf", {"--dynamic", bundle.path("data/app.so")});
    // Guards the checks below: if readelf gave no output, every "does not contain" would pass.
    ASSERT_TRUE(needed.contains("libQt6Quick")) << needed;
    for (const char* library : {"libSDL2-2.0", "libSDL2_mixer", "libarchive"})
        EXPECT_FALSE(needed.contains(library)) << library;

    // Nothing opens an archive at the start.
    bundle.start();
    ASSERT_TRUE(bundle.waitForWindow()) << bundle.standardError();
    // Has to be read while the process still runs, so it comes before the window is closed.
    EXPECT_FALSE(bundle.mappedFiles().contains("libarchive"));
    bundle.closeWindow();
    EXPECT_EQ(bundle.waitForExit(), 0);
}

TEST(Bundle, FailsCleanlyWithoutADisplay) {
    const Sandbox sandbox;
    BundleProcess bundle(sandbox);
    // Must precede start(), as the new process takes its environment from this one.
    qunsetenv("DISPLAY");

    bundle.start();

    EXPECT_EQ(bundle.waitForExit(), 1);
    // Compares the end alone, so other output may come before the line.
    EXPECT_TRUE(bundle.standardError().endsWith("Lanternbay cannot start: no window can be opened\n"));
}

TEST(Bundle, SaysInOneLineWhatIsBroken) {
    // A missing library, one too short for an ELF header, one cut to a quarter with its header
    // intact, and missing assets.
    const std::pair<const char*, std::function<void(const QString&)>> damages[] = {
        {"data/app.so", [](const QString& path) { QFile::remove(path); }},
        {"data/app.so", [](const QString& path) { QFile::resize(path, 10); }},
        {"data/app.so", [](const QString& path) { QFile::resize(path, QFileInfo(path).size() / 4); }},
        {"data/assets", [](const QString& path) { QDir(path).removeRecursively(); }},
    };
    for (const auto& [part, damage] : damages) {
        // A fresh bundle each time keeps the damages from adding up.
        const Sandbox sandbox;
        BundleProcess bundle(sandbox);
        damage(bundle.path(part));

        bundle.start();
        EXPECT_EQ(bundle.waitForExit(), 1);
        const QString message = bundle.standardError();
        EXPECT_TRUE(message.startsWith("Lanternbay cannot start: ") && message.contains(part)) << message;
        EXPECT_EQ(message.count('\n'), 1) << message;
    }
}

} // namespace
} // namespace lb::test
