/*
 * Feeds pad reports and key strokes into one screen's callbacks. A pad report passes through the
 * translator and then splits: directions go to the map of repeat timers, buttons through a
 * debounce to one callback. Keys skip the translator and look up an action by key code, but share
 * the timer map, the time stamps and the sounds. Input acts only while the object is active and
 * its lock-out has run out, though a key-up ends its repeat in any state. A callback may
 * deactivate or destroy the object, so it runs from a copy, after the object's own state is up to
 * date.
 */
#include "input/gamepad_navigation.h"

#include "audio/sfx_service.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "input/keyboard.h"

namespace lb {
namespace {

using enum GamepadInputType;

// Buttons are measured against the last accepted button press, key-downs against the last input of
// either kind.
constexpr auto kDebounce = 128ms;
constexpr auto kRepeatDelay = 300ms;
constexpr auto kRepeatPeriod = 80ms;
// A share of the way from the centre to the edge. The comparison is strict, so a lean of exactly
// 0.65 does not step.
constexpr double kStickThreshold = 0.65;

using Sound = void (SfxService::*)();
constexpr Sound kNav = &SfxService::playNavSound;
constexpr Sound kEnter = &SfxService::playEnterSound;
constexpr Sound kBack = &SfxService::playBackSound;
constexpr Sound kSilent = nullptr;

/// Takes a copy of the callback, which may destroy the object that holds it.
void perform(Sound sound, std::function<void()> callback) {
    // The sound does not depend on the callback: a button that the screen left out still plays
    // one. Without a sound service the callback runs all the same.
    if (sound && SfxService::exists())
        (SfxService::instance().*sound)();
    // Keeps an exception from travelling back into the signal or timer that brought the input.
    try {
        if (callback)
            callback();
    } catch (const std::exception& error) {
        LoggerService::e("Error processing gamepad event: " + errorText(error));
    }
}

// An empty `since` is never within the span, so the first input after `activate` is not held back.
// The end is open: with a span of 128 ms, 127 ms is within and 128 ms is not.
bool isWithin(Milliseconds span, std::optional<Milliseconds> since) {
    return since && Clock::now() - *since < span;
}

/// The keys that are swallowed, rather than passed on, when they come too soon after the last input.
bool isPrimaryKey(int key) {
    // W, A, S, D, Q, E and Y have actions too but are not listed, so an early one does nothing
    // here and stays free for other listeners.
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Return || key == Qt::Key_Backspace || key == Qt::Key_Escape;
}

// One `arg` call fills all the places in a single pass, so a pad name that contains text such as
// "%3" is printed as it is. The vendor and product ids each fill two places.
QString describe(const PadInfo& pad) {
    const auto known = [](const QString& value) { return value.isEmpty() ? "unknown" : value; };
    return QString(R"(id="%1" name="%2" connection=%3 driver=%4 VID=%5 PID=%6 )"
                   "systemInfo={vendorId: %5, productId: %6, buttonCount: %7}")
        .arg(pad.id, pad.name, known(pad.connection), known(pad.driver), known(pad.vendorId),
             known(pad.productId), QString::number(pad.buttonCount));
}

} // namespace

// A source that does not exist yet at this point is not picked up later, since nothing else
// connects to it.
GamepadNavigation::GamepadNavigation(NavigationCallbacks screenCallbacks)
    : callbacks(std::move(screenCallbacks)) {
    if (Gamepads::exists())
        listenToPads();
    if (Keyboard::exists()) {
        connect(&Keyboard::instance(), &Keyboard::keyStroke, this, [this](KeyStroke* stroke) {
            // Comes before the checks in `handleKey`, so that a key let go in a text field, with
            // Shift down or after another listener took it still stops stepping.
            if (!stroke->isDown)
                repeatTimers.erase(stroke->key);
            stroke->isHandled = stroke->isHandled || handleKey(*stroke);
        });
        connect(&Keyboard::instance(), &Keyboard::focusLost, this, [this] { repeatTimers.clear(); });
    }
}

// On an object that is already active this leaves the lock-out and the holds alone and only resets
// the debounce.
void GamepadNavigation::activate() {
    if (!isActive()) {
        activatedAt = Clock::now();
        // Reports that arrive while inactive do not reach the translator, so it could still count
        // a button as held that was let go in the meantime.
        translator.clearHolds();
    }
    lastInputAt.reset();
    lastButtonPressAt.reset();
}

// The repeats must end here, because pad releases are ignored from now on and could not end them.
void GamepadNavigation::deactivate() {
    activatedAt.reset();
    repeatTimers.clear();
}

bool GamepadNavigation::takesInput() const {
    return isActive() && !isWithin(kLockOut, activatedAt);
}

void GamepadNavigation::listenToPads() {
    const QList<PadInfo> pads = Gamepads::instance().connected();
    LoggerService::i(QString("[GamepadNavigation] Gamepads found: %1").arg(pads.size()));
    for (qsizetype index = 0; index < pads.size(); ++index)
        LoggerService::i(QString("[GamepadNavigation] [%1] ").arg(index) + describe(pads[index]));
    if (!pads.isEmpty()) {
        // With the pad and its button table set beforehand, the first report from this pad causes
        // no switch.
        activeGamepadId = pads.first().id;
        translator.updateGamepadSystemInfo(pads.first());
    }

    connect(&Gamepads::instance(), &Gamepads::padEvent, this, &GamepadNavigation::handleGamepadEvent);
    // Timers are kept by direction, not by pad, so a direction held on another pad stops as well,
    // until its next report starts it again.
    connect(&Gamepads::instance(), &Gamepads::padRemoved, this, [this](const QString& padId) {
        translator.forgetPad(padId);
        for (const GamepadInputType direction : {dpadUp, dpadDown, dpadLeft, dpadRight})
            repeatTimers.erase(direction);
    });
}

void GamepadNavigation::switchToPad(const QString& padId) {
    LoggerService::i(QString(R"([GamepadNavigation] Active gamepad changed: "%1" -> "%2")")
                         .arg(activeGamepadId.isEmpty() ? "none" : activeGamepadId, padId));
    // Set even when the pad is not found below, so that the error is logged once per switch and
    // not for every report.
    activeGamepadId = padId;

    const QList<PadInfo> pads = Gamepads::instance().connected();
    const auto pad = std::ranges::find(pads, padId, &PadInfo::id);
    if (pad == pads.end())
        LoggerService::e("[GamepadNavigation] Error detecting connection type: Gamepad not found");
    else
        translator.updateGamepadSystemInfo(*pad);
}

void GamepadNavigation::handleGamepadEvent(const RawPadEvent& event) {
    if (!takesInput())
        return;
    // Any pad takes over by sending a report. The switch comes before the translation, so that
    // this very report is read with the new pad's button table.
    if (event.padId != activeGamepadId)
        switchToPad(event.padId);

    // Only the last of these can reach a callback, so the object outlives the loop's use of it.
    for (const TranslatedGamepadEvent& input : translator.translateEvent(event)) {
        // Directions skip the button debounce: a held one reports again and again, and its armed
        // timer already stops all but the first report.
        if (isDirectional(input.type))
            handleDirection(input);
        else if (passesDebounce(input))
            handleButton(input);
    }
}

// Only presses are checked and stamped. A refused press does not renew the stamp: of presses at 0,
// 100 and 130 ms, the first and the third pass.
bool GamepadNavigation::passesDebounce(const TranslatedGamepadEvent& event) {
    if (!event.isPressed)
        return true;
    if (isWithin(kDebounce, lastButtonPressAt))
        return false;
    lastInputAt = lastButtonPressAt = Clock::now();
    return true;
}

// Stamps only the time that key-downs are measured against, so a button pressed right after a step
// still passes its own debounce.
void GamepadNavigation::handleDirection(const TranslatedGamepadEvent& event) {
    if (event.isPressed)
        lastInputAt = Clock::now();

    if (event.type != leftStickX && event.type != leftStickY) {
        if (event.isPressed)
            stepPad(event.type);
        else
            repeatTimers.erase(event.type);
        return;
    }

    // Low values on the vertical axis mean up.
    const GamepadInputType low = event.type == leftStickX ? dpadLeft : dpadUp;
    const GamepadInputType high = event.type == leftStickX ? dpadRight : dpadDown;
    // Scales the value so that the centre is 0 and the sign gives the side. A value of 1.8 times
    // the centre gives 0.8 and steps right or down; 0.2 times gives -0.8 and steps left or up.
    const double lean = (event.value - kStickCentre) / kStickCentre;
    if (std::abs(lean) > kStickThreshold)
        return stepPad(lean < 0 ? low : high);
    // Within the threshold the axis counts as let go. The side it leant to is not remembered, so
    // both timers go; erasing a missing one does nothing.
    repeatTimers.erase(low);
    repeatTimers.erase(high);
}

// Expects one of the four d-pad directions, as the last branch takes whatever is left for right.
// The stick arrives under the same names, so stick and d-pad held the same way step as one.
void GamepadNavigation::stepPad(GamepadInputType direction) {
    const auto stepAwayFrom = [&](GamepadInputType opposite, const DirectionCallback& callback) {
        // Also without a callback: a stick flicked across reports no centre that would end the other repeat.
        repeatTimers.erase(opposite);
        step(direction, callback);
    };
    if (direction == dpadUp)
        stepAwayFrom(dpadDown, callbacks.onNavigateUp);
    else if (direction == dpadDown)
        stepAwayFrom(dpadUp, callbacks.onNavigateDown);
    else if (direction == dpadLeft)
        stepAwayFrom(dpadRight, callbacks.onNavigateLeft);
    else
        stepAwayFrom(dpadLeft, callbacks.onNavigateRight);
}

void GamepadNavigation::handleButton(const TranslatedGamepadEvent& event) {
    const bool actsOnPress = event.type == buttonLB || event.type == buttonRB;
    // The bumpers act when pressed, the other buttons when released. Pressing A compares true with
    // false and stops here; its release compares false with false and goes on.
    if (event.isPressed != actsOnPress)
        return;

    switch (event.type) {
    case buttonA:
        return perform(kEnter, callbacks.onSelect);
    case buttonB:
        return perform(kBack, callbacks.onBack);
    case buttonX:
        return perform(kNav, callbacks.onXButton);
    case buttonY:
        return perform(kNav, callbacks.onFavorite);
    case buttonLB:
        return perform(kNav, callbacks.onLeftBumper ? callbacks.onLeftBumper : callbacks.onPreviousTab);
    case buttonRB:
        return perform(kNav, callbacks.onRightBumper ? callbacks.onRightBumper : callbacks.onNextTab);
    case buttonStart:
        return perform(kNav, callbacks.onSettings);
    case buttonSelect:
        return perform(kSilent, callbacks.onSelectButton);
    case leftStickButton:
        return perform(kSilent, callbacks.onLeftStickClick);
    default:
        return;
    }
}

// The result tells the keyboard whether to keep the key from the window's items. A key-up runs
// nothing but is still taken when the key has an action, like its key-down.
bool GamepadNavigation::handleKey(const KeyStroke& stroke) {
    if (!takesInput() || stroke.isForTextField || stroke.hasControlOrShift)
        return false;
    if (stroke.isDown && isWithin(kDebounce, lastInputAt))
        return isPrimaryKey(stroke.key);

    const std::function<void()> action = actionForKey(stroke.key);
    if (action && stroke.isDown) {
        // Stamped before the action, which may destroy this object. The action itself is a local
        // copy, so the return below still works.
        lastInputAt = Clock::now();
        action();
    }
    return action != nullptr;
}

// Hands back the action instead of running it, so that a key-up can learn whether the key has one.
// Most keys have one even when the screen set no callback, and are then taken without effect
// beyond a sound.
std::function<void()> GamepadNavigation::actionForKey(int key) {
    const auto stepping = [this, key](const DirectionCallback& callback) {
        // The key code is the timer's key, so W and Up repeat apart from each other, and neither
        // can clash with a d-pad direction, which is another alternative of the variant.
        return [this, key, callback] { step(key, callback); };
    };
    switch (key) {
    case Qt::Key_W:
    case Qt::Key_Up:
        return stepping(callbacks.onNavigateUp);
    case Qt::Key_S:
    case Qt::Key_Down:
        return stepping(callbacks.onNavigateDown);
    case Qt::Key_A:
    case Qt::Key_Left:
        return stepping(callbacks.onNavigateLeft);
    case Qt::Key_D:
    case Qt::Key_Right:
        return stepping(callbacks.onNavigateRight);
    case Qt::Key_Q:
        return std::bind_front(perform, kNav, callbacks.onPreviousTab);
    case Qt::Key_E:
        return std::bind_front(perform, kNav, callbacks.onNextTab);
    case Qt::Key_Return:
        return std::bind_front(perform, kEnter, callbacks.onSelect);
    case Qt::Key_Backspace:
        // Without a callback the key counts as having no action and passes on to others.
        if (!callbacks.onBack)
            return nullptr;
        return std::bind_front(perform, kBack, callbacks.onBack);
    case Qt::Key_Y:
        return std::bind_front(perform, kNav, callbacks.onFavorite);
    case Qt::Key_Escape:
        return std::bind_front(perform, kNav, callbacks.onSettings);
    default:
        return nullptr;
    }
}

// An existing timer means that the direction is still held, so repeated reports end here.
// Releasing it erases the timer and allows the next first step.
void GamepadNavigation::step(RepeatKey key, const DirectionCallback& callback) {
    if (!callback || repeatTimers.contains(key))
        return;

    // Armed before the first step, which may deactivate or destroy this object.
    Timer& timer = repeatTimers[key];
    // The reference stays good because `std::map` does not move its elements when others come or
    // go. The first step happens at once; after 300 ms the same timer turns periodic, with a
    // period of 80 ms.
    timer.once(kRepeatDelay, [&timer, callback] {
        timer.every(kRepeatPeriod, [callback] { perform(kNav, std::bind_front(callback, true)); });
    });
    perform(kNav, std::bind_front(callback, false));
}

} // namespace lb
