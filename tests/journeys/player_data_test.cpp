// Every favourite and every second of play outlives what happens to the files and the catalogue.

#include "base/files.h"
#include "data/user_config.h"
#include "library/sqlite_config_provider.h"
#include "support/journey/library_journey.h"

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
        journey.waitFor([] {
            const SqliteConfigProvider& config = SqliteConfigProvider::instance();
            return config.scanCompleted() && !config.isScanning();
        });
    }

    /// A catalogue update of the shipped NES definition that lists only these extensions.
    void updateNesExtensions(const QStringList& extensions) const {
        QJsonObject definition =
            QJsonDocument::fromJson(readFile(sourcePath("assets/systems/nes.json"))).object();
        QJsonObject system = definition["system"].toObject();
        system["extensions"] = QJsonArray::fromStringList(extensions);
        definition["system"] = system;
        library.downloadDefinition("nes.json", QJsonDocument(definition).toJson());
    }

    /// Every favourite with its seconds of play, in the order of their names without case.
    [[nodiscard]] QStringList favouritesAndSeconds() const {
        return library.texts("SELECT lower(filename) || ' ' || play_time FROM user_roms WHERE is_favorite "
                             "ORDER BY lower(filename)");
    }
};

TEST_F(PlayerData, FavouritesAndPlayTimeOutliveARenameInCaseAndACatalogueChangeAndBack) {
    scanLibrary();
    library.db().execute(R"(UPDATE user_roms SET is_favorite = 1, play_time = 3600 + length(filename)
                            WHERE filename IN ('Amber Quest.nes', 'Cinder Run.nes', 'Dune Racer.sfc'))");
    SqliteService::saveUserConfig({{"scan_on_startup", 1}});
    const QStringList loved{"amber quest.nes 3615", "cinder run.nes 3614", "dune racer.sfc 3614"};
    ASSERT_EQ(favouritesAndSeconds(), loved);
    start();

    QFile::rename(library.roms("nes/Amber Quest.nes"), library.roms("nes/amber quest.nes"));
    restartAndScan();
    EXPECT_EQ(favouritesAndSeconds(), loved);
    EXPECT_EQ(library.count("user_roms"), 7);

    updateNesExtensions({"fds"});
    restartAndScan();
    EXPECT_EQ(library.count("user_roms WHERE app_system_id = 'nes'"), 0);
    EXPECT_EQ(favouritesAndSeconds(), QStringList{"dune racer.sfc 3614"});

    QFile::remove(library.userData("systems/nes.json"));
    restartAndScan();
    EXPECT_EQ(favouritesAndSeconds(), loved);
    EXPECT_EQ(library.count("user_roms"), 7);
    journey.waitForText("FAVORITES");
    journey.waitForText("7 Games");
}

} // namespace
} // namespace lb::test
