#include "base/files.h"
#include "bench/support/large_library.h"
#include "bench/support/measuring.h"
#include "bench/support/watched_program.h"
#include "input/gamepad_navigation.h"
#include "library/sqlite_config_provider.h"

#include <QRegularExpression>
#include <QTime>

#include <cstdio>

namespace lb::bench {
namespace {

/// The application on 50,000 scanned games, with no scan at its start.
class Startup : public testing::Test {
protected:
    Startup() {
        SqliteConfigProvider provider;
        provider.initialize();
        provider.updateScanOnStartup(false);
        QCoro::waitFor(provider.addRomFolder(library.roms()));
        EXPECT_EQ(LargeLibrary::count("user_roms"), LargeLibrary::kGames);
        SqliteService::closeDatabase();

        // The first start of each fills the caches of fonts and shaders.
        WatchedProgram(WatchedProgram::bareWindow()).waitUntilStill();
        WatchedProgram(application).waitUntilStill();
    }

    const LargeLibrary library;
    const QString application = WatchedProgram::installApplication(library);
};

/// The screen must be drawn, and the lock-out of its top layer over.
double timeToInput(WatchedProgram& program) {
    (void)program.timeOfLine("Pushing layer: app_screen");
    const double lockOutEnd = program.timeOfLine("Pushing layer") + GamepadNavigation::kLockOut.count();
    return std::max(program.firstFrameTime(), lockOutEnd);
}

TEST_F(Startup, FiftyThousandGames) {
    std::vector<double> bareTime, bareMemory, time, memory;
    for (int round = 0; round < kRounds; ++round) {
        {
            WatchedProgram bare(WatchedProgram::bareWindow());
            bare.waitUntilStill();
            bareTime.push_back(bare.firstFrameTime());
            bareMemory.push_back(bare.residentMegabytes());
        }
        WatchedProgram program(application);
        program.waitUntilStill();
        time.push_back(timeToInput(program));
        memory.push_back(program.residentMegabytes());
    }
    report("main screen takes input / bare window's first frame", median(time), median(bareTime), 4);
    report("main screen's memory / bare window's", median(memory), median(bareMemory), 1.5, "MB");
}

TEST_F(Startup, StillScreen) {
    constexpr Milliseconds kWatched = 5s;
    WatchedProgram program(application);
    program.waitUntilStill();
    // The header's clock rightly draws a frame on the minute.
    while (QTime::currentTime().second() > 52 || QTime::currentTime().second() < 1)
        program.watchFor(1s);

    const int frames = program.framesDrawn();
    const double processor = program.processorMilliseconds();
    program.watchFor(kWatched);
    report("still screen: frames drawn", program.framesDrawn() - frames, 1, 0, "frames");
    report("still screen: processor time / time passed", program.processorMilliseconds() - processor,
           kWatched.count(), 0.02);
}

/// The pauses between two systems of its start's scan. A second start also scans what it stored, such as
/// "all", and so has a pause more than the first.
double pausesOfTheScan(WatchedProgram& program) {
    static const QRegularExpression systems("Scanning the ROMs of (\\d+) systems");
    const int scanned = systems.match(program.lineWith("Scanning the ROMs of")).captured(1).toInt();
    return static_cast<double>(SqliteConfigProvider::kPauseBetweenSystems.count() * std::max(scanned - 1, 0));
}

/// The machine's load over the last minute, and its written pages not yet on the disk, in MB.
struct MachineNow {
    double load = 0;
    double dirty = 0;
    double writeback = 0;
};

MachineNow machineNow() {
    MachineNow now{.load = readFile("/proc/loadavg").split(' ').value(0).toDouble()};
    for (const QByteArray& line : readFile("/proc/meminfo").split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(0) == "Dirty:")
            now.dirty = fields.value(1).toDouble() / 1024;
        else if (fields.value(0) == "Writeback:")
            now.writeback = fields.value(1).toDouble() / 1024;
    }
    return now;
}

/// A library for the application to scan at its start, as shipped.
struct LibraryToScan {
    explicit LibraryToScan(int games = LargeLibrary::kGames) : games(games), library(games) {
        SqliteConfigProvider provider;
        provider.initialize();
        QCoro::waitFor(provider.addRomFolder(library.roms(), false));
        SqliteService::closeDatabase();
        WatchedProgram(WatchedProgram::bareWindow()).waitUntilStill();
    }

    /// The first start's scan of the new library, less its pauses, and the longest wait between two
    /// frames meanwhile. Prints to the log what the scan and the machine did meanwhile.
    [[nodiscard]] std::pair<double, double> firstScan() const {
        library.enter();
        LargeLibrary::forgetRows();
        SqliteService::closeDatabase();
        WatchedProgram program(application);
        const double scanStart = program.timeOfLine("Scanning the ROMs of");
        const MachineNow before = machineNow();
        const double processorBefore = program.processorMillisecondsOfUiThread();
        const double runQueueBefore = program.runQueueMillisecondsOfUiThread();
        const double scanEnd = program.timeOfLine("The ROM scan has ended");
        const MachineNow after = machineNow();
        const double time = scanEnd - scanStart - pausesOfTheScan(program);
        const double gap = program.longestGapAfter(scanStart);
        std::printf(
            "SCAN %s of %d games: %.0f ms less the pauses, longest wait %.0f ms; the UI thread %.0f ms on "
            "a core and %.0f waiting for one; load %.1f to %.1f; Dirty %.0f to %.0f MB, Writeback %.0f to "
            "%.0f MB\n",
            qPrintable(QTime::currentTime().toString("HH:mm:ss")), games, time, gap,
            program.processorMillisecondsOfUiThread() - processorBefore,
            program.runQueueMillisecondsOfUiThread() - runQueueBefore, before.load, after.load, before.dirty,
            after.dirty, before.writeback, after.writeback);
        std::fflush(stdout);
        return {time, gap};
    }

