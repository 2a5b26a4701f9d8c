/*
 * Maps a game between rows and the model. fromJson accepts several spellings for many fields,
 * passing them to one lookup in order of preference, while toJson writes one fixed key per field.
 * Absent optional numbers and invalid times stay distinct from real values in both directions.
 */
#include "models/database_game_model.h"

namespace lb {

DatabaseGameModel DatabaseGameModel::fromJson(const Row& json) {
    // The keys are used in place, without a copy: this runs for every game of the library.
    const auto value = [&](std::convertible_to<QStringView> auto&... keys) {
        // fromRawData only points at the characters, which is sound here because the keys are
        // string literals and live as long as the program. A key built at run time would have to
        // outlive the lookup.
        return firstValue(json,
                          {QString::fromRawData(QStringView(keys).data(), QStringView(keys).size())...});
    };
    // Takes the keys by reference so that they reach `value` as the same literals.
    const auto text = [&](auto&... keys) { return textOf(value(keys...)); };

    // The database column name comes first and the camel-case name second. For `realName` the
    // order is `game_display_name`, `real_name`, `realName`, so a display name wins over the
    // others. `idRa` and `rating` remain empty when absent, but `playTime` becomes 0.
    return {
        .appSystemId = text(u"app_system_id", u"appSystemId"),
        .filename = text(u"filename"),
        .romPath = text(u"rom_path", u"romPath"),
        .isFavorite = flagOf(value(u"is_favorite", u"isFavorite")),
        .idRa = intOf(value(u"id_ra", u"idRa")),
        .emulatorName = text(u"emulator_name", u"emulatorName"),
        .emulatorPath = text(u"emulator_path", u"emulatorPath"),
        .coreName = text(u"core_name", u"coreName"),
        .lastPlayed = timeOf(value(u"last_played", u"lastPlayed")),
        .playTime = integerOf(value(u"play_time", u"playTime")).value_or(0),
        .raHash = text(u"ra_hash", u"raId"),
        .ssHash = text(u"ss_hash", u"ssId"),
        .systemFolderName = text(u"system_folder_name", u"systemFolderName"),
        .systemRealName = text(u"system_real_name", u"systemRealName"),
        .systemShortName = text(u"system_short_name", u"systemShortName"),
        .cloudSyncEnabled = flagOf(value(u"cloud_sync_enabled", u"cloudSyncEnabled")),
        .realName = text(u"game_display_name", u"real_name", u"realName"),
        .descriptions = Descriptions::fromRow(json),
        .rating = realOf(value(u"rating")),
        .releaseDate = timeOf(value(u"release_date", u"releaseDate")),
        .developer = text(u"developer"),
        .publisher = text(u"publisher"),
        .genre = text(u"genre"),
        .players = text(u"players"),
        .year = text(u"year"),
        .titleId = text(u"title_id", u"titleId"),
        .titleName = text(u"title_name", u"titleName"),
        .screenscraperRealName = text(u"ss_real_name", u"screenscraper_real_name"),
        .box2dAspectRatio = text(u"box2d_aspect_ratio"),
    };
}

Row DatabaseGameModel::toJson() const {
    // `filename` and `romPath` are written as they are, even when empty; the other texts go
    // through textOrNull. Keys are mostly camel case, yet `app_system_id`,
    // `screenscraper_real_name` and `box2d_aspect_ratio` are not, so readers must use these exact
    // spellings. `description` holds a single text chosen for English, next to the full set in
    // `descriptions`.
    return {
        {"app_system_id", textOrNull(appSystemId)},
        {"filename", filename},
        {"romPath", romPath},
        {"isFavorite", isFavorite},
        {"idRa", valueOrNull(idRa)},
        {"emulatorName", textOrNull(emulatorName)},
        {"emulatorPath", textOrNull(emulatorPath)},
        {"coreName", textOrNull(coreName)},
        {"lastPlayed", timeOrNull(lastPlayed)},
        {"playTime", playTime},
        {"raHash", textOrNull(raHash)},
        {"ssHash", textOrNull(ssHash)},
        {"systemFolderName", textOrNull(systemFolderName)},
        {"systemRealName", textOrNull(systemRealName)},
        {"systemShortName", textOrNull(systemShortName)},
        {"cloudSyncEnabled", cloudSyncEnabled},
        {"realName", textOrNull(realName)},
        {"description", descriptions.bestFor(u"en")},
        {"descriptions", descriptions.toJson()},
        {"rating", valueOrNull(rating)},
        {"releaseDate", timeOrNull(releaseDate)},
        {"developer", textOrNull(developer)},
        {"publisher", textOrNull(publisher)},
        {"genre", textOrNull(genre)},
        {"players", textOrNull(players)},
        {"year", textOrNull(year)},
        {"titleId", textOrNull(titleId)},
        {"titleName", textOrNull(titleName)},
        {"screenscraper_real_name", textOrNull(screenscraperRealName)},
        {"box2d_aspect_ratio", textOrNull(box2dAspectRatio)},
    };
}

QString DatabaseGameModel::romname() const {
    // Only the last dot counts: "game.v1.2.zip" gives "game.v1.2". A name without a dot is
    // returned whole, and one whose only dot comes first, such as ".zip", gives an empty text.
    const qsizetype dot = filename.lastIndexOf('.');
    return dot < 0 ? filename : filename.first(dot);
}

} // namespace lb
