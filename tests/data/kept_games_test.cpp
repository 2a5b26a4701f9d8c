// A game that leaves the list and comes back at the same path comes back with all that the player made.

#include "data/game_lists.h"
#include "data/game_rows.h"
#include "data/kept_games.h"
#include "data/rom_scan.h"
#include "data/system_catalogue.h"
#include "support/child_process.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Pasted as it stands into the emulators array that defineToy() writes, so it has to be one whole
// JSON object. Its unique_id is the one that the constructor stores as the game's chosen emulator.
constexpr auto kCore = R"({"name": "a", "unique_id": "toy.ra.a", "default_core": true,
    "platforms": {"linux": {"executable": "retroarch", "args": "-L a.so {file.path}"}}})";

/// Everything below, read back as one line per game.
constexpr auto kMade = "1 3600 '2026-12-24 18:00:00' 'toy.ra.a' 3 0 'abc' 'Own words' '640/896' "
                       "'2020-01-01 00:00:00' 'Loved Game' 'Words' 1";

// Each test starts with one game on the list that has a value of its own in every column that
// made() reads, so anything lost on the way out or back shows as a difference from kMade.
struct ComingBack : testing::Test, TestLibrary {
    ComingBack() {
        defineToy();
        reopen();
        game = addGame("toy", "Loved.toy",
                       {{"is_favorite", 1},
                        {"play_time", 3600},
                        {"last_played", "2026-12-24 18:00:00"},
                        {"app_emulator_unique_id", "toy.ra.a"},
                        {"app_emulator_os_id", 3},
                        {"cloud_sync_enabled", 0},
                        {"ra_hash", "abc"},
                        {"description", "Own words"},
                        {"box2d_aspect_ratio", "640/896"},
                        {"created_at", "2020-01-01 00:00:00"}});
        // This row belongs to the game by system and file name, not by path, so the name has to be
        // spelled exactly as the game's or the join in made() finds nothing.
        db().insert("user_screenscraper_metadata", {{"app_system_id", "toy"},
                                                    {"filename", "Loved.toy"},
                                                    {"real_name", "Loved Game"},
                                                    {"description_en", "Words"},
                                                    {"is_fully_scraped", 1}});
        // Checked before any test begins, so that a later mismatch means a loss and not a bad
        // setup.
        EXPECT_THAT(made(), ElementsAre(kMade));
    }

    /// A system of its own, so that it can leave the catalogue.
    void defineToy(const QByteArray& extensions = R"(["toy"])") const {
        // The extensions are pasted in as JSON text: passing ["other"] leaves the system defined
        // but makes Loved.toy no game of it.
        downloadDefinition("toy.json", QByteArray(R"({"system": {"id": "toy", "extensions": )") + extensions +
                                           R"(}, "emulators": [)" + kCore + "]}");
    }

    void scan() const {
        const auto toy = SystemRepository::getSystemByFolderName("toy");
        // Some roads take the system out of the catalogue and still call scan() at the same points
        // as the others; there is then nothing to scan, and that is no failure.
        if (!toy)
            return;
        const ScanRequest request{*toy, await(SqliteDatabaseService::getExistingSubdirectories({roms()}))};
        EXPECT_FALSE(await(SqliteDatabaseService::scanSystemRoms(request)).failed());
    }

    // Without quote() a single NULL would turn the whole joined line into NULL; with it, the
    // column at fault can be read in the failure. The left join keeps a line for a game whose
    // metadata is gone. Rows in the kept tables are not looked at, so an empty list means only
    // that the game is off the list.
    [[nodiscard]] static QStringList made() {
        return texts(R"(
            SELECT quote(is_favorite) || ' ' || quote(play_time) || ' ' || quote(last_played) || ' ' ||
                   quote(app_emulator_unique_id) || ' ' || quote(app_emulator_os_id) || ' ' ||
                   quote(cloud_sync_enabled) || ' ' || quote(ra_hash) || ' ' || quote(ur.description) || ' ' ||
                   quote(box2d_aspect_ratio) || ' ' || quote(created_at) || ' ' || quote(usm.real_name) || ' ' ||
                   quote(usm.description_en) || ' ' || quote(usm.is_fully_scraped)
            FROM user_roms ur LEFT JOIN user_screenscraper_metadata usm USING (app_system_id, filename))");
    }

