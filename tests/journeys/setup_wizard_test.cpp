/*
 * Takes a new user through the setup wizard: choosing a data folder, choosing a ROM folder, the
 * scan, and then the main screen. Each test starts from an application that has not been set up,
 * with sample games on disk, and steers the wizard by keys, pad or clicks. Failures are brought
 * about by having the database refuse certain statements, and the moment this begins decides which
 * step meets them. Stored settings and preferences are checked beside what the screen shows.
 */
#include "audio/sfx_service.h"
#include "data/config_service.h"
#include "data/user_config.h"
#include "i18n/translation.h"
#include "platform/preferences.h"
#include "support/journey/library_journey.h"
#include "ui/screens/main/app_screen.h"
#include "ui/screens/setup/setup_wizard.h"
#include "ui/themes/palette_provider.h"
#include "ui/widgets/file_picker.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace lb::test {
namespace {

using Step = SetupWizard::Step;

// Base of the wizard tests. It starts the journey directly and waits for the wizard, where a
// set-up application would show its main screen.
class FirstRun : public LibraryJourney {
protected:
    SetupWizard& startWizard() {
        writeSampleGames();
        journey.start();
        return journey.waitForScreen<SetupWizard>();
    }

    // Chooses a folder through the open picker without walking through it by keys. It returns once
    // the wizard is the top layer again, so that the next press reaches the wizard and not the
    // closing picker.
    void pick(const QString& folder) {
        journey.waitForScreen<FilePicker>().choose(folder);
        journey.waitForLayer("setup_wizard");
    }
};

TEST_F(FirstRun, LeadsToTheMainScreenByKeyboardAndNeverComesBack) {
    const SetupWizard& wizard = startWizard();
    // There is nothing before the first step, so going back must stay on it.
    journey.press(Qt::Key_Backspace);
    EXPECT_EQ(wizard.step(), Step::UserData);
    journey.review("setup_user_data");

    journey.press(Qt::Key_Return);
    journey.review("setup_rom_folder");
    journey.press(Qt::Key_Return);
    // Closing the picker without a choice must leave the wizard on the same step. It takes input
    // again only after a moment, hence the wait before the next Return.
    journey.waitForScreen<FilePicker>().close();
    journey.waitFor([&] { return wizard.canAct(); });
    EXPECT_EQ(wizard.step(), Step::RomFolder);

    journey.press(Qt::Key_Return);
    {
        // The scan rests between systems, and so stands still with the clock.
        const FrozenClock frozen;
        journey.waitForLayer("file_picker");
        journey.type(library.roms());
        journey.press(Qt::Key_Return);
        journey.waitForText(" of 3 systems");
        // The main action must do nothing during a scan, or the user would reach the main screen
        // with half a library.
        journey.waitForScreen<SetupWizard>().handleMainAction();
        EXPECT_FALSE(journey.screen<AppScreen>());
        journey.review("setup_scanning");
    }
    journey.waitForText("Found 3 systems with games!");
    journey.review("setup_complete");
    {
        // The welcome panel's gradient above its logo, each row one colour from one side to the other,
        // whichever of the software renderer's paths drew a tile of it.
        const QQuickItem* panel = journey.item("welcomePanel");
        // The lines below use the panel, so the test has to stop here if it is missing.
        ASSERT_TRUE(panel);
        // Keeps 20 pixels away from either side and takes 100 pixels of height, starting 24 below
        // the top.
        const QRect band = panel->mapRectToScene(QRectF(20, 24, panel->width() - 40, 100)).toRect();
        const QImage picture = journey.window().grabWindow();
        int largest = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x) {
                // Each pixel is compared with the leftmost one of its own row, so the change from
                // row to row does not count. A single (10, 21, 30) in a row of (10, 20, 30) would
                // already make the largest difference 1.
                const QColor a = picture.pixelColor(band.left(), y);
                const QColor b = picture.pixelColor(x, y);
                largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            }
        EXPECT_EQ(largest, 0) << "along the rows of " << band.x() << "," << band.y() << " " << band.width()
                              << "x" << band.height();
    }
    journey.resize({720, 1000});
    journey.screenshot("setup_portrait");

    journey.press(Qt::Key_Enter);
    journey.waitForScreen<AppScreen>();
    EXPECT_EQ(library.count("user_roms"), 7);
    EXPECT_EQ(Preferences::getBool("setup_completed_prefs"), true);

    // The finished setup must be remembered: this start goes straight to the main screen.
    journey.restart();
    journey.waitForScreen<AppScreen>();
}

TEST_F(FirstRun, LeadsToTheMainScreenByPad) {
    // One game below the home folder, where the picker opens, so that the pad can reach it and the
    // scan finds exactly one system.
    library.write("home/games/gb/Fern Valley.gb", "rom");
    startWizard();
    journey.press(PadButton::a, 2);
    const FilePicker& picker = journey.waitForScreen<FilePicker>();
    journey.waitFor([&] { return picker.folder() == library.path("home"); });
    // A enters the folder under the focus, while Y takes the folder the picker is in.
    journey.press(PadButton::a);
    journey.waitFor([&] { return picker.folder() == library.path("home/games"); });
    journey.press(PadButton::y);

    journey.waitForText("Found 1 systems");
    journey.press(PadButton::a);
    journey.waitForScreen<AppScreen>();
    EXPECT_EQ(SqliteService::getUserRomFolders(), QStringList{library.path("home/games")});
}

