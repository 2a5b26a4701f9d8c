// A full or read-only folder and a killed process cost nothing that was stored.

#include "data/game_rows.h"
#include "data/rom_scan.h"
#include "data/system_catalogue.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "support/child_process.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QScopeGuard>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lb::test {
namespace {

/// No file can be written past that size while the result lives.
[[nodiscard]] auto fillDisk(rlim_t bytesPerFile) {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{bytesPerFile, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    return qScopeGuard([before] { setrlimit(RLIMIT_FSIZE, &before); });
}

/// From here on permissions bind root too.
void dropPrivileges() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capset, &header, none), 0);
}

class Mishaps : public testing::Test {
protected:
    [[nodiscard]] static int playTime() {
        return TestLibrary::db().queryValue("SELECT SUM(play_time) FROM user_roms WHERE is_favorite").toInt();
    }

    TestLibrary library;
    const QString game = library.addGame("nes", "Kept.nes", {{"is_favorite", 1}, {"play_time", 3600}});
    SqliteConfigProvider config;
};

TEST_F(Mishaps, AReadOnlyFolderIsReportedAndNotSwappedForAnEmptyOne) {
    dropPrivileges();
    SqliteService::closeDatabase();
    const auto allow = [&](QFile::Permissions permissions) {
        for (const QString& path : {library.userData(), library.userData("data.sqlite")})
            QFile::setPermissions(path, permissions | QFile::ReadOwner | QFile::ExeOwner);
    };

    allow({});
    config.initialize();
    EXPECT_TRUE(config.errorMessage().contains("read-only - " + library.userData())) << config.errorMessage();

    allow(QFile::WriteOwner);
    config.initialize();
    EXPECT_TRUE(config.isInitialized());
    EXPECT_EQ(playTime(), 3600);
}

TEST_F(Mishaps, AStartOnAFullDiskKeepsWhatACrashLeftInTheJournal) {
    ASSERT_TRUE(survivesInChild([&] { SqliteService::updatePlayTime(game, 60); }));
    {
        const auto full = fillDisk(4096);
        config.initialize();
    }
    EXPECT_TRUE(config.errorMessage().contains("disk I/O error (")) << config.errorMessage();

    config.initialize();
    EXPECT_TRUE(config.isInitialized());
    EXPECT_EQ(playTime(), 3660);
}

TEST_F(Mishaps, ChangesAreRefusedWhileTheDiskIsFullAndWorkAgainAfterwards) {
    config.initialize();
    {
        const auto full = fillDisk(0);
        EXPECT_FALSE(config.updateUse12HourClock(true));
        EXPECT_THROW(GameService::toggleFavorite({.romPath = game}), Error);
    }
    EXPECT_TRUE(config.updateUse12HourClock(true));
    EXPECT_EQ(playTime(), 3600);
}

TEST_F(Mishaps, AProcessKilledAtAnyStatementOfAScanAPlayOrAToggleLosesNothing) {
    const QString other = library.writeRom("nes/New.nes");
    const SystemModel nes = SqliteService::getSystemByFolderName("nes");

    bool finished = false;
    for (int statements = 0; !finished && !HasFailure(); ++statements) {
        const int before = playTime();
        library.db().remove("user_roms", "rom_path != ?", {game});
        QFile::remove(library.addGame("nes", "Gone.nes"));

        finished = survivesInChild([&] {
            dieAfterStatements(statements);
            const ScanRequest request{
                nes, await(SqliteDatabaseService::getExistingSubdirectories({library.roms()}))};
            await(SqliteDatabaseService::scanSystemRoms(request));
            SqliteService::recordRomPlayed(game);
            SqliteService::updatePlayTime(game, 10);
            SqliteService::toggleRomFavorite(other);
        });
        SCOPED_TRACE(statements);
        EXPECT_EQ(library.db().queryValue("PRAGMA quick_check"), "ok");
        EXPECT_THAT(playTime(), testing::AnyOf(before, before + 10));
    }
    EXPECT_EQ(library.count("user_roms WHERE is_favorite"), 2);
}

} // namespace
} // namespace lb::test
