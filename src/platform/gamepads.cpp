/*
 * Turns SDL's controller and joystick events into `RawPadEvent`s and emits them. A timer drives
 * it: the first poll starts the SDL subsystem, and each poll empties SDL's queue into `handle`.
 * Device events add or remove entries in `pads`, which is keyed by SDL's instance id. Other events
 * go to the pad they name, which reads them as a standard controller when SDL knows its layout and
 * as a plain joystick otherwise; both ways yield buttons, one d-pad angle and stick positions. The
 * timer runs fast only while a pad is kept.
 */
#include "platform/gamepads.h"

#include "base/logger_service.h"
#include "platform/library_on_demand.h"
#include "platform/sdl_subsystem.h"

#include <SDL.h>

#include <array>

namespace lb {
namespace {

// SDL is loaded by the first poll (or by the sound device, whichever comes first), not with the program.
const FunctionOnDemand<decltype(::SDL_GameControllerClose)> gameControllerClose{SdlSubsystem::library(),
                                                                                "SDL_GameControllerClose"};
const FunctionOnDemand<decltype(::SDL_GameControllerOpen)> gameControllerOpen{SdlSubsystem::library(),
                                                                              "SDL_GameControllerOpen"};
const FunctionOnDemand<decltype(::SDL_JoystickClose)> joystickClose{SdlSubsystem::library(),
                                                                    "SDL_JoystickClose"};
const FunctionOnDemand<decltype(::SDL_JoystickCurrentPowerLevel)> joystickCurrentPowerLevel{
    SdlSubsystem::library(), "SDL_JoystickCurrentPowerLevel"};
const FunctionOnDemand<decltype(::SDL_JoystickGetAttached)> joystickGetAttached{SdlSubsystem::library(),
                                                                                "SDL_JoystickGetAttached"};
const FunctionOnDemand<decltype(::SDL_JoystickGetProduct)> joystickGetProduct{SdlSubsystem::library(),
                                                                              "SDL_JoystickGetProduct"};
const FunctionOnDemand<decltype(::SDL_JoystickGetVendor)> joystickGetVendor{SdlSubsystem::library(),
                                                                            "SDL_JoystickGetVendor"};
const FunctionOnDemand<decltype(::SDL_JoystickInstanceID)> joystickInstanceID{SdlSubsystem::library(),
                                                                              "SDL_JoystickInstanceID"};
const FunctionOnDemand<decltype(::SDL_JoystickName)> joystickName{SdlSubsystem::library(),
                                                                  "SDL_JoystickName"};
const FunctionOnDemand<decltype(::SDL_JoystickNumButtons)> joystickNumButtons{SdlSubsystem::library(),
                                                                              "SDL_JoystickNumButtons"};
const FunctionOnDemand<decltype(::SDL_JoystickOpen)> joystickOpen{SdlSubsystem::library(),
                                                                  "SDL_JoystickOpen"};
const FunctionOnDemand<decltype(::SDL_PollEvent)> pollEvent{SdlSubsystem::library(), "SDL_PollEvent"};

// A plain function, because `Pad` declares its deleters as function pointers and the on-demand
// function is an object.
void closeJoystick(SDL_Joystick* joystick) {
    joystickClose(joystick);
}

void closeController(SDL_GameController* controller) {
    gameControllerClose(controller);
}

// Real time, not `Clock`: hardware does not speed up or stand still with a test's clock.
constexpr int kStartDelayMs = 100;
// About sixty polls a second while a pad is kept; without one, the slower rate below is enough to
// notice an arrival.
constexpr int kPollMs = 16;
constexpr int kHotPlugPollMs = 500;

/// A resting stick trembles, and each report of it would end a repeat that the d-pad is holding.
constexpr int kStickNoise = 4000;

/// Fewer, and the device is a motion sensor or a set of pedals.
constexpr int kFewestButtons = 4;

// The place in this list is the button number that goes out, so reordering it renumbers the
// buttons: X stands third and is sent as "button-2".
constexpr std::array kStandardButtons{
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
};

/// In the order of `SDL_GameControllerAxis`.
constexpr std::array kStickKeys{"dwxpos", "dwypos", "dwrpos", "dwzpos"};

// Zero means that the button is not part of the d-pad, which `readStandard` relies on to tell the
// two kinds apart.
int hatBit(int controllerButton) {
    switch (controllerButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return SDL_HAT_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return SDL_HAT_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return SDL_HAT_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return SDL_HAT_RIGHT;
    default:
        return 0;
    }
}

// Gives the angle in hundredths of a degree, clockwise from up. Rows run from up to down and
// columns from left to right, with the middle for neither. Up with right picks row 0, column 2, so
// 4500; opposite directions held together cancel out.
int povAngle(int hat) {
    constexpr int kAngles[3][3]{{31500, 0, 4500}, {27000, kPovCentred, 9000}, {22500, 18000, 13500}};
    const auto holds = [hat](int bit) { return (hat & bit) ? 1 : 0; };
    return kAngles[1 + holds(SDL_HAT_DOWN) - holds(SDL_HAT_UP)]
                  [1 + holds(SDL_HAT_RIGHT) - holds(SDL_HAT_LEFT)];
}

// Four digits with leading zeros, so 10 becomes "000a". SDL gives zero for an id it does not know,
// which becomes an empty text.
QString hexId(Uint16 id) {
    return id ? QString("%1").arg(id, 4, 16, QChar('0')) : QString();
}

// Judged by the power level: a pad that reports any battery level counts as wireless.
QString connectionOf(SDL_Joystick* joystick) {
    const SDL_JoystickPowerLevel power = joystickCurrentPowerLevel(joystick);
    if (power == SDL_JOYSTICK_POWER_UNKNOWN)
        return "unknown";
    return power == SDL_JOYSTICK_POWER_WIRED ? "usb" : "wireless";
}

} // namespace

struct Gamepads::Pad {
    // Declared before `controller`, so that it is closed after it: members are destroyed in
    // reverse order.
    std::unique_ptr<SDL_Joystick, decltype(&closeJoystick)> joystick{nullptr, closeJoystick};
    /// Null for a pad whose layout SDL does not know.
    std::unique_ptr<SDL_GameController, decltype(&closeController)> controller{nullptr, closeController};
    PadInfo info;
    // The d-pad directions held now, as SDL hat bits. A standard pad reports each direction as its
    // own button, so they have to be gathered here.
    int hat = SDL_HAT_CENTERED;
    // The last value sent for each stick axis, against which `moveStick` tells a real change from
    // a repeat.
    std::array<int, kStickKeys.size()> sticks{kStickCentre, kStickCentre, kStickCentre, kStickCentre};

