#pragma once

#include "platform/operating_system.h"

#include <optional>

/// What the user decides about emulators: where they are, and which one runs a system or a game.
namespace lb::SqliteService {

/// Stores the path for every emulator of that name, or for the executable when the name is "RetroArch".
void saveDetectedEmulatorPath(const QString& emulatorName, const QString& path,
                              OperatingSystem os = hostOs());

/// Stores the path and makes the emulator its system's default.
void setStandaloneEmulatorPath(const QString& uniqueId, const QString& path, OperatingSystem os = hostOs());

// Either of these takes the default away from all of the system's other emulators.
void setDefaultStandaloneEmulator(const QString& systemId, const QString& uniqueId,
                                  OperatingSystem os = hostOs());
void setDefaultCore(const QString& systemId, const QString& uniqueId, int osId);

/// Gives one game an emulator of its own; none for both returns it to the system's default.
/// `romPath` tells namesakes apart; without it, all games of that name in the system are changed.
/// Throws `Error` when there is no such system.
void setRomEmulatorOverride(const QString& systemFolderName, const QString& filename,
                            const std::optional<QString>& uniqueId, std::optional<int> osId,
                            const QString& romPath = {});

} // namespace lb::SqliteService
