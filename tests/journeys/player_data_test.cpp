// Every favourite and every second of play outlives what happens to the files and the catalogue.

#include "base/files.h"
#include "data/user_config.h"
#include "library/sqlite_config_provider.h"
#include "support/journey/library_journey.h"
#include "ui/screens/main/app_screen.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lb::test {
namespace {

class PlayerData : public LibraryJourney {
protected:
    /// Restarts the program, which scans as it starts, and waits for the scan to end.
    void restartAndScan() {
        journey.restart();
        // One condition shows that a scan has finished and the other that none is still running,
        // so the rows can be read.
        journey.waitFor([] {
            const SqliteConfigProvider& config = SqliteConfigProvider::instance();
            return config.scanCompleted() && !config.isScanning();
        });
    }

    /// Puts the shipped NES definition, changed, among the local ones.
    void changeNesDefinition(const std::function<void(QJsonObject& system)>& change) const {
        // Each change starts from the shipped file, so changes do not add up. Objects taken out of
        // the JSON are copies, and the changed system has to be put back into the definition.
        QJsonObject definition =
            QJsonDocument::fromJson(readFile(sourcePath("assets/systems/nes.json"))).object();
        QJsonObject system = definition["system"].toObject();
        change(system);
        definition["system"] = system;
        library.downloadDefinition("nes.json", QJsonDocument(definition).toJson());
    }

    /// Each game that the player loved or played, with its seconds of play and scraped title.
    [[nodiscard]] QStringList made() const {
        // A line reads like "kick.nes 1 3600 Kick Off", with "-" where nothing was scraped. Names
        // are in lower case, so a rename from Kick to kick compares equal.
        return library.texts(R"(
            SELECT lower(filename) || ' ' || is_favorite || ' ' || play_time || ' ' || IFNULL(real_name, '-')
            FROM user_roms LEFT JOIN user_screenscraper_metadata USING (app_system_id, filename)
            WHERE is_favorite OR play_time > 0 ORDER BY lower(filename))");
    }
};

TEST_F(PlayerData, EveryFavouriteAndEverySecondOutliveDefinitionsDrivesRenamesCatalogueChangesAndAnUpgrade) {
    for (const char* game : {"nes/Kick.nes", "nes/Run.nes", "snes/Dune Racer.sfc"})
        library.writeRom(game);
    library.installOldDatabase(52);
    journey.start();
    journey.waitForScreen<AppScreen>();
    // restartAndScan() depends on this setting. Without it no scan would follow the restart.
    SqliteService::saveUserConfig({{"scan_on_startup", 1}});
    restartAndScan();
    // Dune Racer was neither loved nor played, so it is missing here but counts among the three
    // rows.
    const QStringList loved{"kick.nes 1 3600 Kick Off", "run.nes 0 60 -"};
    EXPECT_EQ(made(), loved);
    EXPECT_EQ(library.count("user_roms"), 3);

    changeNesDefinition([](QJsonObject& system) { system["id"] = "famicom"; });
    restartAndScan();
    EXPECT_EQ(made(), loved);
    QFile::remove(library.userData("systems/nes.json"));

    // The empty folder stands in for a drive that is not mounted: the path exists but its games
    // are gone. It has to be removed before the real folder can take its name back.
    QDir().rename(library.roms("nes"), library.roms("nes drive"));
    createFolder(library.roms("nes"));
    restartAndScan();
    EXPECT_EQ(made(), loved);
    QDir().rmdir(library.roms("nes"));
    QDir().rename(library.roms("nes drive"), library.roms("nes"));

    QFile::rename(library.roms("nes/Kick.nes"), library.roms("nes/kick.nes"));
    restartAndScan();
    EXPECT_EQ(made(), loved);
    // A fourth row would mean that the renamed file was taken for a new game.
    EXPECT_EQ(library.count("user_roms"), 3);

    // With no .nes file accepted, the system's rows disappear altogether. The favourite and the
    // seconds have to be there again once the shipped definition returns.
    changeNesDefinition([](QJsonObject& system) { system["extensions"] = QJsonArray{"fds"}; });
    restartAndScan();
    EXPECT_EQ(library.count("user_roms WHERE app_system_id = 'nes'"), 0);
    QFile::remove(library.userData("systems/nes.json"));
    restartAndScan();
    EXPECT_EQ(made(), loved);
    EXPECT_EQ(library.count("user_roms"), 3);
    journey.waitForText("FAVORITES");
    journey.waitForText("3 Games");
}

} // namespace
} // namespace lb::test
