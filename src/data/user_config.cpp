/*
 * Keeps the application's settings in a single row of `user_config` and the ROM folders in a table
 * of their own. The named getters and setters are thin wrappers over `readText` and
 * `saveUserConfig`, and each getter queries the database afresh.
 */
#include "data/user_config.h"

#include "data/sqlite_service.h"

namespace lb::SqliteService {
namespace {

// Before the first save there is no row; an empty one stands in, so the column has no value and
// `whenMissing` applies.
QString readText(const QString& column, const QString& whenMissing = {}) {
    return textOf(getUserConfig().value_or(Row()).value(column), whenMissing);
}

} // namespace

std::optional<Row> getUserConfig() {
    return getUserConfig(getDatabase());
}

std::optional<Row> getUserConfig(const DatabaseAdapter& db) {
    return db.queryRow("SELECT * FROM user_config LIMIT 1");
}

void saveUserConfig(const ColumnValues& columns) {
    // The fixed id 1 makes every save hit the same row, which is why reading with `LIMIT 1` is
    // enough.
    getDatabase().upsert("user_config", {"id", 1}, columns);
}

QString getPaletteName() {
    return readText("palette_name", "system");
}

void updatePaletteName(const QString& name) {
    saveUserConfig({{"palette_name", name}});
}

QString getActiveTheme() {
    return readText("active_theme");
}

void updateActiveTheme(const QString& theme) {
    saveUserConfig({{"active_theme", theme}});
}

void updateRAUser(const QString& userName) {
    saveUserConfig({{"ra_user", userName}});
}

QString getSystemsVersion() {
    return readText("systems_version");
}

void updateSystemsVersion(const QString& version) {
    saveUserConfig({{"systems_version", version}});
}

QString getLanternbayAppVersion() {
    return readText("lanternbay_app_version");
}

void updateLanternbayAppVersion(const QString& version) {
    saveUserConfig({{"lanternbay_app_version", version}});
}

QStringList getUserRomFolders() {
    return getUserRomFolders(getDatabase());
}

QStringList getUserRomFolders(const DatabaseAdapter& db) {
    return db.prepare("SELECT path FROM user_rom_folders ORDER BY id").texts();
}

void saveUserRomFolders(const QStringList& paths) {
    DatabaseAdapter& db = getDatabase();
    // Clearing and refilling form one transaction, so a failed insert cannot leave the list empty
    // or half filled.
    db.transaction([&] {
        db.remove("user_rom_folders");
        for (const QString& path : paths)
            if (!path.isEmpty())
                db.insert("user_rom_folders", {{"path", path}});
    });
}

} // namespace lb::SqliteService
