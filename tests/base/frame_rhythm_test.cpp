#include "base/frame_rhythm.h"

#include "support/test_support.h"

namespace lb::test {
namespace {

using std::chrono::steady_clock;

TEST(FrameRhythm, WorkEndsShortlyBeforeTheNextFrameIsTakenEvenWhenThatIsStillToCome) {
    constexpr auto kInterval = 16ms;
    struct Case {
        std::chrono::microseconds readyFromNow;
        std::chrono::microseconds left;
    };
    // 2.5 ms before the next frame, or before the one after it when less than 2 ms would be left.
    constexpr std::array kCases{
        Case{-5ms, 8500us}, Case{-37ms, 8500us}, Case{10ms, 7500us}, Case{1ms, 14500us}, Case{0ms, 13500us},
    };
    for (const Case& c : kCases) {
        FrameRhythm::noteFrameReady(steady_clock::now() + c.readyFromNow, kInterval);
        const auto left = std::chrono::nanoseconds(FrameRhythm::untilNextFrame(6ms).remainingTimeNSecs());
        EXPECT_LE(left, c.left) << c.readyFromNow.count();
        EXPECT_GT(left, c.left - 1ms) << c.readyFromNow.count();
    }
}

} // namespace
} // namespace lb::test
