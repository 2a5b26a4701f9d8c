/*
 * Drives the settings dialog of a system in the running app: its general switches, its emulators
 * and cores, and its images. The fixture stores the grid view before the app starts; openFor()
 * selects a card and opens the dialog over it, and expectToast() waits for the message that
 * answers a choice. Results are checked where they end up: in the stored settings, on the card
 * behind the dialog, or in the arguments a stub emulator was started with. Failures are staged by
 * refusing writes to a table, by renaming it, or by blocking a file's place.
 */
#include "base/files.h"
#include "data/emulator_queries.h"
#include "data/system_catalogue.h"
#include "data/system_settings.h"
#include "data/user_config.h"
#include "i18n/localization_service.h"
#include "i18n/translation.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "support/journey/library_journey.h"
#include "support/stub_emulator.h"
#include "ui/screens/game_list/system_games_list.h"
#include "ui/screens/system_settings/system_emulator_settings_dialog.h"
#include "ui/screens/systems/my_systems.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/file_picker.h"

#include <QDir>
#include <QQuickWindow>

namespace lb::test {
namespace {

// The dialog's input layer. Waiting for it, and not just for something on the screen, means that
// the next press reaches the dialog.
constexpr auto kDialogLayer = "system_emulator_settings_dialog";

/// Two frames of one pixel, red and then blue, for ever.
const QByteArray kBlinkingGif = QByteArray::fromHex(
    "47494638396101000100800000ff00000000ff21ff0b4e45545343415045322e300301000000"
    "21f904000a0000002c000000000100010000020244010021f904000a0000002c00000000010001000002024c01003b");

class SystemSettings : public LibraryJourney {
protected:
    // Runs before the test body and so before its start(). A test that wants the carousel saves
    // over this value first.
    void SetUp() override { SqliteService::saveUserConfig({{"system_view_mode", "grid"}}); }

    MySystems& browser() { return journey.waitForScreen<MySystems>(); }
    // The selected row of the tab that is open now, so the same call answers for another tab after
    // a switch.
    int highlighted() { return journey.waitForScreen<SystemEmulatorSettingsDialog>().tab()->selectedIndex(); }
    // Asks the data layer and not the screen, so a check with it shows what was saved.
    static SystemModel stored(const QString& system) { return SqliteService::getSystemByFolderName(system); }

    // Selects by index, without any key press. A name that is not among the cards would give the
    // index one past the last, so the system has to be listed already.
    void selectCard(const QString& system) {
        const QList<SystemInfo>& cards = browser().items();
        browser().select(
            static_cast<int>(std::ranges::find(cards, system, &SystemInfo::folderName) - cards.begin()));
    }

    // The browser must have the input, as the start button acts on its selected card. Returns once
    // the dialog has taken over, so the caller can press at once.
    void openFor(const QString& system) {
        selectCard(system);
        journey.press(PadButton::start);
        journey.waitForLayer(kDialogLayer);
    }

    // Looks for a part of the text, so a caller can leave out what varies, such as the reason
    // after "Error scanning system: ".
    void expectToast(const QString& text) {
        journey.waitFor([&] { return AppNotification::instance().text().contains(text); });
    }

    // Waits twice after the choice, for the picker's cancel button to go and for the dialog to
    // have the input again. Without this a following press or click could still land on the
    // picker.
    void pick(const QString& path) {
        journey.waitForScreen<FilePicker>().choose(path);
        journey.waitFor([&] { return !journey.item("pickerCancel"); });
        journey.waitForLayer(kDialogLayer);
    }

    // A save may insert a new row or update the one that is there, so both are refused. Reading
    // still works, and the screens can go on showing the old values.
    static void refuseWritesTo(const QString& table) {
        for (const QString write : {"INSERT", "UPDATE"})
            TestLibrary::refuse(write + " ON " + table);
    }

