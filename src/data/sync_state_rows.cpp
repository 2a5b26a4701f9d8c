#include "data/sync_state_rows.h"

#include "base/logger_service.h"
#include "data/sqlite_service.h"

namespace lb::SqliteService {

std::optional<SyncStateRow> getSyncState(const QString& filePath) {
    try {
        Statement row =
            getDatabase().prepare("SELECT local_modified_at, cloud_updated_at, file_size, file_hash "
                                  "FROM app_lux_sync_state WHERE file_path = ?");
        if (row.bind(filePath).step())
            return SyncStateRow{filePath, row.integer(0), row.integer(1), row.integer(2), row.text(3)};
    } catch (const std::exception& error) {
        LoggerService::e("Failed to retrieve cloud synchronization state", errorText(error));
    }
    return std::nullopt;
}

void saveSyncState(const SyncStateRow& state) {
    try {
        getDatabase().insert("app_lux_sync_state",
                             {{"file_path", state.filePath},
                              {"local_modified_at", state.localModifiedAt},
                              {"cloud_updated_at", state.cloudUpdatedAt},
                              {"file_size", state.fileSize},
                              {"file_hash", textOrNull(state.fileHash)}},
                             ConflictAlgorithm::replace);
    } catch (const std::exception& error) {
        LoggerService::e("Failed to save cloud synchronization state", errorText(error));
    }
}

} // namespace lb::SqliteService
