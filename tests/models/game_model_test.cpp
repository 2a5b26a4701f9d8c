/*
 * Checks the path of a game from a database row to the model that the screens use, and how that
 * model finds its pictures. Rows become a DatabaseGameModel, which fromDatabaseModel turns into a
 * GameModel; the name, description and year are chosen on the way. File stems matter throughout,
 * since media files are found by the ROM's name without its ending. The picture tests write real
 * files into a sandbox, because the lookup depends on what exists.
 */
#include "base/error.h"
#include "models/system_info.h"
#include "support/json_row.h"
#include "support/test_support.h"

namespace lb::test {

TEST(GameModel, IsBuiltFromARow) {
    Row row = jsonRow(
        R"({"filename": "Game (Rev A).1.zip", "rom_path": "/r/g.zip", "is_favorite": 1, "play_time": "90",
        "last_played": "2026-01-02T03:04:05.000", "rating": 0.75, "year": "1995-08-11", "players": 2})");
    const auto game = GameModel::fromDatabaseModel(DatabaseGameModel::fromJson(row));
    // Only the last ending goes: ".zip" is removed and ".1" stays, as it belongs to the name.
    EXPECT_EQ(game.romname, "Game (Rev A).1");
    EXPECT_EQ(game.name, "Game (Rev A).1.zip");
    EXPECT_TRUE(game.isFavorite);
    EXPECT_EQ(game.playTime, 90);
    EXPECT_EQ(game.lastPlayed, QDateTime({2026, 1, 2}, {3, 4, 5}));
    EXPECT_EQ(game.rating, 0.75);
    EXPECT_EQ(game.formattedYear(), "1995");
    EXPECT_EQ(game.players, "2");

    // The row is built up step by step to show the precedence: the file name serves while nothing
    // else is there, the display name beats it, and the title name beats both.
    row["game_display_name"] = "Scraped";
    EXPECT_EQ(GameModel::fromDatabaseModel(DatabaseGameModel::fromJson(row)).name, "Scraped");
    row["title_name"] = "From the file";
    const auto stored = DatabaseGameModel::fromJson(row);
    EXPECT_EQ(GameModel::fromDatabaseModel(stored).name, "From the file");
    // Writing and reading again must change nothing, or a stored game would drift with each save.
    EXPECT_EQ(DatabaseGameModel::fromJson(stored.toJson()).toJson(), stored.toJson());
}

TEST(GameModel, MalformedValuesTakeTheirDefaults) {
    const auto game = DatabaseGameModel::fromJson(jsonRow(
        R"({"is_favorite": 2, "play_time": 1.5, "last_played": "soon", "rating": "abc", "id_ra": "x"})"));
    // Unreadable scalars leave no trace: 2 is no flag, 1.5 no whole play time and "soon" no date,
    // so the record equals an empty one. Descriptions of the wrong shape are refused instead.
    EXPECT_EQ(game.toJson(), DatabaseGameModel().toJson());
    EXPECT_THROW((void)DatabaseGameModel::fromJson(jsonRow(R"({"descriptions": {"en": 1}})")), Error);
    EXPECT_THROW((void)DatabaseGameModel::fromJson(jsonRow(R"({"descriptions": "text"})")), Error);
}

TEST(GameModel, DescriptionFallsBackThroughTheLanguages) {
    // An empty text counts as missing. With no German, plain `description` beats Spanish where
    // there is no `description_en`; where that key is present but empty, Spanish is chosen, ahead
    // of Portuguese. With a `descriptions` object the plain text isn't used, and even Japanese is
    // taken before giving up.
    const std::pair<QByteArray, QString> inGerman[] = {
        {R"({"description_en": "Hello", "description_de": "Hallo"})", "Hallo"},
        {R"({"description_en": "", "description_pt": "Oi", "description_es": "Hola", "description": "x"})",
         "Hola"},
        {R"({"description_es": "Hola", "description": "Text"})", "Text"},
        {R"({"descriptions": {"de": null, "ja": "Last resort"}, "description": "x"})", "Last resort"},
        {"{}", ""},
    };
    for (const auto& [json, text] : inGerman)
        EXPECT_EQ(DatabaseGameModel::fromJson(jsonRow(json)).getDescriptionForLanguage("de"), text);
}

