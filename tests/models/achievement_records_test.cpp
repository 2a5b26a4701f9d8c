/*
 * Checks how achievement answers become records. Apart from the table of scalars, the cases pass
 * small literal answers through parseJson to a record's fromJson and look at the fields that come
 * out. Between them they mark where leniency stops: many scalars of the wrong kind are converted
 * or take a default, and an empty list passes for an empty object, but other wrong shapes throw
 * Error. The cases share no state, so their order doesn't matter.
 */
#include "base/error.h"
#include "models/ra_parsing_utils.h"
#include "models/retro_achievements_models.h"
#include "support/test_support.h"

#include <nlohmann/json.hpp>

namespace lb::test {

TEST(AchievementRecords, ScalarsComeInAnyKind) {
    // The two readings differ on purpose-built values: 12.9 is cut to 12 rather than rounded to
    // 13, yet is no true flag. As a flag, the integer 12 is true while the text "12" is false;
    // text counts when it is "1" or "true" in any case.
    const std::tuple<QVariant, int, bool> cases[] = {
        {{}, 0, false},    {12, 12, true},  {0, 0, false},     {"12", 12, false},          {"1", 1, true},
        {12.9, 12, false}, {true, 1, true}, {"TRUE", 0, true}, {QVariantList{1}, 0, false}};
    for (const auto& [value, number, flag] : cases) {
        EXPECT_EQ(RAParsingUtils::toInt(value), number) << value.toString();
        EXPECT_EQ(RAParsingUtils::toBool(value), flag) << value.toString();
    }
}

TEST(AchievementRecords, GameKeepsItsAchievementsInTheAnswersOrder) {
    const auto game = GameInfoAndUserProgress::fromJson(
        parseJson(R"({"Title": 1942, "NumAchievements": "2", "Achievements": {
        "9": {"Title": "First", "Points": 5, "DateEarned": "2026-01-02 03:04:05"}, "10": {"DateEarned": null}}})"));
    EXPECT_EQ(game.title, "1942");
    EXPECT_EQ(game.numAchievements, 2);
    ASSERT_EQ(game.achievements.size(), 2);
    // Sorting the keys as text would put "10" before "9", so this fails if the achievements pass
    // through a sorted map on the way.
    EXPECT_EQ(game.achievements[0].key, "9");
    EXPECT_EQ(game.achievements[0].points, 5);
    EXPECT_TRUE(game.achievements[0].dateEarned);
    EXPECT_FALSE(game.achievements[1].dateEarned);
}

TEST(AchievementRecords, ReadsTheWeekTheAwardsAndTheUser) {
    const auto week = RetroAchievementsGOTW::fromJson(
        parseJson(R"({"Achievement": {"ID": 9, "BadgeURL": "/b.png"}, "Console": {"Title": "NES"},
        "Game": {"Title": "Kick"}, "TotalPlayers": 1500.5, "UnlocksCount": "7", "Unlocks": [{}]})"));
    EXPECT_TRUE(week.isSet);
    EXPECT_EQ(week.achievement.badgeUrl, "/b.png");
    EXPECT_EQ(week.console.title, "NES");
    EXPECT_EQ(week.game.title, "Kick");
    // A fraction gives 0 here, not 1500, so this field isn't read the way toInt cuts 12.9 to 12.
    EXPECT_EQ(week.totalPlayers, 0);
    EXPECT_EQ(week.unlocksCount, 7);

    const auto awards = RetroAchievementsUserAwards::fromJson(
        parseJson(R"({"VisibleUserAwards": [{"AwardType": "Mastery"}]})"));
    EXPECT_EQ(awards.visibleUserAwards.value(0).awardType, "Mastery");

    // With no points of either kind the answer is hardcore; a single softcore point tips it.
    EXPECT_EQ(RetroAchievementsUser::fromJson(parseJson("{}")).userType(), "Hardcore User");
    EXPECT_EQ(RetroAchievementsUser::fromJson(parseJson(R"({"TotalSoftcorePoints": 1})")).userType(),
              "Softcore User");
}

TEST(AchievementRecords, AnEmptyListStandsForAnEmptyObject) {
    EXPECT_TRUE(
        GameInfoAndUserProgress::fromJson(parseJson(R"({"Achievements": []})")).achievements.isEmpty());
    const auto summary = RetroAchievementsUserSummary::fromJson(parseJson(
        R"({"Awarded": [], "LastGame": [], "RecentAchievements": {"4": []}, "RecentlyPlayed": [{"GameID": "4"}]})"));
    EXPECT_EQ(summary.recentlyPlayed.value(0).gameId, 4);
}

TEST(AchievementRecords, MisshapenAnswersAreRefused) {
    // Only the empty list is excused: one element in it, or a number where an achievement's object
    // belongs, is an error.
    for (const char* json : {R"({"Achievements": [{}]})", R"({"Achievements": {"1": 2}})", "null"})
        EXPECT_THROW((void)GameInfoAndUserProgress::fromJson(parseJson(json)), Error) << json;
    for (const char* json : {R"({"Awarded": [1]})", R"({"RecentlyPlayed": {}})", R"({"LastGame": 3})",
                             R"({"RecentAchievements": {"1": {"2": 3}}})"})
        EXPECT_THROW((void)RetroAchievementsUserSummary::fromJson(parseJson(json)), Error) << json;
    EXPECT_THROW(
        (void)RetroAchievementsGOTW::fromJson(parseJson(R"({"Achievement": {"ID": "5"}, "Game": {}})")),
        Error);
    EXPECT_THROW((void)RetroAchievementsGOTW::fromJson(parseJson(R"({"Achievement": 5})")), Error);
}

TEST(AchievementRecords, AWeekWithoutAnAchievementIsReadAsNoneSet) {
    // A null ID and an absent one mean the same, and neither is an error. The missing game then
    // reads as one with an empty title.
    for (const char* json : {R"({"Achievement": {"ID": null}, "StartAt": null})", R"({"Achievement": {}})"}) {
        const auto week = RetroAchievementsGOTW::fromJson(parseJson(json));
        EXPECT_FALSE(week.isSet) << json;
        EXPECT_EQ(week.game.title, "") << json;
    }
}

} // namespace lb::test
