/*
 * Answers single questions about a game from user_roms, joined to app_systems where the system
 * counts. A lookup that matches nothing gives no value or an empty text.
 */
#include "data/game_repository.h"

#include "data/sqlite_service.h"

namespace lb::GameRepository {

using SqliteService::getDatabase;

std::optional<SwitchGame> findSwitchGameByTitleId(const QString& titleId) {
    Statement row = getDatabase().prepare(R"(
        SELECT ur.filename, ur.title_name FROM user_roms ur JOIN app_systems s ON ur.app_system_id = s.id
        WHERE UPPER(ur.title_id) = UPPER(?) AND s.folder_name = 'switch' LIMIT 1)");
    if (!row.bind(titleId).step())
        return std::nullopt;
    return SwitchGame{row.text(0), row.text(1)};
}

// An exact file name match ends the search even when its title_id is empty; the pattern search
// runs only when no row has that name.
QString getTitleIdForGame(const QString& filename, const QString& gameTitle) {
    // The game itself comes before any look-alike: another game's id would sync another game's saves.
    if (const auto own =
            getDatabase().queryRow("SELECT title_id FROM user_roms WHERE filename = ?", {filename}))
        return textOf(own->first());

    // An empty title binds null, which LIKE never matches; the pattern '%%' would match any game
    // with a title.
    const QVariant titlePattern = gameTitle.isEmpty() ? QVariant() : '%' + escapeForLike(gameTitle) + '%';
    // File name matches (1) sort before title matches (0): "Foo" prefers "Foo.nsp" to a game found
    // by title.
    return textOf(getDatabase().queryValue(R"(SELECT title_id FROM user_roms
                                              WHERE filename LIKE ?1 ESCAPE '\' OR title_name LIKE ?2 ESCAPE '\'
                                              ORDER BY filename LIKE ?1 ESCAPE '\' DESC LIMIT 1)",
                                           {escapeForLike(filename) + ".%", titlePattern}));
}

QString getSystemFolderForGame(const QString& filename) {
    return textOf(getDatabase().queryValue("SELECT s.folder_name FROM user_roms ur JOIN app_systems s ON "
                                           "ur.app_system_id = s.id WHERE ur.filename = ?",
                                           {filename}));
}

} // namespace lb::GameRepository
