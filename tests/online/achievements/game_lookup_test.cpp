/*
 * Checks how a selected game is matched to its entry in the achievements list, and when that
 * search may start. `show` selects a game in `GameAchievements`, and `foundTitle` lets the clock
 * run until loading has ended and gives the title found or "none". The list comes from
 * `server.listGame`, while progress comes through the provider, so most tests connect an account
 * first. The last test runs the Python script that produces the list and loads its output into the
 * database.
 */
#include "achievements_fixture.h"
#include "base/files.h"
#include "data/achievements_game_list.h"
#include "data/retro_achievements_repository.h"
#include "data/system_catalogue.h"
#include "online/achievements/game_achievements.h"
#include "support/project_paths.h"

#include <QProcess>

namespace lb::test {
namespace {

using RetroAchievementsRepository::findGameIdByFilename;
using RetroAchievementsRepository::findGameIdByHash;

class GameLookup : public AchievementsFixture {
protected:
    // The file does not have to exist; tests that need one on disk create it with `addGame` under
    // the same folder and name.
    void show(const QString& folder, const QString& file, const QString& name = {}, const QString& hash = {},
              bool isFastNavigating = false) {
        const GameModel game{.romname = file,
                             .name = name,
                             .romPath = library.roms(folder + "/" + file),
                             .raHash = hash,
                             .systemFolderName = folder};
        shown.setGame(game, SqliteService::getSystemByFolderName(folder), isFastNavigating);
    }

    QString foundTitle() {
        // The delays before a lookup follow the test clock, so it has to be moved on for loading
        // to end.
        EXPECT_TRUE(advanceUntil([this] { return !shown.isLoading(); }, 2ms));
        return shown.progress() ? shown.progress()->title : "none";
    }

