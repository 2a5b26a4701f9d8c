#include "data/rom_scan.h"

#include "base/logger_service.h"
#include "data/game_rows.h"
#include "data/kept_games.h"
#include "data/rom_listing.h"
#include "data/system_catalogue.h"
#include "data/title_ids.h"
#include "data/worker_read.h"

#include <QDeadlineTimer>
#include <QPromise>

#include <span>

namespace lb::SqliteDatabaseService {
namespace {

/// How long the scan may write before the screens get their turn.
constexpr Milliseconds kWriteSlice = 6ms;

// Many small transactions fill the journal quickly. With room for 32 MB, folding it into the main file can
// wait for `checkpointOnWorker` between two systems.
constexpr auto kLongJournal = "PRAGMA wal_autocheckpoint = 8192";

// A new row names no emulator, so that it follows whichever the user picks for its system.
constexpr auto kInsertRom = R"(
    INSERT INTO user_roms (app_system_id, filename, rom_path, title_id, title_name)
    VALUES (?, ?, ?, NULLIF(?, ''), NULLIF(?, ''))
    ON CONFLICT (rom_path) DO UPDATE SET title_id = COALESCE(excluded.title_id, title_id),
                                         title_name = COALESCE(excluded.title_name, title_name),
                                         updated_at = datetime('now'))";

struct ScanPlan {
    QList<RomEntry> games;
    /// The stored paths of files that are gone.
    QStringList orphans;
    /// Found games new to the table, which may get back what was kept of them, each with the path that
    /// finds it.
    QHash<QString, QString> returning;
};

/// All the reading of a scan. Runs on a worker.
ScanPlan planScan(DatabaseAdapter& db, const QString& systemId, const RomSearch& search,
                  QStringList unavailableFolders,
                  const std::optional<SwitchTitleExtractor::Keys>& switchKeys) {
    auto [games, failures, emptyFolders] = listRoms(search);
    for (const auto& [folder, error] : std::as_const(failures)) {
        LoggerService::e("Error scanning standard path " + folder + ": " + error);
        unavailableFolders.append(folder);
    }
    unavailableFolders += emptyFolders;
    filterM3uReferencedFiles(games);
    filterDeduplicatedRoms(games);

    QSet<QString> found;
    found.reserve(games.size());
    for (RomEntry& game : games) {
        if (search.stop.stop_requested())
            return {};
        readTitle(game, switchKeys);
        found.insert(game.path);
    }

    const QStringList stored =
        db.prepare("SELECT rom_path FROM user_roms WHERE app_system_id = ?").bind(systemId).texts();
    QStringList orphans = stored;
    orphans.removeIf(
        [&](const QString& path) { return found.contains(path) || isInAnyFolder(path, unavailableFolders); });

    // A rescan that finds what it found before, and a first scan, have nothing to give back.
    QSet<QString> returning;
    if (!orphans.isEmpty() || KeptGames::anyKept(db)) {
        const QSet<QString> storedPaths(stored.begin(), stored.end());
        for (const RomEntry& game : std::as_const(games))
            if (!storedPaths.contains(game.path))
                returning.insert(game.path);
    }
    return {games, orphans, KeptGames::keptPaths(db, returning, orphans)};
}

size_t calculateOptimalBatchSize(size_t gameCount) {
    return gameCount <= 50 ? 10 : gameCount <= 200 ? 20 : 25;
}

/// Writes whole batches for one slice of time, and gives the games that are left.
std::span<const RomEntry> insertSome(const QString& systemId, std::span<const RomEntry> games,
                                     size_t batchSize, const QHash<QString, QString>& returning) {
    DatabaseAdapter& db = SqliteService::getDatabase();
    db.execute(kLongJournal);
    Statement insert = db.prepare(kInsertRom);
    std::optional<KeptGames::GiveBack> giveBack;
    if (!returning.isEmpty())
        giveBack.emplace(db);
    const QDeadlineTimer slice(kWriteSlice, Qt::PreciseTimer);
    do {
        const auto batch = games.first(std::min(batchSize, games.size()));
        db.transaction([&] {
            for (const RomEntry& game : batch) {
                insert.run(systemId, game.filename, game.path, game.titleId, game.titleName);
                if (const auto kept = returning.constFind(game.path); giveBack && kept != returning.cend())
                    giveBack->run(game.path, *kept, systemId, game.filename);
            }
        });
        games = games.subspan(batch.size());
    } while (!games.empty() && !slice.hasExpired());
    return games;
}

QCoro::Task<ScanSummary> performSystemScan(ScanRequest request) {
    const QString systemId = request.system.id;
    const RomSearch search{.folders = request.folders.pathsOf(systemId),
                           .extensions = SqliteService::getExtensionsForSystem(systemId) << "steam",
                           .recursive = request.system.recursiveScan,
                           .ignoreHidden = request.ignoreHiddenFiles,
                           .stop = request.stop};
    const auto read = [systemId, search, switchKeys = switchKeysFor(systemId),
                       unavailable = request.folders.unavailable](DatabaseAdapter& db) {
        return planScan(db, systemId, search, unavailable, switchKeys);
    };
    const ScanPlan plan = co_await readOnWorker(read);
    throwIfScanStopped(request.stop);

    const int stored = SqliteService::getRomCountForSystem(systemId);
    SqliteService::deleteRoms(plan.orphans);
    const int kept = SqliteService::getRomCountForSystem(systemId);

    const size_t batchSize = calculateOptimalBatchSize(plan.games.size());
    for (std::span<const RomEntry> left = plan.games; !left.empty();) {
        left = insertSome(systemId, left, batchSize, plan.returning);
        co_await Clock::delay(0ms);
        throwIfScanStopped(request.stop);
    }
    co_return ScanSummary{.added = std::max(SqliteService::getRomCountForSystem(systemId) - kept, 0),
                          .removed = stored - kept};
}

/// Settled by the scan or by its time limit, whichever comes first.
class ScanOutcome {
public:
    ScanOutcome() { promise.start(); }

