/*
 * Keeps one system's games in display order for the views, together with the selected row. An edit
 * finds its game by key, changes the row in place, and then moves it by binary search to where the
 * sort order wants it, so that views get a small move and no reset. New lists and releases go
 * through a full reset unless the games are unchanged. Replaced lists are freed on a pool thread.
 * Signals go out after the rows have changed, with the contents announced before the selection.
 */
#include "ui/screens/game_list/game_list_model.h"

#include "library/list_order.h"
#include "library/sqlite_config_provider.h"
#include "platform/free_memory.h"

#include <QThreadPool>

#include <algorithm>

namespace lb {
namespace {

// A new role needs an entry here, a case in data() and a name in roleNames().
enum Role {
    titleRole = Qt::UserRole,
    fileNameRole,
    isScrapedTitleRole,
    isFavoriteRole,
    systemNameRole,
    isScrapingRole,
    scrapeProgressRole,
    boxArtRole,
    fanartRole,
    wheelRole,
    screenshotRole,
};

// A template because setGames searches a plain list that is not yet an OrderedGames, while indexOf
// searches the rows.
template <typename Games>
int rowOf(const Games& games, const GameKey& key) {
    const auto found = std::ranges::find_if(games, [&](const GameModel& game) {
        return game.romname == key.fileName && game.romPath == key.romPath;
    });
    return found == games.end() ? -1 : static_cast<int>(found - games.begin());
}

/// Freeing a whole library's texts takes longer than a frame. What they took goes back to the system once
/// they are freed: given back any earlier, as when their page is deleted, it would stay with the allocator.
void discard(OrderedGames games) {
    if (games.isEmpty())
        return;
    // The task owns the games and empties them itself. Without that assignment they would live
    // until the task is destroyed, which is after the memory has been given back.
    QThreadPool::globalInstance()->start([games = std::move(games)]() mutable {
        games = {};
        giveBackFreedMemory();
    });
}

} // namespace

// The media finder is built from the member, since the parameter has been moved from by then. This
// needs listedSystem to stay declared before mediaFiles.
GameListModel::GameListModel(SystemModel system)
    : listedSystem(std::move(system)), mediaFiles(listedSystem) {}

GameListModel::~GameListModel() {
    discard(std::move(rows));
}

const SystemModel& GameListModel::systemOf(const GameModel& game) const {
    if (!isAggregate())
        return listedSystem;
    const QList<SystemModel>& systems = SqliteConfigProvider::instance().availableSystems();
    const auto own = std::ranges::find(systems, game.systemFolderName, &SystemModel::folderName);
    return own != systems.end() ? *own : listedSystem;
}

int GameListModel::indexOf(const GameKey& game) const {
    // A change is most often to the selected game, which a search among 250,000 games would take 3-4 ms to
    // reach. A path is one game's (the games' table keeps it unique), so no other row has that key.
    if (const GameModel* selected = selectedGame();
        selected && !game.romPath.isEmpty() && selected->key() == game)
        return selectedRow;
    return rowOf(rows, game);
}

QList<GameKey> GameListModel::gamesCalled(const QString& systemId, const QString& filename) const {
    QList<GameKey> found;
    for (const GameModel& game : rows) {
        // The file name is compared first, so that in an aggregate list the catalogue is searched
        // just for rows whose name matches.
        if (game.romname == filename && systemOf(game).id == systemId)
            found.append(game.key());
    }
    return found;
}

// Selecting the current row again emits nothing. Code that puts another game on the selected row
// therefore has to emit selectionChanged itself.
void GameListModel::select(int row) {
    if (row < 0 || row >= count() || row == selectedRow)
        return;
    selectedRow = row;
    emit selectionChanged();
}

void GameListModel::setGames(QList<GameModel> games) {
    mediaFiles.forgetAll();
    // An empty list takes the reset path even if the new one is empty too, because there is no
    // first or last row to report as changed.
    if (!rows.isEmpty() && rows == games) {
        // The same games in the same order: the views keep their items and their scroll position.
        discard(std::exchange(rows, OrderedGames(std::move(games))));
        emit dataChanged(index(0), index(count() - 1));
        emit contentsChanged();
        emit selectionChanged();
        return;
    }
    // Worked out before the reset, which discards the old rows, and before the new games are moved
    // away. After a release the stored key stands in for the selected game. A game that is gone
    // gives -1, which becomes row 0.
    const int selection = rowOf(games, selectedGame() ? selectedGame()->key() : releasedSelection);
    reset(OrderedGames(std::move(games)), std::max(selection, 0));
}

void GameListModel::release() {
    // A second release finds no selected game and so keeps the key stored by the first.
    if (const GameModel* game = selectedGame())
        releasedSelection = game->key();
    mediaFiles.forgetAll();
    reset({}, 0);
}

// The rows and the selected row change together between the begin and end calls, so a view that
// reacts to the reset finds a selection that fits the new list.
void GameListModel::reset(OrderedGames games, int selection) {
    beginResetModel();
    discard(std::exchange(rows, std::move(games)));
    selectedRow = selection;
    endResetModel();
    emit contentsChanged();
    emit countChanged();
    emit selectionChanged();
}

void GameListModel::setFavorite(const GameKey& game, bool favorite) {
    const int row = indexOf(game);
    if (row < 0)
        return;
    ++edits;
    rows.edit(row).isFavorite = favorite;
    emit dataChanged(index(row), index(row), {isFavoriteRole});
    // The selected row is left as it is, so another game may now be on it. That is why
    // selectionChanged is emitted whichever game was edited.
    moveGame(row, sortedPlaceOf(row));
    emit contentsChanged();
    emit selectionChanged();
}

// The row is found by the new contents' own key, so a game whose file name or path has changed is
// not found and nothing happens.
void GameListModel::replace(const GameModel& game) {
    const int row = indexOf(game.key());
    if (row < 0)
        return;
    ++edits;
    rows.edit(row) = game;
    mediaFiles.forget(game.key());
    emit dataChanged(index(row), index(row));
    emit contentsChanged();
    if (row == selectedRow)
        emit selectionChanged();

    const int place = sortedPlaceOf(row);
    if (place == row)
        return;
    // Copied, because selectedGame() points into the rows that are about to move. With row 5
    // selected, moving a game from row 2 to row 8 shifts the selected game to row 4, and the key
    // finds it there.
    const GameKey selection = selectedGame()->key();
    moveGame(row, place);
    emit contentsChanged();
    select(indexOf(selection));
}

void GameListModel::remove(const GameKey& game) {
    const int row = indexOf(game);
    if (row < 0)
        return;
    ++edits;
    beginRemoveRows({}, row, row);
    rows.removeAt(row);
    // Removing row 4 selects row 3, and removing row 0 selects the game that takes its place. Once
    // the list is empty the value is 0 and selectedGame() returns null.
    selectedRow = std::max(row - 1, 0);
    endRemoveRows();
    emit contentsChanged();
    emit countChanged();
    emit selectionChanged();
}

void GameListModel::moveSelectedToTop() {
    moveGame(selectedRow, 0);
    emit contentsChanged();
    select(0);
}

// Expects the other rows to be in order, with at most this one out of place. A game that belongs
// higher is searched for above its row, otherwise below. The 1 is taken off because the game
// leaves its old row: if row 1 belongs after row 3, the search stops at 4 and the place is 3. A
// game already in place gets its own row back.
int GameListModel::sortedPlaceOf(int row) const {
    const GameModel& game = rows[row];
    const auto first = rows.begin();
    if (row > 0 && comesBefore(game, rows[row - 1]))
        return static_cast<int>(std::upper_bound(first, first + row, game, comesBefore) - first);
    return static_cast<int>(std::lower_bound(first + row + 1, rows.end(), game, comesBefore) - first) - 1;
}

void GameListModel::moveGame(int from, int to) {
    if (from == to)
        return;
    // Qt wants the row before which the moved one lands, counted before the move, so going down
    // from 1 to 3 passes 4. It also refuses a move onto the same place, hence the early return.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    rows.move(from, to);
    endMoveRows();
}

std::optional<ScrapeProgress> GameListModel::scrapeOf(const GameModel& game) const {
    const ScrapingProvider& scraping = ScrapingProvider::instance();
    // The idle test comes first to spare each row the catalogue search in systemOf when nothing is
    // being scraped.
    return scraping.isIdle() ? std::nullopt : scraping.progressOf(systemOf(game).id, game.romname);
}

void GameListModel::noteScrapeProgress(const QString& systemId, const QString& filename) {
    for (const GameKey& game : gamesCalled(systemId, filename)) {
        const QModelIndex row = index(indexOf(game));
        emit dataChanged(row, row, {isScrapingRole, scrapeProgressRole});
    }
    // Emitted even if no listed game matches, and GamePreview listens to it to stop or resume its
    // video.
    emit scrapesChanged();
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || index.row() >= count())
        return {};
    const GameModel& game = rows[index.row()];
    switch (role) {
    case titleRole:
        return titleOf(game);
    case fileNameRole:
        return game.romname;
    case isScrapedTitleRole:
        return game.nameIsScrapedTitle;
    case isFavoriteRole:
        return game.isFavorite;
    case systemNameRole:
        return shortNameOf(systemOf(game));
    case isScrapingRole:
        return scrapeOf(game).has_value();
    case scrapeProgressRole:
        return scrapeOf(game).value_or(ScrapeProgress()).fraction;
    case boxArtRole:
        return mediaFiles.image(game, MediaType::kBox2d);
    case fanartRole:
        return mediaFiles.image(game, MediaType::kFanarts);
    case wheelRole:
        return mediaFiles.image(game, MediaType::kWheels);
    case screenshotRole:
        return mediaFiles.image(game, MediaType::kScreenshots);
    default:
        return {};
    }
}

QHash<int, QByteArray> GameListModel::roleNames() const {
    return {{titleRole, "title"},
            {fileNameRole, "fileName"},
            {isScrapedTitleRole, "isScrapedTitle"},
            {isFavoriteRole, "isFavorite"},
            {systemNameRole, "systemName"},
            {isScrapingRole, "isScraping"},
            {scrapeProgressRole, "scrapeProgress"},
            {boxArtRole, "boxArt"},
            {fanartRole, "fanart"},
            {wheelRole, "wheel"},
            {screenshotRole, "screenshot"}};
}

} // namespace lb