    /// Waits until the page lists its games. Its titles on screen would not say so: a page that has just
    /// closed fades out with the same ones.
    void waitForGames(const SystemGamesList& page) {
        journey.waitFor([&] { return page.content() == SystemGamesList::List; });
    }

    /// Closes the dialog, plays the first NES game, comes back, and gives the emulator's arguments.
    QStringList playWith(const StubEmulator& emulator) {
        // Expects the dialog to be open: b closes it, and a on the card then opens the list of
        // games.
        journey.press(PadButton::b);
        selectCard("nes");
        journey.press(PadButton::a);
        const SystemGamesList& page = journey.waitForScreen<SystemGamesList>();
        waitForGames(page);
        journey.press(PadButton::a);
        // The session has to be active before the emulator quits, so that the quitting counts as
        // the end of that session.
        EXPECT_TRUE(advanceUntil([] { return GameService::instance().isSessionActive(); }));
        const QStringList arguments = emulator.waitForStart();
        emulator.quit();
        // Compares addresses: the very page the game was started from must be on top again, not a
        // new one like it.
        EXPECT_TRUE(advanceUntil([&] { return Navigator::instance().top() == &page; }));
        // Left only once it has read its games again, the page fades out with its titles in every run.
        waitForGames(page);
        journey.press(PadButton::b);
        journey.waitForLayer("my_systems_list");
        // The game just played puts a recent card in front and shifts the others. Waiting for it
        // keeps a later selection by index from hitting the wrong card.
        journey.waitFor([&] { return browser().items().first().isRecentGame; });
        return arguments;
    }

    // One colour all over, so scaling or cropping leaves the middle as it is, which is where
    // colorOf() looks. The ending of the name decides the format of the file.
    QString writePicture(const QString& name, const QColor& color) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(color);
        picture.save(library.path(name));
        return library.path(name);
    }

    /// The colour on screen in the middle of an item.
    QColor colorOf(const QString& name) {
        // An item that is not there gives an invalid colour. That equals none of the colours
        // waited for, so waitFor() just tries again.
        const QQuickItem* item = journey.item(name);
        return item ? journey.window().grabWindow().pixelColor(
                          item->mapToScene(item->boundingRect().center()).toPoint())
                    : QColor();
    }
};

TEST_F(SystemSettings, TheRowsAreAsTallInEveryLanguageSoThatTheyFitAlike) {
    start();
    openFor("nes");
    const auto rowsHeight = [&] {
        return journey.waitForItem("generalRows").property("contentHeight").toReal();
    };
    const qreal english = rowsHeight();
    // The rows fit without scrolling in English. As the loop then demands the same height of each
    // supported language, they fit in all of those too.
    EXPECT_LE(english, journey.waitForItem("generalRows").height());
    for (const QString& language : LocalizationService::supportedLanguages()) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        // translate() already answers in the new language, so the text on screen tells that the
        // dialog has followed before its height is measured.
        journey.waitFor([&] { return journey.showsText(translate("hide_system_logo")); });
        EXPECT_EQ(rowsHeight(), english) << language;
    }
    for (const QString language : {"de", "ja"}) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        journey.review("system_settings_general_" + language);
    }
}