    [[nodiscard]] QFuture<ScanSummary> future() { return promise.future(); }

    void settle(const ScanSummary& summary) {
        if (promise.addResult(summary))
            promise.finish();
    }

private:
    QPromise<ScanSummary> promise;
};

QCoro::Task<> scanInto(std::shared_ptr<ScanOutcome> outcome, ScanRequest request) {
    try {
        const ScanSummary summary = co_await performSystemScan(request);
        outcome->settle(summary);
    } catch (const std::exception& error) {
        outcome->settle({.error = errorText(error)});
    }
}

} // namespace

QCoro::Task<ScanSummary> scanSystemRoms(ScanRequest request) {
    const QString name = request.system.realName;
    if (request.system.id.isEmpty()) {
        const ScanSummary refused{.error = "System without ID: " + name};
        LoggerService::e(refused.error);
        co_return refused;
    }

    std::stop_source stop;
    const std::stop_token callersStop = std::exchange(request.stop, stop.get_token());
    const std::stop_callback stopWithCaller(callersStop, [&] { stop.request_stop(); });

    // The scan is not awaited directly: a worker can hang for ever on a dead network share.
    const auto outcome = std::make_shared<ScanOutcome>();
    Timer limit;
    limit.once(kScanTimeLimit, [stop, outcome, name]() mutable {
        stop.request_stop();
        outcome->settle({.error = "Timeout scanning " + name});
    });
    scanInto(outcome, request);

    QFuture<ScanSummary> settled = outcome->future();
    const ScanSummary summary = co_await settled;
    if (summary.failed() && !callersStop.stop_requested())
        LoggerService::e("Error or timeout scanning " + name + ": " + summary.error);
    co_return summary;
}

} // namespace lb::SqliteDatabaseService
