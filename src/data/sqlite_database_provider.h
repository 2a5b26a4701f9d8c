#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "models/database_game_model.h"

#include <QCoroTask>

namespace lb {

class DatabaseAdapter;

/// What the screens know about the library as a whole, and the signal that it has changed.
///
/// It keeps a summary and never the games themselves, so it costs the same for a library of any size.
/// Each load notifies once, when it ends. None throws: a failure keeps the summary and sets `error`.
class SqliteDatabaseProvider : public ChangeNotifier, public AppWide<SqliteDatabaseProvider> {
    Q_OBJECT

public:
    static constexpr int kRecentGamesKept = 8;

    /// The first load, done at once so that the first frame has the recent game. Later calls do nothing.
    void initialize();

    /// Reads the summary again, on a worker.
    QCoro::Task<> loadDatabase();
    QCoro::Task<> refresh() { return loadDatabase(); }

    /// Takes note that one system's games have changed.
    QCoro::Task<> refreshSystem(QString systemFolderName);

    [[nodiscard]] bool isInitialized() const { return initialized; }

    /// The last failure since the last full load began; empty when there was none.
    [[nodiscard]] const QString& error() const { return lastError; }

    /// Music is not counted.
    [[nodiscard]] int totalFavorites() const { return summary.favorites; }

    /// The latest first, and no more than `kRecentGamesKept`.
    [[nodiscard]] QList<DatabaseGameModel> getRecentlyPlayedGames(int count) const;

private:
    struct Summary {
        int systems = 0;
        int favorites = 0;
        QList<DatabaseGameModel> recentGames;
    };

    [[nodiscard]] static Summary readSummary(DatabaseAdapter& db);
    /// Notifies when it ends. False after a failure, and when this object is gone.
    QCoro::Task<bool> reloadSummary(QString failureText);
    void logLoaded() const;
    void fail(const QString& message);

    Summary summary;
    QString lastError;
    bool initialized = false;
    /// Loads are numbered, so that a slow one never replaces the result of a later one.
    int loadsStarted = 0;
    int loadShown = 0;
};

} // namespace lb
