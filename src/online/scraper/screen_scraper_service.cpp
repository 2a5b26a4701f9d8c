/*
 * Carries one game from the saved account to stored metadata and media files, and manages signing
 * in and out. A scrape builds a client, finds the service's id for the system, checks the quota,
 * looks the game up, saves the text and then downloads the media, reporting progress on the way.
 * The clients share one gate and the stop token of this object. Account figures in the answers are
 * written back to the database, where the next quota check reads them. Because the steps are
 * coroutines that can resume after shutdown has begun, the stop is checked before members are used
 * again.
 */
#include "online/scraper/screen_scraper_service.h"

#include "base/logger_service.h"
#include "base/worker.h"
#include "data/game_lists.h"
#include "data/scraper_rows.h"
#include "data/system_catalogue.h"
#include "library/file_provider.h"
#include "online/scraper/scraping_provider.h"
#include "online/scraper/screen_scraper_answers.h"
#include "online/scraper/screen_scraper_client.h"
#include "platform/secure_storage.h"

namespace lb {
namespace {

constexpr auto kPasswordKey = "screenscraper_password";

void report(const ScrapeRequest& game, const QString& status, double fraction) {
    ScrapingProvider::instance().report(game.systemId, game.filename, {status, fraction});
}

void announceUpdate(const ScrapeRequest& game) {
    emit ScrapingProvider::instance().gameUpdated(game.systemId, game.filename);
}

// Takes the game by value, as the other coroutines here do, because a reference could dangle once
// the coroutine is suspended.
QCoro::Task<ScreenScraperClient::Query> describeGame(ScrapeRequest game) {
    ScreenScraperClient::Query query;
    if (game.systemFolder == "android") {
        // An app has no file. The service knows it by its title, and reads a slash as a folder.
        query.append({"romnom", game.displayName.replace('/', ' ')});
        query.append({"serialnum", game.filename});
    } else {
        // The path is looked up here, while the arguments are bound. Only the reading and hashing
        // of the file move to the worker.
        const auto describe =
            std::bind(describeRom, game.filename, SqliteService::getRomPath(game.systemId, game.filename));
        query = co_await onWorker(describe);
    }
    co_return query;
}

MediaSlot slotFor(const ScrapeRequest& game, const ScraperMediaKind& kind) {
    return {FileProvider::instance().media(), game.systemId, game.systemFolder, game.filename, kind.folder};
}

/// Whether the game now has all that the settings ask for: a description that is kept, and a file of each
/// kind of media.
bool hasAllAskedFor(const ScrapeRequest& game, const ScrapedMetadata& metadata,
                    const ScraperSettings& settings) {
    const bool described =
        std::ranges::any_of(kDescriptionLanguages, [&](const DescriptionLanguage& language) {
            return !metadata.descriptions.in(QString(language.code)).trimmed().isEmpty();
        });
    return described && std::ranges::all_of(scraperMediaKinds(), [&](const ScraperMediaKind& kind) {
               return !settings.mediaTypes.contains(kind.setting) || slotFor(game, kind).isFilled();
           });
}

/// Downloads the wanted media that the service has. False when one of them failed.
QCoro::Task<bool> fetchGameMedia(ScreenScraperClient client, ScrapeRequest game, Row found,
                                 ScraperSettings settings) {
    // The list is completed before the first download, since its length is the divisor of the
    // progress.
    QList<std::pair<QUrl, MediaSlot>> downloads;
    for (const ScraperMediaKind& kind : scraperMediaKinds()) {
        const QUrl address = ScreenScraperAnswers::mediaAddress(found, kind, settings.regionPriority);
        const MediaSlot slot = slotFor(game, kind);
        // Filled slots are skipped unless the request asks for overwriting.
        if (settings.mediaTypes.contains(kind.setting) && !address.isEmpty() &&
            (game.forceOverwrite || !slot.isFilled()))
            downloads.append({address, slot});
    }

    int done = 0;
    const std::function<void(double)> onProgress = [&](double ofThisFile) {
        // The media take the range from 0.2 to 1. With four files, one done and the second half
        // loaded, this gives 0.2 + 0.8 * 1.5 / 4 = 0.5. An empty list never gets here, as only the
        // loop below reports.
        report(game, "downloading_images", 0.2 + 0.8 * (done + ofThisFile) / double(downloads.size()));
    };
    bool complete = true;
    for (const auto& [address, slot] : downloads) {
        const HttpResponse response = co_await client.fetchMedia(address, slot, onProgress);
        if (!response.ok()) {
            LoggerService::w("Could not download " + slot.type + " for " + game.filename + ": " +
                             failureText(response));
            // One failure does not end the loop: the other files are still fetched, and the failed
            // one counts as done for the progress.
            complete = false;
        }
        ++done;
        onProgress(0);
    }
    co_return complete;
}

} // namespace

// One gate for the life of the service, handed to each client, so that simultaneous scrapes count
// against the same limits.
ScreenScraperService::ScreenScraperService() : gate(std::make_shared<RequestGate>()) {}

// The clients hold tokens of this source, so their pending calls throw when they next check,
// instead of going on to use this object.
ScreenScraperService::~ScreenScraperService() {
    shutdown.request_stop();
}

QCoro::Task<bool> ScreenScraperService::hasSavedCredentials() {
    try {
        const std::optional<ScreenScraperClient> client = co_await savedClient();
        co_return client.has_value();
    } catch (const std::exception& error) {
        // A failure to read the storage counts as having no credentials, and is logged instead of
        // thrown.
        LoggerService::e("Error reading the ScreenScraper account: " + errorText(error));
        co_return false;
    }
}

QCoro::Task<bool> ScreenScraperService::signIn(QString username, QString password) {
    // Uses the typed name and password directly. Nothing is stored until the service has accepted
    // them, so a refused login leaves the earlier account as it was.
    const ScreenScraperClient client = clientFor(username, password);
    try {
        const ScraperAccount account = co_await client.fetchAccount();
        SqliteService::saveScraperAccount(account);
    } catch (const ScraperLoginRefused&) {
        co_return false;
    }
    SecureStorage::instance().write(kPasswordKey, password);
    quotaBackAt.reset(); // Each account has a quota of its own.
    notifyListeners();
    co_return true;
}

void ScreenScraperService::signOut() {
    SqliteService::deleteScraperAccount();
    SecureStorage::instance().remove(kPasswordKey);
    notifyListeners();
}

QCoro::Task<> ScreenScraperService::refreshAccount() {
    try {
        const std::optional<ScreenScraperClient> client = co_await savedClient();
        // Being signed out is no error here, so nothing is logged.
        if (!client)
            co_return;
        const ScraperAccount account = co_await client->fetchAccount();
        noteAccount(account);
    } catch (const std::exception& error) {
        LoggerService::w("Could not refresh the ScreenScraper account: " + errorText(error));
    }
}

QCoro::Task<ScrapeResult> ScreenScraperService::scrapeSingleGame(ScrapeRequest game) {
    ScrapeResult result{.message = "scraping_in_progress"};
    // Nothing suspends between this check and the first report in `scrape`, so a second call for
    // the same game on this thread finds the entry and turns back.
    if (ScrapingProvider::instance().progressOf(game.systemId, game.filename))
        co_return result;

    // Copied before the first suspension, because the token stays valid when the service, and
    // `shutdown` with it, is gone.
    const std::stop_token stop = shutdown.get_token();
    try {
        result = co_await scrape(game);
    } catch (const std::exception& error) {
        // Setting the hold touches a member, so it is done only while no stop is requested.
        if (dynamic_cast<const ScraperQuotaSpent*>(&error) && !stop.stop_requested())
            holdBackUntilTheQuotaResets();
        LoggerService::e("Error scraping single game: " + errorText(error));
        result.message = "scrape_unexpected_error";
    }
    // Reached after success and failure alike. Without it the game would count as being scraped
    // for good, and later calls would turn back at the check above.
    if (!stop.stop_requested())
        ScrapingProvider::instance().finish(game.systemId, game.filename);
    co_return result;
}

QCoro::Task<ScrapeResult> ScreenScraperService::scrape(ScrapeRequest game) {
    report(game, "checking_credentials", 0.05);
    const std::optional<ScreenScraperClient> client = co_await savedClient();
    if (!client)
        co_return ScrapeResult{.message = "scrape_no_credentials"};
    // Comes before any request is sent, so while the hold lasts a scrape ends without asking the
    // service.
    if (quotaBackAt && Clock::now() < *quotaBackAt)
        throw ScraperQuotaSpent();
    const int system = co_await serviceSystemId(*client, game.systemId);
    if (system == 0)
        co_return ScrapeResult{.message = "scrape_system_not_mapped"};

    report(game, "fetching_metadata", 0.1);
    co_await requireQuota(*client);
    ScreenScraperClient::Query query = co_await describeGame(game);
    // Describing the game does not watch the token, so a stop requested during a long hash is
    // noticed here.
    throwIfStopped(client->stop);
    query.append({"systemeid", QString::number(system)});
    const ScreenScraperClient::Match match = co_await client->findGame(query);
    // Done before the check for a match, because the answer's figures are worth keeping for a miss
    // too.
    if (match.account)
        noteAccount(*match.account);
    if (!match.game)
        co_return ScrapeResult{.message = "scrape_game_not_found"};

    const ScraperSettings settings = SqliteService::getScraperSettings();
    const ScrapedMetadata metadata = ScreenScraperAnswers::readMetadata(
        *match.game, settings.regionPriority, SqliteService::getScraperPreferredLanguage());
    // Saved before the downloads, so the text survives when one of them fails.
    if (settings.scrapeMetadata)
        SqliteService::saveScrapedMetadata(game.systemId, game.filename, metadata);

    report(game, "downloading_images", 0.2);
    const bool complete = co_await fetchGameMedia(*client, game, *match.game, settings);
    // Sent even when a download failed, since the metadata and other files may have changed
    // already.
    announceUpdate(game);
    if (!complete)
        co_return ScrapeResult{.message = "scrape_media_downloads_failed"};
    // The mark asks for more than success does: metadata must be switched on and nothing asked for
    // may be lacking. A scrape without an available video can therefore succeed and still leave
    // the game unmarked.
    if (settings.scrapeMetadata && hasAllAskedFor(game, metadata, settings))
        SqliteService::markFullyScraped(game.systemId, game.filename);
    co_return ScrapeResult{.success = true, .message = "scrape_successful"};
}

// The wait is worked out in calendar time and added to `Clock` as a duration. At 21:00 UTC in
// summer it is 23:00 in Paris, so the hold lasts one hour.
void ScreenScraperService::holdBackUntilTheQuotaResets() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    quotaBackAt = Clock::now() + Milliseconds(now.msecsTo(nextQuotaReset(now)));
}

