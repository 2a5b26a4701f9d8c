#pragma once

#include "engine.h"

#include <windows.h>

namespace lb::host {

/// A DPI-aware top-level window that is filled by one child window.
class Win32Window {
public:
    /// The embedder is asked for the DPI of monitors.
    explicit Win32Window(const LbEmbedder& embedder);
    virtual ~Win32Window();

    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    /// Creates the window, in place of any that this object has, and shows it maximised.
    /// Origin and size are in 96-DPI units. False when it or its content cannot be made.
    [[nodiscard]] bool open(const wchar_t* title, POINT origin, SIZE size);

    /// Makes `child` fill the window and gives it the keyboard focus.
    void setContent(HWND child);

    [[nodiscard]] RECT clientArea() const;

    void destroyWindow();

    /// Whether the window's destruction posts the quit message.
    bool closeEndsProgram = false;

protected:
    virtual LRESULT handleMessage(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    /// Called once the window exists. False makes `open` fail.
    virtual bool onCreated() { return true; }
    /// Called when the window goes away, and also when there is none.
    virtual void onDestroyed() {}

    const LbEmbedder& embedder;

private:
    static LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);

    void fitContent();

    HWND window = nullptr;
    HWND content = nullptr;
};

} // namespace lb::host
