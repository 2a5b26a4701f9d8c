// What can only be seen from inside a process: the host's classes and the platform's Win32 files.
// Prints each expectation that is not met. There is no GoogleTest for MinGW.

#include "platform/battery_level.h"
#include "platform/host_frame.h"
#include "windows/command_line.h"
#include "windows/host_run_loop.h"
#include "windows/win32_window.h"

#include <iostream>

// Reports a failed condition and carries on, so one run can show several. The exit status stays 0
// either way; the printed text is the verdict.
#define EXPECT(condition)                                                                                    \
    if (!(condition))                                                                                        \
    std::cout << "line " << __LINE__ << ": " #condition "\n"

// The host sees engines only through pointers, so the checks can define their own: `nextWork` is
// the answer to give, in nanoseconds, and `services` counts how often it was asked.
struct LbEngine {
    int64_t nextWork;
    int services = 0;
};

namespace {

using namespace lb::host;
using namespace std::chrono_literals;

constexpr wchar_t kClassName[] = L"HOST_RUNNER_WIN32_WINDOW";

// Callbacks not set here are null, so the checks must stay clear of host code that calls them. 96
// DPI is a scale of 100%.
constexpr LbEmbedder kEmbedder{
    .process_pending_work =
        [](LbEngine* engine) {
            ++engine->services;
            return engine->nextWork;
        },
    .get_monitor_dpi = [](uintptr_t) -> uint32_t { return 96; },
};

// The handle is looked up by class and title, so each window open at the same time needs a title
// of its own.
HWND open(Win32Window& window, const wchar_t* title) {
    EXPECT(window.open(title, {10, 10}, {400, 300}));
    return FindWindowW(kClassName, title);
}

bool classIsRegistered() {
    WNDCLASSW found;
    return GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &found);
}

bool quitWasPosted() {
    // Messages ahead of the quit are dispatched as usual, and the quit itself is removed, so a
    // later call reports only a new one.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); DispatchMessageW(&message))
        if (message.message == WM_QUIT)
            return true;
    return false;
}

void checkText() {
    // The letters take one and two bytes in UTF-8. The last character is a surrogate pair in
    // UTF-16 and takes four bytes.
    EXPECT(toUtf8(L"a\u00e9\U0001F3AE") == "a\xc3\xa9\xf0\x9f\x8e\xae");
    // Half a surrogate pair has no UTF-8 form, and the whole text is then given up, not just the
    // bad part.
    EXPECT(toUtf8(L"half \xd83c a pair").empty());
    EXPECT(toUtf8(nullptr).empty());
}

void checkServicing() {
    LbEngine idle{LB_NO_PENDING_WORK};
    LbEngine late{std::chrono::nanoseconds(9h).count()};
    LbEngine soon{std::chrono::nanoseconds(1h).count()};
    HostRunLoop loop(kEmbedder);
    loop.addEngine(&idle);
    // Added twice on purpose: the count of 1 below shows that it is serviced once a round.
    // Removing `late`, which was never added, must do no harm.
    loop.addEngine(&idle);
    loop.removeEngine(&late);
    EXPECT(loop.serviceEngines() == HostRunLoop::Deadline::max());
    EXPECT(idle.services == 1);

    const auto hoursLeft = [&] {
        const HostRunLoop::Deadline deadline = loop.serviceEngines();
        // A little time passes between the two readings, so what is left is slightly under the
        // hour; rounding brings it back to 1h or 9h.
        return std::chrono::round<std::chrono::hours>(deadline - std::chrono::steady_clock::now());
    };
    loop.addEngine(&late);
    loop.addEngine(&soon);
    // The earliest deadline wins: of none, 9h and 1h it is 1h, and once `soon` is removed it is
    // 9h.
    EXPECT(hoursLeft() == 1h);
    loop.removeEngine(&soon);
    EXPECT(hoursLeft() == 9h);
}

void checkWindowLifetimes() {
    {
        Win32Window first(kEmbedder);
        const HWND old = open(first, L"old");
        const HWND reopened = open(first, L"reopened");
        EXPECT(!IsWindow(old) && IsWindow(reopened));
        EXPECT(!quitWasPosted());
        {
            Win32Window second(kEmbedder);
            open(second, L"second");
            // Set only after opening, so the flag must be read when the window goes, here in the
            // destructor at the end of the scope.
            second.closeEndsProgram = true;
        }
        EXPECT(quitWasPosted());
        // The class must outlast the window for as long as a `Win32Window` object lives, and go
        // with the last one.
        first.destroyWindow();
        EXPECT(classIsRegistered());
    }
    EXPECT(!classIsRegistered());
}

void checkWindowMessages() {
    Win32Window window(kEmbedder);
    const HWND handle = open(window, L"messages");
    const HWND child = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
    window.setContent(child);
    EXPECT(GetFocus() == child);
    // Takes the focus away from the child first, so that the next check proves that activation
    // gives it back.
    SetFocus(handle);
    SendMessageW(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT(GetFocus() == child);

    ShowWindow(handle, SW_RESTORE);
    // 144 DPI is 150% of 96, and this area measures 600x450, which is 1.5 times the 400x300 that
    // the window was opened with.
    RECT suggested{200, 150, 800, 600};
    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT actual{};
    GetWindowRect(handle, &actual);
    EXPECT(EqualRect(&actual, &suggested));

    // A frame is found from the view inside the window; the top-level window itself gives none.
    EXPECT(!lb::HostFrame::around(reinterpret_cast<uintptr_t>(handle)));
    const auto frame = lb::HostFrame::around(reinterpret_cast<uintptr_t>(child));
    EXPECT(!frame->isMinimized());
    ShowWindow(handle, SW_MINIMIZE);
    EXPECT(frame->isMinimized());
}

void checkBattery() {
    // Windows says 255 where it knows no level.
    EXPECT(lb::readBatteryLevel({}).value_or(0) <= 100);
}

} // namespace

int main() {
    checkText();
    checkServicing();
    checkWindowLifetimes();
    checkWindowMessages();
    checkBattery();
    // Printed last, so output without it means that the run ended early.
    std::cout << "done\n";
}
