#pragma once

#include "models/game_model.h"
#include "platform/operating_system.h"

#include <QHash>
#include <QJsonObject>

#include <optional>

namespace lb {

/// How a system's definition starts a game with one of its emulators.
struct LaunchCommand {
    QString playerName;
    QString uniqueId;
    /// Empty when the definition names none.
    QString executable;
    /// Split, with the game filled in.
    QStringList arguments;
};

/// Turns definition files and argument templates into command lines.
///
/// A template is always split first and each argument then filled in one pass, so that nothing in a
/// file name or an id can add an argument or be taken for a placeholder.
namespace LauncherService {

/// The downloaded definition of that file name, else the shipped one; none when neither can be read.
[[nodiscard]] std::optional<QJsonObject> loadSystemConfig(const QString& fileName);

/// The command of the emulator with that id or name, else of the first. None when the definition is
/// another system's or the emulator has no command for `os`. Throws `Error` when it is malformed.
[[nodiscard]] std::optional<LaunchCommand> getLaunchCommand(const QJsonObject& definition,
                                                            const QString& folderName, const GameModel& game,
                                                            const QString& emulatorId,
                                                            OperatingSystem os = hostOs());

/// A definition's arguments: split at white space and at quotes; "" is an empty argument.
[[nodiscard]] QStringList splitArgs(const QString& text);

/// A standalone emulator's arguments: split at blanks outside quotes; there are no empty ones.
[[nodiscard]] QStringList parseCommandArguments(const QString& text);

/// Replaces the placeholders that `values` has, given with their braces; any other stays as it is.
[[nodiscard]] QStringList fillPlaceholders(QStringList arguments, const QHash<QString, QString>& values);

} // namespace LauncherService
} // namespace lb
