#pragma once

#include "models/game_model.h"
#include "models/system_model.h"

#include <QHash>

namespace lb {

/// Whether the system is "all" or "favorites", whose games belong to other systems.
[[nodiscard]] bool isAggregateSystem(const SystemModel& system);

/// Finds the pictures and videos of the games listed under one system, and remembers what it found.
class GameMedia {
public:
    explicit GameMedia(const SystemModel& listedIn);

    /// The system folder that holds the game's media.
    [[nodiscard]] const QString& folderOf(const GameModel& game) const;

    /// The picture of a `MediaType`; empty when the game has none.
    [[nodiscard]] QString image(const GameModel& game, const QString& mediaType) const;

    /// The fan art, else the screenshot; empty when the game has neither.
    [[nodiscard]] QString backdrop(const GameModel& game) const;

    /// Empty when the game has none.
    [[nodiscard]] QString video(const GameModel& game) const;

    void forget(const GameKey& game) { images.remove(game); }
    void forgetAll() { images.clear(); }

private:
    bool aggregate;
    QString systemFolder;
    mutable QHash<GameKey, QHash<QString, QString>> images;
};

} // namespace lb
