#pragma once

#include <QDateTime>
#include <QString>

namespace lb {

enum class GameSyncStatus {
    noSaveFound,
    /// The local save is to be uploaded.
    localOnly,
    /// The cloud copy is to be downloaded.
    cloudOnly,
    upToDate,
    syncing,
    disabled,
    quotaExceeded,
    missingEmulator,
    error,
};

enum class SyncProviderStatus { connected, disconnected, syncing, error };

/// The cloud state of one game.
struct GameSyncState {
    /// The game's file name.
    QString romname;
    QString gameName;
    GameSyncStatus status = GameSyncStatus::noSaveFound;
    bool cloudSyncEnabled = true;
    QDateTime lastUpdated;
    /// The folder that keeps the version which lost the game's last conflict, until the player has seen it on
    /// the game's card; empty when there is none.
    QString otherVersionFolder;
    /// The device whose folder that is; empty for this one.
    QString otherVersionDevice;
};

/// The outcome of a provider's sync operation.
struct SyncResult {
    bool success = true;
    QString error;

    [[nodiscard]] static SyncResult ok() { return {}; }
    [[nodiscard]] static SyncResult fail(const QString& error) { return {false, error}; }
};

} // namespace lb
