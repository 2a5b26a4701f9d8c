#include "support/virtual_pad.h"

#include "base/error.h"
#include "platform/gamepads.h"

#include <SDL.h>

#include <array>

namespace lb::test {
namespace {

/// In the order of `PadButton`. A virtual controller numbers its buttons as SDL's own layout does.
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

void deliver() {
    Gamepads::instance().poll();
}

} // namespace

VirtualPad::VirtualPad() {
    Gamepads::instance().poll();
    joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                          SDL_CONTROLLER_AXIS_MAX, kButtons.size(), 0));
    if (!joystick)
        throw Error(SDL_GetError());
    deliver();
}

VirtualPad::~VirtualPad() {
    if (!Gamepads::exists())
        return;
    for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == SDL_JoystickInstanceID(joystick))
            SDL_JoystickDetachVirtual(index);
    }
    deliver();
    SDL_JoystickClose(joystick);
}

void VirtualPad::press(PadButton button) {
    setButton(button, true);
}

void VirtualPad::release(PadButton button) {
    setButton(button, false);
}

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

void VirtualPad::setButton(PadButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, kButtons.at(static_cast<size_t>(button)), down);
    deliver();
}

void VirtualPad::moveStick(int firstAxis, double x, double y) {
    SDL_JoystickSetVirtualAxis(joystick, firstAxis, static_cast<Sint16>(x * SDL_JOYSTICK_AXIS_MAX));
    SDL_JoystickSetVirtualAxis(joystick, firstAxis + 1, static_cast<Sint16>(y * SDL_JOYSTICK_AXIS_MAX));
    deliver();
}

} // namespace lb::test
