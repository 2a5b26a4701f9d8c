/*
 * Records how far a library scan has come at the moment a DrawingTurn is granted. A turn comes at
 * once when no scan runs, otherwise in a pause after a system or when the scan ends. The grants
 * are compared as whole lists, so one too many fails as well as one at the wrong moment.
 */
#include "library/sqlite_config_provider.h"
#include "platform/preferences.h"
#include "support/test_library.h"
#include "support/waiting.h"
#include "ui/widgets/drawing_turn.h"

#include <gtest/gtest.h>

namespace lb::test {
namespace {

struct Turn : testing::Test, TestLibrary {
    Turn() {
        writeRom("gb/a.gb");
        writeRom("nes/b.nes");
        provider.initialize();
        QObject::connect(&turn, &DrawingTurn::granted, [this] {
            grants.push_back({provider.isScanning(), provider.scannedSystemsCount(), count("user_roms")});
        });
    }

    struct Grant {
        bool scanning;
        int systemsScanned;
        int games;
        bool operator==(const Grant&) const = default;
    };

    SqliteConfigProvider provider;
    DrawingTurn turn;
    std::vector<Grant> grants;
};

TEST_F(Turn, ComesAtOnceWithoutAScanAndInThePauseAfterTheFirstSystemDuringOne) {
    turn.request();
    EXPECT_EQ(grants, (std::vector<Grant>{{false, 0, 0}}));

    // The coroutine runs up to its first suspension before it returns, so the scan is already on
    // when the turn is asked for.
    QCoro::Task<> adding = provider.addRomFolder(roms());
    ASSERT_TRUE(provider.isScanning());
    turn.request();
    // Asked for twice before the pause, the turn is still granted once.
    turn.request();
    await(std::move(adding));
    EXPECT_EQ(grants, (std::vector<Grant>{{false, 0, 0}, {true, 1, 1}}));
}

TEST_F(Turn, GivesEachPauseToOneTurnInTheOrderAsked) {
    // With a third system there is a pause for either turn: after the first system with 1 game,
    // and after the second with 2.
    writeRom("snes/c.sfc");
    DrawingTurn second;
    std::vector<Grant> secondGrants;
    QObject::connect(&second, &DrawingTurn::granted, [&] {
        secondGrants.push_back({provider.isScanning(), provider.scannedSystemsCount(), count("user_roms")});
    });

    QCoro::Task<> adding = provider.addRomFolder(roms());
    turn.request();
    second.request();
    await(std::move(adding));
    EXPECT_EQ(grants, (std::vector<Grant>{{true, 1, 1}}));
    EXPECT_EQ(secondGrants, (std::vector<Grant>{{true, 2, 2}}));
}

TEST_F(Turn, ComesWhenAScanEndsWithoutAPause) {
    await(provider.addRomFolder(roms(), false));
    // With this set the scan ends without having scanned a system, so its end grants the turn: no
    // longer scanning, 0 systems, 0 games.
    Preferences::setBool("game_session_skip_startup_scan", true);
    QCoro::Task<> scanning = provider.scanSystems();
    ASSERT_TRUE(provider.isScanning());
    turn.request();
    await(std::move(scanning));
    EXPECT_EQ(grants, (std::vector<Grant>{{false, 0, 0}}));
}

} // namespace
} // namespace lb::test
