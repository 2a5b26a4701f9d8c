/*
 * Completes the games of the "steam" system one after another: a worker lists those that lack
 * metadata or pictures, then each game is checked again, its store entry fetched and saved if
 * needed, and its empty picture slots filled. Failures that would hit the next game too are thrown
 * as `Error` and end the run in `scrapeSteamGames`, while a file or entry that cannot be had is
 * passed over. `ScrapingProvider` shows the progress, and also tells which games are being scraped
 * elsewhere.
 */
#include "online/scraper/steam_scraper_service.h"

#include "base/logger_service.h"
#include "data/game_lists.h"
#include "data/scraper_rows.h"
#include "data/system_catalogue.h"
#include "data/worker_read.h"
#include "library/file_provider.h"
#include "online/scraper/scraped_media.h"
#include "online/scraper/scraping_provider.h"
#include "online/scraper/screen_scraper_answers.h"
#include "platform/build_settings.h"

#include <QLocale>
#include <QRegularExpression>

namespace lb {
namespace {

constexpr auto kSteam = "steam";
/// The store allows about 200 requests in five minutes.
constexpr Milliseconds kStorePause = 1500ms;

// A game's stored status with the picture slots that were empty when the list was made. Both age
// while earlier games are worked on, so `scrapeGame` brings them up to date before it uses them.
struct SteamGame : GameScrapeStatus {
    QString systemId;
    QList<MediaSlot> missing;
};

QList<SteamGame> findIncompleteGames(const DatabaseAdapter& db, const QString& systemId,
                                     const MediaFolder& media) {
    // The id goes into the store's query and into picture paths, so it must be digits from end to
    // end: "440" passes, "44a" and an empty text do not. Unlike `$`, `\z` does not let a trailing
    // line break through.
    static const QRegularExpression kAppId(R"(\A[0-9]+\z)");
    QList<SteamGame> games;
    for (const GameScrapeStatus& status : SqliteService::getGamesWithScrapeStatus(db, systemId)) {
        SteamGame game{status, systemId};
        for (const QString& type :
             {MediaType::kBox2d, MediaType::kFanarts, MediaType::kWheels, MediaType::kScreenshots}) {
            if (const MediaSlot slot{media, systemId, kSteam, game.filename, type}; !slot.isFilled())
                game.missing.append(slot);
        }
        // Metadata and pictures count separately: a fully scraped game that lacks only its logo is
        // listed, and so is one with all four pictures but no metadata. Without a numeric id there
        // is nothing to ask for, whatever is missing.
        if (kAppId.match(game.titleId).hasMatch() && (!game.isFullyScraped || !game.missing.isEmpty()))
            games.append(game);
    }
    return games;
}

/// Ends the run on a failure that the next game would meet too.
void requireService(const HttpResponse& response) {
    // A rejected or oversized file says nothing about the next one, so it does not throw, and the
    // caller has to look at `ok()`. Status 429 means too many requests, which going on would only
    // make worse.
    const bool fileAtFault =
        response.failure == HttpFailure::rejected || response.failure == HttpFailure::tooLarge;
    if ((response.failed() && !fileAtFault) || response.status == 429)
        throw Error(failureText(response));
}

/// The store's entry; empty when it has none.
QCoro::Task<Row> fetchDetails(QString appId, QString language, std::stop_token stop) {
    HttpRequest request{.url = BuildSettings::address("steam_store_url", "/api/appdetails"), .stop = stop};
    request.addQuery("appids", appId);
    request.addQuery("l", language);
    const HttpResponse response = co_await HttpClient::send(request);
    requireService(response);
    // Waiting here, after the answer, spaces the request for a translation as well as the next
    // game's. At 1.5 s each, five minutes hold at most 300 / 1.5 = 200 requests. The stop is
    // checked afterwards because it may come during the pause.
    co_await Clock::delay(kStorePause);
    throwIfStopped(stop);

    // The answer is keyed by the id that was asked for, with "success" and "data" inside. If that
    // key is missing, `entry` is simply empty.
    const Row entry = response.json().value(appId).toObject().toVariantMap();
    if (!response.ok() || !flagOf(entry["success"])) {
        LoggerService::w("SteamScraper: The store gave no entry for " + appId + ": " + failureText(response));
        co_return Row();
    }
    co_return entry["data"].toMap();
}

// Takes plain texts, as for developers, and objects with a "description", as for genres. The
// values "A", "", "N/A" and "B" give "A, B".
QString joinNames(const QVariantList& values) {
    QStringList names;
    for (const QVariant& value : values) {
        const QString name = plainText(isMap(value) ? value.toMap().value("description") : value);
        if (!name.isEmpty() && name != "N/A")
            names << name;
    }
    return names.join(", ");
}

/// The store writes dates as free text, some with no more than a year in them.
QString readDate(const QString& text) {
    // The C locale knows English month names only, so the text has to come from the English entry.
    // "Oct 9, 2007" and "9 Oct, 2007" both become "2007-10-09".
    for (const char* format : {"MMM d, yyyy", "d MMM, yyyy"}) {
        if (const QDate date = QLocale::c().toDate(text, format); date.isValid())
            return date.toString(Qt::ISODate);
    }
    // The first four digits in a row serve as the year: "Q3 2025" gives "2025", and "Coming soon"
    // gives an empty text.
    return QRegularExpression(R"(\d{4})").match(text).captured();
}

// Expects the English entry, since the description is filed under "en".
ScrapedMetadata readMetadata(const Row& details) {
    ScrapedMetadata metadata{.title = plainText(details["name"]),
                             .releaseDate = readDate(textOf(details["release_date"].toMap().value("date"))),
                             .developer = joinNames(details["developers"].toList()),
                             .publisher = joinNames(details["publishers"].toList()),
                             .genre = joinNames(details["genres"].toList())};
    metadata.descriptions.entries.append({"en", plainText(details["short_description"])});
    // A score out of 100 becomes a rating out of 20: 85 / 5 = 17. Without a score the rating is
    // left alone.
    if (const std::optional<double> outOf100 = realOf(details["metacritic"].toMap().value("score")))
        metadata.rating = *outOf100 / 5;
    return metadata;
}

// The translation is fetched before anything is saved. If that request throws, the game stays
// unmarked and a later run finds it again.
QCoro::Task<> storeMetadata(SteamGame game, Row details, std::stop_token stop) {
    ScrapedMetadata metadata = readMetadata(details);
    const QString preferred = SqliteService::getScraperPreferredLanguage();
    for (const DescriptionLanguage& language : kDescriptionLanguages) {
        // Only the preferred language costs a second request. English is already in `metadata`.
        if (preferred != language.code || preferred == "en")
            continue;
        const Row translated = co_await fetchDetails(game.titleId, language.steamName, stop);
        metadata.descriptions.entries.append({preferred, plainText(translated["short_description"])});
    }
    SqliteService::saveScrapedMetadata(game.systemId, game.filename, metadata);
    SqliteService::markFullyScraped(game.systemId, game.filename);
}

/// Where a picture may be, the better place first.
QList<QUrl> pictureAddresses(const QString& type, const QString& appId, const Row& details) {
    // These addresses need nothing but the id, so they work even when the store gave no entry.
    const auto asset = [&](const char* name) {
        return BuildSettings::address("steam_images_url", '/' + appId + '/' + name);
    };
    QList<QUrl> addresses;
    if (type == MediaType::kBox2d)
        addresses = {asset("library_600x900_2x.jpg"), asset("library_600x900.jpg")};
    else if (type == MediaType::kFanarts)
        addresses = {asset("library_hero.jpg")};
    else if (type == MediaType::kWheels)
        addresses = {asset("logo.png")};
    else
        addresses = {QUrl(textOf(details["screenshots"].toList().value(0).toMap().value("path_full"))),
                     QUrl(textOf(details["header_image"])), asset("header.jpg")};
    // The screenshot and header addresses come out of the store's answer, so what may be requested
    // is decided here and not by the build's settings alone.
    addresses.removeIf([](const QUrl& address) { return !BuildSettings::isSecureAddress(address); });
    return addresses;
}

/// Whether anything was stored.
QCoro::Task<bool> scrapeGame(SteamGame game, std::stop_token stop) {
    ScrapingProvider& scraping = ScrapingProvider::instance();
    // The user may be scraping this game, or have done so since the run began.
    if (scraping.progressOf(game.systemId, game.filename))
        co_return false;
    game.isFullyScraped = SqliteService::isFullyScraped(game.systemId, game.filename);
    game.missing.removeIf([](const MediaSlot& slot) { return slot.isFilled(); });

    scraping.report(game.systemId, game.filename, {"fetching_metadata", 0.1});
    // Ends the progress report on every way out, a thrown `Error` included. It stands below the
    // early return, so it cannot end a report that another scrape of the same game began.
    const auto finish = qScopeGuard([&] {
        if (!stop.stop_requested())
            scraping.finish(game.systemId, game.filename);
    });

    // Only metadata and screenshots need the store's entry. A game that lacks just its logo is
    // spared the request and its pause.
    const bool lacksScreenshot =
        std::ranges::find(game.missing, MediaType::kScreenshots, &MediaSlot::type) != game.missing.end();
    Row details;
    if (!game.isFullyScraped || lacksScreenshot)
        details = co_await fetchDetails(game.titleId, "english", stop);

    // An empty entry leaves the game unmarked, but the pictures with addresses made from the id
    // are still tried.
    bool stored = !game.isFullyScraped && !details.isEmpty();
    if (stored)
        co_await storeMetadata(game, details, stop);

    scraping.report(game.systemId, game.filename, {"downloading_images", 0.2});
    for (const MediaSlot& slot : game.missing) {
        for (const QUrl& address : pictureAddresses(slot.type, game.titleId, details)) {
            const HttpRequest request{.url = address, .stop = stop};
            const HttpResponse response = co_await downloadMedia(request, slot, nullptr);
            requireService(response);
            // The first address that works fills the slot. The smaller box picture, for example,
            // is requested only if the larger one could not be had.
            if (response.ok()) {
                stored = true;
                break;
            }
        }
    }
    co_return stored;
}

QCoro::Task<> synchronize(std::stop_token stop) {
    const std::optional<SystemModel> steam = SystemRepository::getSystemByFolderName(kSteam);
    if (!steam || BuildSettings::address("steam_store_url").isEmpty())
        co_return;
    // The lambda runs on a worker, so the id and the media folder are fetched here and captured by
    // value.
    const auto find = [systemId = steam->id, media = FileProvider::instance().media()](
                          const DatabaseAdapter& db) { return findIncompleteGames(db, systemId, media); };
    const QList<SteamGame> games = co_await readOnWorker(find);
    throwIfStopped(stop);

    int count = 0;
    // The games must not run side by side: the pause in `fetchDetails` spaces requests only within
    // one sequence.
    for (const SteamGame& game : games) {
        const bool stored = co_await scrapeGame(game, stop);
        if (!stored)
            continue;
        ++count;
        emit ScrapingProvider::instance().gameUpdated(game.systemId, game.filename);
    }
    if (count == 0)
        LoggerService::i("SteamScraper: Local metadata and media library is up to date.");
    else
        LoggerService::i("SteamScraper: Successfully synchronized " + QString::number(count) +
                         " game entries.");
}

} // namespace

QCoro::Task<> SteamScraperService::scrapeSteamGames() {
    // Set before `isRunning` is tested, so that a call during a run leaves a request for another
    // pass. Several calls during one pass still lead to a single further pass.
    looksAgain = true;
    if (std::exchange(isRunning, true))
        co_return;

    const std::stop_token stop = shutdown.get_token();
    try {
        while (std::exchange(looksAgain, false))
            co_await synchronize(stop);
    } catch (const std::exception& error) {
        // The stop comes from the destructor, so the members must not be touched any more.
        if (stop.stop_requested())
            co_return;
        LoggerService::e("SteamScraper: Critical failure during batch operation", errorText(error));
    }
    isRunning = false;
}

} // namespace lb
