// The card's scrape button. The page reads the game again when the scraper has changed it.

#include "audio/sfx_service.h"
#include "i18n/translation.h"
#include "online/scraper/screen_scraper_service.h"
#include "ui/screens/game_details/game_details_card_list.h"
#include "ui/screens/game_list/system_games_list.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

// Used both before a scrape, when no credentials are saved, and after one that reports them
// missing.
constexpr auto kSignInFirst = "Please log in to ScreenScraper in the Scraping tab first.";

} // namespace

// Without a scrape of this game the default value is given, whose isRunning is false.
CardScrape GameDetailsCardList::scrape() const {
    const std::optional<ScrapeProgress> progress = page.games()->scrapeOf(shownGame);
    return progress ? CardScrape{true, progress->fraction, translate(progress->status)} : CardScrape();
}

void GameDetailsCardList::tapScrape() {
    SfxService::instance().playNavSound();
    // Opens the tab that reports the progress; where the system lacks it, the current tab stays
    // and the scrape starts all the same.
    setTab(DetailTab::gameInfo);
    startSingleGameScrape(hasDescription());
}

QCoro::Task<> GameDetailsCardList::startSingleGameScrape(bool forceOverwrite) {
    // The flag covers a scrape that this card started for whichever game, the second test one of
    // the shown game that was started elsewhere.
    if (isScrapeUnderWay || scrape().isRunning)
        co_return;
    // Refuses a second press also while the account is being looked up.
    isScrapeUnderWay = true;
    const Guard shown = guard();
    // Every way out releases the flag, early returns included, but once the guard has lapsed the
    // card's members are left alone.
    const auto done = qScopeGuard([this, shown] {
        if (shown)
            isScrapeUnderWay = false;
    });
    // Bound to the game and system of the press, wherever the selection goes meanwhile.
    const GameModel game = shownGame;
    const SystemModel system = effectiveSystem;
    page.preview()->setPaused(true);
    if (system.id.isEmpty()) {
        AppNotification::showNotification("Error: System ID is missing.", ToastKind::error);
        co_return;
    }
    const bool signedIn = co_await ScreenScraperService::instance().hasSavedCredentials();
    // The card may have been left during the wait, so the guard is tested after each co_await
    // before a member is used.
    if (!shown)
        co_return;
    if (!signedIn) {
        AppNotification::showNotification(kSignInFirst);
        co_return;
    }

    const ScrapeRequest request{system.id, page.games()->media().folderOf(game), game.romname, game.name,
                                forceOverwrite};
    const ScrapeResult result = co_await ScreenScraperService::instance().scrapeSingleGame(request);
    if (!shown)
        co_return;

    if (result.message == "scrape_no_credentials")
        AppNotification::showNotification(kSignInFirst);
    else
        AppNotification::showNotification(translate(result.message),
                                          result.success ? ToastKind::success : ToastKind::error);
    // When the selection has moved on, the achievements in hand belong to another game and need no
    // reload.
    if (result.success && game == shownGame)
        gameAchievements.refresh();
}

} // namespace lb
