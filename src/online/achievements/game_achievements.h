#pragma once

#include "base/change_notifier.h"
#include "models/game_model.h"
#include "models/retro_achievements_models.h"
#include "models/system_model.h"

#include <QCoroTask>
#include <QUrl>

namespace lb {

/// Whether the system exists at the achievements service.
[[nodiscard]] bool hasRetroAchievements(const SystemModel& system);

/// The user's progress in the game that a screen shows. Finds the game at the service, and does so
/// again when an account connects. An answer for a game that is no longer shown is dropped.
class GameAchievements : public ChangeNotifier {
    Q_OBJECT

public:
    GameAchievements();

    /// `system` is the game's own. The lookup waits until the selection has come to rest.
    void setGame(const GameModel& game, const SystemModel& system, bool isFastNavigating);

    /// Asks the service again, whatever is cached.
    void refresh();

    [[nodiscard]] bool isLoading() const { return loading; }
    [[nodiscard]] const std::optional<GameInfoAndUserProgress>& progress() const { return gameProgress; }

signals:
    /// After a refresh, for each badge that was known before: a cached picture of it is out of date.
    void badgeOutdated(const QUrl& badge);

private:
    void onProviderChanged();
    QCoro::Task<> load(bool forceRefresh);
    void setState(std::optional<GameInfoAndUserProgress> progress, bool isLoading);

    GameModel game;
    QString systemFolder;
    bool supported = false;
    bool fastNavigating = false;
    bool loading = false;
    std::optional<GameInfoAndUserProgress> gameProgress;
    /// Counts the lookups and changes of game; only the latest lookup has a say.
    int latestLookup = 0;
};

} // namespace lb
