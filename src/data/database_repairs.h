#pragma once

namespace lb {

class DatabaseAdapter;

namespace DatabaseRepairs {

/// Sets up a connection and brings a file of any age, or an empty one, to the few invariants that the
/// rest relies on. Runs at every opening, before creation or upgrade. Throws only when a table that
/// must exist cannot be made; lesser failures are logged.
void onConfigure(DatabaseAdapter& db);

/// Marks the Android entries that run in RetroArch as cores, and gives them their package.
void runDataCorrection(DatabaseAdapter& db);

} // namespace DatabaseRepairs
} // namespace lb