    RawPadEvent button(qsizetype number, bool down) const {
        return {info.id, QString("button-%1").arg(number), down ? 1.0 : 0.0};
    }

    RawPadEvent moveHat(int newHat) {
        hat = newHat;
        return {info.id, "pov", static_cast<double>(povAngle(hat))};
    }

    // Shifts SDL's signed range to start at zero, so -32768 becomes 0 and 32767 becomes 65535,
    // while anything nearer the middle than `kStickNoise` becomes the exact centre. Yields nothing
    // when the value is the same as last time.
    std::optional<RawPadEvent> moveStick(size_t axis, int position) {
        const int value = std::abs(position) < kStickNoise ? kStickCentre : position - SDL_JOYSTICK_AXIS_MIN;
        // The range check must come first, as it keeps the exchange inside the array. Axes past
        // the fourth, such as a controller's triggers, are dropped here.
        if (axis >= sticks.size() || std::exchange(sticks[axis], value) == value)
            return std::nullopt;
        return RawPadEvent{info.id, kStickKeys[axis], static_cast<double>(value)};
    }

    // SDL also sends the plain joystick events of a pad that is open as a controller. They are
    // passed over here, or each press would count twice.
    std::optional<RawPadEvent> readStandard(const SDL_Event& event) {
        if (event.type == SDL_CONTROLLERAXISMOTION)
            return moveStick(event.caxis.axis, event.caxis.value);
        if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP)
            return std::nullopt;

        const bool down = event.cbutton.state == SDL_PRESSED;
        // With up held, pressing right gives both bits and the angle 4500; letting go of up then
        // leaves right alone, 9000.
        if (const int bit = hatBit(event.cbutton.button))
            return moveHat(down ? hat | bit : hat & ~bit);
        const auto known = std::find(kStandardButtons.begin(), kStandardButtons.end(), event.cbutton.button);
        if (known == kStandardButtons.end())
            return std::nullopt;
        return button(known - kStandardButtons.begin(), down);
    }

