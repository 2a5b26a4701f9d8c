/*
 * Answers API and picture requests for one fixed account from canned JSON and generated images.
 * The constructor points the build settings at this server and then registers two wildcard routes,
 * one for pictures and one for the API. An API request passes the key check first, then the user
 * and endpoint checks, and only then gets its body. No state changes between requests, so the same
 * request gets the same answer until a test puts another route over it. The account and the game
 * list are written to the client's own storage instead, not to the server.
 */
#include "support/achievements_server.h"

#include "data/sqlite_service.h"
#include "data/user_config.h"
#include "platform/build_settings.h"
#include "platform/secure_storage.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>

namespace lb::test {
namespace {

const QByteArray kProfile = R"json({"User": "Mira", "UserPic": "/UserPic/Mira.png", "ContribCount": 12,
    "TotalPoints": 18450, "TotalSoftcorePoints": 0, "Motto": "One more try.", "UserWallActive": 1})json";

// The entries differ on purpose in ways a client has to cope with: game 77 gives its id and total
// as strings while the others use numbers, game 6 has no icon, and the titles include a very long
// one and one outside Latin script.
const QByteArray kSummary = R"json({"RichPresenceMsg": "Exploring the Sunken Vault, 3 lives left",
    "Awarded": [], "RecentAchievements": [], "RecentlyPlayed": [
    {"GameID": 1, "Title": "Amber Quest", "ConsoleName": "NES/Famicom", "ImageIcon": "/Images/1.png",
     "AchievementsTotal": 14},
    {"GameID": "77", "Title": "Super Game: The Return!", "ConsoleName": "PlayStation",
     "ImageIcon": "/Images/77.png", "AchievementsTotal": "77"},
    {"GameID": 3, "Title": "The Very Long Chronicle of the Eleven Lighthouse Keepers", "ConsoleName": "Game Boy",
     "ImageIcon": "/Images/3.png", "AchievementsTotal": 3},
    {"GameID": 4, "Title": "Dune Racer", "ConsoleName": "SNES", "ImageIcon": "/Images/4.png", "AchievementsTotal": 4},
    {"GameID": 5, "Title": "Echo Tower", "ConsoleName": "SNES", "ImageIcon": "/Images/5.png", "AchievementsTotal": 5},
    {"GameID": 6, "Title": "Fern Valley", "ConsoleName": "Game Boy", "AchievementsTotal": 6},
    {"GameID": 7, "Title": "星の旅", "ConsoleName": "Saturn", "ImageIcon": "/Images/7.png", "AchievementsTotal": 7}]})json";

// The optional fields vary: the first award has a null "Flags", the second has no "Flags" but an
// "AwardDataExtra".
const QByteArray kAwards = R"json({"TotalAwardsCount": 2, "VisibleUserAwards": [
    {"AwardedAt": "2024-03-02T12:00:00+00:00", "AwardType": "Game Beaten", "Title": "Cinder Run",
     "ConsoleName": "NES/Famicom", "ImageIcon": "/Images/8.png", "Flags": null},
    {"AwardedAt": "2025-06-21T12:00:00+00:00", "AwardType": "Mastery/Completion", "Title": "Brass Comet",
     "ConsoleName": "NES/Famicom", "ImageIcon": "/Images/9.png", "AwardDataExtra": 1}]})json";

// The number of players is a string here while the number of unlocks is a number, so a reader must
// accept both.
const QByteArray kWeekly =
    R"json({"Achievement": {"ID": 900, "Title": "Untouchable", "Points": 25, "BadgeURL": "/Badge/900.png"},
    "Console": {"ID": 1, "Title": "Mega Drive"}, "Game": {"ID": 9, "Title": "Harbour Lights"},
    "TotalPlayers": "1500", "UnlocksCount": 412, "Unlocks": []})json";

