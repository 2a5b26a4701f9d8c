// The scraping of metadata and media.

#include "app/application.h"
#include "data/sqlite_database_provider.h"
#include "library/sqlite_config_provider.h"
#include "online/scraper/scraping_provider.h"
#include "online/scraper/screen_scraper_service.h"
#include "online/scraper/steam_scraper_service.h"
#include "ui/widgets/image_cache.h"

namespace lb {

// Reads SqliteDatabaseProvider and SqliteConfigProvider through their instances, and connects the
// signals before the first Steam scrape so that its results are heard.
void Application::startScrapers() {
    auto& scraping = create<ScrapingProvider>();
    auto& database = SqliteDatabaseProvider::instance();
    connect(&scraping, &ScrapingProvider::gameUpdated, &database, [&database] { database.refresh(); });
    // The cache is looked up at each signal, since it may not exist yet.
    connect(&scraping, &ScrapingProvider::mediaChanged, &scraping, [](const QString& path) {
        if (ImageCache::exists())
            ImageCache::instance().evict(path);
    });
    create<ScreenScraperService>();

    auto& steam = create<SteamScraperService>();
    // Only the folder name "steam" starts a scrape; a scan of any other folder passes without
    // effect.
    connect(&SqliteConfigProvider::instance(), &SqliteConfigProvider::systemScanned, &scraping,
            [&steam](const QString& folderName) {
                if (folderName == "steam")
                    steam.scrapeSteamGames();
            });
    // Runs once without waiting for a scan to be reported.
    steam.scrapeSteamGames();
}

} // namespace lb
