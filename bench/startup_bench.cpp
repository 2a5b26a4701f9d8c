#include "bench/support/large_library.h"
#include "bench/support/measuring.h"
#include "bench/support/watched_program.h"
#include "input/gamepad_navigation.h"
#include "library/sqlite_config_provider.h"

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
    report("main screen's memory / bare window's", median(memory), median(bareMemory), 2, "MB");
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

} // namespace
} // namespace lb::bench
