#pragma once

struct sqlite3;

/// SQLite's NOCASE, the order of `rom_path` and every other column that ignores case, as a comparison of
/// our own that gives the same answer for every pair of texts, only sooner.
///
/// SQLite's own compares one byte at a time, folding each through a table, although the paths that it
/// compares nearly all begin with the same long folder: a rescan looks each found path up in the unique
/// index, about sixteen comparisons a game, and they were a seventh of the UI thread's writing. Here
/// bytes that are the same are passed over eight at a time, since they fold alike, and only where two
/// differ are they folded. The order of the index on the disk is therefore the one that SQLite's own
/// comparison keeps, and a file written with either reads with the other.
namespace lb::NocaseCollation {

/// Gives the connection this comparison in place of SQLite's built-in one. Call it before preparing
/// anything on the connection.
void install(sqlite3* connection);

/// What SQLite's NOCASE returns for the two texts of the given sizes in bytes, to the value: the
/// difference of the first two bytes that differ once ASCII letters are folded to lower case, else of the
/// sizes. As SQLite's own, it stops at a zero byte of the first text.
[[nodiscard]] int compare(int leftSize, const void* left, int rightSize, const void* right);

} // namespace lb::NocaseCollation