TEST(GameModel, IdentityIsFileNameAndPath) {
    const QSet games{GameModel{.romname = "a.nes", .playTime = 1, .romPath = "/one/a.nes"}};
    // The play time differs and the game is still found, so the hash must leave it out just as
    // equality does.
    EXPECT_TRUE(games.contains({.romname = "a.nes", .playTime = 2, .romPath = "/one/a.nes"}));
    EXPECT_FALSE(games.contains({.romname = "a.nes", .playTime = 1, .romPath = "/two/a.nes"}));
}

TEST(MediaFolder, StemsKeepEndingsThatBelongToTheName) {
    const MediaFolder media{"/media", {{"n64", {"v64", "longext"}}}};
    // The last two columns are the stem with the system's own endings known and the stem from the
    // common endings alone. "Game.V64" loses its ending only in the first, whatever its case.
    // Numbers such as ".001" and ". 3", and the unlisted ".V2", stay in both.
    const std::tuple<QString, QString, QString> cases[] = {
        {"Final Fantasy VII (Disc 1).CHD", "Final Fantasy VII (Disc 1)", "Final Fantasy VII (Disc 1)"},
        {"Game.7z", "Game", "Game"},
        {"Tetris", "Tetris", "Tetris"},
        {"Game.001", "Game.001", "Game.001"},
        {"Game.V2", "Game.V2", "Game.V2"},
        {"Super Mario Bros. 3", "Super Mario Bros. 3", "Super Mario Bros. 3"},
        {"Game.a", "Game", "Game.a"},
        {"Game.V64", "Game", "Game.V64"},
        {"Game.longext", "Game", "Game.longext"},
    };
    for (const auto& [name, stem, stemWithoutRoot] : cases) {
        EXPECT_EQ(media.stripRomExtension(name, "n64"), stem);
        EXPECT_EQ(stripCommonRomExtension(name), stemWithoutRoot);
    }
    // An ending listed for n64 means nothing for another system.
    EXPECT_EQ(media.stripRomExtension("Game.longext", "nes"), "Game.longext");
}

TEST(GameModel, ImagesAreLookedUpInOrder) {
    const Sandbox sandbox;
    const MediaFolder media{sandbox.path("media")};
    const GameModel game{.romname = "Zelda 100%.sfc"};
    // With no file present a path is still returned, ending in .png. The percent sign has to
    // survive the building of the path.
    EXPECT_EQ(game.getImagePath("snes", "box2d", media), sandbox.path("media/snes/box2d/Zelda 100%.png"));

    // The files are written from least to most preferred and the earlier ones stay, so each new
    // one must win over all before it. A name without the ROM's ending beats one with it, and .png
    // beats .jpg within each pair.
    for (const QString ending : {".sfc.jpg", ".sfc.png", ".jpg", ".png"}) {
        const QString better = sandbox.write("media/snes/box2d/Zelda 100%" + ending);
        EXPECT_EQ(game.getImagePath("snes", "box2d", media), better);
    }
    EXPECT_EQ(game.getVideoPath("snes", media), sandbox.path("media/snes/videos/Zelda 100%.mp4"));
    EXPECT_EQ(game.getScreenshotPath("snes"), "media/snes/screenshots/Zelda 100%.png");
}

TEST(SystemInfo, RecentGameCardAlwaysHasANameAndPicturePaths) {
    // With only a ROM name to go by, that name stands in for the title and "unknown" for the
    // system's folder.
    const auto card = SystemInfo::fromGameModel({.romname = "Tetris"}, {"/media"});
    EXPECT_EQ(card.name, "Tetris");
    EXPECT_EQ(card.folderName, "recent_Tetris");
    EXPECT_EQ(card.customBackgroundPath, "/media/unknown/fanarts/Tetris.png");
    EXPECT_EQ(card.gameLogoPath, "/media/unknown/wheels/Tetris.png");
    EXPECT_TRUE(card.isRecentGame && card.game);
}

} // namespace lb::test
