/*
 * Creates and runs a native window on behalf of a C++ object. The object's pointer travels through
 * CreateWindowExW to windowProc, which stores it in the window and passes later messages to the
 * virtual handleMessage. Every window shares one window class, registered by the first open and
 * dropped when no Win32Window object is left. A window can go because Windows destroys it or
 * because destroyWindow is called; both ways end in onDestroyed.
 */
#include "windows/win32_window.h"

#include "windows/resource_ids.h"

#include <bit>

namespace lb::host {
namespace {

constexpr wchar_t kClassName[] = L"HOST_RUNNER_WIN32_WINDOW";

// Counts objects, not open windows: an object whose window is closed still keeps the class
// registered, ready for another open.
int liveObjects = 0;
bool classRegistered = false;

void registerClassOnce(WNDPROC procedure) {
    if (classRegistered)
        return;
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const WNDCLASSW windowClass{
        .style = CS_HREDRAW | CS_VREDRAW,
        .lpfnWndProc = procedure,
        .hInstance = program,
        .hIcon = LoadIconW(program, MAKEINTRESOURCEW(IDI_APP_ICON)),
        .hCursor = LoadCursorW(nullptr, IDC_ARROW),
        .lpszClassName = kClassName,
    };
    RegisterClassW(&windowClass);
    classRegistered = true;
}

void unregisterClassIfUnused() {
    if (liveObjects > 0)
        return;
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
    classRegistered = false;
}

/// Makes the title bar and the frame follow the monitor's DPI, where Windows is new enough.
void enableFrameScaling(HWND window) {
    const HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    // Looked up by name, since a direct import would keep the program from loading on a Windows
    // that lacks the function.
    if (const FARPROC enable = GetProcAddress(user32, "EnableNonClientDpiScaling"))
        std::bit_cast<BOOL(WINAPI*)(HWND)>(enable)(window);
    FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window(const LbEmbedder& embedder) : embedder(embedder) {
    ++liveObjects;
}

Win32Window::~Win32Window() {
    // Lowered first, so that destroyWindow, called by the last object, finds zero and unregisters
    // the class.
    --liveObjects;
    destroyWindow();
}

bool Win32Window::open(const wchar_t* title, POINT origin, SIZE size) {
    destroyWindow();
    registerClassOnce(windowProc);

    const HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is a scale of 1. At 144 DPI the scale is 1.5, so a length of 100 becomes 150 pixels.
    const double scale = embedder.get_monitor_dpi(reinterpret_cast<uintptr_t>(monitor)) / 96.0;
    const auto scaled = [scale](LONG length) { return static_cast<int>(length * scale); };

    const HWND created =
        CreateWindowExW(0, kClassName, title, WS_OVERLAPPEDWINDOW, scaled(origin.x), scaled(origin.y),
                        scaled(size.cx), scaled(size.cy), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!created)
        return false;
    // Shown before onCreated, so that clientArea already gives the maximised size when the content
    // is made.
    ShowWindow(created, SW_SHOWMAXIMIZED);
    return onCreated();
}

void Win32Window::setContent(HWND child) {
    content = child;
    SetParent(content, window);
    fitContent();
    SetFocus(content);
}

RECT Win32Window::clientArea() const {
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

void Win32Window::destroyWindow() {
    // DestroyWindow sends WM_DESTROY, which calls onDestroyed again, so an override must bear
    // being called twice for one window.
    onDestroyed();
    if (window)
        DestroyWindow(window);
    window = nullptr;
    unregisterClassIfUnused();
}

LRESULT Win32Window::handleMessage(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        // Cleared so that a later destroyWindow, such as the destructor's, does not destroy the
        // same handle again.
        window = nullptr;
        content = nullptr; // It goes with its parent, and Windows reuses handles.
        onDestroyed();
        unregisterClassIfUnused();
        if (closeEndsProgram)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
        // Windows suggests a rectangle that suits the new DPI. When the size changes, WM_SIZE
        // follows and refits the content.
        SetWindowPos(handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        // There is no content until setContent is called, yet creating and showing the window
        // already sends sizes.
        if (content)
            fitContent();
        return 0;
    case WM_ACTIVATE:
        if (content)
            SetFocus(content);
        return 0;
    default:
        return DefWindowProcW(handle, message, wparam, lparam);
    }
}

LRESULT CALLBACK Win32Window::windowProc(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* object = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        enableFrameScaling(handle);
        // Set here and not after CreateWindowExW, because more messages reach the object before
        // that call returns.
        object->window = handle;
    } else if (auto* object = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA))) {
        return object->handleMessage(handle, message, wparam, lparam);
    }
    // WM_NCCREATE ends here too, as creation fails without its default handling. So do messages
    // that come before it, such as WM_GETMINMAXINFO, while no object is stored.
    return DefWindowProcW(handle, message, wparam, lparam);
}

void Win32Window::fitContent() {
    const RECT area = clientArea();
    MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

} // namespace lb::host
