#pragma once

#include <string>
#include <vector>

namespace lb::host {

/// The arguments after the program's name, as UTF-8. One that cannot be converted is empty.
[[nodiscard]] std::vector<std::string> commandLineArguments();

/// Empty for null, and for text that is not valid UTF-16.
[[nodiscard]] std::string toUtf8(const wchar_t* text);

} // namespace lb::host
