/*
 * Takes the achievements provider through connecting, restarting, refreshing and disconnecting,
 * with a scripted server giving the answers. After each step the tests compare the places where an
 * account leaves traces: the provider's state, the keyring, the database and the log. Replies set
 * with `server.on` stay in force until they are replaced or `answerNormally` is called, so the
 * order of those calls decides what the provider sees. Held replies let a test act while a request
 * is still under way.
 */
#include "achievements_fixture.h"
#include "base/files.h"
#include "data/retro_achievements_repository.h"

namespace lb::test {

using AchievementsAccount = AchievementsFixture;

TEST_F(AchievementsAccount, EveryFailureIsToldApartStoresNothingAndKeepsTheKeyOutOfTheLog) {
    // The key appears inside a sentence and as a value of its own, so a log line quoting either
    // part of the reply would fail the last check.
    const QByteArray echo = R"({"message": "bad y=k3y+Secret", "errors": {"u": ["k3y+Secret"]}})";
    // Two groups: answers that speak about the account count as refused, even a 200 with an empty
    // object, while rate limits, server errors, unreadable bodies and broken connections count as
    // unreachable and say nothing about the key.
    const QList<std::pair<Reply, ConnectResult>> cases{
        {{401, echo}, ConnectResult::refused},
        {{404, "[]"}, ConnectResult::refused},
        {{422, echo}, ConnectResult::refused},
        {{200, "{}"}, ConnectResult::refused},
        {{429, echo}, ConnectResult::unreachable},
        {{503, echo}, ConnectResult::unreachable},
        {{200, "<html>k3y+Secret"}, ConnectResult::unreachable},
        {{200, ""}, ConnectResult::unreachable},
        {{.body = echo, .delivery = Reply::Delivery::cut}, ConnectResult::unreachable},
    };
    for (const auto& [reply, expected] : cases) {
        server.on("GET /API/*", reply);
        EXPECT_EQ(await(provider.connectAccount(account)), expected) << reply.status;
    }
    EXPECT_EQ(provider.status(), Status::signedOut);
    EXPECT_TRUE(keyring.secrets.isEmpty());
    EXPECT_EQ(RetroAchievementsRepository::storedUser(), "");
    EXPECT_EQ(library.log().count("Error connecting to RA: "), cases.size());
    EXPECT_FALSE(library.log().contains("Secret"));
}

TEST_F(AchievementsAccount, KeepsTheKeyInTheKeyringOnlyAndForgetsItOnDisconnecting) {
    connectFully();
    EXPECT_EQ(keyring.secrets.values(), QStringList{account.apiKey});
    EXPECT_EQ(RetroAchievementsRepository::storedUser(), "Mira");
    const QString database = library.db().path();
    // Closed so that the file itself holds what was stored before it is searched for the key.
    SqliteService::closeDatabase();
    EXPECT_FALSE(readFile(database).contains("Secret"));

    provider.disconnectAccount();
    EXPECT_TRUE(keyring.secrets.isEmpty());
    // Disconnecting keeps the settings row and clears the user in it.
    EXPECT_EQ(library.count("user_config WHERE ra_user IS NULL"), 1);
    EXPECT_FALSE(provider.userSummary().value);
    EXPECT_FALSE(await(provider.getGameInfoAndUserProgress(1)));
}

TEST_F(AchievementsAccount, AStoredAccountOutlastsAnOutage) {
    server.storeAccount();
    server.on("GET /API/*", Reply{.status = 503});
    await(provider.initialize());
    EXPECT_EQ(provider.status(), Status::unreachable);
    EXPECT_TRUE(library.log().contains("Error initializing RA: HTTP 503"));

    server.answerNormally();
    await(provider.initialize());
    EXPECT_EQ(provider.user().value.value().totalPoints, 18450);

    // A key the server rejects ends in `signedOut`, unlike the outage above, but the user name
    // stays known.
    keyring.write("ra_api_key", "revoked");
    await(provider.initialize());
    EXPECT_EQ(provider.status(), Status::signedOut);
    EXPECT_EQ(provider.userName(), "Mira");
}

TEST_F(AchievementsAccount, LateAnswersDoNotUndoADisconnection) {
    connectFully();
    server.answerNormally(Reply::Delivery::held);
    auto refresh = provider.refresh();
    auto game = provider.getGameInfoAndUserProgress(1);
    auto resume = provider.initialize();
    // Waits until the requests of the three calls have reached the server. Disconnecting sooner
    // could stop them from being sent, and there would be no late answers to test.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 10; }));
    provider.disconnectAccount();
    server.release();

    EXPECT_FALSE(await(std::move(refresh)));
    EXPECT_FALSE(await(std::move(game)));
    await(std::move(resume));
    EXPECT_EQ(provider.status(), Status::signedOut);
    EXPECT_FALSE(provider.user().value || provider.gotw().value);
}

TEST_F(AchievementsAccount, AFailedRefreshKeepsWhatWasKnown) {
    connectFully();
    // This reply has a count but lacks the rest, so it is rejected whole: the total stays 2 and
    // does not become 3. The summary arrives wrapped in a list and is accepted, so one failed part
    // makes `refresh` return false without holding back the others.
    server.on(server.route("GetUserAwards"), Reply{.body = R"({"VisibleUserAwards": 3})"});
    server.on(server.route("GetUserSummary"), Reply{.body = R"([{"RichPresenceMsg": "In a list"}])"});
    EXPECT_FALSE(await(provider.refresh()));
    EXPECT_EQ(provider.userAwards().value.value().totalAwardsCount, 2);
    EXPECT_FALSE(provider.userAwards().isLoading);
    EXPECT_EQ(provider.userSummary().value.value().richPresenceMsg, "In a list");
}

TEST_F(AchievementsAccount, CachesAGameUntilARefreshIsForced) {
    connectFully();
    EXPECT_EQ(await(provider.getGameInfoAndUserProgress(1)).value().numAwardedToUser, 5);
    EXPECT_TRUE(await(provider.getGameInfoAndUserProgress(1)));
    EXPECT_EQ(gameRequests(), 1);
    EXPECT_FALSE(await(provider.getGameInfoAndUserProgress(404)));

    server.on(gameRoute, Reply{.status = 429});
    EXPECT_FALSE(await(provider.getGameInfoAndUserProgress(1, true)));
    EXPECT_TRUE(library.log().contains("Error loading RA game 1: HTTP 429"));
    server.answerNormally();
    EXPECT_TRUE(await(provider.getGameInfoAndUserProgress(1)));
    // The first load, the unknown game 404, the forced refresh and the load after it make four;
    // the second call came from the cache. The last one had to ask again, so a failed forced
    // refresh leaves no cached copy behind.
    EXPECT_EQ(gameRequests(), 4);
}

} // namespace lb::test
