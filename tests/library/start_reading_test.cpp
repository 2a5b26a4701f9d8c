#include "data/detected_systems.h"
#include "data/schema.h"
#include "data/start_reading.h"
#include "data/user_config.h"
#include "library/sqlite_config_provider.h"
#include "support/held_workers.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QFile>
#include <QThreadPool>

namespace lb::test {
namespace {

/// What a start's provider holds once it has read the library.
struct Started {
    QList<Row> available;
    /// Compared as records: an emulator's time of detection is the time of reading where none is stored.
    ConfigModel settings;
    QStringList hidden;
    QList<Row> detected;

    bool operator==(const Started&) const = default;
};

QList<Row> rowsOf(const QList<SystemModel>& systems) {
    QList<Row> rows;
    for (const SystemModel& system : systems)
        rows.append(system.toJson());
    return rows;
}

struct StartReading : testing::Test, TestLibrary {
    StartReading() {
        startLog();
        addGame("nes", "Loved.nes", {{"is_favorite", 1}});
        addGame("nes", "Other.nes");
        addGame("snes", "Hidden.sfc");
        addGame("gba", "Played.gba", {{"last_played", "2024-05-01 10:00:00"}});
        db().execute("INSERT INTO user_rom_folders (path) VALUES ('" + roms() + "')");
        db().execute("INSERT INTO user_emulator_config (emulator_unique_id, emulator_path) VALUES "
                     "('ra', '/opt/retroarch')");
        SqliteService::saveUserConfig({{"game_view_mode", "grid"}, {"scan_on_startup", 0}});
        SqliteService::updateDetectedSystems({"nes", "snes", "gba", "n64"});
        SqliteService::setSystemHidden("snes", true);
        // As a run leaves it: what the start brings in line once is in line from then on.
        SqliteConfigProvider().initialize();
        SqliteService::closeDatabase();
    }

    /// Starts as the program does, the database closed before: `meanwhile` runs while the reading ahead
    /// is under way or done, before the database is opened.
    Started start(bool readAhead, const std::function<void()>& meanwhile = {}) {
        const std::shared_ptr<void> ahead = readAhead ? StartReadingAhead::begin() : nullptr;
        if (readAhead)
            QThreadPool::globalInstance()->waitForDone();
        if (meanwhile)
            meanwhile();
        SqliteConfigProvider provider;
        provider.initialize();
        EXPECT_TRUE(provider.errorMessage().isEmpty()) << provider.errorMessage().toStdString();
        QStringList hidden = provider.hiddenSystems().values();
        hidden.sort();
        Started started{rowsOf(provider.availableSystems()), provider.config(), hidden,
                        rowsOf(provider.detectedSystems())};
        SqliteService::closeDatabase();
        return started;
    }

    [[nodiscard]] int taken() const { return log().count("The start takes its library as read ahead"); }
};

TEST_F(StartReading, IsTakenOnlyWhereItIsWhatTheStartWouldReadAndGivesTheSameValuesEitherWay) {
    const QString file = userData("data.sqlite");
    const auto fold = [&] { DatabaseAdapter::open(file).emptyJournal(); };
    const auto writeElsewhere = [&] {
        DatabaseAdapter::open(file).execute("UPDATE user_config SET game_view_mode = 'carousel'");
    };
    // The reading sees the change; the file put in place afterwards has it not.
    const auto changeAfterCopy = [&] {
        fold();
        QFile::remove(file + ".before");
        ASSERT_TRUE(QFile::copy(file, file + ".before"));
        DatabaseAdapter::open(file).execute("UPDATE user_config SET game_view_mode = 'list'");
        fold();
    };
    const auto putCopyInPlace = [&] {
        ASSERT_TRUE(QFile::remove(file) && QFile::rename(file + ".before", file));
    };
    struct Road {
        const char* name;
        std::function<void()> before;
        std::function<void()> meanwhile;
        bool taken;
        const char* refusal;
    };
    const Road roads[] = {
        {"as it was left", {}, {}, true, ""},
        {"a sync that changes the catalogue",
         {},
         [&] { downloadDefinition("toy.json", R"({"system": {"id": "toy", "extensions": [".toy"]}})"); },
         false,
         "the database has been written since"},
        {"a write by another connection", {}, writeElsewhere, false, "the database has been written since"},
        {"another file put in its place", changeAfterCopy, putCopyInPlace, false,
         "the database's files have been replaced"},
        {"an upgrade", [&] { installOldDatabase(93); }, {}, false, "the database has version 93"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.before)
            road.before();
        const int before = taken();
        const Started ahead = start(true, road.meanwhile);
        EXPECT_EQ(taken() - before, road.taken ? 1 : 0);
        EXPECT_TRUE(log().contains("The start reads its library itself: " + QString(road.refusal)) ||
                    road.taken);
        // The next start reads the same database on the writing connection, as every start did before.
        const Started itself = start(false);
        EXPECT_EQ(taken() - before, road.taken ? 1 : 0);
        EXPECT_TRUE(ahead == itself);
        EXPECT_FALSE(itself.detected.isEmpty());
    }
}

TEST_F(StartReading, LeavesEveryOldDatabaseToItsUpgrade) {
    for (const int version : {4, 47, 52, 92, 93}) {
        SCOPED_TRACE(version);
        installOldDatabase(version);
        const int before = taken();
        const Started ahead = start(true);
        EXPECT_EQ(taken(), before);
        // The first start after an upgrade reads what the second would not, so the same file again.
        installOldDatabase(version);
        EXPECT_TRUE(ahead == start(false));
        EXPECT_EQ(DatabaseAdapter::openReadOnly(userData("data.sqlite")).queryValue("PRAGMA user_version"),
                  Schema::kVersion);
    }
}

TEST_F(StartReading, IsNeverWaitedFor) {
    const int before = taken();
    {
        const HeldWorkers busy;
        const std::shared_ptr<void> reading = StartReadingAhead::begin();
        SqliteConfigProvider provider;
        provider.initialize();
        EXPECT_EQ(provider.config().gameViewMode, "grid");
        EXPECT_TRUE(log().contains("the reading ahead is not done"));
        SqliteService::closeDatabase();
    }
    EXPECT_EQ(taken(), before);
    // Taken once: a later start reads for itself unless it begins another reading.
    (void)start(true);
    EXPECT_EQ(taken(), before + 1);
    (void)start(false);
    EXPECT_EQ(taken(), before + 1);
}

} // namespace
} // namespace lb::test
