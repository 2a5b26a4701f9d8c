/*
 * Checks which label the sync indicator picks when several states hold at once, and which
 * conditions change it altogether. Each case describes a cloud, wraps it in a provider that gives
 * fixed answers, and asks for the indicator of one system. The cases run from the strongest state
 * to the weakest, each leaving out what won before.
 */
#include "ui/screens/game_details/sync_indicator.h"

#include "models/system_model.h"
#include "online/cloud/sync_provider.h"
#include "support/test_support.h"
#include "ui/themes/theme.h"

namespace lb::test {
namespace {

struct Cloud {
    bool signedIn = true;
    bool busy = false;
    QString error;
    std::optional<GameSyncStatus> game;
};

// Answers from the Cloud it was given, which nothing changes afterwards; its tasks finish without
// doing any work.
class FixedProvider : public ISyncProvider {
public:
    explicit FixedProvider(Cloud cloud) : cloud(std::move(cloud)) {}

    QString id() const override { return "fixed"; }
    bool isAuthenticated() const override { return cloud.signedIn; }
    // An error does not show here: a provider that has one still reports itself connected, so it
    // has to be noticed through lastError().
    SyncProviderStatus status() const override {
        return cloud.busy ? SyncProviderStatus::syncing : SyncProviderStatus::connected;
    }
    QString lastError() const override { return cloud.error; }
    // Without a status set, the game has no sync state at all, which is what the "ready" case
    // relies on.
    std::optional<GameSyncState> getGameSyncState(const QString&) const override {
        return cloud.game ? std::optional(GameSyncState{.status = *cloud.game}) : std::nullopt;
    }
    QCoro::Task<> detectGameSaveFiles(GameModel) override { co_return; }
    QCoro::Task<> syncGameSavesBeforeLaunch(GameModel) override { co_return; }
    void updateGameCloudSyncEnabled(const QString&, bool) override {}
    QCoro::Task<std::optional<SyncQuota>> getQuota() override { co_return std::nullopt; }

private:
    Cloud cloud;
};

TEST(SyncIndicator, ShowsTheMostPressingStateAndOnlyWhereSavesCanSync) {
    const Sandbox sandbox;
    const Theme theme(1);
    const SystemModel nes{.screenscraperId = 3, .folderName = "nes"};
    const auto label = [](const SystemModel& system, const Cloud& cloud, bool switchedOn = true) {
        const FixedProvider provider(cloud);
        return syncIndicatorFor({.cloudSyncEnabled = switchedOn}, system, &provider).labelKey;
    };

    // Busy and failed as well, yet the game's own switch outranks both; the next line differs only
    // in that switch.
    EXPECT_EQ(label(nes, {.busy = true, .error = "x"}, false), "cloud_sync_disabled");
    EXPECT_EQ(label(nes, {.busy = true, .error = "x"}), "syncing");
    EXPECT_EQ(label(nes, {.error = "x", .game = GameSyncStatus::upToDate}), "error");
    EXPECT_EQ(label(nes, {.game = GameSyncStatus::upToDate}), "synced");
    EXPECT_EQ(label(nes, {}), "ready");

    // From here on each case changes one thing in the "ready" case above, so that condition alone
    // accounts for the different label: the sign-in, the system's id, its folder, or its sync
    // setting.
    EXPECT_EQ(label(nes, {.signedIn = false}), "");
    EXPECT_EQ(label({.screenscraperId = 0, .folderName = "nes"}, {}), "");
    EXPECT_EQ(label({.screenscraperId = 3, .folderName = "android"}, {}), "");
    EXPECT_EQ(label({.screenscraperId = 3, .folderName = "nes", .luxsync = {.sync = false}}, {}), "");
}

} // namespace
} // namespace lb::test