    QString game;
    const QString lowerCase = roms("toy/loved.toy");
};

TEST_F(ComingBack, AGameThatLeavesTheListComesBackWithAllOfItAcrossRestarts) {
    struct Road {
        const char* name;
        std::function<void()> leave;
        std::function<void()> comeBack;
        QString pathAfter;
    };
    // The commas inside the lambdas run from left to right: the definition or file is changed
    // first, and reopen() then meets the change.
    const Road roads[] = {
        {"its file goes", [&] { QFile::rename(game, game + ".away"); },
         [&] { QFile::rename(game + ".away", game); }, game},
        {"its extension leaves the definition", [&] { defineToy(R"(["other"])"), reopen(); },
         [&] { defineToy(), reopen(); }, game},
        {"its system leaves the catalogue", [&] { QFile::remove(userData("systems/toy.json")), reopen(); },
         [&] { defineToy(), reopen(); }, game},
        {"its system leaves, and the file is renamed in case meanwhile",
         [&] { QFile::remove(userData("systems/toy.json")), reopen(); },
         [&] { QFile::rename(game, lowerCase), defineToy(), reopen(); }, lowerCase},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Undoes a road that ended with the lower-case name. When no such file exists,
        // QFile::rename only returns false and the game's file stays as it is.
        QFile::rename(lowerCase, game);
        scan();
        road.leave();
        scan();
        EXPECT_THAT(made(), IsEmpty());
        // What was kept has to outlive the connection, and neither the reopening nor another scan
        // may put the game back while its reason for leaving lasts.
        reopen();
        scan();
        EXPECT_THAT(made(), IsEmpty());

        road.comeBack();
        scan();
        EXPECT_THAT(made(), ElementsAre(kMade));
        EXPECT_THAT(texts("SELECT rom_path FROM user_roms"), ElementsAre(road.pathAfter));
        EXPECT_EQ(SqliteService::readGames(db(), {.favoritesOnly = true}).size(), 1);
        // What is given back must also leave the kept tables. Counts cannot be negative, so a sum
        // of 0 means that both are empty.
        EXPECT_EQ(count("user_kept_games") + count("user_kept_screenscraper_metadata"), 0);
    }
}

TEST_F(ComingBack, AFileRenamedInCaseOnlyIsTheSameGame) {
    // No scan runs between the old name and the new, so a single scan meets a stored path that is
    // gone and a new path that differs only in case.
    QFile::rename(game, lowerCase);
    scan();
    EXPECT_THAT(made(), ElementsAre(kMade));
    EXPECT_THAT(texts("SELECT filename || ' ' || rom_path FROM user_roms"),
                ElementsAre("loved.toy " + lowerCase));
    // The metadata row has to take the new name along with the game, since the two are joined by
    // file name.
    EXPECT_THAT(texts("SELECT filename FROM user_screenscraper_metadata"), ElementsAre("loved.toy"));
}

TEST_F(ComingBack, ARenameInTheCaseOfLettersBeyondAsciiIsTheSameGameToo) {
    // SQLite's NOCASE folds only the letters A to Z, so neither É and é nor И and и are equal to
    // it; these pairs need a wider comparison.
    for (const auto& [before, after] :
         {std::pair{"ÉLAN Énorme.toy", "élan énorme.toy"}, std::pair{"ИГРА.toy", "Игра.toy"}}) {
        SCOPED_TRACE(after);
        const QString path = addGame("toy", before, {{"is_favorite", 1}, {"play_time", 120}});
        db().insert("user_screenscraper_metadata",
                    {{"app_system_id", "toy"}, {"filename", before}, {"real_name", "Named"}});
        const QString renamed = roms("toy/" + QString(after));
        QFile::rename(path, renamed);
        scan();
        EXPECT_THAT(texts(R"(SELECT filename || ' ' || is_favorite || ' ' || play_time || ' ' || real_name
                             FROM user_roms LEFT JOIN user_screenscraper_metadata USING (app_system_id, filename)
                             WHERE filename != 'Loved.toy')"),
                    ElementsAre(QString(after) + " 1 120 Named"));
        EXPECT_EQ(count("user_kept_games"), 0);
        // Takes this pair's game off the list and then empties the table it was kept in, so that
        // the count of 0 above holds for the next pair too.
        QFile::remove(renamed);
        scan();
        db().remove("user_kept_games");
    }
}

