#pragma once

#include "platform/gamepads.h"

#include <QHash>

#include <map>
#include <optional>
#include <vector>

namespace lb {

enum class GamepadInputType {
    dpadUp,
    dpadDown,
    dpadLeft,
    dpadRight,
    buttonA,
    buttonB,
    buttonX,
    buttonY,
    buttonLB,
    buttonRB,
    buttonLT,
    buttonRT,
    buttonStart,
    buttonSelect,
    buttonHome,
    leftStickX,
    leftStickY,
    rightStickX,
    rightStickY,
    leftStickButton,
    rightStickButton,
    unknown,
};

/// The d-pad and the left stick.
[[nodiscard]] bool isDirectional(GamepadInputType type);

/// A button gives one pressed and one released event. A direction gives a pressed event for every report
/// while held.
struct TranslatedGamepadEvent {
    GamepadInputType type = GamepadInputType::unknown;
    double value = 0;
    bool isPressed = false;
    bool isReleased = false;
};

/// Turns raw pad events into logical inputs with press and release edges, remembering what each pad holds.
class GamepadEventTranslator {
public:
    /// Usually one event or none; a d-pad rolled to another direction releases the old one first.
    [[nodiscard]] std::vector<TranslatedGamepadEvent> translateEvent(const RawPadEvent& event);

    /// Chooses the pad's button table.
    void updateGamepadSystemInfo(const PadInfo& info);

    /// Forgets what is held, without reporting releases.
    void clearHolds();
    void forgetPad(const QString& padId);

private:
    struct PadState {
        std::map<GamepadInputType, double> values;
        std::optional<GamepadInputType> dpadDirection;
        bool usesSonyButtons = false;
    };

    QHash<QString, PadState> pads;
};

} // namespace lb