QCoro::Task<> ScreenScraperService::requireQuota(ScreenScraperClient client) {
    if (!SqliteService::getScraperAccount().value_or(ScraperAccount()).isQuotaSpent())
        co_return;
    // The stored figures may be yesterday's, and asking for today's is free.
    const ScraperAccount account = co_await client.fetchAccount();
    // The fresh figures are stored before they are judged, so the next check starts from them.
    noteAccount(account);
    // A plain `Error` and not `ScraperQuotaSpent`, so `scrapeSingleGame` sets no hold and the next
    // scrape asks for the figures again.
    if (account.isQuotaSpent())
        throw Error("The daily request limit is reached");
}

// Looks first at the id stored with the system, then at those found since the service was created,
// and only then asks for the service's list. 0 means that no id is known.
QCoro::Task<int> ScreenScraperService::serviceSystemId(ScreenScraperClient client, QString systemId) {
    const QList<SystemModel> systems = SqliteService::getAllSystems();
    const auto system =
        std::ranges::find_if(systems, [&](const SystemModel& each) { return each.id == systemId; });
    if (system == systems.end())
        co_return 0;
    if (const int known = system->screenscraperId.value_or(0); known != 0)
        co_return known;
    // A remembered 0 is treated like no entry, so a system that was not matched is looked for
    // again at the next scrape.
    if (discoveredSystems.value(systemId) == 0) {
        const QVariantList listed = co_await client.fetchSystems();
        discoveredSystems[systemId] = ScreenScraperAnswers::findSystem(listed, *system);
    }
    co_return discoveredSystems[systemId];
}