TEST_F(FirstRun, CanBeFinishedWithoutARomFolder) {
    startWizard();
    journey.press(PadButton::a);
    // B on the ROM folder step skips it. The scan still runs, finds nothing and leaves a warning
    // in the log.
    journey.press(PadButton::b);
    journey.waitForText("Found 0 systems");
    journey.press(PadButton::a);
    journey.waitForScreen<AppScreen>();
    EXPECT_TRUE(library.log().contains("Warning: ROM folder not saved in config!"));

    // The settings alone keep the wizard away, and bring the preference back.
    Preferences::remove("setup_completed_prefs");
    journey.restart();
    journey.waitForScreen<AppScreen>();
    EXPECT_EQ(Preferences::getBool("setup_completed_prefs"), true);
}

TEST_F(FirstRun, TakesAUsableDataFolderAndRefusesOthers) {
    startWizard();
    const QString original = ConfigService::getUserDataPath();
    // Two folders that cannot hold the data: /proc takes no new files, and in "broken" a directory
    // already has the database's name. The path of the written file is broken/data.sqlite, and
    // "/.." leads from there back to "broken".
    const QString unusable[] = {"/proc",
                                QFileInfo(library.write("broken/data.sqlite/in the way")).path() + "/.."};
    for (const QString& folder : unusable) {
        journey.click("select_user_data");
        pick(QDir::cleanPath(folder));
        journey.waitForText("Cannot access this folder");
        // A refusal changes neither the path in use nor the one on display.
        EXPECT_EQ(ConfigService::getUserDataPath(), original);
        EXPECT_TRUE(journey.item(original));
    }
    journey.review("setup_refused_folder");

    // Writing a note creates the folder but no database, so the one found at the end was made by
    // the wizard.
    const QString chosen = QFileInfo(library.write("elsewhere/note")).path();
    journey.click("select_user_data");
    // The slash at the end must be dropped, as the path is shown and stored without it.
    pick(chosen + '/');
    journey.waitFor([&] { return journey.item(chosen); });
    EXPECT_FALSE(journey.item("setup_problem"));
    EXPECT_EQ(ConfigService::getUserDataPath(), chosen);
    EXPECT_TRUE(QFile::exists(chosen + "/data.sqlite"));
}

TEST_F(FirstRun, AnAdoptedDataFolderBringsItsSettings) {
    startWizard();
    const QString earlier = ConfigService::getUserDataPath();
    // Goes to the database alone, so the running application still has its old palette, language
    // and sounds.
    SqliteService::saveUserConfig({{"palette_name", "nord"}, {"app_language", "fr"}, {"sfx_enabled", 0}});
    // Moves to a fresh folder and then back to the first. Sounds are on at the start of both
    // rounds: at first because the saved 0 has not been read yet, then because the fresh folder
    // has the defaults. Only the return brings in nord, French and silence.
    for (const QString& folder : {QFileInfo(library.write("fresh/note")).path(), earlier}) {
        EXPECT_TRUE(SfxService::instance().isEnabled());
        journey.click("select_user_data");
        pick(folder);
        // The picker shows the path too, for as long as it fades out.
        journey.waitFor([&] { return !journey.item("pickerCancel") && journey.item(folder); });
    }
    EXPECT_EQ(PaletteProvider::instance().paletteName(), "nord");
    EXPECT_FALSE(SfxService::instance().isEnabled());
    journey.waitForText("Suivant");
}

TEST_F(FirstRun, AFailedSaveOrScanIsShownAndLeavesAWayOn) {
    const SetupWizard& wizard = startWizard();
    // Saved before the refusal begins, so that the settings already exist and the wizard's own
    // save is an update, which is the statement refused.
    SqliteService::saveUserConfig({{"sfx_enabled", 1}});
    library.refuse("UPDATE ON user_config");

    journey.press(PadButton::a, 2);
    pick(library.roms());
    journey.waitForText("disk full");
    EXPECT_EQ(wizard.step(), Step::RomFolder);

    // Skipping gets past the folder that could not be saved. The scan then fails too, and A must
    // still lead to the main screen.
    journey.click("Skip for now");
    journey.waitForText("Error scanning ROMs: ");
    journey.review("setup_failed_scan");
    journey.press(PadButton::a);
    journey.waitForScreen<AppScreen>();
}

TEST_F(FirstRun, GamesThatCouldNotBeStoredAreNotCalledASuccess) {
    startWizard();
    // The folder can still be saved and the scan can run, but no game it finds can be stored.
    library.refuse("INSERT ON user_roms");
    journey.press(PadButton::a, 2);
    pick(library.roms());

    journey.waitForText("Error scanning ROMs");
    // Both texts are checked because an incomplete scan must carry the error's heading and not the
    // one for success.
    EXPECT_TRUE(journey.showsText(translate("an_error_occurred")));
    EXPECT_FALSE(journey.showsText(translate("setup_complete")));
    journey.review("setup_incomplete_scan");
    journey.press(PadButton::a);
    journey.waitForScreen<AppScreen>();
}

TEST_F(FirstRun, AFailedSaveAtTheEndIsShownOnce) {
    startWizard();
    journey.press(PadButton::a, 2);
    pick(library.roms());
    journey.waitForText("Found 3 systems");
    // Set after the scan has finished, so that just the save on leaving the wizard fails.
    library.refuse("UPDATE ON user_config");

    // The first press shows the problem and stays. The second goes on regardless, so a full disk
    // cannot lock the user in the wizard.
    journey.press(PadButton::a);
    EXPECT_TRUE(journey.item("setup_problem"));
    journey.press(PadButton::a);
    journey.waitForScreen<AppScreen>();
}

} // namespace
} // namespace lb::test
