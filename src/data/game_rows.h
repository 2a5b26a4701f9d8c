#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

/// Changes to single games. A key that matches no row changes nothing; a database failure, or a system
/// folder name that the catalogue lacks, throws `Error`. ROM paths compare without regard to ASCII case.
namespace lb::SqliteService {

void recordRomPlayed(const QString& romPath);

/// The last-played time as it is stored, null when there is none, for `restoreRomLastPlayed`.
[[nodiscard]] QVariant getRomLastPlayed(const QString& romPath);
void restoreRomLastPlayed(const QString& romPath, const QVariant& stored);

/// Adds to the stored total and moves the last-played time to now.
void updatePlayTime(const QString& romPath, qint64 seconds);

/// `romPath` tells namesakes apart; without it, all games of that name in the system are reset.
void resetRomPlayTime(const QString& systemFolderName, const QString& filename, const QString& romPath = {});

/// Also adds the favourites system to the detected ones, or removes it with its last game. Whether the
/// favourites system is then among the detected ones; nothing when no game has that path.
std::optional<bool> toggleRomFavorite(const QString& romPath);

void updateRomCloudSyncEnabled(const QString& systemFolderName, const QString& filename, bool enabled);
[[nodiscard]] bool isRomCloudSyncEnabled(const QString& systemFolderName, const QString& filename);

/// `ratio` is the box art's size in pixels, as "640/896".
void updateBox2dAspectRatio(const QString& systemId, const QString& filename, const QString& ratio);

void updateRomRaHash(const QString& romPath, const QString& hash);

/// Empty when none is stored.
[[nodiscard]] QString getRomRaHash(const QString& romPath);

[[nodiscard]] std::optional<int> getRetroAchievementsGameIdByHash(const QString& hash,
                                                                  const QString& consoleId);

/// Deletes the game's row, and its scraped metadata unless a game of the same name still uses it.
void deleteGame(const QString& systemId, const QString& filename, const QString& romPath);

/// Deletes these games' rows, all or none.
void deleteRoms(const QStringList& romPaths);

/// Deletes the rows of the games in a folder, but for those that also lie in one of `sparedFolders`.
/// Returns how many went.
int deleteRomsByFolderPath(const QString& folder, const QStringList& sparedFolders = {});

} // namespace lb::SqliteService
