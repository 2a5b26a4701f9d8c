/*
 * Starts the program: it checks the embedder's version before calling anything through it, sets up
 * a console and COM, opens the window and runs the message loop until the window closes.
 */
#include "windows/command_line.h"
#include "windows/console.h"
#include "windows/host_window.h"

#include <objbase.h>

#include <iostream>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace lb::host;

    const LbEmbedder& embedder = *lb_get_embedder();
    if (embedder.version != LB_EMBEDDER_VERSION) {
        std::cerr << "Lanternbay cannot start: data\\app.so belongs to another version\n";
        return 1;
    }

    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        openConsole(embedder);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    HostRunLoop runLoop(embedder);
    // Declared after the loop, so it is destroyed first and can still remove its engine.
    HostWindow window(runLoop, {.arguments = commandLineArguments()});
    if (!window.open(L"Lanternbay", {100, 100}, {kWindowWidth, kWindowHeight}))
        return 1;
    // Without this, closing the window would post no quit message and run would not return.
    window.closeEndsProgram = true;

    runLoop.run();
    CoUninitialize();
    return 0;
}
