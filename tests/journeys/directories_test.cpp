/*
 * Drives the settings page for directories with key presses, and checks the result on the screen,
 * in the database, in the log and on the disk. The fixture opens the page and the file picker; the
 * tests then add, scan and remove ROM folders, or move the user data to another folder. A move
 * ends in a notice that asks for a restart, so its outcome is read after the application has been
 * started again.
 */
#include "base/files.h"
#include "data/config_service.h"
#include "data/system_settings.h"
#include "library/game_launch_manager.h"
#include "library/sqlite_config_provider.h"
#include "support/journey/settings_journey.h"
#include "ui/screens/main/app_screen.h"
#include "ui/screens/main/app_tabs.h"
#include "ui/screens/root/restart_required_dialog.h"
#include "ui/screens/settings/user_data_relocation.h"
#include "ui/widgets/file_picker.h"

#include <QDir>

namespace lb::test {
namespace {

class Directories : public SettingsJourney {
protected:
    // The folder is made first, so that the picker has something to choose. In these tests row 0
    // is the user data folder, row 1 the rescan, row 2 adds a ROM folder, and the ROM folders
    // themselves follow from row 3.
    void pickInRow(int row, const QString& folder) {
        createFolder(folder);
        focusRow("directories", row);
        journey.press(Qt::Key_Return);
        journey.waitForScreen<FilePicker>().choose(folder);
    }

    void finishScan() {
        ASSERT_TRUE(advanceUntil([] { return !SqliteConfigProvider::instance().isScanning(); }));
    }
};

TEST_F(Directories, AddsRescansAndRemovesRomFolders) {
    start();
    library.write("more/gba/Far Shore.gba", "rom");
    pickInRow(2, library.path("more"));
    journey.waitForText(library.path("more"));
    // The sample library has 7 games. Far Shore makes 8, the rescan finds Near Shore as the 9th,
    // and removing the folder takes both away again, which leaves 7.
    EXPECT_EQ(library.count("user_roms"), 8);

    library.write("more/gba/Near Shore.gba", "rom");
    {
        // The clock stands still for the picture of the running scan and goes on at the end of
        // this block, before the scan is waited for.
        const FrozenClock frozen;
        settings().content()->selectItem(1);
        journey.waitForText("Scanning system ");
        journey.review("settings_scanning");
    }
    finishScan();
    EXPECT_EQ(library.count("user_roms"), 9);

    focusRow("directories", 4);
    journey.review("settings_directories");
    journey.press(Qt::Key_Return);
    journey.waitForText("ROM folder removed");
    EXPECT_EQ(library.count("user_roms"), 7);
    // The removed folder was the last row, so the focus has to fall back from row 4 to row 3.
    EXPECT_EQ(focusedIndex(), 3);

    // One ROM folder is left after the removal, and these four bring the number to the limit of 5.
    // The next attempt must then be answered with the message and open no picker.
    for (const char* name : {"b", "c", "d", "e"})
        await(SqliteConfigProvider::instance().addRomFolder(library.path(name), false));
    focusRow("directories", 2);
    journey.press(Qt::Key_Return);
    journey.waitForText("Maximum 5 ROM folders allowed");
    EXPECT_FALSE(journey.screen<FilePicker>());
}

TEST_F(Directories, AFailedRemovalSaysSoAndKeepsTheGames) {
    start();
    library.refuse("DELETE ON user_roms");
    focusRow("directories", 3);
    journey.press(Qt::Key_Return);
    journey.waitForText("Error removing ROM folder: ");
    EXPECT_EQ(library.count("user_roms"), 7);
    // Four rows are the three fixed ones and the ROM folder that could not be removed.
    EXPECT_EQ(settings().content()->itemCount(), 4);
}

TEST_F(Directories, AMoveKeepsEverythingRefusesASecondAndEndsWithTheNoticeOnAnyTab) {
    scanLibrary();
    // Marks a single game, so that the count of 1 after the move shows that the player's own data
    // came along.
    library.db().execute("UPDATE user_roms SET is_favorite = 1, play_time = 60 WHERE filename LIKE 'Amber%'");
    SqliteService::setSystemCustomImages("nes", "",
                                         library.write("app/user-data/media/systems/own.png", "own"));
    // Listed before the move, to be compared with what arrives in the new folder. An empty list
    // would make that comparison worthless, hence the assertion.
    const QStringList boxes = QDir(library.userData("media/nes/box2d")).entryList(QDir::Files);
    ASSERT_FALSE(boxes.isEmpty());
    AppScreen& tabs = start();

    // Acts at the move's first report of a file, so that it is certain to be under way.
    auto& move = UserDataRelocation::instance();
    bool interrupted = false;
    QObject::connect(&move, &ChangeNotifier::changed, [&] {
        // The order matters: reports with no progress leave the flag alone, and the first one with
        // progress sets it. Later reports find it set and return, so the steps below run once.
        if (move.progress() == 0 || std::exchange(interrupted, true))
            return;
        EXPECT_TRUE(journey.showsText("Moving User Data"));
        journey.screen<NewSettingsScreen>()->content()->selectItem(0);
        EXPECT_FALSE(journey.screen<FilePicker>());
        tabs.selectTab(kSystemsTab);
    });
    pickInRow(0, library.path("drive/"));
    journey.waitForScreen<RestartRequiredDialog>();
    EXPECT_EQ(tabs.currentTab(), kSystemsTab);
    journey.press(Qt::Key_Return);
    EXPECT_TRUE(journey.exitRequested());

    journey.restart();
    openPage("directories");
    journey.waitForText(library.path("drive"));
    EXPECT_EQ(library.count("user_roms WHERE is_favorite = 1 AND play_time = 60"), 1);
    EXPECT_EQ(QDir(library.path("drive/media/nes/box2d")).entryList(QDir::Files), boxes);
    // Reading the file through the stored path shows that the path still leads to the picture
    // after the old folder's contents have moved.
    EXPECT_EQ(readFile(SqliteService::getSystemSettings("nes")["custom_logo_path"].toString()), "own");
    EXPECT_FALSE(QFile::exists(library.userData("data.sqlite")));
}

TEST_F(Directories, TheRestartNoticeWaitsForAGameThatIsStarting) {
    start();
    GameLaunchManager::instance().beginSession();
    await(UserDataRelocation::instance().migrateUserData(library.path("drive"),
                                                         ConfigService::getUserDataPath()));
    // The move is complete here, and the open session alone holds the notice back until the launch
    // dialog reports its end.
    EXPECT_FALSE(journey.screen<RestartRequiredDialog>());

    GameLaunchManager::instance().onDialogDisposed();
    journey.waitForScreen<RestartRequiredDialog>();
}

TEST_F(Directories, TheSameFolderMovesNothingAndOneInsideItIsRefused) {
    start();
    const QString before = ConfigService::getUserDataPath();
    pickInRow(0, before + '/');
    // The picker has to be gone before the log is read, or the check could pass because nothing
    // had been handled yet.
    journey.waitFor([this] { return !journey.item("Select User Data Folder"); });
    EXPECT_FALSE(library.log().contains("Migration"));

    // A folder inside the present one would have to be moved into itself. After the refusal the
    // old path stays in force and no restart is asked for.
    pickInRow(0, before + "/inside");
    journey.waitForText("Migration failed: ");
    EXPECT_EQ(ConfigService::getUserDataPath(), before);
    EXPECT_FALSE(UserDataRelocation::instance().isMigrating());
    EXPECT_FALSE(journey.screen<RestartRequiredDialog>());
}

} // namespace
} // namespace lb::test