    GameAchievements shown;
};

} // namespace

TEST_F(GameLookup, FindsATitleExactlyThenByItsWords) {
    int id = 0;
    // The ids follow the order of this list, starting at 1, so the numbers expected below are
    // positions in it.
    for (const char* title : {"~Hack~ Star Road: Zero", "Star Road: Zero [Subset - Bonus]",
                              "Star Road: Zero Hour", "A Star Road", "Star Road", "100 Percent", "A_B"})
        server.listGame(++id, title, 12);
    // "Star Road" equals title 5 and gets it, though title 4 holds the same words. In lower case
    // it equals none and goes by words. "Star Road - Zero" gets 3, passing over the hack and the
    // subset. "100%" and "St_r" find nothing because `%` and `_` are taken literally and not as
    // SQL wildcards, and a title without any word finds nothing either.
    const QList<std::pair<QString, std::optional<int>>> cases{
        {"Star Road", 5}, {"star road", 4}, {"Star Road - Zero", 3}, {"a_b", 7}, {"100%", {}}, {"St_r", {}},
        {"", {}},         {" : ", {}},
    };
    for (const auto& [title, expected] : cases)
        EXPECT_EQ(findGameIdByFilename("psx", title), expected) << qPrintable(title);
    EXPECT_FALSE(findGameIdByFilename("saturn", "Star Road"));
}

TEST_F(GameLookup, GoesByHashThenFileNameThenRecentTitle) {
    connectFully();
    server.listGame(2, "Super Game", 3, "abc");
    server.listGame(3, "Super Game", 12);

    show("snes", "Anything.sfc", "", "ABC");
    EXPECT_EQ(foundTitle(), "Game 2");
    // A hash that is known but not listed ends the search: neither the file name nor the recently
    // played "Amber Quest" is tried.
    show("snes", "Super Game.sfc", "Amber Quest", "unlisted");
    EXPECT_EQ(foundTitle(), "none");
    // Without a hash the file name counts, less its bracketed tags, so this becomes "Super Game".
    // It wins over the display name, which would have led to another game.
    show("psx", "Super Game (USA) [!].cue", "Amber Quest");
    EXPECT_EQ(foundTitle(), "Game 3");
    show("psx", "(USA).cue", "海の歌");
    EXPECT_EQ(foundTitle(), "none");

    // 512 << 20 is 536,870,912 bytes. No hash is stored for this file, and the game is found
    // through the recent titles, despite the different case and spacing.
    ASSERT_TRUE(QFile::resize(library.addGame("psx", "disc.iso"), 512 << 20));
    show("psx", "disc.iso", "super game  the return");
    EXPECT_EQ(foundTitle(), "Game 77");
    EXPECT_EQ(library.count("user_roms WHERE ra_hash IS NOT NULL"), 0);

    // With the table gone both lookups in the list fail. Each failure is logged, and the search
    // still goes on to the recent titles.
    library.db().execute("DROP TABLE app_ra_game_list");
    show("psx", "Other.cue", "Amber Quest", "abc");
    EXPECT_EQ(foundTitle(), "Game 1");
    EXPECT_TRUE(library.log().contains("Hash lookup failure: "));
    EXPECT_TRUE(library.log().contains("Database metadata search failed: "));
}

TEST_F(GameLookup, WaitsForAnAccountAndForTheSelectionToRest) {
    show("psx", "a.cue", "Amber Quest");
    EXPECT_EQ(foundTitle(), "none");
    // Nothing is shown again after connecting: the game already selected is looked up once the
    // account is there.
    connectFully();
    EXPECT_EQ(foundTitle(), "Game 1");

    show("psx", "b.cue", "Dune Racer", "", true);
    EXPECT_EQ(foundTitle(), "none");
    show("psx", "b.cue", "Dune Racer", "", false);
    EXPECT_EQ(foundTitle(), "Game 4");
}

TEST_F(GameLookup, ReadsNoFileOfAGameThatWasOnlyPassed) {
    connectFully();
    // Time moves just by the 300 ms steps below. The first game is replaced before it has rested
    // long enough to be read, and `foundTitle` then lets the second one rest.
    const FrozenClock frozen;
    for (const char* file : {"Passed.gb", "Chosen.gb"}) {
        library.addGame("gb", file);
        show("gb", file);
        Clock::advance(300ms);
    }
    EXPECT_EQ(foundTitle(), "none");
    EXPECT_EQ(library.count("user_roms WHERE ra_hash IS NOT NULL AND filename = 'Chosen.gb'"), 1);
    EXPECT_EQ(library.count("user_roms WHERE ra_hash IS NOT NULL"), 1);
}

TEST_F(GameLookup, ASlowAnswerLeavesTheNextGameAloneEvenIfItsFileHasTheSameName) {
    connectFully();
    server.answerNormally(Reply::Delivery::held);
    show("psx", "a.cue", "Amber Quest");
    ASSERT_TRUE(waitUntil([&] { return gameRequests() == 1; }));
    // Applies to new requests; the first game's answer is still held until `release`.
    server.answerNormally();
    show("saturn", "a.cue", "Dune Racer");
    EXPECT_EQ(foundTitle(), "Game 4");

    server.release();
    // From here on the server refuses this route, so a value for game 1 can only come from the
    // late answer having been kept. The wait below thus ends once that answer has been handled,
    // and the title is checked after it.
    server.on(gameRoute, Reply{.status = 503});
    ASSERT_TRUE(waitUntil([&] { return await(provider.getGameInfoAndUserProgress(1)).has_value(); }));
    EXPECT_EQ(foundTitle(), "Game 4");
}

TEST_F(GameLookup, TheMaintainersScriptWritesAListThatLoads) {
    const QString output = library.write("list.sql", "old");
    const auto runScript = [&] {
        QProcess script;
        // The key goes in through the environment, and the check on both output streams makes sure
        // the script does not print it.
        script.setEnvironment({"RA_API_KEY=k3y+Secret"});
        script.start("python3", {sourcePath("tools/fetch_achievements_list.py"), "--pause=0",
                                 "--api=" + server.address("/API"), "--output=" + output});
        EXPECT_TRUE(waitUntil([&] { return script.state() == QProcess::NotRunning; }));
        EXPECT_FALSE((script.readAllStandardOutput() + script.readAllStandardError()).contains("Secret"));
        return script.exitCode();
    };
    // The server does not offer the list yet. The failed run must leave the existing file as it
    // was.
    EXPECT_NE(runScript(), 0);
    EXPECT_EQ(readFile(output), "old");

    bool first = true;
    server.on(server.route("GetGameList"), [&first](const RecordedRequest& request) -> Reply {
        // The first request is told to slow down, so the script succeeds only if it tries again.
        if (std::exchange(first, false))
            return {429};
        if (request.query["i"] != "12" || request.query["h"] != "1" || request.query["y"] != "k3y+Secret")
            return {200, "[]"};
        return {
            200,
            R"json([{"ID": 9, "Title": "It's Over'); -- Pokémon", "ConsoleID": 12, "ConsoleName": "PlayStation",
            "ImageIcon": "/Images/9.png", "NumAchievements": 3, "NumLeaderboards": 0, "Points": 30,
            "DateModified": null, "ForumTopicID": null, "Hashes": ["aa", "bb"]}])json"};
    });
    ASSERT_EQ(runScript(), 0);
    for (const QString& statement : SqliteService::parseSqlStatements(QString::fromUtf8(readFile(output))))
        library.db().execute(statement);
    EXPECT_EQ(findGameIdByHash("bb"), 9);
    EXPECT_EQ(findGameIdByFilename("psx", "It's Over'); -- Pokémon"), 9);
}

} // namespace lb::test