    std::optional<RawPadEvent> readUnmapped(const SDL_Event& event) {
        if (event.type == SDL_JOYAXISMOTION)
            return moveStick(event.jaxis.axis, event.jaxis.value);
        // There is a single "pov" to report, so only the first hat is read. Its value already
        // holds all the directions together.
        if (event.type == SDL_JOYHATMOTION && event.jhat.hat == 0)
            return moveHat(event.jhat.value);
        if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP)
            return button(event.jbutton.button, event.jbutton.state == SDL_PRESSED);
        return std::nullopt;
    }
};

Gamepads::Gamepads() {
    pollTimer.start(kStartDelayMs, this);
}

Gamepads::~Gamepads() {
    // The pads' deleters call into SDL, so they have to run before the subsystem stops.
    pads.clear();
    if (isStarted)
        SdlSubsystem::stop(SDL_INIT_GAMECONTROLLER);
}

QList<PadInfo> Gamepads::connected() const {
    QList<PadInfo> list;
    for (const auto& [instanceId, pad] : pads)
        list.append(pad->info);
    return list;
}

void Gamepads::poll() {
    if (!isStarted) {
        // The timer is started again only after success, so a failed start is logged once and not
        // at every tick.
        pollTimer.stop();
        isStarted = SdlSubsystem::start(SDL_INIT_GAMECONTROLLER);
        if (!isStarted) {
            LoggerService::e(QString("[GamepadNavigation] Error listing gamepads: ") +
                             SdlSubsystem::lastError());
            return;
        }
        pollTimer.start(kHotPlugPollMs, this);
    }

    // Two presses may wait in the queue, and the first may end the application.
    const QPointer alive(this);
    for (SDL_Event event; alive && pollEvent(&event);)
        handle(event);
}

void Gamepads::timerEvent(QTimerEvent*) {
    poll();
}

void Gamepads::handle(const SDL_Event& event) {
    // SDL gives a device index for an arrival but an instance id for a removal, hence the
    // different parameters of `add` and `remove`.
    if (event.type == SDL_JOYDEVICEADDED)
        return add(event.jdevice.which);
    if (event.type == SDL_JOYDEVICEREMOVED)
        return remove(event.jdevice.which);

    // Every joystick and controller event names its device in the same place.
    const auto found = pads.find(event.jdevice.which);
    // Devices that `add` turned down have no entry, and their events end here.
    if (found == pads.end())
        return;
    Pad& pad = *found->second;
    // SDL lets go of every button of an unplugged pad, and a release is what makes most buttons act.
    if (!joystickGetAttached(pad.joystick.get()))
        return;
    if (const auto raw = pad.controller ? pad.readStandard(event) : pad.readUnmapped(event))
        emit padEvent(*raw);
}

void Gamepads::add(int deviceIndex) {
    auto pad = std::make_unique<Pad>();
    pad->joystick.reset(joystickOpen(deviceIndex));
    SDL_Joystick* joystick = pad->joystick.get();
    // Returning early drops `pad`, whose deleters close whatever was opened.
    if (!joystick)
        return;
    pad->controller.reset(gameControllerOpen(deviceIndex));
    // Buttons are counted only when SDL has no layout for the device; a known controller is kept
    // however few it has.
    if (!pad->controller && joystickNumButtons(joystick) < kFewestButtons)
        return;

    // The device index shifts as devices come and go, while the instance id stays the same for as
    // long as the device is connected.
    const int instanceId = joystickInstanceID(joystick);
    pad->info = {
        .id = QString::number(instanceId),
        .name = joystickName(joystick),
        .connection = connectionOf(joystick),
        .driver = pad->controller ? "sdl-controller" : "sdl-joystick",
        .vendorId = hexId(joystickGetVendor(joystick)),
        .productId = hexId(joystickGetProduct(joystick)),
        .buttonCount = joystickNumButtons(joystick),
        .hasStandardLayout = pad->controller != nullptr,
    };
    // If the id is already listed, the first entry stays and the new handles are closed on return.
    pads.try_emplace(instanceId, std::move(pad));
    pollTimer.start(kPollMs, this);
}

void Gamepads::remove(int instanceId) {
    // A device that was never kept leaves without a signal.
    if (pads.erase(instanceId) == 0)
        return;
    if (pads.empty())
        pollTimer.start(kHotPlugPollMs, this);
    // Sent after the entry is gone, so a listener that calls `connected` no longer finds the pad.
    emit padRemoved(QString::number(instanceId));
}

} // namespace lb
