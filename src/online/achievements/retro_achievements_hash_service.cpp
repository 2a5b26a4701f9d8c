/*
 * Supplies the hash by which a game is recognised, going from the cheapest source to the dearest:
 * the game itself, the database, and then the file, read on a worker. Before the file is read
 * there is a pause, after which the caller can still call the work off.
 */
#include "online/achievements/retro_achievements_hash_service.h"

#include "base/clock.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/game_rows.h"
#include "data/retro_achievements_repository.h"
#include "data/system_catalogue.h"
#include "online/achievements/rom_hash.h"

#include <QFileInfo>

namespace lb::RetroAchievementsHashService {
namespace {

/// Leaves the disk to the artwork of the game that was just selected, and spares the games passed on the way.
constexpr auto kHashDelay = 500ms;

} // namespace

// The entries have to be lower case, because the name is lowered before it is looked up.
bool hasSpecificHashGenerator(const QString& systemFolderName) {
    static const QSet<QString> folders{
        "nes",    "fc",      "ds",   "snes", "sfc",  "satellaview", "arc",   "fbneo", "neogeo",  "naomi",
        "naomi2", "naomigd", "aw",   "cps1", "cps2", "cps3",        "mame",  "gb",    "gbc",     "gba",
        "vb",     "ngp",     "ngpc", "32x",  "sms",  "mark3",       "wasm4", "md",    "genesis", "jag",
        "ws",     "wsc",     "chf",  "vect", "mo2",  "intv",        "cv",    "2600",  "7800",    "lynx",
        "ard",    "n64",     "sg1k", "duck", "wsv",  "gg",          "mini",
    };
    return folders.contains(systemFolderName.toLower());
}

// Both parameters are taken by value, since the caller's own objects may be gone when the
// coroutine resumes after a wait.
QCoro::Task<QString> generateHashForGame(GameModel game, std::function<bool()> isWanted) {
    if (!game.raHash.isEmpty())
        co_return game.raHash;
    const QFileInfo file(game.romPath);
    if (!file.isFile())
        co_return QString();

    try {
        // Asked before the size is checked, so a file above the limit still gets a hash that was
        // stored for it.
        if (const QString stored = SqliteService::getRomRaHash(game.romPath); !stored.isEmpty())
            co_return stored;
        if (file.size() > kLargestHashedRom)
            co_return QString();

        const SystemModel system = SqliteService::getSystemByFolderName(game.systemFolderName);
        const RomHashRequest request{
            .path = game.romPath,
            .consoleId = system.raId.toInt(),
            .extensions = SqliteService::getExtensionsForSystem(system.id),
            .plainHashWillDo = !hasSpecificHashGenerator(system.folderName),
        };
        co_await Clock::delay(kHashDelay);
        // Asked after the pause: a game left after 200 ms is never read. An empty isWanted counts
        // as yes.
        if (isWanted && !isWanted())
            co_return QString();
        const auto job = [request] { return hashRom(request); };
        const QString hash = co_await onWorker(job);
        // isWanted is not asked again here, so a hash that was worked out is stored even if the
        // selection has moved on meanwhile.
        RetroAchievementsRepository::storeHash(game.romPath, hash, system.raId);
        co_return hash;
    } catch (const std::exception& error) {
        LoggerService::e("Error generating the RA hash of " + game.romname + ": " + errorText(error));
    }
    co_return QString();
}

} // namespace lb::RetroAchievementsHashService
