#pragma once

#include <QString>

namespace lb {

struct SystemInfo;
struct SystemModel;

/// The paths of the pictures that stand for a system. Any file may be missing or unreadable, so whoever
/// shows one falls back on the next, and last on the system's name and colours.
struct SystemArt {
    /// The user's own logo, else the theme pack's; or a recent game's. Empty when there is none.
    QString logo;
    /// Empty when the application comes without a logo for the system.
    QString shippedLogo;
    /// The user's own background, else the theme pack's; or a recent game's fan art. Empty when there is
    /// none.
    QString background;
    /// `background`, or else the shipped one.
    QString screenBackground;
    /// For `Picture.version`.
    int version = 0;
};

/// The one place where a system's pictures are chosen.
[[nodiscard]] SystemArt systemArt(const SystemInfo& system);
[[nodiscard]] SystemArt systemArt(const SystemModel& system);

} // namespace lb
