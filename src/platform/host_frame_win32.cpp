/*
 * Finds the frame window around a native child window and moves it in and out of borderless full
 * screen with Win32 calls. The saved window placement doubles as the full-screen flag: entering
 * fills it and leaving empties it, so asking twice for the same state changes nothing.
 */
#include "platform/host_frame.h"

#include <windows.h>

#include <shellscalingapi.h>

namespace lb {
namespace {

class Win32Frame : public HostFrame {
public:
    explicit Win32Frame(HWND window) : window(window) {}

    std::uintptr_t handle() const override { return reinterpret_cast<std::uintptr_t>(window); }
    bool changesLayout(std::uint32_t message) const override { return message == WM_SIZE; }
    bool isMinimized() const override { return IsIconic(window); }
    bool isFullscreen() const override { return windowed.has_value(); }
    // Posted rather than sent, so the call returns before the host handles the message.
    void close() override { PostMessageW(window, WM_CLOSE, 0, 0); }

    void setFullscreen(bool fullscreen) override {
        if (fullscreen && !windowed)
            enterFullscreen();
        else if (!fullscreen && windowed)
            leaveFullscreen();
    }

private:
    static constexpr UINT kRedrawFrame = SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOOWNERZORDER;

    void enterFullscreen() {
        MONITORINFO monitor{.cbSize = sizeof monitor};
        WINDOWPLACEMENT placement{.length = sizeof placement};
        // Both queries come before any change, so a failure leaves the window and the flag as they
        // were.
        if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ||
            !GetWindowPlacement(window, &placement))
            return;
        windowed = placement;

        // Windows keeps a maximised window clear of the task bar, with or without a border.
        SetWindowLongPtrW(window, GWL_STYLE, style() & ~(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE));
        const RECT& area = monitor.rcMonitor;
        // A monitor that spans 1920 to 3840 gives x = 1920 and a width of 1920.
        SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     kRedrawFrame);
    }

    void leaveFullscreen() {
        const WINDOWPLACEMENT placement = *windowed;
        windowed.reset();
        SetWindowLongPtrW(window, GWL_STYLE, style() | WS_OVERLAPPEDWINDOW);
        // The saved placement also brings back a maximised state, whose style bit was cleared on
        // entering.
        SetWindowPlacement(window, &placement);
        // Makes Windows apply the new style to the frame; the zeros are ignored.
        SetWindowPos(window, nullptr, 0, 0, 0, 0, kRedrawFrame | SWP_NOMOVE | SWP_NOSIZE);
    }

    LONG_PTR style() const { return GetWindowLongPtrW(window, GWL_STYLE); }

    HWND window;
    /// Where the window goes back to, while it is in full screen.
    std::optional<WINDOWPLACEMENT> windowed;
};

} // namespace

std::unique_ptr<HostFrame> HostFrame::around(std::uintptr_t view) {
    // The parent of a top-level window is the desktop, which does not count as a frame.
    const HWND parent = GetAncestor(reinterpret_cast<HWND>(view), GA_PARENT);
    if (!parent || parent == GetDesktopWindow())
        return nullptr;
    return std::make_unique<Win32Frame>(parent);
}

std::optional<std::uint32_t> HostFrame::monitorDpi(std::uintptr_t monitor) {
    UINT dpi = 0;
    UINT vertical = 0;
    if (FAILED(GetDpiForMonitor(reinterpret_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpi, &vertical)))
        return std::nullopt;
    return dpi;
}

} // namespace lb
