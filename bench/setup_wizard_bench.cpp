#include "bench/support/measuring.h"
#include "bench/support/watched_program.h"
#include "input/gamepad_navigation.h"

namespace lb::bench {
namespace {

void press(const QString& key) {
    QProcess::execute("xdotool", {"key", key});
}

/// The processor that a first start takes, per millisecond, while the setup wizard's folder picker is open
/// and nothing is touched: the wizard's main button turns its spinner under the picker meanwhile.
double processorWithThePickerOpen() {
    constexpr Milliseconds kWatched = 5s;
    const test::Sandbox sandbox;
    WatchedProgram program(WatchedProgram::installApplication(sandbox));
    (void)program.timeOfLine("Pushing layer: setup_wizard");
    program.watchFor(GamepadNavigation::kLockOut + 500ms);
    // Next, then Select Folder.
    press("Return");
    program.watchFor(1s);
    press("Return");
    (void)program.timeOfLine("Pushing layer: file_picker");
    // The picker's fade in, and the first frames of its layers.
    program.watchFor(1s);

    const double processor = program.processorMilliseconds();
    program.watchFor(kWatched);
    return (program.processorMilliseconds() - processor) / static_cast<double>(kWatched.count());
}

TEST(SetupWizard, FolderPickerOpen) {
    // The first start fills the caches of fonts and shaders.
    (void)processorWithThePickerOpen();
    std::vector<double> cores;
    for (int round = 0; round < kRounds; ++round)
        cores.push_back(processorWithThePickerOpen());
    report("processor while the setup wizard's folder picker is open / one core", median(cores), 1, 1,
           "cores");
}

} // namespace
} // namespace lb::bench
