/*
 * Walks through the main screen: its tabs, the scan at the start, the header, the sort menu and
 * the restart notice. Keys, pad presses and clicks go in through the journey, and the results are
 * read from the current tab, the stack of input layers and the stored settings. Some settings
 * count only at the next start, so a test that needs one of these restarts the program after
 * changing it.
 */
#include "data/user_config.h"
#include "input/gamepad_navigation_manager.h"
#include "library/sqlite_config_provider.h"
#include "platform/battery.h"
#include "support/journey/library_journey.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/screens/main/app_screen.h"
#include "ui/screens/main/header_bar.h"
#include "ui/screens/root/restart_required_dialog.h"

namespace lb::test {
namespace {

using MainScreen = LibraryJourney;

TEST_F(MainScreen, TabsWrapRoundByKeyboardAndPadAndFollowClicks) {
    AppNavigation::nextTab(); // There is no main screen yet.
    useDemoLibrary();
    const AppScreen& screen = start();
    EXPECT_EQ(GamepadNavigationManager::layerNames().first(), "app_screen");
    EXPECT_EQ(screen.currentTab(), 0);
    journey.review("main_screen");

    // There are five tabs, 0 to 4, so one step back from the first leads to the last.
    journey.press(Qt::Key_Q);
    EXPECT_EQ(screen.currentTab(), 4);
    journey.press(Qt::Key_E);
    EXPECT_EQ(screen.currentTab(), 0);
    journey.press(PadButton::rb, 2);
    EXPECT_EQ(screen.currentTab(), 2);
    journey.press(PadButton::lb);
    EXPECT_EQ(screen.currentTab(), 1);

    openTab("scraper");
    EXPECT_EQ(screen.currentTab(), 3);
}

TEST_F(MainScreen, ScansAtTheStartOnlyWhenThatIsSwitchedOn) {
    scanLibrary();
    // Added after the scan, so the library doesn't know this game until another scan finds it.
    writeGame("nes", "Late Arrival.nes", false);
    start();
    EXPECT_FALSE(SqliteConfigProvider::instance().isScanning());
    EXPECT_EQ(library.count("user_roms"), 7);

    SqliteConfigProvider::instance().updateScanOnStartup(true);
    // The setting is read at the start, so switching it on does nothing for the running program.
    // After the restart the count goes from 7 to 8.
    journey.restart();
    journey.waitFor([] { return SqliteConfigProvider::instance().scanCompleted(); });
    EXPECT_EQ(library.count("user_roms"), 8);
}

TEST_F(MainScreen, HeaderReadsTheBatteryEachMinuteAndFollowsTheClockSetting) {
    // Reads from a folder of the test that doesn't exist yet, so the header starts without a
    // battery.
    const Battery battery(library.path("power"));
    const HeaderBar& header = *start().header();
    EXPECT_FALSE(journey.item("battery"));

    using enum HeaderBar::Charge;
    // Levels on both sides of each limit: critical up to 5, low from 6 to 20, good from 21. The
    // icon changes once more within good, from half at 70 to full at 71.
    const std::tuple<int, const char*, HeaderBar::Charge> readings[] = {
        {5, "empty", Critical}, {6, "low", Low},    {20, "low", Low},
        {21, "half", Good},     {70, "half", Good}, {71, "full", Good},
    };
    library.write("power/BAT0/type", "Battery\n");
    for (const auto& [level, icon, charge] : readings) {
        library.write("power/BAT0/capacity", QByteArray::number(level));
        // The header reads the files once a minute, so each new level needs a full one to show.
        // The first reading also has to discover the battery.
        journey.advance(60s);
        EXPECT_TRUE(journey.item(QString::number(level) + '%')) << level;
        EXPECT_TRUE(header.batteryIcon().contains(icon)) << level;
        EXPECT_EQ(header.charge(), charge) << level;
    }

    EXPECT_FALSE(header.clockText().endsWith('M'));
    SqliteConfigProvider::instance().updateUse12HourClock(true);
    EXPECT_TRUE(journey.waitForItem("clock").property("text").toString().endsWith('M'));
    journey.review("header");

    // At a width of 559 the battery is left out, although its reading is still there.
    journey.resize({559, 480});
    EXPECT_FALSE(journey.item("battery"));
}

TEST_F(MainScreen, SortMenuStoresWhatIsChosen) {
    useDemoLibrary();
    start();
    // A reference to the live settings, so each check below sees the latest choice without asking
    // again.
    const ConfigModel& config = SqliteConfigProvider::instance().config();
    const auto open = [this] {
        AppNavigation::showSortDropdown();
        journey.waitForLayer("sort_dropdown_overlay");
    };

    journey.click("sort_button");
    journey.press(Qt::Key_Down, 2);
    // From M the first press gives S, and the second wraps round to XL.
    journey.press(Qt::Key_Left, 2);
    EXPECT_EQ(config.systemGridColumns, "XL");
    journey.review("sort_menu");
    journey.press(Qt::Key_Down, 2);
    journey.press(Qt::Key_Return);
    EXPECT_EQ(config.systemSortBy, "year");

    open();
    journey.press(PadButton::up);
    journey.press(PadButton::a);
    // Read from the database itself, which shows that the choice was stored and not just held in
    // memory.
    EXPECT_EQ(SqliteService::getUserConfig()->value("system_sort_order"), "desc");

    open();
    journey.click("Carousel View");
    EXPECT_EQ(config.systemViewMode, "carousel");

    // A copy, unlike `config`, so that it can still be compared after the menu has closed.
    const ConfigModel before = config;
    open();
    // The carousel has no card size to choose, so that part of the menu must be gone.
    journey.waitFor([this] { return journey.showsText("SORT BY") && !journey.showsText("CARD SIZE"); });
    journey.press(Qt::Key_Backspace);
    EXPECT_EQ(config, before);

    openTab("settings");
    EXPECT_FALSE(journey.item("sort_button"));
    // Off the systems tab the call must do nothing, just as the button is not there to be clicked.
    AppNavigation::showSortDropdown();
    EXPECT_FALSE(GamepadNavigationManager::layerNames().contains("sort_dropdown_overlay"));
}

TEST_F(MainScreen, RestartNoticeKeepsTheInputAndOnlyEndsTheProgram) {
    AppScreen& screen = start();
    Navigator::instance().push(new RestartRequiredDialog, Navigator::Presentation::Modal);
    // The tab is set by the program and not by a key, so the notice doesn't stop it. It gives the
    // presses below a known tab to leave unchanged.
    screen.selectTab(kSystemsTab);
    journey.review("restart_required");

    // Neither going back nor changing tabs may get past the notice; only its own button ends the
    // program.
    journey.press(Qt::Key_Backspace);
    journey.press(Qt::Key_E);
    EXPECT_EQ(screen.currentTab(), kSystemsTab);
    EXPECT_FALSE(journey.exitRequested());

    journey.press(PadButton::a);
    EXPECT_TRUE(journey.exitRequested());
}

} // namespace
} // namespace lb::test
