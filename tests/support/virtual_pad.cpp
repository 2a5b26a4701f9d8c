/*
 * Plugs a virtual joystick into SDL and drives it through its raw inputs, so that presses and
 * stick moves take SDL's path for a real pad. The constructor attaches the device, gives it the
 * mapping and then opens it twice: `joystick` writes raw input, and `controller` tells which raw
 * input belongs to a button or an axis. Every change is followed by a poll of `Gamepads`, which
 * hands it on before the call returns. The destructor detaches the device and polls once more
 * before it closes both handles.
 */
#include "support/virtual_pad.h"

#include "base/error.h"
#include "platform/gamepads.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <memory>

namespace lb::test {
namespace {

/// In the order of `PadButton`.
constexpr std::array kButtons{
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

/// A wired Xbox 360 pad as Linux shows it: its ids, and its d-pad as a hat.
constexpr Uint16 kVendor = 0x045e;
constexpr Uint16 kProduct = 0x028e;
constexpr auto kName = "Xbox 360 Controller";
constexpr int kAxes = 6;
constexpr int kRawButtons = 11;
constexpr int kHats = 1;
/// Such a pad as SDL's own database knows it, on the USB bus.
constexpr auto kRealGuid = "030000005e0400008e02000010010000";

void deliver() {
    Gamepads::instance().poll();
}

/// SDL gives a virtual pad a layout of its own. This one gets what SDL gives the real pad that it imitates.
void useTheRealPadsMapping(int deviceIndex) {
    // SDL allocates the mapping string and leaves it to the caller, hence the deleter. The result
    // is null when SDL knows no mapping for the GUID.
    const std::unique_ptr<char, decltype(&SDL_free)> real(
        SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kRealGuid)), SDL_free);
    if (!real)
        throw Error(QString("SDL has no mapping for an Xbox 360 pad: ") + SDL_GetError());
    // A GUID is 32 hexadecimal digits, and the last byte holds the terminator.
    std::array<char, 33> guid{};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid.data(), guid.size());
    // A mapping reads "guid,name,bindings". Everything from the first comma on is kept, and only
    // the GUID in front is replaced by the virtual device's own.
    const QByteArray mapping = QByteArray(guid.data()) + std::strchr(real.get(), ',');
    if (SDL_GameControllerAddMapping(mapping.constData()) < 0)
        throw Error(SDL_GetError());
}

} // namespace

VirtualPad::VirtualPad() {
    Gamepads::instance().poll();
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = kAxes;
    description.nbuttons = kRawButtons;
    description.nhats = kHats;
    description.vendor_id = kVendor;
    description.product_id = kProduct;
    description.name = kName;
    const int index = SDL_JoystickAttachVirtualEx(&description);
    if (index < 0)
        throw Error(SDL_GetError());
    // This must come before SDL_GameControllerOpen, which picks the mapping for the device as it
    // opens it. The button and axis lookups below depend on that choice.
    useTheRealPadsMapping(index);
    joystick = SDL_JoystickOpen(index);
    controller = SDL_GameControllerOpen(index);
    if (!joystick || !controller)
        throw Error(SDL_GetError());
    // A real pad's triggers rest all the way out.
    for (const auto trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        SDL_JoystickSetVirtualAxis(joystick, SDL_GameControllerGetBindForAxis(controller, trigger).value.axis,
                                   SDL_JOYSTICK_AXIS_MIN);
    deliver();
}

// When `Gamepads` no longer exists, this returns before it makes any SDL call or polls.
VirtualPad::~VirtualPad() {
    if (!Gamepads::exists())
        return;
    // Device indexes shift as pads come and go, so the pad is found by its instance id, not by the
    // index it was attached at. Counting down keeps the indexes still to be visited valid after a
    // detach.
    for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == SDL_JoystickInstanceID(joystick))
            SDL_JoystickDetachVirtual(index);
    }
    deliver();
    SDL_GameControllerClose(controller);
    SDL_JoystickClose(joystick);
}

void VirtualPad::press(PadButton button) {
    setButton(button, true);
}

void VirtualPad::release(PadButton button) {
    setButton(button, false);
}

// Press and release are delivered separately, so the button is seen down before it is seen up.
void VirtualPad::tap(PadButton button) {
    press(button);
    release(button);
}

void VirtualPad::moveLeftStick(double x, double y) {
    moveStick(SDL_CONTROLLER_AXIS_LEFTX, x, y);
}

void VirtualPad::moveRightStick(double x, double y) {
    moveStick(SDL_CONTROLLER_AXIS_RIGHTX, x, y);
}

// Each input goes to the raw button, hat or axis that SDL's mapping reads it from.
void VirtualPad::setButton(PadButton button, bool down) {
    const SDL_GameControllerButtonBind bind =
        SDL_GameControllerGetBindForButton(controller, kButtons.at(static_cast<size_t>(button)));
    if (bind.bindType == SDL_CONTROLLER_BINDTYPE_HAT) {
        // A hat reports its directions as bits in one value, so held directions must be kept
        // between calls. With up (1) held, pressing right (2) gives 3; releasing up then leaves 2.
        hat = down ? hat | bind.value.hat.hat_mask : hat & ~bind.value.hat.hat_mask;
        SDL_JoystickSetVirtualHat(joystick, bind.value.hat.hat, static_cast<Uint8>(hat));
    } else if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON) {
        SDL_JoystickSetVirtualButton(joystick, bind.value.button, down);
    } else {
        // Reached when the mapping binds the button to an axis or to nothing.
        throw Error("The pad's mapping has no place for that button");
    }
    deliver();
}

void VirtualPad::moveStick(int firstAxis, double x, double y) {
    // Relies on SDL numbering each stick's Y axis directly after its X axis: LEFTX is 0 and LEFTY
    // 1, RIGHTX is 2 and RIGHTY 3.
    for (const auto& [axis, lean] : {std::pair{firstAxis, x}, std::pair{firstAxis + 1, y}}) {
        const SDL_GameControllerButtonBind bind =
            SDL_GameControllerGetBindForAxis(controller, static_cast<SDL_GameControllerAxis>(axis));
        // A lean of 1 becomes 32767, -1 becomes -32767, and 0.5 is cut to 16383. Nothing clamps
        // the value, so callers must keep within -1 to 1.
        SDL_JoystickSetVirtualAxis(joystick, bind.value.axis,
                                   static_cast<Sint16>(lean * SDL_JOYSTICK_AXIS_MAX));
    }
    // Both axes are set before this single poll, so a diagonal does not arrive as two separate
    // moves.
    deliver();
}

} // namespace lb::test
