/*
 * Reads the games of one system into the model and keeps the panel on screen in step with the
 * page's state. onShow() makes the connections and starts the first load; database changes load
 * again, while library changes only choose the panel anew. A selection change passes through
 * onSelectionChanged(), which does the light work during a run and the full work otherwise. The
 * launching flag holds back loads, and both it and awaitingGames reach the screen only through
 * updateContent().
 */
#include "ui/screens/game_list/system_games_list.h"

#include "audio/music_player_service.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "data/sqlite_database_provider.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/game_details/game_details_card_list.h"
#include "ui/screens/game_list/no_games_panel.h"
#include "ui/screens/game_views/games_carousel.h"
#include "ui/screens/game_views/games_grid.h"
#include "ui/screens/music/music_library.h"

namespace lb {
namespace {

/// Up to this many games are read and drawn within a few frames, and a loading panel that only flashed by
/// would look like a fault. A longer list shows its panel at once, so that the key that opened it answers.
constexpr int kGamesShownAtOnce = 10'000;
/// A short list that is slow all the same, as on a busy disk, still changes the screen before the key
/// seems lost.
constexpr Milliseconds kLoadingPanelDelay = Screen::kMostPreparing;

/// What the system's card says, whoever made the page.
int expectedCount(const SystemModel& system) {
    if (system.folderName == u"all")
        return SqliteConfigProvider::instance().totalGames();
    if (system.folderName == u"favorites")
        return SqliteDatabaseProvider::instance().totalFavorites();
    return system.romCount;
}

void logLoaded(const GameListModel& model) {
    LoggerService::i(QString("SystemGamesList: Loaded %1 games for ").arg(model.count()) +
                     model.system().folderName);
    if (!model.isMusic() || model.count() == 0)
        return;
    QStringList names;
    for (int row = 0; row < std::min(model.count(), 3); ++row)
        names.append(model.games()[row].name);
    LoggerService::i("SystemGamesList: First 3 music tracks: [" + names.join(", ") + "]");
}

void selectTrack(GameListModel& model, const GameModel& track) {
    const int row = model.indexOf(track.key());
    if (row < 0)
        return;
    model.select(row);
    LoggerService::i(QString("SystemGamesList: Initial focus set to playing track at index %1").arg(row));
}

} // namespace

SystemGamesList::SystemGamesList(SystemModel system)
    : Screen("SystemGamesListView"), model(std::move(system)) {}

void SystemGamesList::onShow() {
    connect(&model, &GameListModel::selectionChanged, this, &SystemGamesList::onSelectionChanged);
    connect(&movement, &SelectionPace::rested, this, &SystemGamesList::settleOnSelection);
    connect(&SqliteDatabaseProvider::instance(), &ChangeNotifier::changed, this, [this] { loadGames(); });
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this,
            &SystemGamesList::updateContent);
    connect(&GameService::instance(), &GameService::sessionClosed, this, &SystemGamesList::onGameEnded);
    connect(&WindowManager::instance(), &WindowManager::lifecycleChanged, this,
            &SystemGamesList::onLifecycleChanged);
    followScrapes();
    takeListInput();
    // Goes before loadGames(), which ends the preparing state: a load that finished without
    // waiting would otherwise have that state switched on again behind it.
    expectGames();
    loadGames();
}

void SystemGamesList::onLeave() {
    video.setSuspended(true);
    movement.reset();
    work.cancel();
    postGameSync.stop();
}

GameDetailsCardList* SystemGamesList::card() const {
    return qobject_cast<GameDetailsCardList*>(detailsPanel);
}

MusicLibrary* SystemGamesList::music() const {
    return qobject_cast<MusicLibrary*>(fullPanel);
}

QString SystemGamesList::caption() const {
    const GameModel* game = model.selectedGame();
    // In a list of several systems the caption follows the selected game; with nothing selected it
    // names the page's own system.
    return shortNameOf(game ? model.systemOf(*game) : system());
}

QCoro::Task<> SystemGamesList::loadGames() {
    if (!isShown() || loadInProgress || launching)
        co_return;
    const Guard shown = guard();
    const int revision = model.revision();
    loadInProgress = true;

    std::optional<QList<GameModel>> loaded;
    try {
        loaded = co_await GameService::loadGamesForSystem(system());
    } catch (const std::exception& error) {
        LoggerService::e("Error loading games: " + errorText(error));
    }
    if (!shown)
        co_return;
    // Cleared ahead of the repeat call below, which would otherwise turn back at the check at the
    // top.
    loadInProgress = false;
    // A launch that began during the wait has given up the games, and putting these back would
    // take memory from the emulator. awaitingGames stays true for the load that follows the game.
    if (launching)
        co_return;
    // What was read before a favourite or a deletion would undo it on screen.
    if (revision != model.revision()) {
        loadGames();
        co_return;
    }

    if (loaded)
        applyGames(std::move(*loaded));
    // Cleared after a failed read as well, so that the page leaves its loading state and shows the
    // rows the model still holds, or the empty panel if there are none.
    awaitingGames = false;
    // After the loading panel, the list's first frame has its glyphs as the page's would have had.
    if (shownContent == Loading && isReady())
        awaitPictures();
    updateContent();
    setPreparing(false);
}

