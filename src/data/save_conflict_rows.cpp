/*
 * Keeps at most one row per game in `user_save_conflicts`, found by system folder and ROM name
 * together. Saving overwrites that row, reading returns it and forgetting deletes it. A standard
 * exception in any of these ends in the log, so the caller carries on without learning of it.
 */
#include "data/save_conflict_rows.h"

#include "base/logger_service.h"
#include "data/sqlite_service.h"

namespace lb::SqliteService {

std::optional<SaveConflictRow> getUnseenConflict(const QString& systemFolder, const QString& romname) {
    try {
        Statement row = getDatabase().prepare("SELECT kept_folder, kept_by FROM user_save_conflicts "
                                              "WHERE system_folder = ? AND romname = ?");
        if (row.bind(systemFolder, romname).step())
            return SaveConflictRow{systemFolder, romname, row.text(0), row.text(1)};
    } catch (const std::exception& error) {
        LoggerService::e("Failed to read a kept save version", errorText(error));
    }
    // Reached when the game has no row and also after a failed read, so an empty result does not
    // prove that nothing is stored.
    return std::nullopt;
}

void saveUnseenConflict(const SaveConflictRow& conflict) {
    try {
        // The two columns that name the game are the table's primary key, so a second conflict for
        // ("snes", "Zelda") takes the place of the first.
        getDatabase().insert("user_save_conflicts",
                             {{"system_folder", conflict.systemFolder},
                              {"romname", conflict.romname},
                              {"kept_folder", conflict.keptFolder},
                              {"kept_by", conflict.keptBy}},
                             ConflictAlgorithm::replace);
    } catch (const std::exception& error) {
        LoggerService::e("Failed to store a kept save version", errorText(error));
    }
}

void forgetUnseenConflict(const QString& systemFolder, const QString& romname) {
    try {
        getDatabase().remove("user_save_conflicts", "system_folder = ? AND romname = ?",
                             {systemFolder, romname});
    } catch (const std::exception& error) {
        LoggerService::e("Failed to forget a kept save version", errorText(error));
    }
}

} // namespace lb::SqliteService
