/*
 * Tests the reading and writing of game rows: list order and filters, details, favourites, play
 * time, sync state, title ids, deletion, and the provider that keeps a summary in memory. The
 * fixture combines a library on disk with helpers that add scraped metadata and delete games
 * through the repository. Metadata is tied to a game by system and filename, not by path, which is
 * why games can share it and why deletion has to look for other users. The last tests ask SQLite
 * for its query plans, so that a changed query cannot quietly stop using its index.
 */
#include "data/game_rows.h"

#include "data/detected_systems.h"
#include "data/game_lists.h"
#include "data/game_repository.h"
#include "data/sqlite_database_provider.h"
#include "data/sync_state_rows.h"
#include "data/system_catalogue.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <sqlite3.h>

namespace lb::test {
namespace {

using namespace SqliteService;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

QStringList namesOf(const QList<DatabaseGameModel>& games) {
    QStringList names;
    for (const DatabaseGameModel& game : games)
        names.append(game.realName);
    return names;
}

/// SQLite's plan for each statement that `read` runs, on a connection opened for it and closed after it:
/// a line a step.
std::string plansOf(const std::function<void()>& read) {
    // Static because the trace callback is a plain function pointer and cannot capture a local
    // list.
    static QStringList statements;
    const auto watch = +[](sqlite3* connection, const char**, const sqlite3_api_routines*) {
        const auto record = [](unsigned, void*, void*, void* sql) {
            statements.append(static_cast<const char*>(sql));
            return 0;
        };
        return sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, record, nullptr);
    };
    // SQLite runs an automatic extension on each new connection, so the database is reopened to
    // get one that is traced. The statements of the opening itself are cleared before `read` runs.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch));
    closeDatabase();
    (void)getDatabase();
    statements.clear();
    read();
    // Closing here makes the loop below open an untraced connection, so the EXPLAIN statements are
    // not recorded in turn.
    closeDatabase();
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(watch));

    QStringList plans;
    // The exchange also empties the static list, so nothing from this call remains for the next.
    for (const QString& statement : std::exchange(statements, {}))
        for (const Row& step : getDatabase().rawQuery("EXPLAIN QUERY PLAN " + statement))
            plans.append(step.value("detail").toString());
    return plans.join('\n').toStdString();
}

struct GameRows : testing::Test, TestLibrary {
    static void scrape(const QString& system, const QString& filename, const ColumnValues& columns) {
        // Only the system and filename are filled in by default; they are what joins the row to
        // its game.
        db().insert("user_screenscraper_metadata",
                    ColumnValues{{"app_system_id", system}, {"filename", filename}} + columns);
    }

    // Waits for the deletion to finish and passes its failure on as an exception. The system is
    // fixed to snes, so use it with snes games only.
    void deleteFromDisk(const QString& romPath) {
        await(GameRepository::deleteGame({"snes", "snes", QFileInfo(romPath).fileName(), romPath},
                                         {path("media")}));
    }

    QStringList wheels() { return QDir(path("media/snes/wheels")).entryList(QDir::Files, QDir::Name); }
};

TEST_F(GameRows, ListsPutFavouritesFirstAndThenGoByDisplayName) {
    addGame("nes", "zeta.nes", {{"is_favorite", 1}});
    addGame("nes", "Beta.nes");
    addGame("nes", "x.nes");
    scrape("nes", "x.nes", {{"real_name", "alpha"}});
    addGame("snes", "Gamma.sfc");
    addGame("music", "song.mp3", {{"is_favorite", 1}});
    addGame("android", "org.app", {{"is_favorite", 1}, {"title_name", "App"}});

    // The folder name is found in any case. zeta.nes leads as the favourite, and x.nes sorts by
    // its scraped name, alpha, ahead of Beta.nes.
    EXPECT_THAT(namesOf(readGames(db(), {.systemId = getSystemByFolderName("NES").id})),
                ElementsAre("zeta.nes", "alpha", "Beta.nes"));
    EXPECT_THAT(namesOf(readGames(db(), {})),
                ElementsAre("App", "song.mp3", "zeta.nes", "alpha", "Beta.nes", "Gamma.sfc"));
    // Music and Android favourites are left out here, although the unfiltered list above puts them
    // first.
    EXPECT_THAT(namesOf(readGames(db(), {.favoritesOnly = true})), ElementsAre("zeta.nes"));
    EXPECT_THROW((void)getSystemByFolderName("nothing"), Error);
}

