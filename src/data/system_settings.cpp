/*
 * Reads and writes the user's choices for a system, one row per system id. The setters all go
 * through one upsert that also stamps the time, so a setter touches its own column and
 * `updated_at` and nothing else.
 */
#include "data/system_settings.h"

#include "base/time_format.h"
#include "data/sqlite_service.h"

namespace lb::SqliteService {
namespace {

// `values` is a copy, so the time stamp can be appended without touching the caller's list. The
// upsert is keyed by system id, so a system needs no row before its first setting is saved.
void updateSystemSettings(const QString& systemId, ColumnValues values) {
    values.append({"updated_at", timestampNow()});
    getDatabase().upsert("user_system_settings", {"app_system_id", systemId}, values);
}

} // namespace

Row getSystemSettings(const QString& systemId) {
    return getDatabase()
        .queryRow("SELECT * FROM user_system_settings WHERE app_system_id = ? LIMIT 1", {systemId})
        .value_or(Row());
}

void setSystemRecursiveScan(const QString& systemId, bool on) {
    updateSystemSettings(systemId, {{"recursive_scan", on}});
}

void setSystemHideExtension(const QString& systemId, bool on) {
    updateSystemSettings(systemId, {{"hide_extension", on}});
}

void setSystemHideParentheses(const QString& systemId, bool on) {
    updateSystemSettings(systemId, {{"hide_parentheses", on}});
}

void setSystemHideBrackets(const QString& systemId, bool on) {
    updateSystemSettings(systemId, {{"hide_brackets", on}});
}

void setSystemHideLogo(const QString& systemId, bool on) {
    updateSystemSettings(systemId, {{"hide_logo", on}});
}

void setSystemPreferFileName(const QString& systemId, bool on) {
    updateSystemSettings(systemId, {{"prefer_file_name", on}});
}

void setSystemCustomImages(const QString& systemId, const std::optional<QString>& backgroundPath,
                           const std::optional<QString>& logoPath) {
    // Only given paths enter the list. With neither given, the upsert still runs and writes just
    // the time stamp.
    ColumnValues values;
    if (backgroundPath)
        values.append({"custom_background_path", *backgroundPath});
    if (logoPath)
        values.append({"custom_logo_path", *logoPath});
    updateSystemSettings(systemId, values);
}

} // namespace lb::SqliteService
