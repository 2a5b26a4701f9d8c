/*
 * Keeps a small summary of the library for the screens: systems with games, favourites and the
 * latest games. initialize reads it at once on the main connection, while later loads go through
 * reloadSummary, which reads on a worker and then notifies. A failed read leaves the old summary
 * in place and records the error.
 */
#include "data/sqlite_database_provider.h"

#include "base/logger_service.h"
#include "data/game_lists.h"
#include "data/worker_read.h"

#include <QPointer>

namespace lb {

void SqliteDatabaseProvider::initialize() {
    // A failed attempt leaves this false, so the next call tries again.
    if (initialized)
        return;
    try {
        summary = readSummary(SqliteService::getDatabase());
        initialized = true;
        lastError.clear();
        logLoaded();
    } catch (const std::exception& error) {
        fail("Error initializing database provider: " + errorText(error));
    }
    notifyListeners();
}

QCoro::Task<> SqliteDatabaseProvider::loadDatabase() {
    lastError.clear();
    const bool loaded = co_await reloadSummary("Error loading database: ");
    if (loaded)
        logLoaded();
}

QCoro::Task<> SqliteDatabaseProvider::refreshSystem(QString systemFolderName) {
    // The name serves only the error text; the whole summary is read again.
    const QString failureText = "Error refreshing " + systemFolderName + ": ";
    co_await reloadSummary(failureText);
}

QList<DatabaseGameModel> SqliteDatabaseProvider::getRecentlyPlayedGames(int count) const {
    return summary.recentGames.mid(0, std::max(count, 0));
}

SqliteDatabaseProvider::Summary SqliteDatabaseProvider::readSummary(DatabaseAdapter& db) {
    const QVariant systems = db.queryValue("SELECT COUNT(*) FROM app_systems s WHERE EXISTS (SELECT 1 FROM "
                                           "user_roms WHERE app_system_id = s.id)");
    return {.systems = systems.toInt(),
            .favorites = SqliteService::countFavorites(db),
            .recentGames = SqliteService::readRecentlyPlayedGames(db, kRecentGamesKept)};
}

QCoro::Task<bool> SqliteDatabaseProvider::reloadSummary(QString failureText) {
    // The object may be destroyed during the wait, so members are touched afterwards only while
    // this pointer holds.
    const QPointer alive(this);
    const int load = ++loadsStarted;
    bool loaded = false;
    try {
        const Summary read = co_await readOnWorker(&readSummary);
        loaded = true;
        // If load 2 ends before load 1, loadShown is 2 and the late result is dropped, since 1 > 2
        // is false.
        if (alive && load > loadShown) {
            summary = read;
            loadShown = load;
        }
    } catch (const std::exception& error) {
        if (alive)
            fail(failureText + errorText(error));
    }
    if (alive)
        notifyListeners();
    co_return loaded&& alive;
}

void SqliteDatabaseProvider::logLoaded() const {
    LoggerService::i(QString("Database loaded: %1 systems with games").arg(summary.systems));
}

void SqliteDatabaseProvider::fail(const QString& message) {
    lastError = message;
    LoggerService::e(message);
}

} // namespace lb
