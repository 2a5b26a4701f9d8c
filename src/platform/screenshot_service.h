#pragma once

/// Capturing the main screen from a second one, which no desktop offers.
namespace lb::ScreenshotService {

[[nodiscard]] inline bool isAccessEnabled() {
    return false;
}

inline void openAccessSettings() {}

} // namespace lb::ScreenshotService
