/*
 * Builds the game that the screens show from a database record, and finds its image and video
 * files. Names fall back from the scraped title to the file name during the conversion. Media
 * paths are put together by `MediaFolder` from a stem that `mediaStem` derives from `romname`, so
 * they work whether or not that name still has its extension. Only the image lookup touches the
 * disk.
 */
#include "models/game_model.h"

#include <QFileInfo>

namespace lb {
namespace {

// With a media root the system's own extension list takes part; without one the ending is judged
// by its shape alone.
QString mediaStem(const QString& romname, const QString& systemFolder, const MediaFolder& media) {
    return media.isInitialized() ? media.stripRomExtension(romname, systemFolder)
                                 : stripCommonRomExtension(romname);
}

} // namespace

GameModel GameModel::fromDatabaseModel(const DatabaseGameModel& game) {
    // `name` takes `titleName`, else `realName`, else the file name. Since `romname` drops the
    // extension, `key()` here differs from the record's `key()` for a file such as "Sonic.zip".
    const QString& realname = game.realName.isEmpty() ? game.filename : game.realName;
    return {
        .romname = game.romname(),
        .realname = realname,
        .name = game.titleName.isEmpty() ? realname : game.titleName,
        .descriptions = game.descriptions,
        .year = game.year,
        .developer = game.developer,
        .publisher = game.publisher,
        .genre = game.genre,
        .players = game.players,
        .rating = game.rating.value_or(0),
        .isFavorite = game.isFavorite,
        .lastPlayed = game.lastPlayed,
        .playTime = game.playTime,
        .romPath = game.romPath,
        .emulatorName = game.emulatorName,
        .emulatorPath = game.emulatorPath,
        .coreName = game.coreName,
        .raHash = game.raHash,
        .titleId = game.titleId,
        .titleName = game.titleName,
        .appSystemId = game.appSystemId,
        .systemFolderName = game.systemFolderName,
        .systemRealName = game.systemRealName,
        .systemShortName = game.systemShortName,
        .cloudSyncEnabled = game.cloudSyncEnabled,
        .box2dAspectRatio = game.box2dAspectRatio,
    };
}

QString GameModel::formattedYear() const {
    // "1994-03-21" gives "1994"; a text without a dash comes back whole.
    return year.section('-', 0, 0);
}

QString GameModel::getImagePath(const QString& systemFolder, const QString& mediaType,
                                const MediaFolder& media) const {
    const QString byStem = media.pathOf(systemFolder, mediaType, mediaStem(romname, systemFolder, media));
    const QString byWholeName = media.pathOf(systemFolder, mediaType, romname);
    // For "Sonic.zip" this tries Sonic.png, Sonic.jpg, Sonic.zip.png and Sonic.zip.jpg, and the
    // first that exists wins.
    for (const QString& base : {byStem, byWholeName}) {
        for (const char* extension : {".png", ".jpg"}) {
            if (const QString path = base + extension; QFileInfo::exists(path))
                return path;
        }
    }
    // The result is never empty, so callers can't take a path as proof that the file exists.
    return byStem + ".png";
}

QString GameModel::getScreenshotPath(const QString& systemFolder, const MediaFolder& media) const {
    return getImagePath(systemFolder, MediaType::kScreenshots, media);
}

QString GameModel::getVideoPath(const QString& systemFolder, const MediaFolder& media) const {
    return media.pathOf(systemFolder, MediaType::kVideos, mediaStem(romname, systemFolder, media) + ".mp4");
}

} // namespace lb
