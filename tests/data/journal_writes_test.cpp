#include "data/database_adapter.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>

namespace lb::test {
namespace {

/// The system's file layer as the default one, counting the writes to each journal.
class JournalSpy {
public:
    JournalSpy() {
        spy.zName = "journal spy";
        spy.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
            sqlite3_vfs* const system = sqlite3_vfs_find("unix");
            const int result = system->xOpen(system, name, file, flags, outFlags);
            if (result == SQLITE_OK && (flags & SQLITE_OPEN_WAL) && file->pMethods) {
                journalMethods = *file->pMethods;
                systemWrite = journalMethods.xWrite;
                journalMethods.xWrite = countedWrite;
                file->pMethods = &journalMethods;
            }
            return result;
        };
        sqlite3_vfs_register(&spy, 1);
        writes = rewrites = 0;
    }

    ~JournalSpy() {
        sqlite3_vfs_unregister(&spy);
        sqlite3_vfs_register(sqlite3_vfs_find("unix"), 1);
    }

    JournalSpy(const JournalSpy&) = delete;
    JournalSpy& operator=(const JournalSpy&) = delete;

    static inline int writes = 0;
    /// Writes of frames that land before the end of what was written, as SQLite's rewriting of frames.
    static inline int rewrites = 0;

private:
    static int countedWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        ++writes;
        if (offset > 0 && offset < end)
            ++rewrites;
        end = std::max(end, offset + amount);
        return systemWrite(file, data, amount, offset);
    }

    static inline sqlite3_io_methods journalMethods{};
    static inline int (*systemWrite)(sqlite3_file*, const void*, int, sqlite3_int64) = nullptr;
    static inline sqlite3_int64 end = 0;
    sqlite3_vfs spy = *sqlite3_vfs_find("unix");
};

constexpr auto kGames = R"sql(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 0;
    CREATE TABLE games (path TEXT NOT NULL UNIQUE, name TEXT, plays INTEGER DEFAULT 0);
    CREATE INDEX games_name ON games (name);
    CREATE INDEX games_plays ON games (plays))sql";

struct Journal : testing::Test {
    /// Adds this many games in one transaction.
    void add(int games) {
        db.transaction([&] {
            for (int game = 0; game < games; ++game, ++stored)
                insert.run(QString("/roms/nes/Game %1.nes").arg(stored), QString("Game %1").arg(stored % 97));
        });
    }

    Sandbox sandbox;
    JournalSpy journalSpy;
    DatabaseAdapter db = [this] {
        DatabaseAdapter opened = DatabaseAdapter::open(sandbox.path("games.sqlite"));
        opened.execute(kGames);
        return opened;
    }();
    Statement insert = db.prepare("INSERT INTO games (path, name) VALUES (?, ?)");
    int stored = 0;
    int plays = 0;
};

// SQLite writes each page of a commit as a frame of the journal in two calls, its header and the page.
TEST_F(Journal, ACommitsFramesReachTheFileInOneWrite) {
    add(1);
    JournalSpy::writes = 0;
    constexpr int kCommits = 100;
    for (int commit = 0; commit < kCommits; ++commit)
        add(25);
    EXPECT_LE(JournalSpy::writes, kCommits);
}

// What a connection is told of, and what the next opening after a kill finds, is only what is in the
// files: every commit, when it returns, with the frames that SQLite rewrote in a transaction larger than
// its page cache.
TEST_F(Journal, EveryCommitIsInTheFilesWhenItReturns) {
    const auto expectInTheFiles = [&](const char* after) {
        const QString copy = sandbox.path("copy");
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
        for (const char* suffix : {"", "-wal"})
            ASSERT_TRUE(QFile::copy(db.path() + suffix, copy + "/games.sqlite" + suffix));
        DatabaseAdapter reopened = DatabaseAdapter::open(copy + "/games.sqlite");
        EXPECT_EQ(reopened.queryValue("SELECT count(*) FROM games").toInt(), stored) << after;
        EXPECT_EQ(reopened.queryValue("SELECT sum(plays) FROM games").toInt(), plays) << after;
        EXPECT_EQ(reopened.queryValue("PRAGMA integrity_check").toString(), "ok") << after;
        DatabaseAdapter reader = DatabaseAdapter::openReadOnly(db.path());
        EXPECT_EQ(reader.queryValue("SELECT count(*) FROM games").toInt(), stored) << after;
    };

    for (int commit = 0; commit < 3; ++commit) {
        add(25);
        expectInTheFiles("a commit of 25 games");
    }
    db.execute("PRAGMA cache_size = 10");
    db.transaction([&] {
        add(2000);
        db.execute("UPDATE games SET plays = plays + 1");
    });
    plays = stored;
    expectInTheFiles("a transaction larger than the page cache");
    EXPECT_GT(JournalSpy::rewrites, 0);
    add(1);
    expectInTheFiles("a commit of one game");
}

} // namespace
} // namespace lb::test
