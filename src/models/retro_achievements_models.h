#pragma once

// The answers of the achievements service. A reader gives missing and odd scalars their defaults, and
// throws `Error` when an object or a list is of another kind. The service writes an empty object as
// "[]", which is accepted.

#include "models/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lb {

struct Achievement {
    /// Its key in the game's answer.
    QString key;
    QString title;
    QString description;
    int points = 0;
    QString badgeName;
    int displayOrder = 0;
    /// None until the user has earned it.
    std::optional<QString> dateEarned;

    [[nodiscard]] static Achievement fromJson(const Json& json);
};

struct GameInfoAndUserProgress {
    QString title;
    int numAchievements = 0;
    int numAwardedToUser = 0;
    /// In the answer's order.
    QList<Achievement> achievements;

    [[nodiscard]] static GameInfoAndUserProgress fromJson(const Json& json);
};

struct WeeklyAchievement {
    QString title;
    int points = 0;
    /// A path on the service's media host.
    QString badgeUrl;

    [[nodiscard]] static WeeklyAchievement fromJson(const Json& json);
};

/// The achievement of the week.
struct RetroAchievementsGOTW {
    struct Console {
        QString title;
    };
    struct Game {
        QString title;
    };

    /// False in a week that the service has no achievement for; the rest is then empty.
    bool isSet = false;
    WeeklyAchievement achievement;
    Console console;
    Game game;
    int totalPlayers = 0;
    int unlocksCount = 0;

    [[nodiscard]] static RetroAchievementsGOTW fromJson(const Json& json);
};

struct UserAward {
    QString awardedAt;
    QString title;
    QString consoleName;
    /// A path on the service's media host.
    QString imageIcon;
    QString awardType;

    [[nodiscard]] static UserAward fromJson(const Json& json);
};

struct RetroAchievementsUserAwards {
    int totalAwardsCount = 0;
    QList<UserAward> visibleUserAwards;

    [[nodiscard]] static RetroAchievementsUserAwards fromJson(const Json& json);
};

struct RecentlyPlayedGame {
    int gameId = 0;
    QString consoleName;
    QString title;
    /// A path on the service's media host.
    QString imageIcon;
    int achievementsTotal = 0;

    [[nodiscard]] static RecentlyPlayedGame fromJson(const Json& json);
};

struct RetroAchievementsUserSummary {
    QString richPresenceMsg;
    QList<RecentlyPlayedGame> recentlyPlayed;

    [[nodiscard]] static RetroAchievementsUserSummary fromJson(const Json& json);
};

struct RetroAchievementsUser {
    /// The user's name.
    QString user;
    /// A path on the service's web host.
    QString userPic;
    int contribCount = 0;
    int totalPoints = 0;
    int totalSoftcorePoints = 0;
    QString motto;

    [[nodiscard]] static RetroAchievementsUser fromJson(const Json& json);

    [[nodiscard]] QString userType() const {
        return totalSoftcorePoints < 1 ? "Hardcore User" : "Softcore User";
    }
};

} // namespace lb