TEST_F(SystemSettings, SwitchesRenameTheGamesAndAFailedSaveChangesNothing) {
    // The name has a part in parentheses, one in brackets and an extension, so each of the name
    // switches has something to show or hide.
    writeGame("nes", "Amber Quest (Europe) [b].nes");
    start();
    openFor("nes");
    journey.review("system_settings_general");

    journey.press(Qt::Key_Down, 2);
    journey.press(Qt::Key_Return);
    expectToast(translate("parentheses_shown"));
    journey.click(translate("hide_extension"));
    expectToast(translate("game_extensions_shown"));
    journey.click("switch_hide_system_logo");
    expectToast(translate("system_logo_hidden"));
    // The card behind the open dialog has to follow the switch; closing the dialog must not be
    // needed.
    journey.waitFor([&] { return browser().items().at(browser().selectedIndex()).hideLogo; });
    // To the next tab and back: the selected row must still be the same one.
    journey.press(Qt::Key_E);
    journey.press(Qt::Key_Q);
    EXPECT_EQ(highlighted(), 2);

    // Saving fails from here on. The brackets switch was on, so it must still be on after the
    // failed click.
    refuseWritesTo("user_system_settings");
    journey.click("switch_hide_brackets");
    expectToast(translate("failed_to_save_setting"));
    EXPECT_TRUE(journey.waitForItem("switch_hide_brackets").property("value").toBool());

    journey.click("closeSystemSettings");
    journey.waitForLayer("my_systems_list");
    journey.press(Qt::Key_Return);
    // The parentheses show because that switch was saved; the bracketed part stays hidden because
    // its save was refused.
    journey.waitForText("Amber Quest (Europe)");
    EXPECT_FALSE(stored("nes").hideExtension);
}

TEST_F(SystemSettings, TheScanSwitchRescansAndSaysWhatCameOfIt) {
    writeSampleGames();
    // Lies one folder deeper than the other NES games. It is found only while the scan goes into
    // subfolders, which makes the count 5 with the switch on and 4 with it off.
    library.writeRom("nes/More/Deep.nes");
    start();
    openFor("nes");
    // Up from the first row goes round to the scan switch, the row that is activated by its index
    // 5 further down.
    journey.press(PadButton::up);
    journey.press(PadButton::a);
    expectToast("Scan complete for Nintendo Entertainment System: 1 removed");
    EXPECT_EQ(browser().items().at(browser().selectedIndex()).numOfRoms, 4);

    // On and off again before the first scan has ended.
    SystemSettingsTab* tab = journey.waitForScreen<SystemEmulatorSettingsDialog>().tab();
    // Two calls with no wait between them. The switch was off, so it goes on and off again, and
    // the count must end at the 4 that belongs to off.
    tab->activate(5);
    tab->activate(5);
    expectToast("Scan complete");
    EXPECT_EQ(stored("nes").romCount, 4);

    // A scan outlasts its dialog, and does not undo what the next dialog chooses.
    tab->activate(5);
    tab->activate(5);
    // The tab pointer belongs to the dialog closed here, so the next dialog's tab is fetched anew.
    journey.screen<SystemEmulatorSettingsDialog>()->close();
    browser().openSettings();
    journey.screen<SystemEmulatorSettingsDialog>()->tab()->activate(5);
    // On, off, and on again in the new dialog: the last choice was on, so the deeper game must
    // come back, 4 + 1 = 5.
    journey.waitFor([&] { return stored("nes").romCount == 5; });
    expectToast("Scan complete");
    journey.press(PadButton::up);
    journey.press(PadButton::a);
    expectToast("1 removed");

    // The next press turns the switch on, and the scan then cannot store what it finds. The switch
    // is kept in another table, so it stays on although the scan failed.
    refuseWritesTo("user_roms");
    journey.press(PadButton::a);
    expectToast("Error scanning system: ");
    EXPECT_TRUE(AppNotification::instance().isError());
    EXPECT_TRUE(stored("nes").recursiveScan);
}

TEST_F(SystemSettings, CollectionsHaveNoEmulatorsAndOpenFromTheCarousel) {
    SqliteService::saveUserConfig({{"system_view_mode", "carousel"}});
    scanLibrary();
    SqliteService::setSystemPreferFileName("all", true);
    // Without a favourite game there would be no favourites card to select below.
    library.db().execute("UPDATE user_roms SET is_favorite = 1");
    start();
    openFor("all");
    EXPECT_TRUE(journey.waitForItem("switch_always_show_rom_name").property("value").toBool());
    // Up goes round to the last row, which has index 4 here: a collection has no row 5 with a scan
    // switch.
    journey.press(PadButton::up);
    EXPECT_EQ(highlighted(), 4);
    journey.press(Qt::Key_E);
    journey.waitForText(translate("system_images"));
    journey.press(Qt::Key_E);
    EXPECT_EQ(highlighted(), 4);

    // A click near the left edge, beside the dialog, closes it. Its close button must be gone too
    // before another card's dialog is opened, or the fading one could be taken for the new one.
    journey.click(QPoint(5, 400));
    journey.waitForLayer("my_systems_carousel");
    journey.waitFor([&] { return !journey.item("closeSystemSettings"); });
    selectCard("favorites");
    journey.click("footerSettings");
    journey.press(PadButton::rb);
    journey.press(PadButton::down);
    journey.press(PadButton::a);
    journey.waitForText(translate("no_emulators_available"));
    journey.click(translate("close"));
    journey.waitForLayer("my_systems_carousel");
}

