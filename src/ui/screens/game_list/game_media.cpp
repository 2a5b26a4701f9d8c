/*
 * Works out which system folder holds a game's media and looks up its files there, keeping picture
 * paths per game and media type until they are forgotten, while videos are looked up anew on each
 * call.
 */
#include "ui/screens/game_list/game_media.h"

#include "base/files.h"
#include "library/file_provider.h"

namespace lb {

bool isAggregateSystem(const SystemModel& system) {
    return system.folderName == u"all" || system.folderName == u"favorites";
}

GameMedia::GameMedia(const SystemModel& listedIn)
    : aggregate(isAggregateSystem(listedIn)), systemFolder(listedIn.primaryFolderName()) {}

const QString& GameMedia::folderOf(const GameModel& game) const {
    return aggregate && !game.systemFolderName.isEmpty() ? game.systemFolderName : systemFolder;
}

// An empty path is remembered as well, so a picture that was missing at the first request stays
// missing until forget or forgetAll is called.
QString GameMedia::image(const GameModel& game, const QString& mediaType) const {
    QHash<QString, QString>& known = images[game.key()];
    if (!known.contains(mediaType))
        known.insert(mediaType, pathIfFile(game.getImagePath(folderOf(game), mediaType,
                                                             FileProvider::instance().media())));
    return known.value(mediaType);
}

QString GameMedia::backdrop(const GameModel& game) const {
    const QString fanart = image(game, MediaType::kFanarts);
    return fanart.isEmpty() ? image(game, MediaType::kScreenshots) : fanart;
}

QString GameMedia::video(const GameModel& game) const {
    return pathIfFile(game.getVideoPath(folderOf(game), FileProvider::instance().media()));
}

} // namespace lb
