/*
 * Tests when the notification service opens its WebSocket, what it does with the frames that
 * arrive, and when it stops trying. The fixture turns the plan signals into strings in one list,
 * so that a test can check their text and their order together. Tests that need a live socket sign
 * in and wait until the server has received the request for missed notifications; from then on
 * they send frames, drop sockets or move the frozen clock.
 */
#include "online/cloud/cloud_client.h"
#include "online/cloud/notification_service.h"

namespace lb::test {
namespace {

using testing::ElementsAre;

struct CloudNotifications : testing::Test, CloudClient {
    CloudNotifications() {
        QObject::connect(&service, &NotificationService::planUpgraded,
                         [this](const QString& plan) { notices.append("welcome " + plan); });
        QObject::connect(
            &service, &NotificationService::planDowngraded,
            [this](const QString& from, const QString& to) { notices.append(from + " to " + to); });
    }

    // The count runs from the server's start, so a test that reconnects passes the running total,
    // such as 2 after the first reconnection.
    [[nodiscard]] bool hasAskedForMissed(int times) {
        return waitUntil([&] { return server.receivedFrames.count("get_missed_notifications") == times; });
    }

    Sandbox sandbox;
    FrozenClock clock;
    CloudServer server;
    CloudServer::Account& ada = server.addAccount("ada@example.com", "correct horse", "mini");
    NotificationService service;
    QStringList notices;
};

TEST_F(CloudNotifications, AnswersPingsSurvivesRubbishAndAnnouncesPlanChanges) {
    signIn(ada);
    ASSERT_TRUE(hasAskedForMissed(1));
    EXPECT_TRUE(server.requests("GET /ws").first().query.isEmpty());

    // Neither bad frame gets an answer to wait for. The pong to the ping sent after them shows
    // that the connection outlived both.
    server.sendFrame("not json");
    server.sendFrame(R"({"type": "notification", "data": {"type": "notification", "data": 7}})");
    server.sendFrame(R"({"type": "ping"})");
    ASSERT_TRUE(waitUntil([&] { return server.receivedFrames.contains("pong"); }));

    server.changePlan(ada, "mega");
    // Waiting for the quota as well keeps the test from going on with the notice alone.
    ASSERT_TRUE(waitUntil([&] { return notices.size() == 1 && provider.quota(); }));
    server.changePlan(ada, "micro");
    ASSERT_TRUE(waitUntil([&] { return notices.size() == 2; }));
    EXPECT_THAT(notices, ElementsAre("welcome mega", "mega to micro"));

    auth.logout();
    EXPECT_TRUE(waitUntil([&] { return server.openSockets() == 0; }));
    EXPECT_TRUE(service.notifications().isEmpty());
}

TEST_F(CloudNotifications, StaysClosedWhileSuspendedAndThenCatchesUpWithOneNotice) {
    signIn(ada);
    ASSERT_TRUE(hasAskedForMissed(1));
    service.suspend();
    ASSERT_TRUE(waitUntil([&] { return server.openSockets() == 0; }));
    // 1001 is the WebSocket close code for an endpoint that is going away.
    EXPECT_THAT(server.closeCodes, ElementsAre(1001));

    server.changePlan(ada, "mega");
    server.changePlan(ada, "ultra");
    Clock::advance(1h);
    // A socket that must not open cannot be waited for; this round trip gives a wrong attempt time
    // to reach the server before the count.
    await(auth.getProfile());
    EXPECT_EQ(server.requests("GET /ws").size(), 1);

    service.connect();
    ASSERT_TRUE(waitUntil([&] { return !notices.isEmpty(); }));
    // Gives a surplus notice for mega time to arrive, so that the list proves that two changes
    // became one notice.
    await(auth.getProfile());
    EXPECT_THAT(notices, ElementsAre("welcome ultra"));
}

TEST_F(CloudNotifications, AFreeOrUnverifiedAccountOpensNoSocket) {
    server.refusesUnverified = false;
    ada.verified = false;
    // Ada has a plan but is unverified; the other account is added without a plan.
    for (const auto* account : {&ada, &server.addAccount("bo@example.com")}) {
        signIn(*account);
        await(service.connect());
        await(auth.getProfile());
    }
    EXPECT_TRUE(server.requests("GET /ws").isEmpty());
}

TEST_F(CloudNotifications, WaitsForASignInWithoutTryingAgainMeanwhile) {
    sandbox.startLog();
    await(service.connect());
    // An hour would set off a pending retry, and its failure would show in the log.
    Clock::advance(1h);
    EXPECT_FALSE(sandbox.log().contains("WebSocket connection failed"));

    signIn(ada);
    ASSERT_TRUE(hasAskedForMissed(1));
}

TEST_F(CloudNotifications, ReconnectsAFewTimesAndThenGivesUp) {
    sandbox.startLog();
    signIn(ada);
    for (int connection = 1; connection <= 6; ++connection) {
        ASSERT_TRUE(hasAskedForMissed(connection));
        server.dropSockets();
        ASSERT_TRUE(waitUntil([&] { return !service.isConnected(); }));
        // The clock moves 2, 4, 8, 16, 32 and then 64 seconds. The last step brings no seventh
        // connection: one connection and five retries are the limit.
        Clock::advance(1s * (1 << connection));
    }
    EXPECT_TRUE(sandbox.log().contains("Max reconnection attempts reached, giving up"));
    EXPECT_FALSE(sandbox.log().contains(ada.token()));
    EXPECT_EQ(server.requests("GET /ws").size(), 6);
}

TEST_F(CloudNotifications, NoticesARefusedConnectionAndASilentServer) {
    sandbox.startLog();
    signIn(ada);
    ASSERT_TRUE(hasAskedForMissed(1));
    // No events are handled in between, so the health check's ping gets no answer.
    Clock::advance(600s);
    EXPECT_FALSE(service.isConnected());

    server.close();
    Clock::advance(2s);
    EXPECT_TRUE(waitUntil([&] { return sandbox.log().count("WebSocket connection failed: ") == 2; }));
}

} // namespace
} // namespace lb::test
