/*
 * Scrapes the selected game on request and keeps the list in step with the scraping provider.
 * Progress and new data reach the rows through the signals connected in followScrapes(); scrape()
 * itself only waits for the outcome and reports it.
 */
#include "ui/screens/game_list/system_games_list.h"

#include "audio/sfx_service.h"
#include "i18n/translation.h"
#include "online/scraper/scraping_provider.h"
#include "online/scraper/screen_scraper_service.h"
#include "ui/widgets/app_notification.h"

namespace lb {

void SystemGamesList::followScrapes() {
    const ScrapingProvider& scraping = ScrapingProvider::instance();
    connect(&scraping, &ScrapingProvider::progressChanged, &model, &GameListModel::noteScrapeProgress);
    connect(&scraping, &ScrapingProvider::gameUpdated, this,
            [this](const QString& systemId, const QString& filename) {
                // One file name can match several rows, and each of them is read again.
                for (const GameKey& game : model.gamesCalled(systemId, filename))
                    handleGameUpdated(game);
            });
}

void SystemGamesList::scrapeSelected() {
    if (model.selectedGame() && !model.isMusic())
        scrape(*model.selectedGame());
}

QCoro::Task<> SystemGamesList::scrape(GameModel game) {
    const SystemModel& own = model.systemOf(game);
    // A second press while the game is being scraped ends here, without a sound or a toast.
    if (own.id.isEmpty() || model.scrapeOf(game))
        co_return;
    SfxService::instance().playNavSound();

    const Guard shown = guard();
    const ScrapeRequest request{own.id, model.media().folderOf(game), game.romname, game.name};
    const ScrapeResult result = co_await ScreenScraperService::instance().scrapeSingleGame(request);
    // The page may have gone during the wait, and then the outcome is not announced.
    if (!shown)
        co_return;
    if (result.success)
        AppNotification::showNotification("Scraping completed", ToastKind::success);
    else
        AppNotification::showNotification("Scraping failed: " + translate(result.message), ToastKind::error);
}

} // namespace lb