    const int games;
    const LargeLibrary library;
    const QString application = WatchedProgram::installApplication(library);
};

class StartupScan : public testing::Test {
protected:
    /// Until the last change before a still second, less the pauses between two systems.
    static double timeToReady(WatchedProgram& program) {
        program.waitUntilStill();
        return program.lastFrameTime() - pausesOfTheScan(program);
    }

    const LibraryToScan scanned;
    const QString& application = scanned.application;
};

TEST_F(StartupScan, FiftyThousandGames) {
    std::vector<double> bare, bareMemory, first, firstMemory, second, memory, drawing, gaps, uiThread,
        handedOver, waited, firstUiThread, firstScan;
    for (int round = 0; round < kRounds; ++round) {
        {
            WatchedProgram bareWindow(WatchedProgram::bareWindow());
            bare.push_back(bareWindow.firstFrameTime());
            bareWindow.waitUntilStill();
            bareMemory.push_back(bareWindow.residentMegabytes());
        }
        LargeLibrary::forgetRows();
        SqliteService::closeDatabase();
        {
            WatchedProgram program(application);
            const double scanStart = program.timeOfLine("Scanning the ROMs of");
            const double uiThreadBefore = program.processorMillisecondsOfUiThread();
            const double scanEnd = program.timeOfLine("The ROM scan has ended");
            firstUiThread.push_back(program.processorMillisecondsOfUiThread() - uiThreadBefore);
            firstScan.push_back(scanEnd - scanStart);
            first.push_back(timeToReady(program));
            firstMemory.push_back(program.residentMegabytes());
        }
        WatchedProgram program(application);
        const double scanStart = program.timeOfLine("Scanning the ROMs of");
        const double drawingBefore = program.processorMillisecondsOf("QSGRenderThread");
        const double uiThreadBefore = program.processorMillisecondsOfUiThread();
        const double scanEnd = program.timeOfLine("The ROM scan has ended");
        drawing.push_back((program.processorMillisecondsOf("QSGRenderThread") - drawingBefore) /
                          (scanEnd - scanStart));
        uiThread.push_back((program.processorMillisecondsOfUiThread() - uiThreadBefore) /
                           (scanEnd - scanStart));
        const WatchedProgram::UiThreadInFrames inFrames = program.uiThreadInFrames(scanStart, scanEnd);
        handedOver.push_back(static_cast<double>(inFrames.handedOver) / std::max(inFrames.frames, 1));
        waited.push_back(inFrames.waited);
        second.push_back(timeToReady(program));
        memory.push_back(program.residentMegabytes());
        gaps.push_back(program.longestGapAfter(scanStart));
        EXPECT_EQ(LargeLibrary::count("user_roms"), LargeLibrary::kGames);
    }
    report("first start with its scan, less the pauses / bare window's first frame", median(first),
           median(bare), 5);
    report("second start with its scan, less the pauses / bare window's first frame", median(second),
           median(bare), 4);
    report("memory when ready after a first start / bare window's", median(firstMemory), median(bareMemory),
           1.5, "MB");
    report("memory when ready after a second start / bare window's", median(memory), median(bareMemory), 1.5,
           "MB");
    // The first start writes every row new, which is most of what the start costs the UI thread. Its pauses
    // count, as the UI thread works in them too.
    report("UI thread's processor over the first start's scan / the scan's time", median(firstUiThread),
           median(firstScan), 1);
    report("drawing during the start's scan / one core", median(drawing) * 100, 100, 1, "%");
    // While the scan writes, the UI thread should only hand a frame over when the panel's texts change.
    report("UI thread during the start's scan / one core", median(uiThread) * 100, 100, 1, "%");
    report("frames of the scan that the UI thread took part in / all its frames", median(handedOver) * 100,
           100, 0.5, "%");
    report("UI thread's waits for the drawing thread during the scan", median(waited), 1, 1000);
    report("longest wait between two frames during the scan", median(gaps), 1, 100);
}

TEST(StartupScanOfMore, AQuarterOfAMillionGames) {
    // Both libraries are made first, and their scans take turns, each size first in every other round: a
    // row's time on the UI thread moves with the machine's spells as much as between the two sizes, so each
    // scan of 250,000 is set against scans of 50,000 taken in the same spell.
    std::vector<double> fewer, more, gaps;
    const LibraryToScan fewerGames;
    const LibraryToScan moreGames(5 * LargeLibrary::kGames);
    const auto scanMore = [&] {
        const auto [time, gap] = moreGames.firstScan();
        more.push_back(time);
        gaps.push_back(gap);
        EXPECT_EQ(LargeLibrary::count("user_roms"), 5 * LargeLibrary::kGames);
    };
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 1)
            scanMore();
        fewer.push_back(fewerGames.firstScan().first);
        EXPECT_EQ(LargeLibrary::count("user_roms"), LargeLibrary::kGames);
        if (round % 2 == 0)
            scanMore();
    }
    report("first scan of 250,000 games / of 50,000, less the pauses", median(more), median(fewer), 5);
    report("longest wait between two frames during the scan of 250,000", median(gaps), 1, 100);
}

} // namespace
} // namespace lb::bench
