#pragma once

#include "library/game_launch_result.h"
#include "models/game_model.h"
#include "models/system_model.h"
#include "platform/operating_system.h"

#include <variant>

namespace lb {

/// The ways to start a game, in the order in which they are tried.
enum class LaunchRoute { definition, standalone, retroArch };

/// What to start for a game.
struct LaunchPlan {
    LaunchRoute route = LaunchRoute::definition;
    QString emulatorName;
    /// The full path of a file that exists.
    QString executable;
    QStringList arguments;
    /// The name to look for among the running programs; empty stands for RetroArch.
    QString processName;
    /// A core that is in none of the usual folders. RetroArch may still know where it is.
    QString unlocatedCore;
};

using LaunchDecision = std::variant<LaunchPlan, GameLaunchResult>;

/// The plan for a game of `system`, or the failure that says what is missing.
/// Throws `Error` when the database cannot be read or the system's definition is malformed.
[[nodiscard]] LaunchDecision planLaunch(const SystemModel& system, const GameModel& game,
                                        OperatingSystem os = hostOs());

/// The file that the system's definition would start for one of its emulators: the user's installation
/// or, on Linux, the one on PATH. Empty when there is none. Throws as `planLaunch` does.
[[nodiscard]] QString findEmulator(const QString& folderName, const QString& emulatorId,
                                   OperatingSystem os = hostOs());

[[nodiscard]] GameLaunchResult launchFailure(const QString& titleKey, const QString& message);
/// `coreFile` is the core's file name, or its stem with "_libretro".
[[nodiscard]] GameLaunchResult coreNotFound(const QString& coreName, const QString& coreFile,
                                            OperatingSystem os = hostOs());

} // namespace lb
