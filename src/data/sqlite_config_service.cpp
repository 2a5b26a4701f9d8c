/*
 * Maps the stored settings row to a ConfigModel and back. The tables below pair a column name with
 * a member pointer, and fromRow and toColumns both loop over them, so a setting listed there is
 * read and written alike. readConfig fills in the ROM folders, emulators and detected systems from
 * queries of their own, on whichever connection it gets. loadConfig turns a failure into a record
 * with loadFailed set, and saveConfig refuses such a record, so defaults do not overwrite settings
 * that could not be read.
 */
#include "data/sqlite_config_service.h"

#include "base/json_text.h"
#include "base/logger_service.h"
#include "base/time_format.h"
#include "data/detected_systems.h"
#include "data/emulator_queries.h"
#include "data/sqlite_service.h"
#include "data/user_config.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

namespace lb::SqliteConfigService {
namespace {

template <class T>
struct Column {
    const char* name;
    T ConfigModel::*field;
};

// Both bounds are inclusive, and left out they span the whole int range.
struct NumberColumn : Column<int> {
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
};

constexpr Column<QString> kTextColumns[] = {
    {"game_view_mode", &ConfigModel::gameViewMode},
    {"system_view_mode", &ConfigModel::systemViewMode},
    {"system_sort_by", &ConfigModel::systemSortBy},
    {"system_sort_order", &ConfigModel::systemSortOrder},
    {"app_language", &ConfigModel::appLanguage},
    {"active_sync_provider", &ConfigModel::activeSyncProvider},
    {"system_grid_columns", &ConfigModel::systemGridColumns},
    {"game_grid_columns", &ConfigModel::gameGridColumns},
    {"game_carousel_card_style", &ConfigModel::gameCarouselCardStyle},
};

constexpr Column<bool> kSwitchColumns[] = {
    {"video_sound", &ConfigModel::videoSound},
    {"show_game_info", &ConfigModel::showGameInfo},
    {"is_fullscreen", &ConfigModel::isFullscreen},
    {"bartop_exit_poweroff", &ConfigModel::bartopExitPoweroff},
    {"scan_on_startup", &ConfigModel::scanOnStartup},
    {"ignore_hidden_files", &ConfigModel::ignoreHiddenFiles},
    {"setup_completed", &ConfigModel::setupCompleted},
    {"hide_bottom_screen", &ConfigModel::hideBottomScreen},
    {"sfx_enabled", &ConfigModel::sfxEnabled},
    {"hide_recent_card", &ConfigModel::hideRecentCard},
    {"auto_update_app", &ConfigModel::autoUpdateApp},
    {"auto_update_systems", &ConfigModel::autoUpdateSystems},
    {"use_12_hour_clock", &ConfigModel::use12HourClock},
    {"dock_enabled", &ConfigModel::dockEnabled},
};

constexpr NumberColumn kNumberColumns[] = {
    {{"dock_slot_count", &ConfigModel::dockSlotCount}, 1, ConfigModel::kDockSlots},
    {{"now_playing_dim_delay", &ConfigModel::nowPlayingDimDelay}},
    {{"now_playing_dim_level", &ConfigModel::nowPlayingDimLevel}, 0, 100},
    {{"fanart_dim_level", &ConfigModel::fanartDimLevel}, 0, 100},
};

ConfigModel fromRow(const Row& row) {
    // A missing value takes the column's default, which differs from the record's in these two.
    ConfigModel config{.videoSound = true, .appLanguage = "en"};
    config.lastScan = timeOf(row["last_scan"]);
    config.paletteName = textOf(row["palette_name"], config.paletteName);
    config.dockApps = ConfigModel::normalizeDock(row["dock_apps"]);

    for (const auto& [name, field] : kTextColumns)
        config.*field = textOf(row[name], config.*field);
    // Only 1 is on: a missing value falls back to the default, where true compares as 1, and a
    // stored 2 reads as off.
    for (const auto& [name, field] : kSwitchColumns)
        config.*field = integerOf(row[name]).value_or(config.*field) == 1;
    // The clamp works on 64 bits before the cast, so an oversized number cannot wrap: a stored
    // 5000000000 ends at the highest bound, and a dim level of 150 becomes 100.
    for (const NumberColumn& column : kNumberColumns)
        config.*column.field = static_cast<int>(std::clamp<qint64>(
            integerOf(row[column.name]).value_or(config.*column.field), column.lowest, column.highest));
    return config;
}

ColumnValues toColumns(const ConfigModel& config) {
    const QJsonDocument dockApps(QJsonArray::fromStringList(config.dockApps));
    ColumnValues values{{"dock_apps", toJsonText(dockApps)}};
    // An invalid time is left out rather than written, so this save does not name last_scan at
    // all.
    if (config.lastScan.isValid())
        values.append({"last_scan", toIso8601(config.lastScan)});

    // Generic, because the three tables differ in element type and length; by reference, so that
    // each stays an array that can be looped over.
    const auto append = [&](const auto& columns) {
        for (const auto& column : columns)
            values.append({column.name, config.*column.field});
    };
    append(kTextColumns);
    append(kSwitchColumns);
    append(kNumberColumns);
    return values;
}

} // namespace

ConfigModel readConfig(const DatabaseAdapter& db) {
    // With no row yet, an empty one goes through fromRow and yields the defaults.
    ConfigModel config = fromRow(SqliteService::getUserConfig(db).value_or(Row()));
    config.romFolders = SqliteService::getUserRomFolders(db);
    config.emulators = SqliteService::getUserDetectedEmulators(db);
    for (const SystemModel& system : SqliteService::getUserDetectedSystems(db, RomCounts::counted))
        config.detectedSystems.append(system.folderName);
    return config;
}

ConfigModel loadConfig() {
    try {
        // Opening the database happens inside the try, so a failed open or upgrade also ends as a
        // loadFailed record.
        return readConfig(SqliteService::getDatabase());
    } catch (const std::exception& error) {
        LoggerService::e("Error applying configuration in loadConfig: " + errorText(error));
        return {.loadFailed = true};
    }
}

void saveConfig(const ConfigModel& config) {
    try {
        // Thrown inside the try so that the refusal is logged like any other failure before it
        // goes on to the caller.
        if (config.loadFailed)
            throw Error("The stored settings could not be read, so they are not overwritten");
        SqliteService::getDatabase().transaction([&] {
            SqliteService::saveUserConfig(toColumns(config));
            SqliteService::saveUserRomFolders(config.romFolders);
        });
    } catch (const std::exception& error) {
        LoggerService::e("Error saving config to SQLite: " + errorText(error));
        throw;
    }
}

} // namespace lb::SqliteConfigService
