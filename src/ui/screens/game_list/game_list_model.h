#pragma once

#include "models/ordered_games.h"
#include "online/scraper/scraping_provider.h"
#include "ui/screens/game_list/game_media.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <optional>

namespace lb {

/// The name under which lists show a game.
[[nodiscard]] inline const QString& titleOf(const GameModel& game) {
    return game.name.isEmpty() ? game.romname : game.name;
}

[[nodiscard]] inline const QString& shortNameOf(const SystemModel& system) {
    return system.shortName.isEmpty() ? system.realName : system.shortName;
}

/// The games of one system in display order, and the selection: what the title list, the grid and the
/// carousel show. A row is worked out when a view asks for it. An edit for a game that is not listed
/// changes nothing.
///
/// Roles: `title`, `fileName`, `isScrapedTitle`, `isFavorite`, `systemName`, `isScraping`, `scrapeProgress`,
/// and the paths `boxArt`, `fanart`, `wheel` and `screenshot`, each empty when there is no such file.
class GameListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)

public:
    explicit GameListModel(SystemModel system);
    ~GameListModel() override;

    [[nodiscard]] const SystemModel& system() const { return listedSystem; }
    [[nodiscard]] bool isAggregate() const { return isAggregateSystem(listedSystem); }
    [[nodiscard]] bool isMusic() const { return listedSystem.folderName == u"music"; }
    /// In "all" and "favorites" the game's own system, when the catalogue has it; otherwise `system`.
    [[nodiscard]] const SystemModel& systemOf(const GameModel& game) const;
    [[nodiscard]] const GameMedia& media() const { return mediaFiles; }

    [[nodiscard]] const OrderedGames& games() const { return rows; }
    [[nodiscard]] int count() const { return static_cast<int>(rows.size()); }
    /// -1 when the game is not listed.
    [[nodiscard]] int indexOf(const GameKey& game) const;
    /// Files of one name in different folders of a system share their metadata and media.
    [[nodiscard]] QList<GameKey> gamesCalled(const QString& systemId, const QString& filename) const;

    /// 0 in an empty list.
    [[nodiscard]] int selectedIndex() const { return selectedRow; }
    /// Null in an empty list. Copy the game before any wait or edit.
    [[nodiscard]] const GameModel* selectedGame() const {
        return rows.isEmpty() ? nullptr : &rows[selectedRow];
    }
    /// Ignores a row that does not exist. Views call `SystemGamesList::select`.
    void select(int row);

    /// The selection stays on its game, or else goes to the first.
    void setGames(QList<GameModel> games);
    /// Frees the games. The next `setGames` finds the selected one again.
    void release();

    /// Moves the game to its new place. The selection stays on its row, whichever game is then there.
    void setFavorite(const GameKey& game, bool favorite);
    /// Takes the game's new contents, looks for its pictures again and moves it to its new place. The
    /// selection stays on its game.
    void replace(const GameModel& game);
    /// Selects the game above it.
    void remove(const GameKey& game);
    void moveSelectedToTop();
    /// Notes a measured ratio. Nothing is announced: only the grid that measured it lays out by it.
    void setBoxArtRatio(int row, const QString& ratio) { rows.edit(row).box2dAspectRatio = ratio; }
    /// Counts the edits, so that a list that was read before one can be told from a fresh one.
    [[nodiscard]] int revision() const { return edits; }

    /// None unless the game is being scraped.
    [[nodiscard]] std::optional<ScrapeProgress> scrapeOf(const GameModel& game) const;
    /// Has the views read these games' `scrapeOf` again.
    void noteScrapeProgress(const QString& systemId, const QString& filename);

    [[nodiscard]] int rowCount(const QModelIndex& = {}) const override { return count(); }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    /// The games, their order or a game's data have changed. Comes before `selectionChanged`.
    void contentsChanged();
    /// Another row or another game is selected, or the selected game has new contents.
    void selectionChanged();
    void scrapesChanged();

private:
    void reset(OrderedGames games, int selection);
    [[nodiscard]] int sortedPlaceOf(int row) const;
    void moveGame(int from, int to);

    SystemModel listedSystem;
    GameMedia mediaFiles;
    OrderedGames rows;
    int selectedRow = 0;
    GameKey releasedSelection;
    int edits = 0;
};

} // namespace lb
