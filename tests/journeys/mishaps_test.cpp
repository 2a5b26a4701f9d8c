/*
 * Starts the program against a damaged database and then against services that no longer answer,
 * and checks that it still opens and that nothing of the user's is lost. In each test the damage
 * is done before the start, so the program meets it on its way up. The log, the stored secrets and
 * the bytes of the file are then read from outside to see what was kept.
 */
#include "base/files.h"
#include "data/scraper_rows.h"
#include "online/achievements/retro_achievements_provider.h"
#include "platform/preferences.h"
#include "support/achievements_server.h"
#include "support/cloud_server.h"
#include "support/journey/library_journey.h"
#include "support/scraper_server.h"
#include "support/theme_repository.h"
#include "support/update_server.h"
#include "ui/screens/root/permission_check_wrapper.h"
#include "ui/screens/systems/my_systems.h"

namespace lb::test {
namespace {

using Mishaps = LibraryJourney;

TEST_F(Mishaps, ACorruptDatabaseIsNamedAndLeftAloneUntilABackupTakesItsPlace) {
    scanLibrary();
    Preferences::setBool(PermissionCheckWrapper::kSetupCompletedPreference, true);
    const int pageSize = library.db().queryValue("PRAGMA page_size").toInt();
    // SQLite counts pages from 1, so this index begins at byte (page - 1) * pageSize: page 5 of
    // 4096 bytes starts at 16384. Overwriting that page alone leaves the header intact, unlike the
    // case where the whole file is garbage.
    const int page =
        library.db()
            .queryValue("SELECT rootpage FROM sqlite_master WHERE name LIKE '%index_user_system_settings%'")
            .toInt();
    // Both queries above need the open database, while the steps below read and replace its file.
    SqliteService::closeDatabase();
    const QString path = library.userData("data.sqlite");
    const QByteArray sound = readFile(path);
    const QByteArray garbage(pageSize, 'x');
    const QByteArray half = sound.left(sound.size() / 2);

    // The damaged file, and what must still be in it afterwards.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {garbage, garbage},
        {half, half},
        {QByteArray(sound).replace((page - 1) * pageSize, pageSize, garbage), garbage},
    };
    for (const auto& [damaged, kept] : cases) {
        writeFileAtomically(path, damaged);
        journey.start();
        journey.waitForText(path);
        journey.review("corrupt_database");
        for (const char* tab : {"cloud", "achievements", "scraper", "settings", "systems"})
            openTab(tab);
        journey.waitForLayer("scan_failed");
        journey.press(Qt::Key_Return);
        EXPECT_TRUE(readFile(path).contains(kept));

        // The sound copy returns while the notice is still up, so the next Return has to open it
        // without a restart.
        writeFileAtomically(path, sound);
        journey.press(Qt::Key_Return);
        journey.waitForScreen<MySystems>();
        journey.stop();
    }
}

TEST_F(Mishaps, WithoutANetworkTheLibraryOpensAndTheAccountsAreKept) {
    AchievementsServer achievements;
    ThemeRepository themes;
    UpdateServer updates;
    CloudServer cloud;
    ScraperServer scraper;
    // The account and its token have to be made before the servers close.
    const QString token = cloud.addAccount("ada@example.com", "correct horse", "mini").token();
    for (LoopbackServer* server :
         std::initializer_list<LoopbackServer*>{&achievements, &themes, &updates, &cloud, &scraper})
        server->close();
    AchievementsServer::storeAccount();
    ScraperServer::storeAccount();
    journey.secrets.write("auth_token", token);

    start();
    journey.waitForScreen<MySystems>();
    const auto& account = RetroAchievementsProvider::instance();
    journey.waitFor([&] { return account.status() == RetroAchievementsProvider::Status::unreachable; });
    EXPECT_EQ(account.userName(), AchievementsServer::kUser);
    for (const char* line : {"Error fetching themes: ", "error during update check"})
        journey.waitFor([&] { return library.log().contains(line); });

    openTab("cloud");
    openTab("scraper");
    journey.advance(1min);
    EXPECT_EQ(await(journey.secrets.read("auth_token")), token);
    EXPECT_EQ(await(journey.secrets.read("screenscraper_password")), ScraperServer::kPassword);
    EXPECT_EQ(SqliteService::getScraperAccount().value_or(ScraperAccount()).username, ScraperServer::kUser);
}

} // namespace
} // namespace lb::test