TEST_F(SystemSettings, AnotherCoreAndThenAStandaloneEmulatorStartTheGame) {
    const StubEmulator retroArch(library, "bin/retroarch");
    const StubEmulator ares(library, "bin/ares");
    // PATH holds folders, so adding RetroArch's folder lets the ares stub in the same folder be
    // found as well.
    retroArch.putOnPath();
    const QString core = retroArch.addCore("mesen_libretro.so");
    start();
    openFor("nes");
    journey.press(PadButton::rb);
    journey.waitForText(retroArch.path());
    journey.review("system_settings_emulators");

    journey.press(PadButton::a);
    journey.waitForText("QuickNES");
    journey.review("system_settings_cores");
    journey.press(PadButton::b);
    journey.waitForLayer(kDialogLayer);
    journey.press(PadButton::a);
    journey.press(PadButton::rb);
    journey.waitForText(translate("system_images"));
    journey.press(PadButton::lb);
    journey.press(PadButton::a);
    journey.press(PadButton::down);
    journey.press(PadButton::a);
    expectToast("Mesen set as default");
    // The start itself proves the choice: the arguments must name the file of the Mesen core.
    EXPECT_TRUE(playWith(retroArch).contains(core));

    // Mesen Standalone is nowhere to be found, and cannot be chosen.
    openFor("nes");
    journey.press(Qt::Key_E);
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    EXPECT_EQ(SqliteService::getDefaultEmulatorForSystem("nes")->uniqueId, "nes.ra.mesen");
    // One row further down is ares, which was found and so can be chosen.
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    journey.waitForText(translate("select_core"));
    // The standalone emulator gets --fullscreen as its first argument. RetroArch's count must stay
    // at the one start from before.
    EXPECT_EQ(playWith(ares).first(), "--fullscreen");
    EXPECT_EQ(retroArch.startCount(), 1);
}

TEST_F(SystemSettings, ExecutablesArePickedAndFailuresAreReported) {
    const StubEmulator retroArch(library, "apps/retroarch");
    // The space in the name shows whether the path is kept whole on its way to the start.
    const StubEmulator mesen(library, "apps/my mesen");
    start();
    const QByteArray searchPath = qgetenv("PATH");
    // Looking along an empty folder finds no emulator. The real path is put back once openFor()
    // has returned, as the dialog has done its search by then.
    qputenv("PATH", library.path("empty").toUtf8());
    openFor("nes");
    qputenv("PATH", searchPath);
    journey.click(translate("emulators"));
    journey.click("choose_RetroArch");
    // Neither the click nor the press may open the list of cores while RetroArch has no
    // executable.
    journey.press(PadButton::a);
    EXPECT_FALSE(journey.showsText("QuickNES"));

    journey.click("locate_RetroArch");
    pick(retroArch.path());
    journey.waitForText(retroArch.path());
    journey.click("locate_Mesen Standalone");
    journey.waitForText("Select Mesen Standalone Executable");
    pick(mesen.path());
    journey.waitForText(translate("selected"));
    EXPECT_EQ(highlighted(), 1);
    journey.review("system_settings_standalone");

    // Choosing a core and locating an executable both write to this table, and each has to report
    // the failure in its own words.
    refuseWritesTo("user_emulator_config");
    journey.click("choose_RetroArch");
    journey.click("QuickNES");
    expectToast("Unable to set QuickNES as default");
    journey.click("locate_RetroArch");
    pick(mesen.path());
    expectToast("Error configuring RetroArch path: ");
    // Mesen Standalone was located before the writes were refused, so it must still be the one
    // that starts.
    EXPECT_EQ(playWith(mesen).first(), "--fullscreen");

    // Refused writes would leave the loading intact; with the table under another name, reading
    // fails too. It gets its name back before the retry, which then has to work in the same
    // dialog.
    library.db().execute("ALTER TABLE user_emulator_config RENAME TO set_aside");
    openFor("nes");
    journey.press(PadButton::rb);
    journey.waitForText("Error loading cores: ");
    journey.review("system_settings_error");
    library.db().execute("ALTER TABLE set_aside RENAME TO user_emulator_config");
    journey.click(translate("retry"));
    journey.waitForText(mesen.path());
}

