/*
 * Checks that a library is loaded when it is first needed, and that a missing library or function
 * throws at the call and not earlier.
 */
#include "platform/library_on_demand.h"

#include "base/files.h"
#include "platform/assets.h"
#include "platform/audio_engine.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

bool isInTheProcess(const char* library) {
    // Linux lists the files mapped into a process here, so a loaded library appears by its path.
    return readFile("/proc/self/maps").contains(library);
}

TEST(LibraryOnDemand, TheMixerComesWithTheSoundDeviceAndPlaysTheFirstSound) {
    const Sandbox sandbox;
    // This has to be checked before the engine exists, since its init brings the mixer in.
    ASSERT_FALSE(isInTheProcess("libSDL2_mixer")) << "the mixer was loaded with the program";

    AudioEngine engine;
    QCoro::waitFor(engine.init());
    EXPECT_TRUE(isInTheProcess("libSDL2_mixer"));
    const int sound = engine.loadSound(Assets::path("sounds/enter.wav"));
    EXPECT_NO_THROW(engine.playSound(sound, 0.5));
}

TEST(LibraryOnDemand, AMissingLibraryOrFunctionThrowsAtTheCall) {
    LibraryOnDemand absent("lanternbay-absent", 1);
    const FunctionOnDemand<int()> fromAbsent(absent, "anything");
    EXPECT_THROW(fromAbsent(), Error);

    LibraryOnDemand mixer("SDL2_mixer-2.0", 0);
    const FunctionOnDemand<int()> unknown(mixer, "Mix_Absent");
    EXPECT_THROW(unknown(), Error);
    const FunctionOnDemand<int(int)> allocate(mixer, "Mix_AllocateChannels");
    // An argument of -1 changes nothing and returns the current number of channels.
    EXPECT_GE(allocate(-1), 0);
}

} // namespace
} // namespace lb::test
