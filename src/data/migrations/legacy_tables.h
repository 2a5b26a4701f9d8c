#pragma once

#include <QString>

namespace lb::SqliteMigrations {

/// The columns of `user_roms` that versions 40, 48 and 49 share: all but the path and the keys.
inline const QString kGameColumns = R"(
    app_alternative_emulators_id INTEGER,
    virtual_folder_name TEXT,
    filename TEXT NOT NULL,
    ra_hash TEXT, ss_hash TEXT, id_ra INTEGER,
    is_favorite INTEGER DEFAULT 0,
    play_time INTEGER DEFAULT 0,
    last_played TEXT,
    cloud_sync_enabled INTEGER DEFAULT 1,
    title_id TEXT, title_name TEXT,
    description TEXT, year TEXT, developer TEXT, publisher TEXT, genre TEXT, players TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP)";

/// The columns of `app_emulators` that versions 44, 48 and 49 share: all but the keys.
inline const QString kEmulatorColumns = R"(
    name TEXT NOT NULL,
    is_standalone INTEGER NOT NULL DEFAULT 0,
    core_filename TEXT,
    is_default INTEGER NOT NULL DEFAULT 0,
    is_ra_compatible INTEGER NOT NULL DEFAULT 0,
    android_package_name TEXT,
    android_activity_name TEXT)";

} // namespace lb::SqliteMigrations
