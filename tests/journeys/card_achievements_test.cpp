/*
 * Follows a game from the NES list to its achievements card and the tab of badges behind it,
 * against a local AchievementsServer. openNesGames() prepares one game that the service knows and
 * others that it does not, so the tests cover both the matched card and the empty one.
 */
#include "data/system_catalogue.h"
#include "support/achievements_server.h"
#include "support/journey/library_journey.h"
#include "ui/screens/game_details/game_details_achievements_tab.h"
#include "ui/screens/game_details/game_details_card_list.h"
#include "ui/screens/game_list/system_games_list.h"

namespace lb::test {
namespace {

class CardAchievementsJourney : public LibraryJourney {
protected:
    /// Only "Amber Quest" is in the list, by the MD5 of "abc".
    void openNesGames() {
        writeSampleGames();
        // The 16-byte header is followed by "abc", and the listed hash is that of "abc" alone, so
        // the game is found only if the header is left out of the hash.
        library.writeRom("nes/Amber Quest.nes", QByteArray("NES\x1a").leftJustified(16, 0) + "abc");
        server.storeAccount();
        start();
        // The title differs from the game's name on purpose, which leaves the hash as the one way
        // to match.
        server.listGame(1, "Another title", 7, "900150983cd24fb0d6963f7d28e17f72");
        Navigator::instance().push(new SystemGamesList(SqliteService::getSystemByFolderName("nes")),
                                   Navigator::Presentation::Page);
    }

    AchievementsServer server;
};

} // namespace

TEST_F(CardAchievementsJourney, FindsTheGameByItsHashAndMovesThroughItsBadges) {
    openNesGames();
    journey.waitForText("5/14");
    journey.press(PadButton::rb, 2);
    auto& tab = journey.waitForScreen<GameDetailsAchievementsTab>();
    journey.waitForText("Unlocked 2025-05-04");
    journey.review("card_achievements");

    using enum PadButton;
    // The 14 badges stand in six columns. Left from 1 and Right from 14 wrap round the whole list,
    // Up from 14 gives 8, and Down from 9 finds no 15 and takes the last, 14.
    const QList<std::pair<PadButton, int>> moves{{up, 1},    {left, 14}, {down, 14}, {up, 8},
                                                 {right, 9}, {down, 14}, {right, 1}, {down, 7}};
    for (const auto& [button, feat] : moves) {
        journey.press(button);
        EXPECT_EQ(tab.selected().title, QString("Feat %1").arg(feat));
    }
    EXPECT_FALSE(journey.showsText("Unlocked"));

    const auto downloads = [&] { return server.requests("GET /media/Badge/1014_lock.png").size(); };
    journey.screenshot("card_achievements_locked");
    const qsizetype before = downloads();
    EXPECT_GT(before, 0);
    // While the service is asked again, the badges stay.
    const auto progressRequests = [&] {
        return server.requests(server.route("GetGameInfoAndUserProgress")).size();
    };
    // Holding the answer keeps the refresh pending, so the old badges can be checked before new
    // ones arrive.
    server.answerNormally(Reply::Delivery::held);
    journey.press(PadButton::start);
    // The first request came from opening the game, the second from Start.
    journey.waitFor([&] { return progressRequests() == 2; });
    EXPECT_TRUE(journey.showsText("Feat 7"));
    EXPECT_EQ(tab.badgesModel()->rowCount(), 14);
    server.answerNormally();
    server.release();
    // A refresh fetches the badge pictures again as well, and the selection must survive that.
    journey.waitFor([&] { return downloads() > before; });
    EXPECT_EQ(progressRequests(), 2);
    EXPECT_EQ(tab.selected().title, "Feat 7");
}

TEST_F(CardAchievementsJourney, SaysSoWhenAGameHasNone) {
    openNesGames();
    journey.waitForText("5/14");
    journey.press(Qt::Key_Down);
    journey.click("card_achievements");
    journey.waitForText("No achievements found");
    // The count of the game shown before must not linger on a game without achievements.
    EXPECT_FALSE(journey.showsText("5/14"));
    journey.press(Qt::Key_Left);
    journey.press(Qt::Key_Down);
    EXPECT_EQ(journey.screen<GameDetailsCardList>()->game().romname, "Brass Comet.nes");
    journey.review("card_achievements_none");
}

} // namespace lb::test
