/*
 * Sets up what the achievements tests share: a provider wired to a scripted server, an in-memory
 * keyring and a test library that logs from the start.
 */
#pragma once

#include "online/achievements/retro_achievements_provider.h"
#include "support/achievements_server.h"
#include "support/memory_secure_storage.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {

class AchievementsFixture : public testing::Test {
protected:
    using ConnectResult = RetroAchievementsProvider::ConnectResult;
    using Status = RetroAchievementsProvider::Status;

    AchievementsFixture() { library.startLog(); }

    // Connecting can finish before the summary, the awards and the game of the week have arrived,
    // so this waits for all three. Tests that count or hold requests depend on that.
    void connectFully() {
        ASSERT_EQ(await(provider.connectAccount(account)), ConnectResult::connected);
        ASSERT_TRUE(waitUntil([this] {
            return provider.userSummary().value && provider.userAwards().value && provider.gotw().value;
        }));
    }

    [[nodiscard]] qsizetype gameRequests() const { return server.requests(gameRoute).size(); }

    // Members are destroyed in reverse order, so the provider goes before the keyring, server and
    // library declared above it.
    TestLibrary library;
    AchievementsServer server;
    MemorySecureStorage keyring;
    RetroAchievementsProvider provider;
    const RetroAchievementsAccount account{AchievementsServer::kUser, AchievementsServer::kKey};
    const QString gameRoute = AchievementsServer::route("GetGameInfoAndUserProgress");
};

} // namespace lb::test
