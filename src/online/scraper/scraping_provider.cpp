/*
 * Keeps one hash entry for each game being scraped and changes it before signalling, so a slot
 * that asks for the progress at once reads the new state.
 */
#include "online/scraper/scraping_provider.h"

namespace lb {

std::optional<ScrapeProgress> ScrapingProvider::progressOf(const QString& systemId,
                                                           const QString& filename) const {
    const auto found = running.constFind({systemId, filename});
    return found == running.cend() ? std::nullopt : std::optional(*found);
}

void ScrapingProvider::report(const QString& systemId, const QString& filename,
                              const ScrapeProgress& progress) {
    // Replaces an earlier entry for the same pair, so the first report opens a scrape.
    running.insert({systemId, filename}, progress);
    emit progressChanged(systemId, filename);
    notifyListeners();
}

void ScrapingProvider::finish(const QString& systemId, const QString& filename) {
    running.remove({systemId, filename});
    emit progressChanged(systemId, filename);
    notifyListeners();
}

} // namespace lb
