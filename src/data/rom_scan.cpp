#include "data/rom_scan.h"

#include "base/frame_rhythm.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/checkpoint.h"
#include "data/game_rows.h"
#include "data/kept_games.h"
#include "data/rom_listing.h"
#include "data/sqlite_service.h"
#include "data/system_catalogue.h"
#include "data/title_ids.h"

#include <QDeadlineTimer>
#include <QPromise>

#include <algorithm>
#include <span>

namespace lb::SqliteDatabaseService {
namespace {

/// How long the scan may write before the screens get their turn, when no window draws frames.
constexpr Milliseconds kWriteSlice = 6ms;

// Many small transactions fill the journal quickly: about a page a game. With room for 256 MB, folding it
// into the main file waits for `checkpointOnWorker` between two systems even for a system of 25,000 games,
// whose writing would otherwise stop on the UI thread to copy the journal and flush both files.
constexpr auto kLongJournal = "PRAGMA wal_autocheckpoint = 65536";

// Folding the journal of 25,000 games takes longer than the pause after the system, and the next system waits
// for it. So a worker folds what is written every so many games, while the rest is written, and the pause has
// only what came after. A fold needs room before the system's end, or the pause would wait for it instead.
constexpr qsizetype kGamesBetweenFolds = 8192;
constexpr qsizetype kGamesAfterAFold = kGamesBetweenFolds / 2;

// A new row names no emulator, so that it follows whichever the user picks for its system. One statement
// writes a whole batch: SQLite takes its rows one after the other, so a row that meets one stored before,
// or one earlier in the same statement, updates it just as a statement of its own would.
constexpr auto kInsertRoms = R"(
    INSERT INTO user_roms (app_system_id, filename, rom_path, title_id, title_name)
    VALUES %1
    ON CONFLICT (rom_path) DO UPDATE SET title_id = COALESCE(excluded.title_id, title_id),
                                         title_name = COALESCE(excluded.title_name, title_name),
                                         updated_at = datetime('now'))";
constexpr auto kRomValues = "(?, ?, ?, NULLIF(?, ''), NULLIF(?, ''))";
// A game's texts in the plan, in this order.
enum GameText : qsizetype { kFilename, kPath, kTitleId, kTitleName, kTextsOfAGame };

// A batch of games that are all stored, each with exactly the path it was found with, rewrites their rows as
// the insert's conflicts would, but finds each by the row id that the plan read rather than through the
// path's index. A row that is gone or holds another path since is left alone and counted out.
constexpr auto kRewriteRoms = R"(
    UPDATE user_roms SET title_id = COALESCE(found.column2, title_id),
                         title_name = COALESCE(found.column3, title_name),
                         updated_at = datetime('now')
    FROM (VALUES %1) AS found
    WHERE user_roms.rowid = found.column1 AND user_roms.rom_path = found.column4 COLLATE BINARY)";
constexpr auto kStoredRomValues = "(?, NULLIF(?, ''), NULLIF(?, ''), ?)";

} // namespace

/// Texts in UTF-8 one after the other in one block, so that a system's worth is two allocations.
class Utf8Texts {
public:
    void append(const QString& text) { append(QByteArrayView(text.toUtf8())); }

    void append(QByteArrayView text) {
        bytes += text;
        ends.append(bytes.size());
    }

    [[nodiscard]] QByteArrayView at(qsizetype index) const {
        const qsizetype begin = index == 0 ? 0 : ends.at(index - 1);
        return QByteArrayView(bytes).sliced(begin, ends.at(index) - begin);
    }

private:
    QByteArray bytes;
    QList<qsizetype> ends;
};

struct ScanPlan {
    QList<RomEntry> games;
    /// What the writing binds for each game, in the order of its parameters after the system's id: made
    /// by the worker, so that the UI thread only hands the texts to SQLite.
    Utf8Texts texts;
    /// For each game, the row id of its stored row in digits when the row holds exactly its path; else empty.
    Utf8Texts storedRows;
    /// The stored paths of files that are gone.
    QStringList orphans;
    /// Found games new to the table, which may get back what was kept of them, each with the path that
    /// finds it.
    QHash<QString, QString> returning;
};

