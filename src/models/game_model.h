#pragma once

#include "models/database_game_model.h"
#include "models/media_folder.h"

namespace lb {

/// One game as the screens show it. A text that is not known is empty.
struct GameModel {
    /// The file name: whole in the game lists, without its extension from `fromDatabaseModel`.
    QString romname;
    /// The scraped title, else the file name.
    QString realname;
    /// The name shown in lists.
    QString name;
    Descriptions descriptions;
    QString year;
    QString developer;
    QString publisher;
    QString genre;
    QString players;
    double rating = 0;
    bool isFavorite = false;
    /// Invalid for a game that was never started.
    QDateTime lastPlayed;
    /// In seconds.
    qint64 playTime = 0;
    QString romPath;
    QString emulatorName;
    QString emulatorPath;
    QString coreName;
    QString raHash;
    QString titleId;
    QString titleName;
    QString appSystemId;
    QString systemFolderName;
    QString systemRealName;
    QString systemShortName;
    bool cloudSyncEnabled = false;
    QString box2dAspectRatio;
    /// `name` is the scraped title, so lists show `romname` under it.
    bool nameIsScrapedTitle = false;

    [[nodiscard]] static GameModel fromDatabaseModel(const DatabaseGameModel& game);

    /// The description, English first.
    [[nodiscard]] QString getDescriptionForLanguage() const { return descriptions.bestFor(u"en"); }

    /// The year alone when `year` holds a whole date.
    [[nodiscard]] QString formattedYear() const;

    /// The image that exists (".png" before ".jpg", the stem before the whole file name), else the path
    /// where the ".png" would be. Tests up to four files.
    [[nodiscard]] QString getImagePath(const QString& systemFolder, const QString& mediaType,
                                       const MediaFolder& media = {}) const;
    [[nodiscard]] QString getScreenshotPath(const QString& systemFolder, const MediaFolder& media = {}) const;

    /// Where the preview video would be; it need not exist.
    [[nodiscard]] QString getVideoPath(const QString& systemFolder, const MediaFolder& media) const;

    [[nodiscard]] GameKey key() const { return {romname, romPath}; }

    /// The same game, whatever its state.
    bool operator==(const GameModel& other) const {
        return romname == other.romname && romPath == other.romPath;
    }
};

[[nodiscard]] inline size_t qHash(const GameModel& game, size_t seed = 0) {
    return qHash(game.key(), seed);
}

} // namespace lb

Q_DECLARE_TYPEINFO(lb::GameModel, Q_RELOCATABLE_TYPE);