TEST_F(SystemSettings, ACustomImageShowsOnTheCardAtOnce) {
    scanLibrary();
    // A logo on the card could cover the middle pixel that colorOf() reads.
    SqliteService::setSystemHideLogo("nes", true);
    start();
    // Begins and ends on the images tab of the open dialog: b uncovers the card for the look at
    // its colour, then openFor() and lb lead back.
    const auto cardShows = [&](const QColor& color) {
        journey.press(PadButton::b);
        journey.waitFor([&] { return colorOf("cardBackground_nes") == color; });
        openFor("nes");
        journey.press(PadButton::lb);
    };
    openFor("nes");
    journey.press(PadButton::lb);
    journey.review("system_settings_appearance");

    // The app's own copy is named after the system and keeps the picked file's ending, capitals
    // included.
    const QString copy = library.userData("media/systems/nes_background.PNG");
    // Both rounds use the same source name and the same copy. The second colour shows up only if a
    // picture is read again although its path has not changed.
    for (const QColor color : {QColor(Qt::green), QColor(Qt::blue)}) {
        journey.press(PadButton::a);
        pick(writePicture("Title.PNG", color));
        journey.waitFor([&] { return colorOf("preview_background_image") == color; });
        cardShows(color);
    }
    EXPECT_EQ(stored("nes").customBackgroundPath, copy);

    journey.click("upload_background_image");
    // Source and target are the same file here. Its contents are compared below, since a copy that
    // cleared the target first would have emptied it.
    pick(copy);
    journey.click("upload_logo_image");
    pick(library.userData("media/nes/wheels/Amber Quest.png"));
    journey.waitFor([&] { return journey.item("reset_logo_image") != nullptr; });
    journey.review("system_settings_images");
    EXPECT_EQ(readFile(copy), readFile(library.path("Title.PNG")));

    journey.click("reset_background_image");
    journey.waitFor([&] { return browser().current().background.isEmpty(); });
    // A reset drops the setting and leaves the file, and the logo's setting is not touched by it.
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_FALSE(stored("nes").customLogoPath.isEmpty());

    journey.press(PadButton::a);
    pick(library.write("blink.gif", kBlinkingGif));
    // The frames repeat, so a colour that was missed comes round again; seeing both means that the
    // animation runs.
    for (const QColor color : {QColor(Qt::red), QColor(Qt::blue)})
        journey.waitFor([&] { return colorOf("preview_background_image") == color; });

    // A folder in the place of the copy makes the update fail. The stored path must still be that
    // of the GIF picked before.
    QDir().mkpath(library.userData("media/systems/nes_background.jpg"));
    journey.press(PadButton::a);
    pick(writePicture("other.jpg", Qt::red));
    expectToast("Error updating image: ");
    EXPECT_TRUE(stored("nes").customBackgroundPath.endsWith(".gif"));
}

} // namespace
} // namespace lb::test