/// A scan's reading, begun on a worker.
class ScanPlanning : public BegunOnWorker<ScanPlan> {
public:
    using BegunOnWorker::BegunOnWorker;
};

/// What a system's folders hold, which a plan sets against the stored rows.
struct FoundGames {
    QList<RomEntry> games;
    Utf8Texts texts;
    QSet<QString> paths;
    /// The folders that could not be read or were empty, whose stored games stay.
    QStringList unavailableFolders;
};

/// A listing of a system's folders, begun on a worker.
class SystemListing : public BegunOnWorker<FoundGames> {
public:
    using BegunOnWorker::BegunOnWorker;
};

namespace {

/// The reading of a scan that touches no row. Runs on a worker.
FoundGames findGames(const RomSearch& search, QStringList unavailableFolders,
                     const std::optional<SwitchTitleExtractor::Keys>& switchKeys) {
    auto [games, failures, emptyFolders] = listRoms(search);
    for (const auto& [folder, error] : std::as_const(failures)) {
        LoggerService::e("Error scanning standard path " + folder + ": " + error);
        unavailableFolders.append(folder);
    }
    unavailableFolders += emptyFolders;
    filterM3uReferencedFiles(games);
    filterDeduplicatedRoms(games);

    FoundGames found;
    found.paths.reserve(games.size());
    for (RomEntry& game : games) {
        if (search.stop.stop_requested())
            return {};
        readTitle(game, switchKeys);
        found.paths.insert(game.path);
        for (const QString* text : {&game.filename, &game.path, &game.titleId, &game.titleName})
            found.texts.append(*text);
    }
    found.games = std::move(games);
    found.unavailableFolders = std::move(unavailableFolders);
    return found;
}

/// The rest of a scan's reading: the stored rows that the found games meet. Runs on a worker.
ScanPlan planScan(DatabaseAdapter& db, const QString& systemId, FoundGames found,
                  const std::stop_token& stop) {
    // A listing cut short must not make orphans of the games that it did not reach.
    if (stop.stop_requested())
        return {};
    const QList<RomEntry>& games = found.games;
    QStringList stored;
    QHash<QString, qint64> storedRows;
    Statement rows = db.prepare("SELECT rowid, rom_path FROM user_roms WHERE app_system_id = ?");
    for (rows.bind(systemId); rows.step();) {
        stored.append(rows.text(1));
        storedRows.insert(stored.constLast(), rows.integer(0));
    }
    QStringList orphans = stored;
    orphans.removeIf([&](const QString& path) {
        return found.paths.contains(path) || isInAnyFolder(path, found.unavailableFolders);
    });

    // A rescan that finds what it found before, and a first scan, have nothing to give back.
    QSet<QString> returning;
    if (!orphans.isEmpty() || KeptGames::anyKept(db))
        for (const RomEntry& game : games)
            if (!storedRows.contains(game.path))
                returning.insert(game.path);
    Utf8Texts rowIds;
    for (const RomEntry& game : games) {
        const auto row = storedRows.constFind(game.path);
        rowIds.append(QByteArrayView(row == storedRows.cend() ? QByteArray() : QByteArray::number(*row)));
    }
    return {games, std::move(found.texts), std::move(rowIds), orphans,
            KeptGames::keptPaths(db, returning, orphans)};
}

qsizetype calculateOptimalBatchSize(qsizetype gameCount) {
    return gameCount <= 50 ? 10 : gameCount <= 200 ? 20 : 25;
}

/// Writes the games of one system, one transaction and one statement a batch.
class RomWriter {
public:
    RomWriter(const QString& systemId, const ScanPlan& plan)
        : db(SqliteService::getDatabase()), systemId(systemId), systemIdText(systemId.toUtf8()), plan(plan),
          batchSize(calculateOptimalBatchSize(plan.games.size())) {
        db.execute(kLongJournal);
        if (!plan.returning.isEmpty())
            giveBack.emplace(db);
    }

