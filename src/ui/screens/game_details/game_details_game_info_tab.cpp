/*
 * Supplies the texts of the game-info tab and decides when the preview video plays and is heard.
 * Opening the tab starts the video delay and a lookup of the scraper account. The end of the
 * delay, a changed game, a new video source and a changed setting all lead to applyPlayback, which
 * works out pause and mute afresh from the current state. The texts are read from the card at each
 * call, so gameChanged is all the view needs.
 */
#include "ui/screens/game_details/game_details_game_info_tab.h"

#include "base/game_utils.h"
#include "library/sqlite_config_provider.h"
#include "online/scraper/screen_scraper_service.h"
#include "ui/screens/game_details/game_details_card_list.h"
#include "ui/screens/game_list/system_games_list.h"

#include <QRegularExpression>

namespace lb {

void GameDetailsGameInfoTab::onShow() {
    connect(&card, &GameDetailsCardList::gameChanged, this, &GameDetailsGameInfoTab::gameChanged);
    connect(&card, &GameDetailsCardList::gameChanged, this, &GameDetailsGameInfoTab::applyPlayback);
    connect(preview(), &GamePreview::sourceChanged, this, &GameDetailsGameInfoTab::applyPlayback);
    // toggleVideoMute only changes the setting; the player's mute follows through this connection.
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this,
            &GameDetailsGameInfoTab::applyPlayback);
    // Runs once per opening: moving on to another game does not start the delay again.
    videoDelay.once(kVideoDelay, [this] { applyPlayback(); });
    checkScraperAccount();
}

QCoro::Task<> GameDetailsGameInfoTab::checkScraperAccount() {
    const Guard shown = guard();
    const bool signedIn = co_await ScreenScraperService::instance().hasSavedCredentials();
    // The tab can be left while the lookup is under way.
    if (!shown)
        co_return;
    hasScraperAccount = signedIn;
    emit gameChanged();
}

void GameDetailsGameInfoTab::toggleVideoMute() {
    SqliteConfigProvider::instance().toggleVideoSound();
}

void GameDetailsGameInfoTab::applyPlayback() {
    if (!isShown())
        return;
    // A video that cannot be seen is not heard either, and is later seen from its beginning.
    preview()->setPaused(isVideoDelayActive() || !card.hasDescription());
    preview()->setMuted(!videoSound());
    emit playbackChanged();
}

QString GameDetailsGameInfoTab::description() const {
    return GameUtils::cleanupDescription(card.description());
}

QString GameDetailsGameInfoTab::developer() const {
    return card.game().developer;
}

QString GameDetailsGameInfoTab::players() const {
    return card.game().players;
}

QString GameDetailsGameInfoTab::year() const {
    static const QRegularExpression fourDigits(R"(\d{4})");
    const QRegularExpressionMatch match = fourDigits.match(card.game().year);
    // A date such as "1994-03-11" gives "1994", and a text without four digits in a row, such as
    // "199X", is shown as it is.
    return match.hasMatch() ? match.captured() : card.game().year;
}

GamePreview* GameDetailsGameInfoTab::preview() const {
    return card.list().preview();
}

bool GameDetailsGameInfoTab::videoSound() {
    return SqliteConfigProvider::instance().config().videoSound;
}

} // namespace lb
