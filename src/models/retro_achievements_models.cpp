/*
 * Turns parsed JSON answers into records. Each reader wraps its object in `Members`, which looks a
 * member up by key and converts it, and nested records are built by their own `fromJson`. Scalars
 * fall back to defaults, while a misshapen object or list throws from whatever depth it lies at,
 * so a caller gets a whole record or none. Some members are checked for their shape alone and then
 * dropped.
 */
#include "models/retro_achievements_models.h"

#include "base/error.h"
#include "models/ra_parsing_utils.h"
#include "models/row.h"

#include <nlohmann/json.hpp>

namespace lb {
namespace {

// Hands back the same reference, so a check can stand inside an expression. Null fails like any
// other kind; members that may be absent go through `Members::optionalObject` instead.
const Json& requireObject(const Json& json) {
    if (!json.is_object() && json != Json::array())
        throw Error(QString("Expected an object, found %1").arg(json.type_name()));
    return json;
}

// Takes lists and objects alike, since iterating a JSON object visits its values. Null has nothing
// to visit and passes.
void requireObjects(const Json& collection) {
    for (const Json& element : collection)
        requireObject(element);
}

/// The members of one object. A missing list or optional object comes back as null, which iterates as empty.
class Members {
public:
    // Keeps a reference and no copy, so the JSON must outlive this object. References handed out
    // by the lookups point into that JSON, not into `Members`, and therefore stay valid after a
    // temporary `Members` is gone.
    explicit Members(const Json& json) : object(requireObject(json)) {}

    const Json& operator[](const char* key) const {
        // Static, because the lookup returns a reference and an absent key needs something lasting
        // to refer to.
        static const Json kNull;
        // On the accepted "[]" `find` gives `end()`, so each member of an empty object reads as
        // null.
        const auto found = object.find(key);
        return found == object.end() ? kNull : *found;
    }

    QString text(const char* key) const { return textOf(toVariant((*this)[key])); }
    // Differs from `parsed` for reals and booleans: a variant holding 12.7 gives 12 here and 0
    // there, and true gives 1 here and 0 there.
    int whole(const char* key) const { return RAParsingUtils::toInt(toVariant((*this)[key])); }
    int parsed(const char* key) const { return intOf(toVariant((*this)[key])).value_or(0); }

    // Null passes through unchecked, which `requireObject` alone would refuse.
    const Json& optionalObject(const char* key) const {
        const Json& value = (*this)[key];
        return value.is_null() ? value : requireObject(value);
    }