    /// Writes whole batches until the next frame is due; false once every game is written.
    bool writeSome() {
        const QDeadlineTimer slice = FrameRhythm::untilNextFrame(kWriteSlice);
        do {
            const qsizetype first = written;
            const auto rows = std::min(batchSize, plan.games.size() - first);
            const std::span batch(plan.games.constData() + first, rows);
            const auto write = [&] { insertFor(rows).bindTexts(textsOf(first, rows)).finish(); };
            // A statement on its own is a transaction of its own, which SQLite commits as it ends. Between
            // BEGIN and COMMIT it would first copy aside each page that the statement changes, so that a
            // failure could undo the statement alone, which here is the whole transaction anyway.
            if (givesBackAny(batch))
                db.transaction([&] {
                    write();
                    // Only the game's own row is touched, which the rest of its batch leaves as it is.
                    for (const RomEntry& game : batch)
                        if (const auto kept = plan.returning.constFind(game.path);
                            kept != plan.returning.cend())
                            giveBack->run(game.path, *kept, systemId, game.filename);
                });
            else if (allStored(first, rows))
                // Should a row have gone or changed since the plan read it, the insert writes what the
                // rewrite missed, as it would have on its own.
                db.transaction([&] {
                    if (rewriteFor(rows).bindTexts(storedTextsOf(first, rows)).finish() < rows)
                        write();
                });
            else
                write();
            written += rows;
        } while (written < plan.games.size() && !slice.hasExpired());
        return written < plan.games.size();
    }

    [[nodiscard]] qsizetype gamesWritten() const { return written; }

private:
    [[nodiscard]] bool givesBackAny(std::span<const RomEntry> batch) const {
        return giveBack && std::ranges::any_of(batch, [&](const RomEntry& game) {
                   return plan.returning.contains(game.path);
               });
    }

    [[nodiscard]] bool allStored(qsizetype first, qsizetype rows) const {
        for (qsizetype game = first; game < first + rows; ++game)
            if (plan.storedRows.at(game).isEmpty())
                return false;
        return true;
    }

    /// Only the last batch of a system can be shorter, so two statements of each kind serve it.
    struct Statements {
        std::optional<Statement> fullBatch, lastBatch;
    };

    Statement& statementFor(Statements& statements, const char* sql, const char* values, qsizetype rows) {
        std::optional<Statement>& statement = rows == batchSize ? statements.fullBatch : statements.lastBatch;
        if (!statement)
            statement.emplace(db.prepare(QString(sql).arg(QStringList(rows, values).join(", "))));
        return *statement;
    }

    Statement& insertFor(qsizetype rows) { return statementFor(inserts, kInsertRoms, kRomValues, rows); }

    Statement& rewriteFor(qsizetype rows) {
        return statementFor(rewrites, kRewriteRoms, kStoredRomValues, rows);
    }

    [[nodiscard]] QByteArrayView textOf(qsizetype game, GameText text) const {
        return plan.texts.at(game * kTextsOfAGame + text);
    }

    std::span<const QByteArrayView> textsOf(qsizetype first, qsizetype rows) {
        batchTexts.clear();
        for (qsizetype game = first; game < first + rows; ++game) {
            batchTexts.push_back(systemIdText);
            for (const GameText text : {kFilename, kPath, kTitleId, kTitleName})
                batchTexts.push_back(textOf(game, text));
        }
        return batchTexts;
    }

    std::span<const QByteArrayView> storedTextsOf(qsizetype first, qsizetype rows) {
        batchTexts.clear();
        for (qsizetype game = first; game < first + rows; ++game)
            for (const QByteArrayView text : {plan.storedRows.at(game), textOf(game, kTitleId),
                                              textOf(game, kTitleName), textOf(game, kPath)})
                batchTexts.push_back(text);
        return batchTexts;
    }

    DatabaseAdapter& db;
    const QString systemId;
    const QByteArray systemIdText;
    const ScanPlan& plan;
    const qsizetype batchSize;
    qsizetype written = 0;
    std::vector<QByteArrayView> batchTexts;
    Statements inserts, rewrites;
    std::optional<KeptGames::GiveBack> giveBack;
};

/// Folds the journal into the main file on a worker while a large system is written.
class FoldingAsItGrows {
public:
    explicit FoldingAsItGrows(qsizetype games) : games(games) {}

    void after(qsizetype written) {
        if (written < nextFold || games - written < kGamesAfterAFold || (folding && !folding->isReady()))
            return;
        folding.emplace(SqliteService::checkpointOnWorker());
        nextFold = written + kGamesBetweenFolds;
    }

