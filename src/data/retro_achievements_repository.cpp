/*
 * Looks up game ids in the app_ra_game_list table, and records hashes, ids and the account name
 * through SqliteService. Both finders build a condition for firstGameId, which returns the id of
 * the first matching row. The title search tries an exact match before it falls back to a word
 * pattern.
 */
#include "data/retro_achievements_repository.h"

#include "data/game_rows.h"
#include "data/sqlite_service.h"
#include "data/system_catalogue.h"
#include "data/user_config.h"

namespace lb::RetroAchievementsRepository {
namespace {

std::optional<int> firstGameId(const QString& condition, const QVariantList& arguments) {
    const std::optional<Row> row = SqliteService::getDatabase().queryRow(
        "SELECT game_id FROM app_ra_game_list WHERE " + condition + " LIMIT 1", arguments);
    if (!row)
        return std::nullopt;
    return intOf(row->value("game_id")).value_or(0);
}

/// The title's words as parts of a LIKE pattern. File names write "A - B" where titles write "A: B".
QStringList patternWords(const QString& title) {
    // Escaping comes before the caller adds its own % signs, which must stay wildcards. Both
    // "Sonic - CD" and "Sonic: CD" give the words Sonic and CD.
    return escapeForLike(title).replace(" - ", " ").remove(':').trimmed().split(' ', Qt::SkipEmptyParts);
}

} // namespace

std::optional<int> findGameIdByHash(const QString& hash) {
    return firstGameId("hash = ? COLLATE NOCASE", {hash});
}

std::optional<int> findGameIdByFilename(const QString& systemFolderName, const QString& title) {
    const QStringList words = patternWords(title);
    const std::optional<SystemModel> system = SystemRepository::getSystemByFolderName(systemFolderName);
    if (words.isEmpty() || !system)
        return std::nullopt;

    if (const std::optional<int> exact = firstGameId("console_id = ? AND title = ?", {system->raId, title}))
        return exact;
    // LIKE yields 0 or 1 in SQLite, so ordinary titles sort ahead of hacks and subsets, and then
    // by title.
    return firstGameId(R"sql(console_id = ? AND title LIKE ? ESCAPE '\'
                             ORDER BY title LIKE '~Hack~%' OR title LIKE '%Subset%', title)sql",
                       {system->raId, QString('%' + words.join('%') + '%')});
}

void storeHash(const QString& romPath, const QString& hash, const QString& consoleId) {
    DatabaseAdapter& db = SqliteService::getDatabase();
    // When the list has no id for the hash, the hash is still stored and id_ra is not written
    // here.
    db.transaction([&] {
        SqliteService::updateRomRaHash(romPath, hash);
        if (const std::optional<int> id = SqliteService::getRetroAchievementsGameIdByHash(hash, consoleId))
            db.update("user_roms", {{"id_ra", *id}}, "rom_path = ?", {romPath});
    });
}

QString storedUser() {
    return textOf(SqliteService::getUserConfig().value_or(Row()).value("ra_user"));
}

void forgetUser() {
    SqliteService::saveUserConfig({{"ra_user", QVariant()}});
}

} // namespace lb::RetroAchievementsRepository
