/*
 * Keeps what the scrapers need between runs: one account, one set of settings, and the metadata of
 * each scraped game. Account and settings are single rows with id 1, saved by upsert, so it does
 * not matter whether the row exists yet. Metadata rows are keyed by system id and filename and are
 * written only for games listed in user_roms. Marking a game as fully scraped is a separate step
 * that needs its metadata row to be there.
 */
#include "data/scraper_rows.h"

#include "base/json_text.h"
#include "data/game_lists.h"
#include "data/sqlite_service.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lb::SqliteService {
namespace {

constexpr auto kAccountTable = "user_screenscraper_credentials";
constexpr auto kMetadataTable = "user_screenscraper_metadata";
// The arguments must follow the placeholders: system id first, then filename.
constexpr auto kOneGame = "app_system_id = ? AND filename = ?";

std::pair<QString, QVariant> updatedNow() {
    return {"updated_at", QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss")};
}

// A value that is not a JSON array gives nullopt, so the caller's default applies; a stored [] is
// a valid empty list and is kept.
std::optional<QStringList> readList(const QVariant& stored) {
    const QJsonDocument json = QJsonDocument::fromJson(textOf(stored).toUtf8());
    return json.isArray() ? std::optional(textsOf(json.toVariant())) : std::nullopt;
}

QString storedList(const QStringList& list) {
    return toJsonText(QJsonArray::fromStringList(list));
}

// With a fallback of 30, a stored 0, -5 or unreadable value gives 30, and a stored 12 gives 12.
int positiveOr(const QVariant& stored, int fallback) {
    const int value = intOf(stored).value_or(0);
    return value > 0 ? value : fallback;
}

} // namespace

std::optional<ScraperAccount> getScraperAccount() {
    const Row row =
        getDatabase().queryRow("SELECT * FROM user_screenscraper_credentials WHERE id = 1").value_or(Row());
    // Covers both a missing row and a row that holds only the preferred language, as
    // deleteScraperAccount leaves it.
    if (textOf(row["username"]).isEmpty())
        return std::nullopt;
    const auto number = [&](const char* column) { return intOf(row[column]).value_or(0); };
    return ScraperAccount{.username = textOf(row["username"]),
                          .userId = textOf(row["user_id"]),
                          .level = number("level"),
                          .contribution = number("contribution"),
                          .maxThreads = number("maxthreads"),
                          .requestsToday = number("requests_today"),
                          .maxRequestsPerDay = number("max_requests_per_day"),
                          .missesToday = number("requests_ko_today"),
                          .maxMissesPerDay = number("max_requests_ko_per_day"),
                          .maxDownloadSpeed = number("max_download_speed"),
                          .visits = number("visites"),
                          .lastVisit = textOf(row["last_visit"]),
                          .favoriteRegion = textOf(row["fav_region"])};
}

void saveScraperAccount(const ScraperAccount& account) {
    getDatabase().upsert(kAccountTable, {"id", 1},
                         {{"username", account.username},
                          {"password", QVariant()}, // Older releases kept it here.
                          {"user_id", account.userId},
                          {"level", account.level},
                          {"contribution", account.contribution},
                          {"maxthreads", account.maxThreads},
                          {"requests_today", account.requestsToday},
                          {"max_requests_per_day", account.maxRequestsPerDay},
                          {"requests_ko_today", account.missesToday},
                          {"max_requests_ko_per_day", account.maxMissesPerDay},
                          {"max_download_speed", account.maxDownloadSpeed},
                          {"visites", account.visits},
                          {"last_visit", account.lastVisit},
                          {"fav_region", account.favoriteRegion},
                          updatedNow()});
}

void deleteScraperAccount() {
    // The language is read while the arguments are built, before REPLACE drops the old row;
    // columns not named here go back to their defaults.
    getDatabase().insert(kAccountTable, {{"id", 1}, {"preferred_language", getScraperPreferredLanguage()}},
                         ConflictAlgorithm::replace);
}

void saveScraperPreferredLanguage(const QString& language) {
    getDatabase().upsert(kAccountTable, {"id", 1}, {{"preferred_language", language}});
}

ScraperSettings getScraperSettings() {
    const Row row =
        getDatabase().queryRow("SELECT * FROM user_screenscraper_config WHERE id = 1").value_or(Row());
    // A switch that is missing or unreadable counts as on; only a stored 0 turns it off.
    const auto isOn = [&](const char* column) { return intOf(row[column]).value_or(1) != 0; };

    ScraperSettings settings;
    settings.maxRequestsPerMinute = positiveOr(row["max_requests_per_minute"], settings.maxRequestsPerMinute);
    settings.timeoutSeconds = positiveOr(row["timeout_seconds"], settings.timeoutSeconds);
    settings.scrapeMetadata = isOn("scrape_metadata");

    // Regions that the stored order lacks follow it.
    settings.regionPriority =
        readList(row["region_priority"]).value_or(QStringList()) + settings.regionPriority;
    // The first occurrence stays, so the stored order wins: with defaults A, B, C and a stored C,
    // B the joined list C, B, A, B, C becomes C, B, A.
    settings.regionPriority.removeDuplicates();

    // The two coarse switches are older than the list, and may be all that a user ever set.
    settings.mediaTypes = readList(row["scrape_media_types"]).value_or(settings.mediaTypes);
    // Only "video" answers to scrape_videos; other types answer to scrape_images. With
    // scrape_images at 0, two image types and "video" shrink to "video".
    settings.mediaTypes.removeIf(
        [&](const QString& type) { return !isOn(type == "video" ? "scrape_videos" : "scrape_images"); });
    return settings;
}

void saveScraperSettings(const ScraperSettings& settings) {
    // getScraperSettings filters the list by these switches, so they are derived from it on each
    // save. Three types with one video give 3 > 1 and 1 > 0, both on; "video" alone gives 1 > 1,
    // so images go off.
    const qsizetype videos = settings.mediaTypes.count("video");
    getDatabase().upsert("user_screenscraper_config", {"id", 1},
                         {{"max_requests_per_minute", settings.maxRequestsPerMinute},
                          {"timeout_seconds", settings.timeoutSeconds},
                          {"scrape_metadata", settings.scrapeMetadata},
                          {"scrape_images", settings.mediaTypes.size() > videos},
                          {"scrape_videos", videos > 0},
                          {"region_priority", storedList(settings.regionPriority)},
                          {"scrape_media_types", storedList(settings.mediaTypes)},
                          updatedNow()});
}

void saveScrapedMetadata(const QString& systemId, const QString& filename, const ScrapedMetadata& metadata) {
    if (getRomPath(systemId, filename).isEmpty())
        return;

    ColumnValues values{
        {"real_name", textOrNull(metadata.title)},          {"rating", valueOrNull(metadata.rating)},
        {"release_date", textOrNull(metadata.releaseDate)}, {"developer", textOrNull(metadata.developer)},
        {"publisher", textOrNull(metadata.publisher)},      {"genre", textOrNull(metadata.genre)},
        {"players", textOrNull(metadata.players)},          updatedNow()};
    for (const DescriptionLanguage& language : kDescriptionLanguages) {
        const QString code = language.code;
        values.append({"description_" + code, textOrNull(metadata.descriptions.in(code))});
    }
    // Dropping the nulls is what keeps stored values: a column that is not named is not updated.
    // updated_at stays, so the list is never empty.
    values.removeIf([](const auto& value) { return isNull(value.second); });

    DatabaseAdapter& db = getDatabase();
    // No row changed means the game has none yet, so one is inserted with its two keys added.
    if (db.update(kMetadataTable, values, kOneGame, {systemId, filename}) == 0)
        db.insert(kMetadataTable, values + ColumnValues{{"app_system_id", systemId}, {"filename", filename}});
}

void markFullyScraped(const QString& systemId, const QString& filename) {
    // A plain update: a game without a metadata row stays unmarked, so saveScrapedMetadata has to
    // come first.
    getDatabase().update(kMetadataTable, {{"is_fully_scraped", 1}}, kOneGame, {systemId, filename});
}

bool isFullyScraped(const QString& systemId, const QString& filename) {
    return isOne(getDatabase().queryValue(
        "SELECT is_fully_scraped FROM user_screenscraper_metadata WHERE app_system_id = ? AND filename = ?",
        {systemId, filename}));
}

// A game whose stored path is empty looks the same as one that is missing, and saveScrapedMetadata
// skips both.
QString getRomPath(const QString& systemId, const QString& filename) {
    return textOf(getDatabase().queryValue(
        "SELECT rom_path FROM user_roms WHERE app_system_id = ? AND filename = ?", {systemId, filename}));
}

QList<GameScrapeStatus> getGamesWithScrapeStatus(const DatabaseAdapter& db, const QString& systemId) {
    // The left join keeps games that were never scraped, with a null flag, and the grouping gives
    // each filename once even if the library has several rows for it.
    constexpr auto kQuery = R"sql(
        SELECT filename, ur.title_id, usm.is_fully_scraped
        FROM user_roms ur LEFT JOIN user_screenscraper_metadata usm USING (app_system_id, filename)
        WHERE ur.app_system_id = ? GROUP BY filename)sql";
    QList<GameScrapeStatus> games;
    for (const Row& row : db.rawQuery(kQuery, {systemId}))
        games.append({textOf(row["filename"]), textOf(row["title_id"]), isOne(row["is_fully_scraped"])});
    return games;
}

} // namespace lb::SqliteService
