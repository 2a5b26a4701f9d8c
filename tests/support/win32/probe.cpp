// Looks at the host from another Windows process, and prints one fact a line.
//   probe window                    the running host's window
//   probe send MESSAGE WPARAM       sends it a message and prints the answer
//   probe resources PROGRAM         the version block and the icon
//   probe start HOW PROGRAM         runs it; HOW may hold the words "console" and "debugger"
//   probe launch COMMAND_LINE       starts it as Qt starts a program from a process without a console

#include <windows.h>

#include <shellapi.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

HWND hostWindow() {
    return FindWindowW(L"HOST_RUNNER_WIN32_WINDOW", L"Lanternbay");
}

std::ostream& operator<<(std::ostream& out, const RECT& area) {
    return out << area.left << ',' << area.top << ' ' << area.right - area.left << 'x'
               << area.bottom - area.top;
}

int describeWindow() {
    const HWND window = hostWindow();
    const HWND view = GetWindow(window, GW_CHILD);
    GUITHREADINFO thread{.cbSize = sizeof thread};
    RECT client{};
    RECT viewArea{};
    if (!GetClientRect(window, &client) || !GetWindowRect(view, &viewArea) ||
        !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread))
        return 1;
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&viewArea), 2);

    std::cout << "client " << client << '\n';
    const std::pair<bool, const char*> facts[] = {
        {IsZoomed(window), "maximised"},
        {GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, "has a title bar"},
        {EqualRect(&client, &viewArea), "filled by the view"},
        {thread.hwndFocus == view, "view has the focus"},
    };
    for (const auto& [holds, text] : facts)
        if (holds)
            std::cout << text << '\n';
    return 0;
}

int describeResources(const char* program) {
    std::vector<char> block(GetFileVersionInfoSizeA(program, nullptr));
    GetFileVersionInfoA(program, 0, block.size(), block.data());
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(block.data(), "\\", &value, &size))
        return 1;
    const auto& fixed = *static_cast<VS_FIXEDFILEINFO*>(value);
    std::cout << HIWORD(fixed.dwFileVersionMS) << '.' << LOWORD(fixed.dwFileVersionMS) << '.'
              << HIWORD(fixed.dwFileVersionLS) << '.' << LOWORD(fixed.dwFileVersionLS) << '\n';
    for (const std::string name : {"FileVersion", "ProductVersion", "ProductName", "OriginalFilename"})
        if (VerQueryValueA(block.data(), ("\\StringFileInfo\\040904e4\\" + name).c_str(), &value, &size))
            std::cout << name << ' ' << static_cast<const char*>(value) << '\n';

    const HMODULE file = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (const HRSRC icons = FindResourceW(file, MAKEINTRESOURCEW(101), RT_GROUP_ICON))
        std::cout << static_cast<const WORD*>(LockResource(LoadResource(file, icons)))[2] << " icons\n";
    return 0;
}

/// Lets a program that this one is the debugger of run to its end.
void followDebuggee() {
    for (DEBUG_EVENT event; WaitForDebugEvent(&event, INFINITE);) {
        const bool ownException = event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
                                  event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId,
                           ownException ? DBG_EXCEPTION_NOT_HANDLED : DBG_CONTINUE);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            return;
    }
}

int start(const std::string& how, const char* program) {
    FreeConsole();
    if (how.find("console") != how.npos)
        AllocConsole();
    const bool debug = how.find("debugger") != how.npos;

    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, debug ? DEBUG_ONLY_THIS_PROCESS : 0,
                        nullptr, nullptr, &startup, &process))
        return 2;
    if (debug)
        followDebuggee();
    WaitForSingleObject(process.hProcess, INFINITE);
    return 0;
}

/// The command line alone, so that Windows itself finds the program, and a batch file's interpreter.
int launch() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    const bool started = count == 3 && CreateProcessW(nullptr, words[2], nullptr, nullptr, TRUE,
                                                      CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, nullptr,
                                                      nullptr, &startup, &process);
    LocalFree(words);
    return started ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window")
        return describeWindow();
    if (command == "resources" && argc == 3)
        return describeResources(argv[2]);
    if (command == "start" && argc == 4)
        return start(argv[2], argv[3]);
    if (command == "launch")
        return launch();
    if (command != "send" || argc != 4)
        return 2;
    std::cout << SendMessageW(hostWindow(), std::stoul(argv[2]), std::stoul(argv[3]), 0) << '\n';
    return 0;
}