TEST_F(GameRows, OnlyAppsShowTheDetailsOfTheirOwnRow) {
    // The same details go on an app's row and on a cartridge game's row, so any difference in the
    // results comes from the system alone.
    const ColumnValues own{
        {"description", "Own"}, {"developer", "Own"}, {"genre", "Own"}, {"title_name", "Own"}};
    addGame("android", "org.app", own);
    // Scraped details win over the app's own: genre becomes Puzzle, while the developer, which was
    // not scraped, stays Own.
    scrape("android", "org.app", {{"genre", "Puzzle"}});
    addGame("nes", "a.nes", own);
    scrape("nes", "a.nes",
           {{"description_fr", "Bonjour"},
            {"description_pt", "Olá"},
            {"rating", 0.8},
            {"release_date", "1990-01-02"},
            {"publisher", "House"},
            {"players", "1-2"}});

    const DatabaseGameModel app = getSingleGame("android", "org.app").value();
    EXPECT_THAT((QStringList{app.realName, app.descriptions.in(u"en"), app.developer, app.genre}),
                ElementsAre("Own", "Own", "Own", "Puzzle"));
    const DatabaseGameModel game = getSingleGame("nes", "a.nes").value();
    EXPECT_THAT((QStringList{game.realName, game.developer, game.year, game.publisher, game.players,
                             game.systemFolderName}),
                ElementsAre("a.nes", "", "1990-01-02", "House", "1-2", "nes"));
    EXPECT_EQ(game.rating, 0.8);

    // No language is stored yet and there is no English text, so the French one is returned.
    // Storing pt then selects the Portuguese one.
    EXPECT_EQ(getLocalizedGameDescription("a.nes", "nes"), "Bonjour");
    db().upsert("user_screenscraper_credentials", {"id", 1}, {{"preferred_language", "pt"}});
    EXPECT_EQ(getLocalizedGameDescription("a.nes", "nes"), "Olá");
    EXPECT_EQ(getLocalizedGameDescription("b.nes", "nes"), "");
}

TEST_F(GameRows, TheFavouritesSystemComesAndGoesWithItsGames) {
    const QString first = addGame("nes", "a.nes", {{"is_favorite", QVariant()}});
    const QString second = addGame("nes", "b.nes", {{"is_favorite", 2}});
    addGame("music", "song.mp3", {{"is_favorite", 1}});

    QList<int> detected;
    // Neither NULL nor 2 counts as a favourite, so the first toggle of each game switches it on.
    // The fourth toggle turns the first game off while the second is still on, giving 1, and the
    // fifth turns off the second, giving 0. The favourite song does not keep the system alive.
    for (const QString& romPath : {QString("unknown"), first, second, first, second}) {
        toggleRomFavorite(romPath);
        detected.append(count("user_detected_systems WHERE app_system_id = 'favorites'"));
    }
    EXPECT_THAT(detected, ElementsAre(0, 1, 1, 1, 0));
}

TEST_F(GameRows, PlayTimeAddsUpUntilItIsReset) {
    // A NULL play time counts as zero, so the total is 10 + 3 = 13. The path matches in any case,
    // and an unknown path changes nothing.
    const QString romPath = addGame("nes", "a.nes", {{"play_time", QVariant()}});
    updatePlayTime(romPath, 10);
    updatePlayTime(romPath.toUpper(), 3);
    updatePlayTime("unknown", 5);
    EXPECT_EQ(getSingleGame("nes", "a.nes")->playTime, 13);
    EXPECT_TRUE(getSingleGame("nes", "a.nes")->lastPlayed.isValid());

    resetRomPlayTime("nes", "a.nes");
    EXPECT_EQ(count("user_roms WHERE play_time = 0 AND last_played IS NULL"), 1);
}

TEST_F(GameRows, CloudSyncIsOnUnlessSwitchedOff) {
    // NULL means switched on, whereas a game without a row is reported as off.
    addGame("nes", "a.nes", {{"cloud_sync_enabled", QVariant()}});
    EXPECT_TRUE(isRomCloudSyncEnabled("nes", "a.nes"));
    EXPECT_FALSE(isRomCloudSyncEnabled("nes", "unknown.nes"));
    updateRomCloudSyncEnabled("nes", "a.nes", false);
    EXPECT_FALSE(isRomCloudSyncEnabled("nes", "a.nes"));
}

TEST_F(GameRows, ASavesSyncStateIsReplacedAndItsFailuresAreOnlyLogged) {
    const SyncStateRow latest{"/saves/a.srm", 1'800'000'000'000, 1'800'000'000'001, 8192, ""};
    saveSyncState({latest.filePath, 1, 2, 3, "abc"});
    saveSyncState(latest);
    EXPECT_EQ(getSyncState(latest.filePath), latest);

    // Without the table both calls fail inside, yet neither throws: the read simply finds no
    // state.
    db().execute("DROP TABLE app_lux_sync_state");
    saveSyncState(latest);
    EXPECT_EQ(getSyncState(latest.filePath), std::nullopt);
}

