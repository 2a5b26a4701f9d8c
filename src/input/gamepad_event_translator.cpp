/*
 * Turns raw gamepad events, each a key name and a number, into typed press and release events.
 * `translateEvent` finds the input type from the hat angle, a button number or an axis name, then
 * compares the new value with the last one kept for that pad. Buttons are reported when they
 * change, directional inputs also on each event while held. `updateGamepadSystemInfo` picks a
 * pad's button numbering, and until it is called the default one applies.
 */
#include "input/gamepad_event_translator.h"

#include <array>

namespace lb {
namespace {

using enum GamepadInputType;

// The position is the button number the driver sends, so the order matters: number 0 is `buttonA`
// here and `buttonY` in the table below.
constexpr std::array kDefaultButtons{buttonA,         buttonB,          buttonX,      buttonY,
                                     buttonLB,        buttonRB,         buttonSelect, buttonStart,
                                     leftStickButton, rightStickButton, buttonHome};

constexpr std::array kSonyButtons{buttonY,         buttonB,          buttonA,   buttonX,      buttonLB,
                                  buttonRB,        buttonLT,         buttonRT,  buttonSelect, buttonStart,
                                  leftStickButton, rightStickButton, buttonHome};

// Names are in lower case because `translateEvent` lowers the key before the search.
constexpr std::pair<const char*, GamepadInputType> kAxes[]{
    {"axis_x", leftStickX},  {"axis_0", leftStickX},      {"dwxpos", leftStickX},
    {"axis_y", leftStickY},  {"axis_1", leftStickY},      {"dwypos", leftStickY},
    {"axis_z", rightStickX}, {"axis_rx", rightStickX},    {"axis_2", rightStickX},
    {"dwrpos", rightStickX}, {"axis_rz", rightStickY},    {"axis_ry", rightStickY},
    {"axis_3", rightStickY}, {"dwzpos", rightStickY},     {"axis_ltrigger", buttonLT},
    {"axis_4", buttonLT},    {"axis_rtrigger", buttonRT}, {"axis_5", buttonRT},
};

constexpr double kFullTurn = 36000;
constexpr double kQuarterTurn = kFullTurn / 4;

bool isStick(GamepadInputType type) {
    return type == leftStickX || type == leftStickY;
}

/// None for a centred hat and for an exact diagonal, which favours neither side.
std::optional<GamepadInputType> hatDirection(double angle) {
    // Up stands at both ends because the turn closes on itself: 33000 / 9000 is about 3.7, which
    // rounds to 4. An angle of 6000 rounds to 1, right, and 4500 is an exact diagonal.
    constexpr std::array kClockwise{dpadUp, dpadRight, dpadDown, dpadLeft, dpadUp};
    if (angle < 0 || angle > kFullTurn || std::fmod(angle, kQuarterTurn) == kQuarterTurn / 2)
        return std::nullopt;
    return kClockwise[qRound(angle / kQuarterTurn)];
}

GamepadInputType buttonOrAxis(const QString& key, bool usesSonyButtons) {
    // Drivers that number their inputs use these two for the hat.
    if (key == "6" || key == "7")
        return unknown;

    // Both forms capture into group 1, so "button-3", "button_3" and "3" all give 3. The bare "6"
    // and "7" were turned away above, but "button-6" still counts as a button.
    static const QRegularExpression kButtonKey(R"(^(?|button[-_](\d+)|(\d{1,2}))$)");
    if (const QRegularExpressionMatch match = kButtonKey.match(key); match.hasMatch()) {
        const size_t number = match.captured(1).toUInt();
        if (usesSonyButtons && number < kSonyButtons.size())
            return kSonyButtons[number];
        return number < kDefaultButtons.size() ? kDefaultButtons[number] : unknown;
    }
    for (const auto& [name, type] : kAxes) {
        if (key == QLatin1String(name))
            return type;
    }
    return unknown;
}

bool isHeld(GamepadInputType type, double value) {
    if (!isDirectional(type))
        return value > 0.5;
    // For the hat the value is an angle, so anything from 0 to 36000 is a held direction and a
    // value outside it is a release.
    if (value >= 0 && value <= kFullTurn)
        return true;
    // A centred stick counts as held above, so that it is reported; how far it leans is for the receiver to
    // judge.
    return isStick(type) && value - kStickCentre >= 8000;
}

} // namespace

bool isDirectional(GamepadInputType type) {
    return isStick(type) || type == dpadUp || type == dpadDown || type == dpadLeft || type == dpadRight;
}

std::vector<TranslatedGamepadEvent> GamepadEventTranslator::translateEvent(const RawPadEvent& event) {
    PadState& pad = pads[event.padId];
    const QString key = event.key.toLower();
    std::vector<TranslatedGamepadEvent> events;

    GamepadInputType type = unknown;
    if (key == "pov") {
        // A diagonal or centred hat keeps the current direction. From up, 4500 reports up again;
        // 9000 then gives two events, up released and right pressed; centring releases right. With
        // no current direction, a diagonal gives nothing.
        type = hatDirection(event.value).value_or(pad.dpadDirection.value_or(unknown));
        if (pad.dpadDirection && type != pad.dpadDirection) {
            // Marks the old direction as let go, so that it does not count as held when it is next
            // compared.
            pad.values[*pad.dpadDirection] = kPovCentred;
            events.push_back({.type = *pad.dpadDirection, .value = kPovCentred, .isReleased = true});
        }
        pad.dpadDirection = type != unknown && isHeld(type, event.value) ? std::optional(type) : std::nullopt;
    } else {
        type = buttonOrAxis(key, pad.usesSonyButtons);
    }
    if (type == unknown)
        return events;

    // The exchange stores the new value and hands back the old one; the state before must be
    // judged from the old.
    const bool wasHeld = isHeld(type, std::exchange(pad.values[type], event.value));
    const bool held = isHeld(type, event.value);
    // A button sending 1, 1, 0 yields one press and one release, while a held stick passes on
    // every movement.
    if (held != wasHeld || (held && isDirectional(type)))
        events.push_back({.type = type, .value = event.value, .isPressed = held, .isReleased = !held});
    return events;
}

void GamepadEventTranslator::updateGamepadSystemInfo(const PadInfo& info) {
    // All three conditions must hold. The pad's held values stay as they are; only the numbering
    // of later keys changes.
    pads[info.id].usesSonyButtons =
        !info.hasStandardLayout && info.vendorId.toLower() == "054c" && info.buttonCount >= 12;
}

// Forgets what is held on every pad without sending releases, and keeps each pad's button
// numbering.
void GamepadEventTranslator::clearHolds() {
    for (PadState& pad : pads) {
        pad.values.clear();
        pad.dpadDirection.reset();
    }
}

void GamepadEventTranslator::forgetPad(const QString& padId) {
    // The numbering goes too, so a pad that returns needs `updateGamepadSystemInfo` again.
    pads.remove(padId);
}

} // namespace lb
