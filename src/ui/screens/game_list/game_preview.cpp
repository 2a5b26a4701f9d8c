/*
 * Plays the selected game's video after a delay, by setting a source that a player item opens and
 * reports back on. schedule() starts the wait, open() sets the source when it ends, and stop()
 * undoes either. Suspension, the setting and a running scrape each keep a video from opening. The
 * music is ducked while an opened video plays unpaused with its sound setting on.
 */
#include "ui/screens/game_list/game_preview.h"

#include "audio/music_player_service.h"
#include "base/logger_service.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/game_list/game_list_model.h"

namespace lb {
namespace {

const ConfigModel& settings() {
    return SqliteConfigProvider::instance().config();
}

} // namespace

GamePreview::GamePreview(const GameListModel& games) : games(games), enabled(settings().showGameInfo) {
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &GamePreview::onConfigChanged);
    connect(&games, &GameListModel::scrapesChanged, this, &GamePreview::followScrape);
}

void GamePreview::schedule() {
    if (!suspended && file.isEmpty() && !wait.isActive())
        wait.once(kDelay, [this] { open(); });
}

void GamePreview::stop() {
    wait.stop();
    if (file.isEmpty())
        return;
    file.clear();
    setReady(false);
    emit sourceChanged();
}

void GamePreview::setSuspended(bool on) {
    suspended = on;
    if (suspended)
        stop();
}

void GamePreview::open() {
    const GameModel* game = games.selectedGame();
    const QString path = game && enabled ? games.media().video(*game) : QString();
    // Noted before the return, so that followScrape knows to schedule again once the scrape has
    // ended.
    waitsForScrape = game && games.scrapeOf(*game);
    if (path.isEmpty() || waitsForScrape)
        return;
    // Both are reset before the source is announced, so the new video does not inherit the last
    // one's state.
    setMuted(true);
    setPaused(false);
    file = QUrl::fromLocalFile(path);
    emit sourceChanged();
}

void GamePreview::setMuted(bool on) {
    if (std::exchange(muted, on) != on)
        emit playbackChanged();
}

void GamePreview::setPaused(bool on) {
    if (std::exchange(paused, on) == on)
        return;
    updateMusicDucking();
    emit playbackChanged();
}

void GamePreview::playerFailed(const QString& error) {
    LoggerService::e("Error initializing video in LIST view: " + error);
    // Not from within the player's own signal.
    wait.once(0ms, [this] { stop(); });
}

void GamePreview::setReady(bool on) {
    // A player that reports itself opened after stop() has cleared the file is ignored.
    on = on && !file.isEmpty();
    if (std::exchange(ready, on) == on)
        return;
    updateMusicDucking();
    emit readyChanged();
}

void GamePreview::onConfigChanged() {
    if (suspended) {
        // Just the setting is noted here; a later schedule() acts on it.
        enabled = settings().showGameInfo;
        return;
    }
    if (std::exchange(enabled, settings().showGameInfo) != settings().showGameInfo) {
        if (!enabled)
            stop();
        else
            schedule();
    }
    // The sound setting may have changed even if the preview setting has not.
    updateMusicDucking();
}

void GamePreview::followScrape() {
    // A scrape may replace the video, which Windows refuses while a player has it open, paused or not.
    const GameModel* game = games.selectedGame();
    const bool wasWaiting = std::exchange(waitsForScrape, game && games.scrapeOf(*game));
    if (waitsForScrape)
        stop();
    else if (wasWaiting)
        schedule();
}

void GamePreview::updateMusicDucking() const {
    // In the music system the ducking is left alone.
    if (!games.isMusic())
        MusicPlayerService::instance().setDucked(ready && !paused && settings().videoSound);
}

} // namespace lb