TEST_F(GameRows, AchievementHashesMatchInAnyCase) {
    db().execute("INSERT INTO app_ra_game_list (game_id, title, console_id, console_name, hash) VALUES (5, "
                 "'', 7, '', 'ABC')");
    EXPECT_EQ(getRetroAchievementsGameIdByHash("abc", "7"), 5);
    EXPECT_EQ(getRetroAchievementsGameIdByHash("abc", "8"), std::nullopt);
}

TEST_F(GameRows, TitleIdsAreNeverTakenFromAnUnrelatedGame) {
    // Quest 2 is added first, so a search that took the first title containing "Quest" would
    // return the wrong id.
    addGame("switch", "Quest 2.nsp", {{"title_id", "0100B"}, {"title_name", "Quest 2"}});
    addGame("switch", "Quest.nsp", {{"title_id", "0100A"}, {"title_name", "Quest"}});

    // An exact filename, with or without its extension, finds its own game; otherwise part of a
    // title is enough. The characters _ and % are matched literally, so the last case finds
    // nothing.
    const std::array<const char*, 3> cases[] = {
        {"Quest.nsp", "Quest", "0100A"},
        {"Quest", "Quest", "0100A"},
        {"other", "est 2", "0100B"},
        {"other", "", ""},
        {"Q_est", "%", ""},
    };
    for (const auto& [filename, title, id] : cases)
        EXPECT_EQ(GameRepository::getTitleIdForGame(filename, title), id) << filename << ", " << title;
    EXPECT_EQ(GameRepository::findSwitchGameByTitleId("0100b").value().filename, "Quest 2.nsp");
}

TEST_F(GameRows, RemovingAFolderTakesItsNameLiterally) {
    // As a LIKE pattern, the underscore of /r_a would also match /rxa. /r_ab merely begins with
    // the same letters, and /r_a/inner is passed as an exception, so exactly one row goes.
    for (const char* romPath : {"/r_a/x", "/r_a/inner/y", "/r_ab/z", "/rxa/w"})
        db().insert("user_roms", {{"app_system_id", "nes"}, {"filename", "f"}, {"rom_path", romPath}});

    EXPECT_EQ(deleteRomsByFolderPath("/r_a", {"/r_a/inner"}), 1);
    EXPECT_EQ(count("user_roms WHERE rom_path = '/r_a/x'"), 0);
}

TEST_F(GameRows, DeletingAGameKeepsWhatAnotherStillUses) {
    // The two zips have the same filename in different folders and so share metadata and images.
    // The unpacked game shares only the name without its extension.
    const QString first = addGame("snes", "Game (USA).zip");
    const QString twin = addGame("snes", "copy/Game (USA).zip");
    const QString unpacked = addGame("snes", "Game (USA).sfc");
    scrape("snes", "Game (USA).zip", {});
    for (const char* name : {"Game (USA).PNG", "Game (USA).zip.png", "Game (USA).txt", "Game (USA) 2.png"})
        write(QString("media/snes/wheels/") + name);

    // The twin still needs everything, so the file and its row go while the metadata and all four
    // media files stay.
    deleteFromDisk(first);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(count("user_roms"), 2);
    EXPECT_EQ(count("user_screenscraper_metadata"), 1);
    EXPECT_EQ(wheels().size(), 4);

    // With the last zip gone, its metadata and the image named after the full filename go too. The
    // .PNG stays, because the .sfc game has the same base name.
    deleteFromDisk(twin);
    EXPECT_EQ(count("user_screenscraper_metadata"), 0);
    EXPECT_THAT(wheels(), ElementsAre("Game (USA) 2.png", "Game (USA).PNG", "Game (USA).txt"));

    // A file that is already missing does not stop the deletion. The remaining image goes, but the
    // text file and the image of "Game (USA) 2" were never this game's.
    QFile::remove(unpacked);
    deleteFromDisk(unpacked);
    EXPECT_EQ(count("user_roms"), 0);
    EXPECT_THAT(wheels(), ElementsAre("Game (USA) 2.png", "Game (USA).txt"));
}

TEST_F(GameRows, AGameWhoseFileCannotBeDeletedStays) {
    const QString romPath = addGame("snes", "a.sfc");
    write("media/snes/wheels/a.png");
    // A folder with something in it takes the file's place, so deleting the path fails. The row
    // and the image must then survive.
    QFile::remove(romPath);
    writeRom("snes/a.sfc/in the way");

    EXPECT_THROW(deleteFromDisk(romPath), Error);
    EXPECT_EQ(count("user_roms"), 1);
    EXPECT_THAT(wheels(), ElementsAre("a.png"));
}