    /// So that the fold in the pause after the system is not turned away by one still running.
    QCoro::Task<> finished() {
        if (folding)
            co_await *folding;
    }

private:
    const qsizetype games;
    qsizetype nextFold = kGamesBetweenFolds;
    std::optional<QCoro::Task<>> folding;
};

QCoro::Task<ScanSummary> performSystemScan(ScanRequest request) {
    const QString systemId = request.system.id;
    const std::shared_ptr<ScanPlanning> planning =
        request.planning ? request.planning : planSystemScan(request);
    ScanPlan plan = co_await planning->result();
    throwIfScanStopped(request.stop);

    const auto countRows = [&] {
        return request.countsGames ? SqliteService::getRomCountForSystem(systemId) : 0;
    };
    const int stored = countRows();
    // A rescan that finds every stored file removes nothing, and so keeps as many rows as it found.
    int kept = stored;
    if (!plan.orphans.isEmpty()) {
        SqliteService::deleteRoms(plan.orphans);
        kept = countRows();
    }

    RomWriter writer(systemId, plan);
    FoldingAsItGrows folding(plan.games.size());
    for (bool more = !plan.games.isEmpty(); more;) {
        more = writer.writeSome();
        folding.after(writer.gamesWritten());
        co_await Clock::delay(0ms);
        throwIfScanStopped(request.stop);
    }
    co_await folding.finished();
    const ScanSummary summary{.added = std::max(countRows() - kept, 0), .removed = stored - kept};
    // Between the system's last row and its pause, where the UI thread would free it.
    releaseOnWorker(std::move(plan));
    co_return summary;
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

/// Throws when the system's extensions cannot be read.
RomSearch searchFor(const ScanRequest& request, const DatabaseAdapter& db) {
    const QString& systemId = request.system.id;
    return {.folders = request.folders.pathsOf(systemId),
            .extensions = SqliteService::getExtensionsForSystem(db, systemId) << "steam",
            .recursive = request.system.recursiveScan,
            .ignoreHidden = request.ignoreHiddenFiles,
            .stop = request.stop};
}

/// A failure belongs to the scan, which reports it when it takes the plan.
std::shared_ptr<ScanPlanning> failedPlanning(std::exception_ptr failure) {
    return std::make_shared<ScanPlanning>([failure]() -> ScanPlan { std::rethrow_exception(failure); });
}

} // namespace

std::shared_ptr<SystemListing> listSystem(const ScanRequest& request) {
    const QString systemId = request.system.id;
    try {
        return std::make_shared<SystemListing>([search = searchFor(request, SqliteService::getDatabase()),
                                                switchKeys = switchKeysFor(systemId),
                                                unavailable = request.folders.unavailable] {
            return findGames(search, unavailable, switchKeys);
        });
    } catch (...) {
        return std::make_shared<SystemListing>(
            [failure = std::current_exception()]() -> FoundGames { std::rethrow_exception(failure); });
    }
}

std::shared_ptr<ScanPlanning> planSystemScan(const ScanRequest& request,
                                             std::shared_ptr<SystemListing> listing) {
    try {
        if (!listing)
            listing = listSystem(request);
        return std::make_shared<ScanPlanning>([path = SqliteService::getDatabase().path(),
                                               systemId = request.system.id, listing = std::move(listing),
                                               stop = request.stop] {
            FoundGames found = listing->take();
            DatabaseAdapter db = DatabaseAdapter::openReadOnly(path);
            return planScan(db, systemId, std::move(found), stop);
        });
    } catch (...) {
        return failedPlanning(std::current_exception());
    }
}

std::shared_ptr<ScanPlanning> planSystemScanHere(const ScanRequest& request, DatabaseAdapter& db) {
    const QString systemId = request.system.id;
    if (readsSwitchTitles(systemId))
        return nullptr;
    try {
        ScanPlan plan = planScan(db, systemId,
                                 findGames(searchFor(request, db), request.folders.unavailable, std::nullopt),
                                 request.stop);
        return std::make_shared<ScanPlanning>([plan = std::move(plan)] { return plan; });
    } catch (...) {
        return failedPlanning(std::current_exception());
    }
}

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
