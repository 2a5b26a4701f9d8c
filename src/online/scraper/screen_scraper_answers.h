#pragma once

#include "models/scraper_models.h"

#include <QUrl>

namespace lb {

struct SystemModel;

/// A kind of media that the scraper can fetch.
struct ScraperMediaKind {
    /// Its name in `ScraperSettings::mediaTypes`.
    QString setting;
    /// One of `MediaType`.
    QString folder;
    /// The service's names for it, the better one first.
    QStringList wireTypes;
};

[[nodiscard]] QList<ScraperMediaKind> scraperMediaKinds();

/// Text from a service as it is stored: trimmed, with its HTML entities decoded.
[[nodiscard]] QString plainText(const QVariant& value);

/// Reading what ScreenScraper sends. `regions` are the user's, the most wanted first.
namespace ScreenScraperAnswers {

/// The "response" member of a body, whose JSON is repaired where the service is known to break it.
[[nodiscard]] std::optional<Row> readResponse(const QByteArray& body);

[[nodiscard]] ScraperAccount readAccount(const Row& user);

/// Whether the entry stands for a file that is no game.
[[nodiscard]] bool isPlaceholder(const Row& game);

[[nodiscard]] ScrapedMetadata readMetadata(const Row& game, const QStringList& regions,
                                           const QString& language);

/// Empty when the game has none. It holds both passwords: never log or store it.
[[nodiscard]] QUrl mediaAddress(const Row& game, const ScraperMediaKind& kind, const QStringList& regions);

/// The id of the listed system that goes by one of this system's names, or 0.
[[nodiscard]] int findSystem(const QVariantList& listed, const SystemModel& system);

} // namespace ScreenScraperAnswers
} // namespace lb