    // Unlike objects, lists have no second spelling: an empty "{}" throws here.
    const Json& list(const char* key) const {
        const Json& value = (*this)[key];
        if (!value.is_null() && !value.is_array())
            throw Error(QString("Expected a list for %1, found %2").arg(key, value.type_name()));
        return value;
    }

private:
    const Json& object;
};

// `Record` needs a static `fromJson` that takes the element. One misshapen element throws and
// discards the records read before it.
template <class Record>
QList<Record> readAll(const Json& list) {
    QList<Record> records;
    for (const Json& element : list)
        records.append(Record::fromJson(element));
    return records;
}

} // namespace

// A null or absent date gives no value, whereas an empty text gives a value that is empty. Test
// the optional itself to learn whether the achievement is earned.
Achievement Achievement::fromJson(const Json& json) {
    const Members members(json);
    return {
        .title = members.text("Title"),
        .description = members.text("Description"),
        .points = members.whole("Points"),
        .badgeName = members.text("BadgeName"),
        .displayOrder = members.whole("DisplayOrder"),
        .dateEarned =
            members["DateEarned"].is_null() ? std::nullopt : std::optional(members.text("DateEarned")),
    };
}

GameInfoAndUserProgress GameInfoAndUserProgress::fromJson(const Json& json) {
    const Members members(json);
    GameInfoAndUserProgress game{
        .title = members.text("Title"),
        .numAchievements = members.whole("NumAchievements"),
        .numAwardedToUser = members.whole("NumAwardedToUser"),
    };
    // The answer maps keys to achievements, and `Achievement::fromJson` sees only the mapped
    // value, so the key is filled in here.
    for (const auto& [key, value] : members.optionalObject("Achievements").items())
        game.achievements.emplace_back(Achievement::fromJson(value)).key = QString::fromStdString(key);
    return game;
}

WeeklyAchievement WeeklyAchievement::fromJson(const Json& json) {
    const Members members(json);
    return {.title = members.text("Title"),
            .points = members.parsed("Points"),
            .badgeUrl = members.text("BadgeURL")};
}

RetroAchievementsGOTW RetroAchievementsGOTW::fromJson(const Json& json) {
    const Members members(json);
    // Checked before the early return, so a misshapen list throws even in a week without an
    // achievement. The elements are not kept; `unlocksCount` comes from a member of its own.
    requireObjects(members.list("Unlocks"));
    RetroAchievementsGOTW week;
    // In a week that has none, the service names an achievement whose ID is null, and no game or console.
    if (Members(members["Achievement"])["ID"].is_null())
        return week;
    week.isSet = true;
    week.achievement = WeeklyAchievement::fromJson(members["Achievement"]);
    // Console and game may be read only after the ID check: `Members` throws on null, and a week
    // without an achievement has neither. Once there is an ID, both are required.
    week.console.title = Members(members["Console"]).text("Title");
    week.game.title = Members(members["Game"]).text("Title");
    week.totalPlayers = members.parsed("TotalPlayers");
    week.unlocksCount = members.parsed("UnlocksCount");
    return week;
}

UserAward UserAward::fromJson(const Json& json) {
    const Members members(json);
    return {
        .awardedAt = members.text("AwardedAt"),
        .title = members.text("Title"),
        .consoleName = members.text("ConsoleName"),
        .imageIcon = members.text("ImageIcon"),
        .awardType = members.text("AwardType"),
    };
}

// The total is the service's own figure and is not compared with the length of the list.
RetroAchievementsUserAwards RetroAchievementsUserAwards::fromJson(const Json& json) {
    const Members members(json);
    return {
        .totalAwardsCount = members.whole("TotalAwardsCount"),
        .visibleUserAwards = readAll<UserAward>(members.list("VisibleUserAwards")),
    };
}

RecentlyPlayedGame RecentlyPlayedGame::fromJson(const Json& json) {
    const Members members(json);
    return {
        .gameId = members.whole("GameID"),
        .consoleName = members.text("ConsoleName"),
        .title = members.text("Title"),
        .imageIcon = members.text("ImageIcon"),
        .achievementsTotal = members.whole("AchievementsTotal"),
    };
}

RetroAchievementsUserSummary RetroAchievementsUserSummary::fromJson(const Json& json) {
    const Members members(json);

    // Nothing shows these members, but an answer in which they are misshapen is not a summary.
    requireObjects(members.optionalObject("Awarded"));
    // Called for the exception alone; the result is dropped.
    members.optionalObject("LastActivity");
    members.optionalObject("LastGame");
    // Two levels are checked: the outer object holds one object for each game, and that one holds
    // the achievements. A value that is not an object, such as "[]", is passed over.
    if (const Json& recent = members["RecentAchievements"]; recent.is_object()) {
        for (const Json& ofOneGame : recent)
            requireObjects(requireObject(ofOneGame));
    }

    const auto recentlyPlayed = readAll<RecentlyPlayedGame>(members.list("RecentlyPlayed"));
    return {.richPresenceMsg = members.text("RichPresenceMsg"), .recentlyPlayed = recentlyPlayed};
}

RetroAchievementsUser RetroAchievementsUser::fromJson(const Json& json) {
    const Members members(json);
    return {
        .user = members.text("User"),
        .userPic = members.text("UserPic"),
        .contribCount = members.whole("ContribCount"),
        .totalPoints = members.whole("TotalPoints"),
        .totalSoftcorePoints = members.whole("TotalSoftcorePoints"),
        .motto = members.text("Motto"),
    };
}

} // namespace lb
