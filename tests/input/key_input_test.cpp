/*
 * Checks what a key press does and whether the keyboard handler takes it or lets it pass on. The
 * tests put a screen on the layer stack with open, send key events, move the still clock forward
 * by hand, and compare the names that the callbacks wrote down. Reading them with taken also
 * empties the list for the next step.
 */
#include "input_fixture.h"

namespace lb::test {
namespace {

using KeyInput = InputTest;

TEST_F(KeyInput, EachKeyReachesItsCallback) {
    open(noteAll());
    const std::pair<int, QString> keys[]{
        {Qt::Key_W, "up"},
        {Qt::Key_Up, "up"},
        {Qt::Key_S, "down"},
        {Qt::Key_Down, "down"},
        {Qt::Key_A, "left"},
        {Qt::Key_Left, "left"},
        {Qt::Key_D, "right"},
        {Qt::Key_Right, "right"},
        {Qt::Key_Q, "previous"},
        {Qt::Key_E, "next"},
        {Qt::Key_Return, "select"},
        {Qt::Key_Enter, "select"},
        {Qt::Key_Backspace, "back"},
        {Qt::Key_Y, "favorite"},
        {Qt::Key_Escape, "settings"},
        {Qt::Key_X, ""},
    };
    for (const auto& [key, expected] : keys) {
        // X has no keyboard action, so its press must be refused even though noteAll sets
        // onXButton.
        EXPECT_EQ(type(key), !expected.isEmpty()) << key;
        EXPECT_EQ(taken(), expected);
    }
}

TEST_F(KeyInput, KeysThatAreNotTheScreensPassThrough) {
    open({.onSelect = note("select"), .onNavigateUp = note("up")});
    EXPECT_FALSE(type(Qt::Key_Backspace));
    EXPECT_FALSE(type(Qt::Key_W, Qt::ControlModifier));
    // Left and Tab are taken although this screen has no callback for them, while Backspace
    // without a callback passes through.
    EXPECT_TRUE(type(Qt::Key_Left));
    EXPECT_TRUE(type(Qt::Key_Tab));
    inTextField = true;
    EXPECT_FALSE(type(Qt::Key_W));
    EXPECT_FALSE(type(Qt::Key_Return));
    EXPECT_FALSE(type(Qt::Key_Tab));
    EXPECT_EQ(taken(), "");
}

TEST_F(KeyInput, QuickPressesAndTheSystemsOwnRepeatsDoNothing) {
    open(noteAll());
    keyDown(Qt::Key_Return);
    // At 127 ms both presses come too early: Escape is swallowed, Y is let through, and neither
    // calls anything. The full second afterwards rules out the debounce as the reason why the
    // automatic repeat is ignored.
    Clock::advance(kDebounce - 1ms);
    EXPECT_TRUE(keyDown(Qt::Key_Escape));
    EXPECT_FALSE(keyDown(Qt::Key_Y));
    Clock::advance(1s);
    keyboard.handle(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}, {}, true));
    EXPECT_EQ(taken(), "select");

    // A text field gets the repeats of what is typed, but a held Enter does not submit it.
    EXPECT_FALSE(keyboard.handle(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, {}, {}, true), true));
    EXPECT_TRUE(keyboard.handle(QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, {}, {}, true), true));
}

TEST_F(KeyInput, ARepeatAlwaysEnds) {
    open(noteAll());
    // The last ending leaves inTextField set, so it must stay last; a press in a following round
    // would go to the text field.
    const std::function<void()> endings[]{
        [&] { keyUp(Qt::Key_S, Qt::ShiftModifier); },
        [&] { emit keyboard.focusLost(); },
        [&] {
            inTextField = true;
            keyUp(Qt::Key_S);
        },
    };
    for (const auto& end : endings) {
        keyDown(Qt::Key_S);
        // Just reaches the first repeat, so a hold that did not end would add more "down+" during
        // the next second.
        Clock::advance(380ms);
        end();
        Clock::advance(1s);
        EXPECT_EQ(taken(), "down down+");
    }
}

TEST_F(KeyInput, AltEnterTogglesFullScreenWithOrWithoutAScreen) {
    QObject::connect(&keyboard, &Keyboard::fullscreenToggleRequested, note("toggle"));
    type(Qt::Key_Return, Qt::AltModifier);
    open(noteAll());
    type(Qt::Key_Enter, Qt::AltModifier | Qt::ShiftModifier);
    inTextField = true;
    type(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(taken(), "toggle toggle toggle");
}

TEST_F(KeyInput, TheTopLayerHearsItsOwnKeysEvenWhileInputIsTakenAway) {
    const auto ownKeys = [this](int key) {
        calls.append("own");
        return key == Qt::Key_Return;
    };
    open({.onSelect = note("select"), .onBack = note("back"), .onKey = ownKeys});
    // Enter arrives at onKey as Return; otherwise ownKeys would decline it and "select" would
    // follow.
    type(Qt::Key_Enter);
    type(Qt::Key_Backspace);
    EXPECT_EQ(taken(), "own own back");

    GamepadNavigationManager::deactivateAll();
    type(Qt::Key_Backspace);
    // The dialog is now on top and has no onKey, so the second Backspace adds no "own".
    const InputLayer dialog("dialog", 1, {});
    type(Qt::Key_Backspace);
    EXPECT_EQ(taken(), "own");
}

} // namespace
} // namespace lb::test
