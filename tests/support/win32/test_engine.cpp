// Stands in for the application behind engine.h. It shows an empty view and writes whatever the host does
// to "engine.log" in the working folder. TEST_ENGINE_DPI sets the monitor's DPI, and TEST_ENGINE_FAULT
// ("controller" or "view") names what it fails to make.

#include "engine.h"
#include "platform/host_frame.h"
#include "support/win32/test_engine_messages.h"

#include <windows.h>

#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

using Clock = std::chrono::steady_clock;

struct LbPluginRegistrar {
    std::string name;
};

struct LbView {
    HWND window;
};

// `workDue` is empty while no work is scheduled. `services` counts the calls of
// processPendingWork().
struct LbEngine {
    LbPluginRegistrar registrar;
    int services = 0;
    std::optional<Clock::time_point> workDue;
};

// Owns the engine, the view and the frame. The embedder's callbacks hand out pointers into this
// object, which hold only until destroyViewController() deletes it.
struct LbViewController {
    LbEngine engine;
    LbView view;
    std::unique_ptr<lb::HostFrame> frame;
};

namespace lb::test {
namespace {

// Opens, appends and closes for each line, so what was noted stays in the file if the process dies
// later. Binary mode keeps the line ending a single "\n".
void note(const auto&... parts) {
    (std::ofstream("engine.log", std::ios::app | std::ios::binary) << ... << parts) << '\n';
}

// An unset variable and an empty one look the same to callers.
std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CHAR)
        note("typed ", static_cast<char>(wparam));
    return DefWindowProcW(window, message, wparam, lparam);
}

void noteSurroundings() {
    DWORD processes[8];
    // The call returns how many processes share the console, even when they are more than the
    // array holds, and 0 when there is no console.
    note("console of ", GetConsoleProcessList(processes, std::size(processes)));

    APTTYPE apartment{};
    APTTYPEQUALIFIER qualifier{};
    if (SUCCEEDED(CoGetApartmentType(&apartment, &qualifier)) && apartment == APTTYPE_MAINSTA)
        note("single-threaded apartment");
}

LbViewController* createViewController(int width, int height, const LbProject* project) {
    // The surroundings, the project and its arguments are noted before the fault is tried, so the
    // log holds them even when no controller is made.
    noteSurroundings();
    note("project ", project->assets_path, ' ', project->icu_data_path, ' ', project->app_library_path, ' ',
         project->entry_point ? project->entry_point : "default");
    for (int i = 0; i < project->argument_count; ++i)
        note("argument [", project->arguments[i], ']');
    if (setting("TEST_ENGINE_FAULT") == "controller")
        return nullptr;

    const WNDCLASSW viewClass{.lpfnWndProc = viewProc,
                              .hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                              .lpszClassName = L"TEST_VIEW"};
    RegisterClassW(&viewClass);
    // The view starts beneath the message-only window and so stays unseen until the host moves it
    // into a window of its own.
    return new LbViewController{.view = {CreateWindowW(L"TEST_VIEW", L"", WS_CHILD | WS_VISIBLE, 0, 0, width,
                                                       height, HWND_MESSAGE, nullptr, nullptr, nullptr)}};
}

void destroyViewController(LbViewController* controller) {
    // The handle is read from the controller, so the window goes before the delete. The note comes
    // last and shows that both steps were finished.
    DestroyWindow(controller->view.window);
    delete controller;
    note("shut down");
}

HostFrame& frameOf(LbViewController& controller) {
    // Made at first use and not with the controller, because at that time the view is not yet
    // inside the host's window.
    if (!controller.frame)
        controller.frame = HostFrame::around(reinterpret_cast<uintptr_t>(controller.view.window));
    return *controller.frame;
}

// True means that the message was dealt with here. Only the cases that have an answer write
// `result`; the others leave it as the caller set it.
bool handleMessage(LbViewController* controller, uintptr_t window, uint32_t message, uintptr_t wparam,
                   intptr_t lparam, intptr_t* result) {
    LbEngine& engine = controller->engine;
    switch (message) {
    case kCountServices:
        *result = engine.services;
        return true;
    case kScheduleWork:
        // `wparam` is a delay in milliseconds. A second message replaces a time that is still
        // pending, so at most one piece of work is due.
        engine.workDue = Clock::now() + std::chrono::milliseconds(wparam);
        return true;
    case kFlood: {
        // The first message has an `lparam` of 0 and takes the current count; each repost carries
        // that count along. Sent with a `wparam` of 3 at 10 services, it posts 2, 1 and 0, and the
        // last notes how far the count has risen above 10. This shows whether the engine gets its
        // turns while messages keep coming.
        const intptr_t before = lparam ? lparam : engine.services;
        if (wparam > 0)
            PostMessageW(reinterpret_cast<HWND>(window), kFlood, wparam - 1, before);
        else
            note("services in flood ", engine.services - before);
        return true;
    }
    case kSetFullscreen:
        // Any `wparam` but 0 asks for fullscreen. The answer is read back from the frame, so it
        // tells the state reached and not the one requested.
        frameOf(*controller).setFullscreen(wparam);
        *result = frameOf(*controller).isFullscreen();
        return true;
    case kExit:
        frameOf(*controller).close();
        return true;
    default:
        return false;
    }
}

