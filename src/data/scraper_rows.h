#pragma once

#include "models/scraper_models.h"

namespace lb {

class DatabaseAdapter;

struct GameScrapeStatus {
    QString filename;
    QString titleId;
    bool isFullyScraped = false;
};

/// The scrapers' account, settings and results. A database failure throws `Error`.
namespace SqliteService {

[[nodiscard]] std::optional<ScraperAccount> getScraperAccount();
void saveScraperAccount(const ScraperAccount& account);
/// Keeps the preferred language, in which the stored descriptions go on being shown.
void deleteScraperAccount();

void saveScraperPreferredLanguage(const QString& language);

/// A stored value that makes no sense reads as its default.
[[nodiscard]] ScraperSettings getScraperSettings();
void saveScraperSettings(const ScraperSettings& settings);

/// What `metadata` leaves empty keeps its stored value. Does nothing for a game that is not in the library.
void saveScrapedMetadata(const QString& systemId, const QString& filename, const ScrapedMetadata& metadata);
void markFullyScraped(const QString& systemId, const QString& filename);
[[nodiscard]] bool isFullyScraped(const QString& systemId, const QString& filename);

/// Empty when the library has no such game.
[[nodiscard]] QString getRomPath(const QString& systemId, const QString& filename);

[[nodiscard]] QList<GameScrapeStatus> getGamesWithScrapeStatus(const DatabaseAdapter& db,
                                                               const QString& systemId);

} // namespace SqliteService
} // namespace lb
