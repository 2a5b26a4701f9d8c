#pragma once

namespace lb {

class DatabaseAdapter;

namespace SqliteMigrations {

/// Brings a database of an older release to the current schema, one version at a time.
///
/// Each step commits together with its version. One that fails is rolled back and its error thrown,
/// and the next opening carries on from there. Must not be called inside a transaction.
void upgrade(DatabaseAdapter& db, int storedVersion);

} // namespace SqliteMigrations
} // namespace lb
