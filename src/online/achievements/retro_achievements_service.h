#pragma once

#include "base/error.h"
#include "models/retro_achievements_models.h"

#include <QCoroTask>
#include <QUrl>

namespace lb {

struct RetroAchievementsAccount {
    QString userName;
    /// The web API key, which is not the password.
    QString apiKey;
};

/// The service does not know the key or the user, so asking again will not help.
class AccountRefused : public Error {
public:
    using Error::Error;
};

/// The RetroAchievements web API. A failure throws `Error`. The key travels in the address, so no
/// error text holds an address or any part of an answer.
namespace RetroAchievementsService {

[[nodiscard]] QCoro::Task<RetroAchievementsUser> getUserProfile(RetroAchievementsAccount account);
[[nodiscard]] QCoro::Task<RetroAchievementsUserSummary> getUserSummary(RetroAchievementsAccount account);
[[nodiscard]] QCoro::Task<RetroAchievementsUserAwards> getUserAwards(RetroAchievementsAccount account);
[[nodiscard]] QCoro::Task<RetroAchievementsGOTW> getAchievementOfTheWeek(RetroAchievementsAccount account);

/// None for a game that the service does not know.
[[nodiscard]] QCoro::Task<std::optional<GameInfoAndUserProgress>>
getGameInfoAndUserProgress(RetroAchievementsAccount account, int gameId);

/// The address of a picture that an answer names by its path. Empty for anything but a path.
[[nodiscard]] QUrl mediaUrl(const QString& path);
[[nodiscard]] QUrl badgeUrl(const QString& badgeName, bool unlocked);

} // namespace RetroAchievementsService
} // namespace lb
