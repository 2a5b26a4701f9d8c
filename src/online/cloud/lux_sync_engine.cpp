// How the provider syncs a game. The account's side is in lux_sync_provider.cpp.

#include "online/cloud/lux_sync_provider.h"

#include "base/logger_service.h"
#include "base/worker.h"
#include "data/game_repository.h"
#include "data/game_rows.h"
#include "data/save_conflict_rows.h"
#include "data/system_catalogue.h"
#include "online/cloud/conflict_notice.h"
#include "online/cloud/save_search.h"
#include "online/cloud/save_transfer.h"

#include <QFileInfo>
#include <QPromise>

namespace lb {
namespace {

// The first name that is not empty decides, with `systemFolderName` before `appSystemId`. The
// lookup by ROM file name serves only records that carry neither.
SystemModel systemOf(const GameModel& game) {
    for (const QString& name : {game.systemFolderName, game.appSystemId}) {
        if (!name.isEmpty())
            return SqliteService::getSystemByFolderName(name);
    }
    return SqliteService::getSystemByFolderName(GameRepository::getSystemFolderForGame(romFileNameOf(game)));
}

/// The stored switch decides: the record that a screen holds may be older than its last change.
bool isSwitchedOn(const GameModel& game, const SystemModel& system) {
    return system.luxsync.sync &&
           SqliteService::isRomCloudSyncEnabled(system.folderName, romFileNameOf(game));
}

// Kept apart by direction because downloads run before uploads. The flag in each transfer marks
// one that overwrites a conflicting version.
struct SyncPlan {
    QList<SaveTransfer> downloads;
    QList<SaveTransfer> uploads;
};

/// Saves that are alike on both sides are recorded as synced on the way.
SyncPlan planTransfers(const QList<SavePair>& saves, const QString& accountId) {
    SyncPlan plan;
    for (const SavePair& save : saves) {
        switch (const SaveAction action = decideSaveAction(save, lastSyncOf(save.localPath, accountId))) {
        case SaveAction::upload:
        case SaveAction::uploadOverConflict:
            plan.uploads.append({save, action == SaveAction::uploadOverConflict});
            break;
        case SaveAction::download:
        case SaveAction::downloadOverConflict:
            plan.downloads.append({save, action == SaveAction::downloadOverConflict});
            break;
        case SaveAction::none:
            // Both sides are dereferenced here, so `decideSaveAction` may answer `none` only for a
            // pair that has a local and a cloud copy.
            recordSync(save.localPath, accountId, *save.local, modifiedAtOf(*save.cloud));
        }
    }
    return plan;
}

} // namespace

std::optional<GameSyncState> LuxSyncProvider::getGameSyncState(const QString& romname) const {
    const auto state = gameStates.constFind(romname);
    return state == gameStates.cend() ? std::nullopt : std::optional(*state);
}

// Replaces the game's whole entry. The kept version is copied out of `otherVersions`, so that map
// must be up to date before this is called; a game without one gets two empty strings.
void LuxSyncProvider::setGameState(const GameModel& game, GameSyncStatus status) {
    const OtherVersion other = otherVersions.value(game.romname);
    gameStates.insert(game.romname, {.romname = game.romname,
                                     .gameName = game.name,
                                     .status = status,
                                     .cloudSyncEnabled = status != GameSyncStatus::disabled,
                                     .lastUpdated = QDateTime::currentDateTime(),
                                     .otherVersionFolder = other.folder,
                                     .otherVersionDevice = other.device});
    notifyListeners();
}

void LuxSyncProvider::markOtherVersionSeen(const QString& systemFolder, const QString& romname) {
    // Still shown for the rest of the run.
    if (otherVersions.contains(romname) && !seenOnTheCard.contains(romname)) {
        // Only the stored row goes, so a later run will not recall it, while `otherVersions` keeps
        // the entry for this run. `seenOnTheCard` spares the database when the card is drawn
        // again.
        SqliteService::forgetUnseenConflict(systemFolder, romname);
        seenOnTheCard.insert(romname);
    }
}

// A folder on another device cannot be looked for here, so a version that names a device counts as
// present. A local one counts only while its folder exists; once the player deletes that, both the
// entry in memory and the stored row are dropped.
void LuxSyncProvider::recallOtherVersion(const QString& systemFolder, const QString& romname) {
    const auto isThere = [](const OtherVersion& version) {
        return !version.device.isEmpty() || QFileInfo(version.folder).isDir();
    };
    if (otherVersions.contains(romname) && isThere(otherVersions[romname]))
        return;
    otherVersions.remove(romname);
    const std::optional<SaveConflictRow> stored = SqliteService::getUnseenConflict(systemFolder, romname);
    if (!stored)
        return;
    if (const OtherVersion version{stored->keptFolder, stored->keptBy}; isThere(version))
        otherVersions.insert(romname, version);
    else
        SqliteService::forgetUnseenConflict(systemFolder, romname);
}

// There is one entry for each ROM name, so a later version replaces an earlier one. Clearing the
// seen mark lets `markOtherVersionSeen` act again for the new conflict.
void LuxSyncProvider::keepOtherVersion(const QString& systemFolder, const QString& romname,
                                       const OtherVersion& version) {
    otherVersions.insert(romname, version);
    untold.insert(romname);
    seenOnTheCard.remove(romname);
    SqliteService::saveUnseenConflict({systemFolder, romname, version.folder, version.device});
}

// Changes only the state that is shown. Whether a game is synced is read from the stored switch by
// `isSwitchedOn`, so that has to be written elsewhere. A game with no state yet gets its ROM name
// as its title.
void LuxSyncProvider::updateGameCloudSyncEnabled(const QString& romname, bool enabled) {
    GameModel game;
    game.romname = romname;
    game.name = gameStates.contains(romname) ? gameStates[romname].gameName : romname;
    setGameState(game, enabled ? GameSyncStatus::noSaveFound : GameSyncStatus::disabled);
}

QCoro::Task<> LuxSyncProvider::detectGameSaveFiles(GameModel game) {
    if (!isLuxSyncAuthenticated())
        co_return;
    // Taken before waiting in the queue, so that a sync asked for under one account is dropped,
    // not run, when another has signed in by its turn.
    const Check isCurrent = sameSession();

    // The promise ends with this coroutine, which lets the next one in.
    QPromise<void> turn;
    turn.start();
    const auto endTurn = qScopeGuard([&turn] { turn.finish(); });
    // Each call leaves its own future as the tail and waits for the one it found there. With calls
    // A, B and C, B waits for A and C for B, so they run one at a time in the order they were
    // asked for.
    QFuture<void> earlier = std::exchange(lastQueuedSync, turn.future());
    co_await earlier;
    if (!isCurrent())
        co_return;

    // Stands unless `syncGame` returns, so an exception ends in `error`.
    GameSyncStatus status = GameSyncStatus::error;
    errorMessage.clear();
    try {
        status = co_await syncGame(game, isCurrent);
    } catch (const std::exception& error) {
        LoggerService::e("Error syncing saves for " + game.romname + ": " + errorText(error));
        if (isCurrent())
            errorMessage = errorText(error);
    }
    // The provider itself may be gone by now. `isCurrent` holds its own guarded pointer and can
    // still be asked, but members may be touched only after it has answered true.
    if (!isCurrent())
        co_return;
    setGameState(game, status);
    // `remove` is true only the first time, which gives one notice however many files were kept.
    // It comes after `setGameState`, because the state handed over must already name the kept
    // folder.
    if (untold.remove(game.romname))
        tellOtherVersion(gameStates.value(game.romname));
}

// Starts over from a fresh comparison when a save changed under way, up to three times. The third
// `SaveChangedError` is passed on, and `detectGameSaveFiles` shows it as an error.
QCoro::Task<GameSyncStatus> LuxSyncProvider::syncGame(GameModel game, Check isCurrent) {
    constexpr int kAttempts = 3;

    const SystemModel system = systemOf(game);
    // Reads the stored switch again at each call, so turning sync off stops a sync that is already
    // running at its next check.
    const Check isWanted = [isCurrent, game, system] { return isCurrent() && isSwitchedOn(game, system); };
    for (int attempt = 1; isWanted(); ++attempt) {
        try {
            setGameState(game, GameSyncStatus::syncing);
            co_return co_await compareAndTransfer(game, system, isWanted);
        } catch (const SaveChangedError&) {
            if (attempt == kAttempts)
                throw;
        }
    }
    co_return GameSyncStatus::disabled;
}

// Finds the local saves, lists the cloud's, plans, downloads, takes in notices and then uploads.
// After a wait, `isWanted` is asked before members are used, since the provider, the account or
// the switch may have changed meanwhile.
QCoro::Task<GameSyncStatus> LuxSyncProvider::compareAndTransfer(GameModel game, SystemModel system,
                                                                Check isWanted) {
    recallOtherVersion(system.folderName, game.romname);
    // The search is prepared on the calling thread, in the capture. The worker gets that copy and
    // nothing of the provider, which may be destroyed while it runs.
    const auto find = [search = prepareSaveSearch(game, system)] { return LocalSaves::find(search); };
    const LocalSaves local = co_await onWorker(find);
    if (!isWanted())
        co_return GameSyncStatus::disabled;
    if (local.folders.isEmpty())
        co_return GameSyncStatus::missingEmulator;

    // Never from a cache: another machine may have saved a moment ago.
    const QString prefix = system.folderName + '/';
    // The slash at the end of the prefix keeps systems apart: "gb/" does not match the files under
    // "gba/".
    const auto listing = co_await listFiles(prefix);
    if (!isWanted())
        co_return GameSyncStatus::disabled;
    // `listFiles` lowers its count of running listings without telling anyone, so listeners learn
    // here that loading has ended.
    notifyListeners();
    // Must come before pairing: a failed listing taken for an empty one would make each local save
    // look absent from the cloud.
    if (!listing.success)
        throw Error(listing.message);

    const QList<SavePair> saves = pairSaves(local, listing.value, prefix);
    // Before the plan records anything as synced.
    const QList<LuxSyncFile> notices = noticesFor(saves, listing.value, *accountId);
    const SyncPlan plan = planTransfers(saves, *accountId);
    // Asked anew whenever it is called, so a game of this system started during the sync also
    // holds back the moves that are left.
    const Check mayMove = [this, isWanted, folder = system.folderName] {
        return isWanted() && !isGameRunning(folder);
    };
    // Told once the sync is over: a save of several files keeps several.
    const auto keptOtherVersion = [this, systemFolder = system.folderName, romname = game.romname,
                                   isCurrent = sameSession()](const QString& folder) {
        // Only the session counts here, not the switch: a version that was kept is recorded even
        // if sync has been turned off since.
        if (isCurrent())
            keepOtherVersion(systemFolder, romname, {folder});
    };
    const SyncRun run{*accountId, romFileNameOf(game), sameSession(), mayMove, keptOtherVersion};

    // First, since a game may be waiting for them.
    const bool downloaded = co_await downloadSaves(plan.downloads, run);
    // A false answer ends the sync before any upload. If the sync is still wanted, the game is
    // shown as having saves that are only in the cloud.
    if (!downloaded)
        co_return isWanted() ? GameSyncStatus::cloudOnly : GameSyncStatus::disabled;
    for (const LuxSyncFile& file : notices) {
        const std::optional<ConflictNotice> notice = co_await readNotice(file);
        if (!isWanted())
            co_return GameSyncStatus::disabled;
        if (notice)
            keepOtherVersion(system.folderName, game.romname, {notice->keptFolder, notice->keptBy});
    }

    GameSyncStatus status = saves.isEmpty() ? GameSyncStatus::noSaveFound : GameSyncStatus::upToDate;
    bool hasUploaded = false;
    // A full quota does not end the loop. If the second of three uploads exceeds it, the third is
    // still tried, and the result is `quotaExceeded` even when that one succeeds.
    for (const SaveTransfer& transfer : plan.uploads) {
        try {
            const bool uploaded = co_await uploadSave(transfer, run);
            if (!uploaded)
                co_return isWanted() ? GameSyncStatus::localOnly : GameSyncStatus::disabled;
            hasUploaded = true;
        } catch (const QuotaExceededError& error) {
            // Smaller saves may still fit.
            LoggerService::w("Cloud quota exceeded for " + transfer.save.cloudPath + ": " + errorText(error));
            status = GameSyncStatus::quotaExceeded;
        }
    }

    // The account screen loads these once, and shows what is held here from then on.
    if (hasUploaded && storage) {
        // Neither task is awaited, so the next game in the queue does not wait for the account
        // screen's figures.
        loadQuota();
        loadOnlineFiles();
    }
    co_return status;
}

} // namespace lb
