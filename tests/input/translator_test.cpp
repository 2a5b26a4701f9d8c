/*
 * Feeds raw pad events to the translator and compares the press and release edges that come out.
 * The translator remembers earlier events, so an edge depends on what was sent before.
 */
#include "input/gamepad_event_translator.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using enum GamepadInputType;
using Edges = std::vector<std::pair<GamepadInputType, bool>>;

constexpr bool kPressed = true;
constexpr bool kReleased = false;

Edges edges(GamepadEventTranslator& translator, const QString& key, double value) {
    Edges result;
    for (const TranslatedGamepadEvent& event : translator.translateEvent({"pad", key, value}))
        result.emplace_back(event.type, event.isPressed);
    return result;
}

TEST(Translator, GivesEdgesForASequenceOfRawEvents) {
    // One continuous sequence, so a step cannot be moved or removed alone. The hat gives
    // hundredths of a degree: 9000 is right, and both 65535 and -1 are the centre. The diagonal
    // 4500 yields nothing from the centre, but after 0 it reports up again.
    const std::tuple<QString, double, Edges> steps[]{
        {"button-0", 1, {{buttonA, kPressed}}},
        {"button-0", 1, {}},
        {"BUTTON_0", 0, {{buttonA, kReleased}}},
        {"button-0", 0, {}},
        {"3", 1, {{buttonY, kPressed}}},
        {"button-11", 1, {}},
        {"6", 1, {}},
        {"axis_hat_x", 1, {}},
        {"axis_brake", 1, {}},
        {"pov", 4500, {}},
        {"pov", 0, {{dpadUp, kPressed}}},
        {"pov", 4500, {{dpadUp, kPressed}}},
        {"pov", 9000, {{dpadUp, kReleased}, {dpadRight, kPressed}}},
        {"pov", 65535, {{dpadRight, kReleased}}},
        {"pov", 65535, {}},
        {"pov", 31499, {{dpadLeft, kPressed}}},
        {"pov", -1, {{dpadLeft, kReleased}}},
        {"dwxpos", 32767, {{leftStickX, kPressed}}},
        {"dwxpos", 50000, {{leftStickX, kPressed}}},
        {"dwxpos", 38000, {{leftStickX, kReleased}}},
    };
    GamepadEventTranslator translator;
    for (const auto& [key, value, expected] : steps)
        EXPECT_EQ(edges(translator, key, value), expected) << key << ' ' << value;
}

TEST(Translator, SwapsTheButtonsOfASonyPadUnlessItsLayoutIsAlreadyStandard) {
    // The vendor id counts in either letter case. With 14 buttons, button 0 becomes Y; with 10
    // buttons, or with a layout already marked as standard, it stays A.
    const std::pair<PadInfo, GamepadInputType> pads[]{
        {{.id = "pad", .vendorId = "054C", .buttonCount = 14}, buttonY},
        {{.id = "pad", .vendorId = "054c", .buttonCount = 10}, buttonA},
        {{.id = "pad", .vendorId = "054c", .buttonCount = 14, .hasStandardLayout = true}, buttonA},
    };
    for (const auto& [pad, expected] : pads) {
        // A fresh translator for each pad, as a held button 0 from the previous round would give
        // no new edge.
        GamepadEventTranslator translator;
        translator.updateGamepadSystemInfo(pad);
        EXPECT_EQ(edges(translator, "button-0", 1), (Edges{{expected, kPressed}}));
    }
}

} // namespace
} // namespace lb::test