// Needs both the account row and the password; if either is missing there is no client.
QCoro::Task<std::optional<ScreenScraperClient>> ScreenScraperService::savedClient() {
    const std::optional<ScraperAccount> account = SqliteService::getScraperAccount();
    if (!account)
        co_return std::nullopt;
    const std::stop_token stop = shutdown.get_token();
    const std::optional<QString> password = co_await SecureStorage::instance().read(kPasswordKey);
    // Must come before the gate is touched, because the service may have been destroyed during the
    // read.
    throwIfStopped(stop);
    if (!password)
        co_return std::nullopt;
    // An account that reports 0 threads still gets one, and one that allows 10 is held to 4.
    gate->limits.atOnce = std::clamp(account->maxThreads, 1, ScrapingProvider::kMaxThreads);
    co_return clientFor(account->username, *password);
}

// The lookup limit goes into the shared gate and so affects clients already in use, while the
// name, password and timeout are fixed in the new client. The values below must follow the order
// of the client's fields.
ScreenScraperClient ScreenScraperService::clientFor(const QString& username, const QString& password) const {
    const ScraperSettings settings = SqliteService::getScraperSettings();
    gate->limits.lookupsPerMinute = settings.maxRequestsPerMinute;
    return {username, password, std::chrono::seconds(settings.timeoutSeconds), gate, shutdown.get_token()};
}

// The names can be compared because the client puts the sign-in name into each account it returns.
// Figures for an account that has since been replaced by another are dropped as well.
void ScreenScraperService::noteAccount(const ScraperAccount& account) {
    // An answer that arrives after signing out must not bring the account back.
    if (SqliteService::getScraperAccount().value_or(ScraperAccount()).username != account.username)
        return;
    SqliteService::saveScraperAccount(account);
    notifyListeners();
}

} // namespace lb
