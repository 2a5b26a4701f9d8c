#pragma once

#include <QString>

/// The database as files. Its "-wal" companion may hold committed changes that the main file does not
/// have yet, so it travels with it and is never thrown away. No connection may be writing meanwhile.
namespace lb::DatabaseFiles {

inline constexpr auto kName = "data.sqlite";

/// The main file and its companions, whether they exist or not.
[[nodiscard]] QStringList filesOf(const QString& path);

/// Copies the database; the main file appears last, and whole. One that lies at `to` is renamed aside.
/// Throws `Error` on failure.
void copy(const QString& from, const QString& to);

/// Moves a database from where earlier releases kept it into a user-data folder that has none.
/// A failure is logged and leaves the old one in place.
void adoptLegacyDatabase(const QString& userDataFolder);

/// Gets the companions out of the way of another attempt at opening. Failures are logged.
/// Gives the journal's new path; empty when none was moved.
[[nodiscard]] QString cleanupWalFiles(const QString& path);

/// Puts that journal back, after an attempt that failed without it too. A failure is logged.
void restoreJournal(const QString& path, const QString& journal);

} // namespace lb::DatabaseFiles
