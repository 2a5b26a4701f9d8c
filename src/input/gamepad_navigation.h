#pragma once

#include "base/clock.h"
#include "input/gamepad_event_translator.h"

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <variant>

namespace lb {

struct KeyStroke;

/// A step in one direction. The action may take a `bool repeated`, which is false for the first step of a
/// press.
class DirectionCallback : public std::function<void(bool)> {
public:
    DirectionCallback() = default;

    template <std::invocable<bool> Action>
    DirectionCallback(Action action) : function(std::move(action)) {}

    template <std::invocable<> Action>
    requires(!std::invocable<Action, bool>) DirectionCallback(Action action)
        : function([action = std::move(action)](bool) mutable { action(); }) {}
};

/// What a screen does with each input. Any may be left out, and any may destroy the object that called it.
struct NavigationCallbacks {
    std::function<void()> onSelect;         ///< A, Enter
    std::function<void()> onBack;           ///< B, Backspace
    DirectionCallback onNavigateUp;         ///< D-pad, left stick, arrow, W
    DirectionCallback onNavigateDown;       ///< D-pad, left stick, arrow, S
    DirectionCallback onNavigateLeft;       ///< D-pad, left stick, arrow, A
    DirectionCallback onNavigateRight;      ///< D-pad, left stick, arrow, D
    std::function<void()> onPreviousTab;    ///< Q, and LB when there is no `onLeftBumper`
    std::function<void()> onNextTab;        ///< E, and RB when there is no `onRightBumper`
    std::function<void()> onLeftBumper;     ///< LB
    std::function<void()> onRightBumper;    ///< RB
    std::function<void()> onFavorite;       ///< Y on either
    std::function<void()> onXButton;        ///< X on the pad
    std::function<void()> onSettings;       ///< Start, Escape
    std::function<void()> onSelectButton;   ///< Back on the pad
    std::function<void()> onLeftStickClick; ///< L3

    /// For a screen with keys of its own: gets each key-down (a `Qt::Key`; either Enter is `Qt::Key_Return`)
    /// before the callbacks above, with no sound or lock-out, and returns whether it took it. It is asked for
    /// as long as its `InputLayer` is on top, even after `deactivateAll`.
    std::function<bool(int key)> onKey;
};

/// Turns the pads and the keyboard into one screen's callbacks, with the interface sounds, a lock-out after
/// activation, debouncing and auto-repeat. It starts inactive; screens get theirs through an `InputLayer`.
class GamepadNavigation : public QObject {
public:
    static constexpr Milliseconds kLockOut = 256ms;

    explicit GamepadNavigation(NavigationCallbacks callbacks);

    /// Takes input after `kLockOut`, so that the button that opened a screen does not also act on it.
    void activate();
    void deactivate();
    [[nodiscard]] bool isActive() const { return activatedAt.has_value(); }

private:
    /// A d-pad direction, which the left stick shares, or a `Qt::Key`.
    using RepeatKey = std::variant<GamepadInputType, int>;

    [[nodiscard]] bool takesInput() const;

    void listenToPads();
    void switchToPad(const QString& padId);
    void handleGamepadEvent(const RawPadEvent& event);
    [[nodiscard]] bool passesDebounce(const TranslatedGamepadEvent& event);
    void handleDirection(const TranslatedGamepadEvent& event);
    void handleButton(const TranslatedGamepadEvent& event);
    void stepPad(GamepadInputType direction);

    [[nodiscard]] bool handleKey(const KeyStroke& stroke);
    [[nodiscard]] std::function<void()> actionForKey(int key);

    void step(RepeatKey key, const DirectionCallback& callback);

    NavigationCallbacks callbacks;
    GamepadEventTranslator translator;
    QString activeGamepadId;
    std::optional<Milliseconds> activatedAt;
    std::optional<Milliseconds> lastInputAt;
    std::optional<Milliseconds> lastButtonPressAt;
    std::map<RepeatKey, Timer> repeatTimers;
};

} // namespace lb