TEST_F(GameRows, TheProviderSummarisesTheLibraryAndKeepsThatAfterAFailure) {
    // The two times are written differently on purpose. Compared as text, the space sorts before
    // the T and would put 10:00 behind 09:00; compared as times, the song is the later one.
    // "never" is not a time, so that game is not listed.
    addGame("nes", "old.nes", {{"is_favorite", 1}, {"last_played", "2024-05-01T09:00:00.000"}});
    addGame("music", "song.mp3", {{"is_favorite", 1}, {"last_played", "2024-05-01 10:00:00"}});
    const QString fresh = addGame("nes", "fresh.nes", {{"last_played", "never"}});
    SqliteDatabaseProvider provider;
    int notifications = 0;
    QObject::connect(&provider, &ChangeNotifier::changed, [&] { ++notifications; });

    provider.initialize();
    // The second call must not load or notify again, hence a single notification.
    provider.initialize();
    EXPECT_EQ(notifications, 1);
    // The favourite song is not counted, although it does appear among the recently played.
    EXPECT_EQ(provider.totalFavorites(), 1);
    EXPECT_THAT(namesOf(provider.getRecentlyPlayedGames(5)), ElementsAre("song.mp3", "old.nes"));
    EXPECT_THAT(provider.getRecentlyPlayedGames(0), IsEmpty());

    recordRomPlayed(fresh);
    await(provider.refreshSystem("nes"));
    EXPECT_THAT(namesOf(provider.getRecentlyPlayedGames(1)), ElementsAre("fresh.nes"));

    // Makes the next refresh fail. The provider then reports the error and keeps its earlier
    // count, but still notifies: once for initialize, once for refreshSystem and once here make 3.
    db().execute("DROP TABLE user_screenscraper_metadata");
    await(provider.refresh());
    EXPECT_TRUE(provider.error().startsWith("Error loading database: "));
    EXPECT_EQ(provider.totalFavorites(), 1);
    EXPECT_EQ(notifications, 3);
}

TEST_F(GameRows, TheRecentlyPlayedAreFoundWithoutWalkingEveryGame) {
    for (int game = 0; game < 50; ++game)
        addGame("nes", QString("%1.nes").arg(game));
    addGame("nes", "new.nes", {{"last_played", "2024-05-01T09:00:00.000"}});
    addGame("nes", "newer.nes", {{"last_played", "2024-05-01 10:00:00"}});
    // A time that no index may hold is no time of playing, and must not make the row unwritable.
    const QString now = addGame("nes", "now.nes");
    EXPECT_NO_THROW(restoreRomLastPlayed(now, "now"));
    EXPECT_NO_THROW(toggleRomFavorite(now));

    EXPECT_THAT(namesOf(readRecentlyPlayedGames(db(), 5)), ElementsAre("newer.nes", "new.nes"));
    EXPECT_THAT(namesOf(readRecentlyPlayedGames(db(), 1)), ElementsAre("newer.nes"));
    QStringList plan;
    // The conditions and the sort expression have to match those of the index, or SQLite will not
    // use it. A single step in the plan means that the rows come out of the index in order,
    // without a separate sort.
    for (const Row& step :
         db().rawQuery("EXPLAIN QUERY PLAN SELECT rowid FROM user_roms WHERE lower(last_played) "
                       "<> 'now' AND julianday(last_played) IS NOT NULL "
                       "ORDER BY julianday(last_played) DESC LIMIT 5"))
        plan.append(step.value("detail").toString());
    EXPECT_THAT(plan, ElementsAre("SCAN user_roms USING INDEX idx_user_roms_last_played"));
}

TEST_F(GameRows, TheFavouritesAreReadThroughTheirIndex) {
    // It holds only the favourites, so a query must ask for them in its own terms to be given it.
    addGame("nes", "loved.nes", {{"is_favorite", 1}});
    addGame("nes", "other.nes");

    // Each read also checks its own result, so a plan is never accepted for a query that returned
    // the wrong rows.
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"the list",
         [] { EXPECT_THAT(namesOf(readGames(db(), {.favoritesOnly = true})), ElementsAre("loved.nes")); }},
        {"the count", [] { EXPECT_EQ(countFavorites(db()), 1); }},
        {"the systems' list",
         [] {
             EXPECT_THAT(getUserDetectedSystems(db(), RomCounts::notCounted),
                         Contains(testing::Field(&SystemModel::folderName, "favorites")));
         }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        // The term in brackets shows a search by key; a mere scan of the index would not print it.
        EXPECT_THAT(plansOf(read), HasSubstr("INDEX idx_user_roms_is_favorite (is_favorite=?)"));
    }
}

} // namespace
} // namespace lb::test
