#pragma once

/// How the writing connections write the journal.
///
/// SQLite appends each page that a commit changed to the journal (the `-wal` file) as a frame, in two
/// writes: the frame's header, then the page. A first scan commits 2,000 batches of new rows, each with
/// its rows and their entries in seven indexes: about 45,000 frames, 90,000 calls into the kernel, and
/// the writing thread spent more time in them than in putting the rows into the tables. Here the frames of a
/// commit are held while they follow each other in the file, and handed over in one write, before the commit
/// is done and before any other connection can be told of it. The bytes, where they go and the order of
/// the commits are SQLite's own.
namespace lb::JournalWrites {

/// The name of SQLite's file layer that holds the journal's frames so, over the system's default layer of
/// the moment, which it is in all else. Open the writing connections with it.
[[nodiscard]] const char* layerName();

} // namespace lb::JournalWrites