TEST_F(ComingBack, AGameThatThePlayerDeletesComesBackAsNew) {
    // Deleting is the player's own choice, unlike a file that merely goes missing: the same path
    // must later give a row with default values, no metadata and nothing kept.
    SqliteService::deleteGame("toy", "Loved.toy", game);
    QFile::remove(game);
    reopen();
    writeRom("toy/Loved.toy");
    scan();
    EXPECT_EQ(count("user_roms WHERE is_favorite = 0 AND play_time = 0 AND last_played IS NULL"), 1);
    EXPECT_EQ(count("user_screenscraper_metadata") + count("user_kept_games"), 0);
}

TEST_F(ComingBack, AProcessKilledAtAnyStatementOfKeepingOrGivingBackLosesNothing) {
    // Looks for the game on the list and among the kept ones together. UNION ALL does not merge
    // equal rows, so a game held in both places counts 2 and a lost one 0; only 1 is right.
    const auto heldOnce = [&] {
        return db().queryValue(R"(SELECT COUNT(*) FROM (
            SELECT is_favorite, play_time FROM user_roms WHERE rom_path = ?1
            UNION ALL SELECT is_favorite, play_time FROM user_kept_games WHERE rom_path = ?1)
            WHERE is_favorite = 1 AND play_time = 3600)",
                               {game});
    };
    int statements = 0;
    // Each round lets the child run one statement more than the last, until a child reaches its
    // end. The library is not reset, so each child starts from what the killed one left. A failure
    // ends the loop, which might otherwise never finish.
    for (bool finished = false; !finished && !HasFailure(); ++statements) {
        // A child killed between its two renames leaves the file under the other name; in other
        // rounds this fails without effect.
        QFile::rename(game + ".away", game);
        if (count("app_systems WHERE id = 'toy'") == 0)
            reopen();
        // As a scan would, but without the workers that a copy of this process would lack.
        if (count("user_roms") == 0) {
            // The row begins with only its system, name and path; GiveBack then has to fill in
            // what was kept under that path.
            db().insert("user_roms",
                        {{"app_system_id", "toy"}, {"filename", "Loved.toy"}, {"rom_path", game}});
            KeptGames::GiveBack(db()).run(game, game, "toy", "Loved.toy");
        }

        // The child keeps the game, gives it back, and then keeps it again by removing its system,
        // so the kill can fall within any of the three.
        finished = survivesInChild([&] {
            dieAfterStatements(statements);
            QFile::rename(game, game + ".away");
            scan();
            QFile::rename(game + ".away", game);
            scan();
            db().remove("app_systems", "id = 'toy'");
        });
        SCOPED_TRACE(statements);
        EXPECT_EQ(db().queryValue("PRAGMA quick_check"), "ok");
        EXPECT_EQ(heldOnce(), 1);
    }
    // Guards against a child that survives without having done the work: surviving the very first
    // round would leave this at 1.
    EXPECT_GT(statements, 50);
    // The surviving child ended by removing the system, so the game is off the list here and only
    // the reopening and scan below bring it back.
    EXPECT_THAT(made(), IsEmpty());
    reopen();
    scan();
    EXPECT_THAT(made(), ElementsAre(kMade));
}

} // namespace
} // namespace lb::test