// Builds the answer from the id alone: 1 gives 14 achievements with 5 earned, 7 gives 7 with none
// earned, and 100 or more gives an empty array instead of an object. An id of 0, which a request
// without "g" leads to, gives an empty set.
QByteArray gameAnswer(int id) {
    if (id >= 100)
        return "[]";
    const int count = id == 1 ? 14 : id;
    const int earned = id == 1 ? 5 : 0;
    QJsonObject achievements;
    for (int number = 1; number <= count; ++number) {
        QJsonObject achievement{
            {"Title", QString("Feat %1").arg(number)},
            {"Description",
             QString("Clear stage %1 without losing a life or using any of the lanterns").arg(number)},
            {"Points", 5 * number},
            {"BadgeName", QString::number(1000 + number)},
            {"DisplayOrder", number},
        };
        if (number <= earned)
            achievement["DateEarned"] = "2025-05-04 12:00:00";
        // Keys fall as the display order rises: feat 1 gets "499" and feat 14 gets "486". A
        // QJsonObject is sorted by key, so the feats arrive in reverse and only "DisplayOrder"
        // tells their order.
        achievements[QString::number(500 - number)] = achievement;
    }
    return QJsonDocument(QJsonObject{{"Title", QString("Game %1").arg(id)},
                                     {"NumAchievements", count},
                                     {"NumAwardedToUser", earned},
                                     {"Achievements", achievements}})
        .toJson();
}

/// A mirrored pattern of its own for each path, grey for a locked badge.
Reply picture(const RecordedRequest& request) {
    // The lock suffix is dropped before hashing, so a badge and its locked form share one pattern.
    // The fixed seed keeps the picture the same from run to run.
    const size_t bits = qHash(QString(request.path).remove("_lock"), 1);
    const QColor colour =
        QColor::fromHsv(static_cast<int>(bits % 360), request.path.contains("_lock") ? 0 : 170, 220);
    QImage image(7, 7, QImage::Format_RGB32);
    image.fill(colour.darker(280));
    // Fifteen bits fill three columns of five rows, and each set cell is drawn again on the other
    // side. Cell 4 is column 1, row 1, so it colours x 2 and x 4 at y 2; column 2 meets its mirror
    // image at x 3. A margin of one pixel stays dark.
    for (int cell = 0; cell < 15; ++cell)
        if (bits >> (cell + 9) & 1)
            for (const int x : {1 + cell % 3, 5 - cell % 3})
                image.setPixelColor(x, 1 + cell / 3, colour);
    QBuffer png;
    // Each of the 7 by 7 pixels becomes a block of 9 by 9.
    image.scaled(63, 63).save(&png, "PNG");
    return {.body = png.data()};
}

} // namespace

AchievementsServer::AchievementsServer() {
    BuildSettings::set("achievements_api_url", address("/API"));
    BuildSettings::set("achievements_media_url", address("/media"));
    on("GET /media/*", picture);
    answerNormally();
}

void AchievementsServer::answerNormally(Reply::Delivery delivery) {
    on("GET /API/*", [delivery](const RecordedRequest& request) -> Reply {
        if (request.query["y"] != kKey)
            return {401, R"json({"message": "Unauthenticated.", "errors": [{"status": 419}]})json"};
        // All bodies are built for each API request that has the right key, so the game answer is
        // made even when another endpoint was asked for.
        const QHash<QString, QByteArray> bodies{
            {route("GetUserProfile"), kProfile},
            {route("GetUserSummary"), kSummary},
            {route("GetUserAwards"), kAwards},
            {route("GetGameInfoAndUserProgress"), gameAnswer(request.query["g"].toInt())},
        };
        const QString asked = "GET " + request.path;
        // The weekly achievement belongs to no user, so it is answered before the user name is
        // checked.
        if (asked == route("GetAchievementOfTheWeek"))
            return {.body = kWeekly, .delivery = delivery};
        if (request.query["u"] != kUser || !bodies.contains(asked))
            return {404, "[]"};
        return {.body = bodies[asked], .delivery = delivery};
    });
}

void AchievementsServer::storeAccount() {
    // The user name goes to the database and the key to the secret store; a client needs both to
    // sign its requests.
    SqliteService::updateRAUser(kUser);
    SecureStorage::instance().write("ra_api_key", kKey);
}

void AchievementsServer::listGame(int gameId, const QString& title, int consoleId, const QString& hash) {
    SqliteService::getDatabase().insert("app_ra_game_list", {{"game_id", gameId},
                                                             {"title", title},
                                                             {"console_id", consoleId},
                                                             {"console_name", ""},
                                                             {"hash", hash}});
}

} // namespace lb::test
