#pragma once

#include "models/descriptions.h"
#include "models/game_key.h"
#include "models/row.h"

namespace lb {

/// One row of the ROM table, joined with its system and its scraped metadata.
/// A NULL text is empty and a NULL time invalid.
struct DatabaseGameModel {
    QString appSystemId;
    QString filename;
    QString romPath;
    bool isFavorite = false;
    std::optional<int> idRa;
    QString emulatorName;
    QString emulatorPath;
    QString coreName;
    QDateTime lastPlayed;
    /// In seconds.
    qint64 playTime = 0;
    QString raHash;
    QString ssHash;
    QString systemFolderName;
    QString systemRealName;
    QString systemShortName;
    bool cloudSyncEnabled = false;
    QString realName;
    Descriptions descriptions;
    std::optional<double> rating;
    QDateTime releaseDate;
    QString developer;
    QString publisher;
    QString genre;
    QString players;
    QString year;
    QString titleId;
    QString titleName;
    QString screenscraperRealName;
    QString box2dAspectRatio;

    /// Missing and malformed values take their defaults; only `Descriptions::fromRow` can throw.
    [[nodiscard]] static DatabaseGameModel fromJson(const Row& json);
    [[nodiscard]] Row toJson() const;

    /// The file name without its last extension.
    [[nodiscard]] QString romname() const;

    [[nodiscard]] QString getDescriptionForLanguage(const QString& language) const {
        return descriptions.bestFor(language);
    }

    [[nodiscard]] GameKey key() const { return {filename, romPath}; }

    /// The same game, whatever its state.
    bool operator==(const DatabaseGameModel& other) const {
        return filename == other.filename && romPath == other.romPath;
    }
};

[[nodiscard]] inline size_t qHash(const DatabaseGameModel& game, size_t seed = 0) {
    return qHash(game.key(), seed);
}

} // namespace lb

Q_DECLARE_TYPEINFO(lb::DatabaseGameModel, Q_RELOCATABLE_TYPE);
