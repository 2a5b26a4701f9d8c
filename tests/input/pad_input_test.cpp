/*
 * Checks how a virtual pad's buttons and sticks become callbacks: which act on press or on
 * release, what is debounced, when a held direction repeats, and what happens to held buttons when
 * screens or pads change. Time moves only through Clock::advance, so the limits can be tested to
 * the millisecond.
 */
#include "audio/sfx_service.h"
#include "input_fixture.h"
#include "platform/audio_engine.h"
#include "support/virtual_pad.h"

namespace lb::test {
namespace {

using enum PadButton;

class PadInput : public InputTest {
protected:
    // Optional, so that a test can unplug the pad with reset and plug in another with emplace.
    std::optional<VirtualPad> pad{std::in_place};
};

TEST_F(PadInput, EachButtonReachesItsCallback) {
    open(noteAll());
    // The second column is expected on press, the third on release. The bumpers and directions act
    // at once, the other buttons with a callback when let go.
    const std::tuple<PadButton, QString, QString> buttons[]{
        {a, "", "select"},    {b, "", "back"},    {x, "", "x"},         {y, "", "favorite"},
        {lb, "previous", ""}, {rb, "rb", ""},     {back, "", "view"},   {start, "", "settings"},
        {l3, "", "l3"},       {r3, "", ""},       {guide, "", ""},      {up, "up", ""},
        {down, "down", ""},   {left, "left", ""}, {right, "right", ""},
    };
    for (const auto& [button, onPress, onRelease] : buttons) {
        pad->press(button);
        EXPECT_EQ(taken(), onPress);
        pad->release(button);
        Clock::advance(1s);
        EXPECT_EQ(taken(), onRelease);
    }
}

TEST_F(PadInput, ButtonsSoundEvenWithoutACallbackButDirectionsDoNot) {
    AudioEngine engine;
    SfxService sfx;
    sfx.init();
    // The sound service becomes ready some time after init, so tapping earlier could miss sounds.
    ASSERT_TRUE(waitUntil([&] { return sfx.isInitialized(); }));
    QObject::connect(&sfx, &SfxService::played, [this](const QString& asset) { calls.append(asset); });
    open({});
    for (const PadButton button : {a, left, back, b}) {
        pad->tap(button);
        Clock::advance(kDebounce);
    }
    EXPECT_EQ(taken(), "sounds/enter.wav sounds/back.wav");
}

TEST_F(PadInput, OnlyPressesAreDebounced) {
    open(noteAll());
    // The taps are 100 ms apart, within the 128 ms debounce. Button a acts on release and so
    // counts twice; rb acts on press and counts once.
    for (const PadButton button : {a, rb}) {
        pad->tap(button);
        Clock::advance(100ms);
        pad->tap(button);
        Clock::advance(1s);
    }
    EXPECT_EQ(taken(), "select select rb");
}

TEST_F(PadInput, AHeldDirectionRepeatsUntilTheThumbRollsOffIt) {
    open(noteAll());
    pad->press(up);
    // One millisecond short of the first repeat. The 81 ms that follow reach 460 ms, which covers
    // the repeats at 380 and 460.
    Clock::advance(379ms);
    EXPECT_EQ(taken(), "up");
    pad->moveLeftStick(0.02, -0.03);
    Clock::advance(81ms);
    EXPECT_EQ(taken(), "up+ up+") << "a trembling stick does not interrupt";

    // Right goes down before up is released, so the late release of up must not stop the repeat of
    // right.
    pad->press(right);
    pad->release(up);
    Clock::advance(380ms);
    pad->release(right);
    Clock::advance(1s);
    EXPECT_EQ(taken(), "right right+");
}

TEST_F(PadInput, TheLeftStickStepsWhenPushedFarEnough) {
    open(noteAll());
    // Negative vertical values mean up. From rest 0.6 is too little and 0.7 is enough, and 380 ms
    // per move just reaches the first repeat.
    const std::tuple<double, double, QString> moves[]{
        {0.6, 0, ""},      {0.7, 0, "right right+"}, {-1, 0, "left left+"}, {-0.3, 0, ""},
        {0, -1, "up up+"}, {0, 1, "down down+"},     {0, 0.15, ""},
    };
    for (const auto& [horizontal, vertical, expected] : moves) {
        pad->moveLeftStick(horizontal, vertical);
        Clock::advance(380ms);
        EXPECT_EQ(taken(), expected) << horizontal << ' ' << vertical;
    }
    pad->moveRightStick(1, 1);
    EXPECT_EQ(taken(), "");
}

TEST_F(PadInput, AButtonHeldAcrossScreensActsOnNeitherAndIsNotStuck) {
    open(noteAll());
    pad->press(rb);
    pad->press(a);
    // Drops the "rb" that came with the press; a has called nothing yet because it waits for its
    // release.
    taken();
    {
        const InputLayer dialog("dialog", 1, noteAll());
        Clock::advance(kLockOut);
        pad->release(rb);
    }
    // Closing the dialog locks the screen out again, so b at 255 ms is ignored. Button a is
    // released after the lock-out, but its press belongs to the time before the dialog and must
    // not select.
    Clock::advance(kLockOut - 1ms);
    pad->tap(b);
    Clock::advance(1ms);
    pad->release(a);
    EXPECT_EQ(taken(), "");
    // Works only if the release inside the dialog was noted; otherwise rb would still count as
    // held.
    pad->press(rb);
    EXPECT_EQ(taken(), "rb");
}

TEST_F(PadInput, UnpluggingEndsWhatWasHeldAndAnotherPadTakesOver) {
    open(noteAll());
    pad->press(down);
    pad->press(a);
    pad.reset();
    Clock::advance(1s);
    EXPECT_EQ(taken(), "down");
    EXPECT_TRUE(gamepads.connected().isEmpty());

    pad.emplace();
    pad->tap(a);
    EXPECT_EQ(taken(), "select");
}

TEST_F(PadInput, ACallbackMayCloseItsOwnScreen) {
    const auto close = [this] {
        // Destroys the layer while its callback is running, and the next line still uses the
        // captured pointer. Whoever calls the callback must therefore keep it alive until it
        // returns.
        screen.reset();
        calls.append("closed");
    };
    open({.onBack = close});
    pad->tap(b);
    open({.onNavigateUp = close});
    type(Qt::Key_Up);
    open({.onNavigateDown = [&](bool repeated) { repeated ? close() : void(); }});
    pad->press(down);
    Clock::advance(1s);
    EXPECT_EQ(taken(), "closed closed closed");
}

} // namespace
} // namespace lb::test
