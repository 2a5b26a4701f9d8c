#pragma once

#include <QString>

#include <optional>

/// Finds a game's id at the achievements service in the shipped list, and keeps the account's name.
/// A database failure throws `Error`.
namespace lb::RetroAchievementsRepository {

/// Letter case is ignored.
[[nodiscard]] std::optional<int> findGameIdByHash(const QString& hash);

/// Among the games of that system: the one with exactly this title, else the first whose title has
/// these words in this order, hacks and subsets last. A title without words matches nothing.
[[nodiscard]] std::optional<int> findGameIdByFilename(const QString& systemFolderName, const QString& title);

/// Stores a game's hash, together with the id that the list has for it on that console.
void storeHash(const QString& romPath, const QString& hash, const QString& consoleId);

/// Empty when no account is stored.
[[nodiscard]] QString storedUser();
void forgetUser();

} // namespace lb::RetroAchievementsRepository
