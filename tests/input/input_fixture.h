#pragma once

#include "input/input_layer.h"
#include "input/keyboard.h"
#include "support/test_support.h"

#include <QKeyEvent>

namespace lb::test {

/// Pads, a keyboard and a still clock, with callbacks that write down their names.
class InputTest : public testing::Test {
protected:
    static constexpr auto kLockOut = 256ms;
    static constexpr auto kDebounce = 128ms;

    std::function<void()> note(const QString& name) {
        return [this, name] { calls.append(name); };
    }

    /// A repeated step is written with a "+".
    DirectionCallback noteStep(const QString& name) {
        return [this, name](bool repeated) { calls.append(repeated ? name + '+' : name); };
    }

    NavigationCallbacks noteAll() {
        return {
            .onSelect = note("select"),
            .onBack = note("back"),
            .onNavigateUp = noteStep("up"),
            .onNavigateDown = noteStep("down"),
            .onNavigateLeft = noteStep("left"),
            .onNavigateRight = noteStep("right"),
            .onPreviousTab = note("previous"),
            .onNextTab = note("next"),
            .onRightBumper = note("rb"),
            .onFavorite = note("favorite"),
            .onXButton = note("x"),
            .onSettings = note("settings"),
            .onSelectButton = note("view"),
            .onLeftStickClick = note("l3"),
        };
    }

    /// Puts a screen on the stack and waits out its lock-out.
    void open(NavigationCallbacks callbacks) {
        screen = std::make_unique<InputLayer>("screen", 0, std::move(callbacks));
        Clock::advance(kLockOut);
    }

    /// What was called since the last time.
    QString taken() { return std::exchange(calls, {}).join(' '); }

    bool keyDown(int key, Qt::KeyboardModifiers modifiers = {}) {
        return keyboard.handle(QKeyEvent(QEvent::KeyPress, key, modifiers), inTextField);
    }

    bool keyUp(int key, Qt::KeyboardModifiers modifiers = {}) {
        return keyboard.handle(QKeyEvent(QEvent::KeyRelease, key, modifiers), inTextField);
    }

    /// Presses and releases a key, and waits out the debounce. Returns whether the press was taken.
    bool type(int key, Qt::KeyboardModifiers modifiers = {}) {
        const bool handled = keyDown(key, modifiers);
        keyUp(key, modifiers);
        Clock::advance(kDebounce);
        return handled;
    }

    Sandbox sandbox;
    FrozenClock clock;
    Gamepads gamepads;
    Keyboard keyboard;
    bool inTextField = false;
    QStringList calls;
    std::unique_ptr<InputLayer> screen;
};

} // namespace lb::test
