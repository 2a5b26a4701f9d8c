#pragma once

struct _SDL_Joystick;
struct _SDL_GameController;

namespace lb::test {

enum class PadButton { a, b, x, y, lb, rb, back, start, l3, r3, guide, up, down, left, right };

/// A pad plugged into SDL for as long as the object lives, which SDL takes for a wired Xbox 360 pad and reads
/// through that pad's mapping. `Gamepads` must exist throughout.
/// Each call returns after its event has been delivered; none moves the clock past a lock-out or a debounce.
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void press(PadButton button);
    void release(PadButton button);
    void tap(PadButton button);

    /// From -1 (left, up) to 1 (right, down).
    void moveLeftStick(double x, double y);
    void moveRightStick(double x, double y);

private:
    void setButton(PadButton button, bool down);
    void moveStick(int firstAxis, double x, double y);

    _SDL_Joystick* joystick = nullptr;
    /// How SDL reads the pad, to find which raw input stands for each button and stick.
    _SDL_GameController* controller = nullptr;
    int hat = 0;
};

} // namespace lb::test
