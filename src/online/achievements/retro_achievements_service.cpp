/*
 * Builds the web API requests, sends them and turns the JSON answers into models. Every call goes
 * through fetch, which sorts failures into two kinds: AccountRefused when the key or user is at
 * fault, and plain Error for the rest. The provider relies on that difference to tell a refused
 * account from an unreachable service.
 */
#include "online/achievements/retro_achievements_service.h"

#include "platform/build_settings.h"
#include "platform/http_client.h"

#include <nlohmann/json.hpp>

namespace lb::RetroAchievementsService {
namespace {

constexpr int kRecentGames = 10;

// Carries the key but no user name, which is enough for the achievement of the week. Requests
// about a user go through userRequestFor, which adds the name.
HttpRequest requestFor(const QString& endpoint, const RetroAchievementsAccount& account) {
    HttpRequest request{.url = BuildSettings::address("achievements_api_url", "/API_" + endpoint + ".php")};
    request.addQuery("y", account.apiKey);
    return request;
}

HttpRequest userRequestFor(const QString& endpoint, const RetroAchievementsAccount& account) {
    HttpRequest request = requestFor(endpoint, account);
    request.addQuery("u", account.userName);
    return request;
}

// Returns the parsed body of a successful answer and throws otherwise. Status 401 gives
// AccountRefused("HTTP 401"), while 500 gives Error("HTTP 500"), which leaves room for another
// try.
QCoro::Task<Json> fetch(HttpRequest request) {
    const HttpResponse response = co_await HttpClient::send(request);
    if (response.failed())
        throw Error(response.error);
    if (response.ok())
        co_return parseJson(response.body);

    const QString status = QString("HTTP %1").arg(response.status);
    // A bad key, an unknown user, and a name that cannot be one.
    if (response.status == 401 || response.status == 404 || response.status == 422)
        throw AccountRefused(status);
    throw Error(status);
}

} // namespace

QCoro::Task<RetroAchievementsUser> getUserProfile(RetroAchievementsAccount account) {
    const HttpRequest request = userRequestFor("GetUserProfile", account);
    const Json answer = co_await fetch(request);
    RetroAchievementsUser user = RetroAchievementsUser::fromJson(answer);
    // A successful answer can still lack a user. Without this check, checkAccount would report
    // such an account as connected.
    if (user.user.isEmpty())
        throw AccountRefused("No such user");
    co_return user;
}

QCoro::Task<RetroAchievementsUserSummary> getUserSummary(RetroAchievementsAccount account) {
    HttpRequest request = userRequestFor("GetUserSummary", account);
    request.addQuery("g", QString::number(kRecentGames));
    const Json answer = co_await fetch(request);
    // The summary may come as an object or wrapped in an array, whose first element is then used.
    // An empty array is passed on as it is, since front() needs an element.
    co_return RetroAchievementsUserSummary::fromJson(answer.is_array() && !answer.empty() ? answer.front()
                                                                                          : answer);
}

QCoro::Task<RetroAchievementsUserAwards> getUserAwards(RetroAchievementsAccount account) {
    const HttpRequest request = userRequestFor("GetUserAwards", account);
    const Json answer = co_await fetch(request);
    co_return RetroAchievementsUserAwards::fromJson(answer);
}

QCoro::Task<RetroAchievementsGOTW> getAchievementOfTheWeek(RetroAchievementsAccount account) {
    const HttpRequest request = requestFor("GetAchievementOfTheWeek", account);
    const Json answer = co_await fetch(request);
    co_return RetroAchievementsGOTW::fromJson(answer);
}

QCoro::Task<std::optional<GameInfoAndUserProgress>>
getGameInfoAndUserProgress(RetroAchievementsAccount account, int gameId) {
    HttpRequest request = userRequestFor("GetGameInfoAndUserProgress", account);
    request.addQuery("g", QString::number(gameId));
    const Json answer = co_await fetch(request);
    // empty() holds for null, {} and [], so any of these means that there is no such game.
    if (answer.empty())
        co_return std::nullopt;
    co_return GameInfoAndUserProgress::fromJson(answer);
}

QUrl mediaUrl(const QString& path) {
    // Anything else would be read as more of the host's name.
    return path.startsWith('/') ? BuildSettings::address("achievements_media_url", path) : QUrl();
}

// The badge "12345" gives the path "/Badge/12345.png" when unlocked and "/Badge/12345_lock.png"
// when locked. An empty name gives an empty address, not the path "/Badge/.png".
QUrl badgeUrl(const QString& badgeName, bool unlocked) {
    if (badgeName.isEmpty())
        return {};
    return mediaUrl("/Badge/" + badgeName + (unlocked ? ".png" : "_lock.png"));
}

} // namespace lb::RetroAchievementsService