int64_t processPendingWork(LbEngine* engine) {
    // The count is compared before it is raised, so "running" is noted on the first call alone.
    if (engine->services++ == 0)
        note("running");
    if (!engine->workDue)
        return LB_NO_PENDING_WORK;
    // The host gets the time left in nanoseconds: work due in 50 ms and asked about after 20 ms
    // gives about 30,000,000. Asked too early, the work stays scheduled.
    if (const std::chrono::nanoseconds left = *engine->workDue - Clock::now(); left.count() > 0)
        return left.count();
    // Cleared before the note, so each scheduled piece of work is reported once.
    engine->workDue.reset();
    note("work done");
    return LB_NO_PENDING_WORK;
}

/// Notes where a window is asked to be, which the window manager overrules a moment later.
LRESULT CALLBACK watchCreation(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW& asked = *reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
        // The style is a group of several bits and all of them must be set. Child windows such as
        // the view therefore go unnoted.
        if ((asked.style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW)
            note("window at ", asked.x, ',', asked.y, ' ', asked.cx, 'x', asked.cy,
                 GetClassLongPtrW(reinterpret_cast<HWND>(wparam), GCLP_HICON) ? " with icon" : "");
    }
    // Passing the call on lets the creation proceed; a nonzero answer to HCBT_CREATEWND would
    // prevent it.
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

uint32_t getMonitorDpi(uintptr_t monitor) {
    // This is the engine's only turn before the host makes its window.
    SetWindowsHookExW(WH_CBT, watchCreation, nullptr, GetCurrentThreadId());
    const std::string dpi = setting("TEST_ENGINE_DPI");
    // A set value such as "144" is used as it is; otherwise the real monitor is asked, with 0 when
    // its DPI cannot be told.
    return dpi.empty() ? HostFrame::monitorDpi(monitor).value_or(0) : std::stoi(dpi);
}

/// Prints to both streams and notes what the console then shows.
void resyncOutputStreams() {
    for (const auto& [stream, text] : {std::pair(stdout, "out,"), std::pair(stderr, "err")}) {
        std::fputs(text, stream);
        // Flushed one after the other, so the texts reach the console in this order whatever
        // buffering the streams have.
        std::fflush(stream);
    }
    // "CONOUT$" opens the console's active screen itself, even where the standard handles lead
    // elsewhere.
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    char shown[8]{};
    DWORD length = 0;
    // Reads seven characters from the top left corner, just the length of "out,err". The eighth
    // byte stays zero and ends the string.
    ReadConsoleOutputCharacterA(screen, shown, sizeof shown - 1, {0, 0}, &length);
    CloseHandle(screen);
    note("console shows ", shown);
}

// The engine has a single registrar, so each request for one overwrites its name; a plugin has to
// be registered before the next is asked for.
constexpr LbEmbedder kEmbedder{
    .version = LB_EMBEDDER_VERSION,
    .create_view_controller = createViewController,
    .destroy_view_controller = destroyViewController,
    .get_engine = [](LbViewController* controller) { return &controller->engine; },
    .get_view =
        [](LbViewController* controller) {
            // This fault strikes after the controller was made, so the host has one to destroy,
            // unlike with the "controller" fault.
            return setting("TEST_ENGINE_FAULT") == "view" ? nullptr : &controller->view;
        },
    .get_native_window = [](LbView* view) { return reinterpret_cast<uintptr_t>(view->window); },
    .handle_top_level_message = handleMessage,
    .get_plugin_registrar = [](LbEngine* engine, const char* name) { return &(engine->registrar = {name}); },
    .register_plugin = [](LbPluginRegistrar* registrar) { note("plugin ", registrar->name); },
    .process_pending_work = processPendingWork,
    .reload_system_fonts = [](LbEngine*) { note("fonts reloaded"); },
    .get_monitor_dpi = getMonitorDpi,
    .resync_output_streams = resyncOutputStreams,
};

} // namespace
} // namespace lb::test

// C linkage keeps the exported name plain, so that it can be found by that name. The table is a
// constant that lasts as long as the library is loaded, and the caller does not free it.
extern "C" __declspec(dllexport) const LbEmbedder* lb_get_embedder() {
    return &lb::test::kEmbedder;
}
