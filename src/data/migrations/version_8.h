#pragma once

namespace lb {

class DatabaseAdapter;

namespace SqliteMigrations {

/// Folds the standalone emulators into the one emulator table, and brings in the Switch.
void migrateToVersion8(DatabaseAdapter& db);

} // namespace SqliteMigrations
} // namespace lb
