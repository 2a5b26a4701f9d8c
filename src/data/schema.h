#pragma once

namespace lb {

class DatabaseAdapter;

/// The current shape of the database.
namespace Schema {

inline constexpr int kVersion = 99;

/// Builds the tables, initial rows and indexes in a new file and stamps it with `kVersion`: all of that
/// or, whenever the process dies, none of it.
void create(DatabaseAdapter& db);

/// Adds every table, column, index and operating system of a new file that an upgraded one lacks.
void complete(DatabaseAdapter& db);

void stampVersion(DatabaseAdapter& db, int version = kVersion);

// Three tables exist in a file of any version, because every opening makes sure of them first.

void ensureRomFoldersTable(DatabaseAdapter& db);
void ensureSyncStateTable(DatabaseAdapter& db);

/// The scraper's settings table, with all its columns and its one row.
void ensureScreenScraperConfig(DatabaseAdapter& db);

} // namespace Schema
} // namespace lb
