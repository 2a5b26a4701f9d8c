/*
 * Splits the process's command line with the Windows shell's own rules, drops the program's name
 * and converts each remaining word to UTF-8.
 */
#include "windows/command_line.h"

#include <windows.h>

#include <shellapi.h>

namespace lb::host {

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return {};

    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(toUtf8(words[i]));
    // The array and its words are one block, so this frees them all, and only after the last
    // conversion.
    LocalFree(words);
    return arguments;
}

std::string toUtf8(const wchar_t* text) {
    const auto convertInto = [text](char* buffer, int size) {
        return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, buffer, size, nullptr, nullptr);
    };
    // The length -1 makes the size include the terminator: "ab" gives 3. Null or invalid text
    // gives 0.
    const int size = text ? convertInto(nullptr, 0) : 0;
    std::string converted(size, '\0');
    if (size == 0 || convertInto(converted.data(), size) == 0)
        return {};
    converted.pop_back(); // The terminator was counted too.
    return converted;
}

} // namespace lb::host