void SystemGamesList::expectGames() {
    // A count of 10,000 still holds the page back for up to kLoadingPanelDelay; 10,001 shows it at
    // once.
    if (expectedCount(model.system()) > kGamesShownAtOnce) {
        loadingPanelDelay.stop();
        setPreparing(false);
        return;
    }
    setPreparing(true);
    loadingPanelDelay.once(kLoadingPanelDelay, [this] { setPreparing(false); });
}

void SystemGamesList::applyGames(QList<GameModel> loaded) {
    const MusicPlayerService& player = MusicPlayerService::instance();
    const std::optional<GameModel> track =
        model.isMusic() && player.isStarted() ? player.currentTrack() : std::nullopt;
    model.setGames(std::move(loaded));
    logLoaded(model);
    // The track is looked up by its key in the new rows. If it is not among them, the selection
    // stays where setGames() left it.
    if (track)
        selectTrack(model, *track);
}

void SystemGamesList::select(int row) {
    model.select(row);
}

void SystemGamesList::onSelectionChanged() {
    const GameModel* game = model.selectedGame();
    const GameKey selected = game ? game->key() : GameKey();
    // std::exchange stores the new key and gives back the old one, so the preview stops for a
    // different game but not when the same one is announced again.
    if (std::exchange(currentGame, selected) != selected)
        video.stop();
    emit captionChanged();

    // What a fast move skips is made up for by the rested signal, which calls settleOnSelection()
    // 300 ms after the last move.
    if (movement.isFast())
        work.updateBackground();
    else
        settleOnSelection();
}

void SystemGamesList::settleOnSelection() {
    work.run();
    video.schedule();
}

void SystemGamesList::handleGameUpdated(const GameKey& game) {
    const int row = model.indexOf(game);
    if (row < 0)
        return;
    const GameModel listed = model.games()[row];
    std::optional<GameModel> fresh =
        GameService::getGameDetails(model.systemOf(listed), game.fileName, game.romPath);
    if (!fresh)
        return;
    // The fresh record replaces the whole row, so the name that the old row carried has to be
    // copied across first.
    fresh->systemRealName = listed.systemRealName;
    if (game == currentGame)
        video.stop();
    model.replace(*fresh);
}

void SystemGamesList::handleFavoriteToggled(const GameKey& game, bool favorite) {
    model.setFavorite(game, favorite);
}

void SystemGamesList::handleGameDeleted(const GameKey& game) {
    model.remove(game);
    updateContent();
}

// The order of the tests decides. After a game, launching is false but awaitingGames is still
// true, so the page shows Loading; testing the count first could show Empty for a list that is
// merely unread.
SystemGamesList::Content SystemGamesList::wantedContent() const {
    if (launching)
        return Launching;
    if (awaitingGames)
        return Loading;
    if (model.count() == 0)
        return Empty;
    if (model.isMusic())
        return Music;
    const QString& mode = SqliteConfigProvider::instance().config().gameViewMode;
    // A mode that is neither "grid" nor "carousel" gives the title list.
    return mode == u"grid" ? Grid : mode == u"carousel" ? Carousel : List;
}

void SystemGamesList::updateContent() {
    const Content wanted = wantedContent();
    // An unchanged answer keeps the present panel and its state. Without this test, each change
    // notice from the library would build the panel anew.
    if (!isShown() || wanted == shownContent)
        return;
    dropChild(fullPanel);
    dropChild(detailsPanel);
    shownContent = wanted;
    switch (wanted) {
    case Empty:
        fullPanel = showChild<NoGamesPanel>(*this);
        break;
    case Music:
        fullPanel = showChild<MusicLibrary>(*this);
        break;
    case List:
        detailsPanel = showChild<GameDetailsCardList>(*this);
        break;
    case Grid:
        fullPanel = showChild<GamesGrid>(*this);
        break;
    case Carousel:
        fullPanel = showChild<GamesCarousel>(*this);
        break;
    case Loading:
    case Launching:
        break;
    }
    emit contentChanged();
}

} // namespace lb
