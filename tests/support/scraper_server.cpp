/*
 * Plays the scraping service with canned JSON and generated media. The constructor points the
 * build settings at this server, fills `game` with media offers and registers the routes. Lookups
 * and account requests are answered at request time through `answer`, so a change that a test
 * makes to `user` or `game` shows in the next reply. The handlers hold `this`, so the object must
 * stay where it is while it serves.
 */
#include "support/scraper_server.h"

#include "data/scraper_rows.h"
#include "platform/build_settings.h"
#include "platform/secure_storage.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>

namespace lb::test {
namespace {

// Most numbers are strings but `maxthreads` is a plain number, so a reader has to take both.
constexpr auto kAccountJson = R"({
    "id": "Ada", "numid": "77", "niveau": "1", "contribution": "2", "maxthreads": 1, "favregion": "",
    "maxrequestspermin": "3072", "requeststoday": "4200", "maxrequestsperday": "20000",
    "requestskotoday": "3", "maxrequestskoperday": "2000"})";

// Holds the cases that a reader must sort out: names and texts in several regions and languages,
// HTML entities inside them, a date that is only a year, and a main genre ("principale" 1) that
// comes second, with its English name after the French one.
constexpr auto kGameJson = R"({
    "id": "12", "notgame": "false",
    "noms": [{"region": "ss", "text": "Zephyr"}, {"region": "jp", "text": "Kaze no Tabi"},
             {"region": "us", "text": "Zephyr : Wind&#039;s End"}],
    "synopsis": [{"langue": "en", "text": "Ride the &quot;last&quot; wind."},
                 {"langue": "fr", "text": "Le dernier vent."}, {"langue": "nl", "text": "Wind."}],
    "dates": [{"region": "jp", "text": "1988"}, {"region": "us", "text": "1989-04-02"}],
    "developpeur": {"id": "1", "text": "Gale Works"}, "editeur": {"id": "2", "text": "Breeze"},
    "genres": [{"principale": "0", "noms": [{"langue": "en", "text": "Other"}]},
               {"principale": "1", "noms": [{"langue": "fr", "text": "Plateforme"},
                                            {"langue": "en", "text": "Platform"}]}],
    "joueurs": {"text": "1-2"}, "note": {"text": "16"}})";

} // namespace

ScraperServer::ScraperServer()
    : user(QJsonDocument::fromJson(kAccountJson).object()),
      game(QJsonDocument::fromJson(kGameJson).object()) {
    BuildSettings::set("scraper_api_url", address("/api2"));
    BuildSettings::set("scraper_developer_id", "dev");
    BuildSettings::set("scraper_developer_password", kDeveloperPassword);

    // Order and mix matter here. The first wheel has the parent "editeur" instead of the game, the
    // back of the box comes before its fronts, and the fronts come from two regions, so taking the
    // first entry that looks right gives the wrong picture.
    game["medias"] = QJsonArray{offer("wheel", "wor", "editeur"),
                                offer("box-2D-back", "wor"),
                                offer("box-2D", "jp"),
                                offer("box-2D", "us"),
                                offer("wheel-hd", "eu"),
                                offer("ss", "wor"),
                                offer("fanart", ""),
                                offer("video", "")};
    on("GET /media/*", Reply{.body = picture()});
    on("GET /media/fanart*", Reply{.body = picture("jpg")});
    on("GET /media/video*", Reply{.body = video()});

    answerNormally();
    on(kAccount, [this](const RecordedRequest& request) {
        // The password contains "+" and "&", so it matches only if the client percent-encodes it:
        // a bare "&" would end the parameter after "s3cret+".
        const bool known = request.query["ssid"] == kUser && request.query["sspassword"] == kPassword;
        return known ? answer() : Reply{.status = 403, .body = "Erreur de login : Vérifier les identifiants"};
    });
}

QJsonObject ScraperServer::offer(const QString& type, const QString& region, const QString& parent) const {
    // Gives the client awkward values: the address carries the developer password and an unencoded
    // space, and `format` is a path that climbs out of its folder. For "box-2D" and "us" the path
    // is "/media/box-2D(us)".
    const QString url =
        address("/media/" + type + '(' + region + ")?devpassword=" + kDeveloperPassword + "&n=a b");
    return QJsonObject{
        {"type", type}, {"parent", parent}, {"region", region}, {"url", url}, {"format", "../../evil"}};
}

void ScraperServer::answerNormally() {
    // Reads `game` when the request comes, not when the handler is set.
    on(kLookup, [this](const RecordedRequest&) { return answer({{"jeu", game}}); });
}

void ScraperServer::storeAccount() {
    // The database row gets the name and the thread limit, while the password goes to secure
    // storage alone.
    SqliteService::saveScraperAccount({.username = kUser, .maxThreads = 1});
    SecureStorage::instance().write("screenscraper_password", kPassword);
}

Reply ScraperServer::answer(QJsonObject response) const {
    response["ssuser"] = user;
    // The header repeats the account's password inside the requested address, so the raw text of
    // each answer holds a secret.
    const QJsonObject header{{"success", "true"}, {"commandRequested", address("/?sspassword=") + kPassword}};
    return Reply::json({{"header", header}, {"response", response}});
}

QByteArray ScraperServer::picture(const char* format) {
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The image writer opens the buffer itself.
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

QByteArray ScraperServer::video() {
    // An MP4 box is a big-endian size, a name and a payload: 4 + 4 + 4 = 12 bytes, hence 0000000c.
    // Three of them have the outline of a video, but nothing in them plays.
    const auto box = [](const char* name) -> QByteArray {
        return QByteArray::fromHex("0000000c") + name + "data";
    };
    return box("ftyp") + box("moov") + box("mdat");
}

} // namespace lb::test
