/*
 * Checks how a stored game becomes a line in a list: first the naming rules alone, then whole
 * lists read from a test library. The ListName tests pass plain structs to resolveListDisplayName
 * and need no database. The GameLoading tests put rows into a TestLibrary, which has to exist
 * before the helpers load and namesIn look up a system by its folder name. They compare names in
 * list order, so one comparison covers naming, filtering and sorting together.
 */
#include "base/error.h"
#include "data/system_catalogue.h"
#include "data/system_settings.h"
#include "library/game_service.h"
#include "library/list_name.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

// Blocks until the background read is done. A failure that the service passes on is thrown here,
// out of await.
QList<GameModel> load(const QString& folderName) {
    return await(GameService::loadGamesForSystem(SqliteService::getSystemByFolderName(folderName)));
}

QStringList namesIn(const QString& folderName) {
    QStringList names;
    for (const GameModel& game : load(folderName))
        names.append(game.name);
    return names;
}

TEST(ListName, CleansUpFileNamesByTheSwitches) {
    const ListNameRules usual{.extensions = {"zip"}};
    // A group ends at the first closing parenthesis: "Game (Rev (A)).zip" loses "(Rev (A)" and
    // keeps the last ")". An unclosed group stays, and so does an ending that is not in the list,
    // such as ".bin". Where cleaning would leave nothing, as with "(Demo) [b].zip", the whole file
    // name is shown.
    const std::tuple<QString, ListNameRules, QString> cases[] = {
        {"Super  Game (USA) [!].ZIP", usual, "Super Game"},
        {"Super Game (USA) [!].zip", {.hideExtension = false, .extensions = {"zip"}}, "Super Game.zip"},
        {"Super Game (USA) [!].zip", {.hideParentheses = false, .extensions = {"zip"}}, "Super Game (USA)"},
        {"Super Game (USA) [!].zip", {.hideBrackets = false, .extensions = {"zip"}}, "Super Game [!]"},
        {"Game v1.2.bin", usual, "Game v1.2.bin"},
        {"Game (Rev (A)).zip", usual, "Game )"},
        {"Game (open.zip", usual, "Game (open"},
        {".zip", usual, ".zip"},
        {"(Demo) [b].zip", usual, "(Demo) [b].zip"},
        {"(Demo) [b].zip", {.hideExtension = false, .extensions = {"zip"}}, "(Demo) [b].zip"},
        {".hack (USA).zip", usual, ".hack"},
    };
    for (const auto& [filename, rules, name] : cases)
        EXPECT_EQ(resolveListDisplayName({.filename = filename, .realName = filename}, rules).text, name);
}

TEST(ListName, PrefersATitleUnlessTheFileNameIsWanted) {
    // The title is trimmed, its double space becomes one and its "(II)" stays, because the
    // switches that hide parentheses are for file names.
    const DatabaseGameModel scraped{
        .filename = "q (USA)", .realName = " Big  Quest (II) ", .screenscraperRealName = "x"};
    EXPECT_EQ(resolveListDisplayName(scraped, {}).text, "Big Quest (II)");
    EXPECT_TRUE(resolveListDisplayName(scraped, {}).isScrapedTitle);
    EXPECT_EQ(resolveListDisplayName(scraped, {.preferFileName = true}).text, "q");
    EXPECT_FALSE(resolveListDisplayName(scraped, {.preferFileName = true}).isScrapedTitle);

    // A titleName is taken as it stands, with even its double space kept.
    EXPECT_EQ(resolveListDisplayName({.filename = "org.app", .titleName = "App  (Free)"}, {}).text,
              "App  (Free)");
    EXPECT_EQ(
        resolveListDisplayName({.filename = "q (USA)", .realName = " ", .screenscraperRealName = " "}, {})
            .text,
        "q");
}

TEST(GameLoading, MixedListsNameEachGameByItsOwnSystemAndLeaveOutAppsAndMusic) {
    const TestLibrary library;
    library.addGame("nes", "beta (USA).nes", {{"play_time", 90}});
    library.addGame("nes", "Zeta.nes", {{"is_favorite", 1}});
    library.addGame("gb", "Alpha (USA).gb");
    library.addGame("gb", "Gamma.gb");
    library.addGame("music", "Song.mp3", {{"is_favorite", 1}});
    library.addGame("android", "org.app", {{"is_favorite", 1}});
    SqliteService::setSystemHideParentheses("gb", false);

    // The favourite Zeta comes first, then the others by name regardless of case. Alpha keeps
    // "(USA)" because the switch was turned off for gb alone.
    EXPECT_EQ(namesIn("all"), (QStringList{"Zeta", "Alpha (USA)", "beta", "Gamma"}));
    EXPECT_EQ(namesIn("nes"), (QStringList{"Zeta", "beta"}));
    EXPECT_EQ(namesIn("music"), QStringList{"Song"});

    const SystemModel nes = SqliteService::getSystemByFolderName("nes");
    GameService::toggleFavorite(GameService::getGameDetails(nes, "beta (USA).nes").value());
    // Both are favourites now, so the name decides. The song and the app are favourites too, yet
    // stay out.
    EXPECT_EQ(namesIn("favorites"), (QStringList{"beta", "Zeta"}));
    const GameModel beta = load("favorites").first();
    EXPECT_EQ(beta.romname, "beta (USA).nes");
    EXPECT_EQ(beta.playTime, 90);
    EXPECT_EQ(beta.systemFolderName, "nes");
    EXPECT_EQ(beta.systemRealName, nes.realName);

    SqliteService::setSystemHideExtension("nes", false);
    EXPECT_EQ(GameService::getGameDetails(nes, beta.romname).value().name, "beta.nes");
    // The file exists in the library, but under gb, so a lookup through nes finds nothing.
    EXPECT_FALSE(GameService::getGameDetails(nes, "Gamma.gb"));
}

TEST(GameLoading, OnlyTheFavouritesPassOnADatabaseFailure) {
    const TestLibrary library;
    library.startLog();
    const SystemModel nes = SqliteService::getSystemByFolderName("nes");
    // With the table renamed, reading games fails in the database itself, while the nes system was
    // fetched beforehand.
    library.db().execute("ALTER TABLE user_roms RENAME TO elsewhere");

    EXPECT_TRUE(await(GameService::loadGamesForSystem(nes)).isEmpty());
    EXPECT_TRUE(library.log().contains("Error loading games for " + nes.realName + ": "));
    EXPECT_FALSE(GameService::getGameDetails(nes, "Zeta.nes"));
    EXPECT_THROW(await(GameService::loadGamesForSystem({.folderName = "favorites"})), Error);
}

} // namespace
} // namespace lb::test
