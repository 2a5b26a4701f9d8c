/*
 * Starts the application with a stored token while the server holds back its answer, then again
 * with a server that replies, and checks that the first run still reaches the setup wizard and the
 * second signs in.
 */
#include "online/cloud/notification_service.h"
#include "online/cloud/sync_manager.h"
#include "support/cloud_server.h"
#include "support/journey/journey.h"

namespace lb::test {
namespace {

TEST(CloudStart, DoesNotWaitForTheServerAndSignsInWhenItAnswers) {
    const Sandbox sandbox;
    CloudServer server;
    Journey journey;
    journey.secrets.write("auth_token", server.addAccount("ada@example.com", "password", "mini").token());

    // Set before the start, so that the sign-in request is certain to be held when the wizard
    // appears.
    server.on("GET /auth/me", Reply{.delivery = Reply::Delivery::held});
    journey.start();
    journey.waitFor([&] { return !server.requests("GET /auth/me").isEmpty(); });
    journey.waitForLayer("setup_wizard");
    EXPECT_FALSE(SyncManager::instance().active()->isAuthenticated());

    // The first answer now arrives for an application that is gone.
    journey.stop();
    server.serveNormally();
    server.release();
    journey.start();
    journey.waitFor([] { return NotificationService::instance().isConnected(); });
    EXPECT_TRUE(SyncManager::instance().active()->isAuthenticated());
}

} // namespace
} // namespace lb::test
