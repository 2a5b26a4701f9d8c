#pragma once

#include <QString>

#include <optional>

namespace lb {

/// A version of a game's save that lost a conflict and is kept, while the player has not seen that on the
/// game's card.
struct SaveConflictRow {
    QString systemFolder;
    QString romname;
    QString keptFolder;
    /// The device that keeps it; empty for this one.
    QString keptBy;

    bool operator==(const SaveConflictRow&) const = default;
};

// A failure of any of these is only logged: the label is a courtesy, the kept version is what counts.
namespace SqliteService {

[[nodiscard]] std::optional<SaveConflictRow> getUnseenConflict(const QString& systemFolder,
                                                               const QString& romname);

/// Replaces what is stored for the game.
void saveUnseenConflict(const SaveConflictRow& conflict);

void forgetUnseenConflict(const QString& systemFolder, const QString& romname);

} // namespace SqliteService
} // namespace lb
