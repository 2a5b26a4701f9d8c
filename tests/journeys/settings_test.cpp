/*
 * Walks through the settings tab page by page in the running application. Input arrives as pad
 * presses, keys or clicks, and the outcome is checked in the configuration, the services that
 * follow it, the screen and the log. Several tests restart the application to tell a stored value
 * from one that merely lives in memory. Build settings are put in place before start(), while
 * configuration values are also changed in the middle of a run.
 */
#include "audio/sfx_service.h"
#include "data/user_config.h"
#include "library/sqlite_config_provider.h"
#include "platform/build_settings.h"
#include "platform/fullscreen_control.h"
#include "support/journey/settings_journey.h"
#include "ui/themes/theme.h"
#include "ui/widgets/fullscreen_notifier.h"

#include <QQuickWindow>
#include <QTextLayout>

namespace lb::test {
namespace {

using Settings = SettingsJourney;

// Asks the provider anew on each call, so a check made after a press sees the value as it is then.
// A test that needs the earlier state has to keep a copy.
const ConfigModel& config() {
    return SqliteConfigProvider::instance().config();
}

TEST_F(Settings, TheMenuWrapsAndThePageStopsAtItsEnds) {
    start();
    openTab("settings");
    // The menu is a ring: up from its first entry lands on the last, and down returns to the
    // first.
    journey.press(PadButton::up);
    journey.waitForText("Exit Application");
    journey.press(PadButton::down);
    journey.press(PadButton::a);
    EXPECT_EQ(settings().menuIndex(), 0);
    // -1 means that no row of the page has the focus. Pressing A on this menu entry leaves the
    // focus in the menu.
    EXPECT_EQ(focusedIndex(), -1);

    journey.press(PadButton::right);
    // Unlike the menu, the page does not wrap: up on row 0 stays there.
    journey.press(PadButton::up);
    EXPECT_EQ(focusedIndex(), 0);
    journey.review("settings_general");
    // The rows run from 0 to 8, so ten presses are two more than needed and the focus must stay on
    // the last.
    journey.press(Qt::Key_Down, 10);
    EXPECT_EQ(focusedIndex(), 8);
    // Being focused is not enough, the row must also be scrolled into view. Its lower edge is
    // awaited because scrolling may still be under way.
    journey.waitFor([this] {
        const QQuickItem* row = journey.item("setting_8");
        return row && row->mapToScene({0, row->height()}).y() < journey.window().height();
    });
    journey.press(PadButton::left);
    journey.press(PadButton::down);
    EXPECT_EQ(settings().menuIndex(), 1);

    // Leaving the tab and coming back puts the menu at its first entry again, although it stood at
    // 1.
    journey.press(PadButton::rb);
    journey.press(PadButton::lb);
    EXPECT_EQ(settings().menuIndex(), 0);
}

TEST_F(Settings, EachSwitchChangesItsOwnSettingAndSurvivesARestart) {
    start();
    // Pairs each row with the field it must flip. Row 6 is absent because it opens the language
    // picker, which has a test of its own.
    const std::pair<int, bool ConfigModel::*> switches[] = {
        {0, &ConfigModel::scanOnStartup},      {1, &ConfigModel::ignoreHiddenFiles},
        {2, &ConfigModel::autoUpdateApp},      {3, &ConfigModel::autoUpdateSystems},
        {4, &ConfigModel::sfxEnabled},         {5, &ConfigModel::use12HourClock},
        {8, &ConfigModel::bartopExitPoweroff}, {7, &ConfigModel::isFullscreen},
    };
    // A copy that gets the same flips as the real configuration. Comparing the whole model after
    // each press also catches a switch that changes a neighbour's field.
    ConfigModel expected = config();
    for (const auto& [row, field] : switches) {
        focusRow("general", row);
        journey.press(Qt::Key_Return);
        expected.*field = !(expected.*field);
        EXPECT_EQ(config(), expected) << row;
    }
    // The running services must have followed the switches, not just the stored values.
    EXPECT_FALSE(SfxService::instance().isEnabled());
    EXPECT_TRUE(FullscreenControl::instance().isFullscreen());
    EXPECT_TRUE(FullscreenNotifier::instance().isFullscreen());

    journey.restart();
    for (const auto& [row, field] : switches)
        EXPECT_EQ(config().*field, expected.*field) << row;

    // The journey has made it a window again, as the full-screen key would.
    openPage("general");
    journey.waitFor([] { return FullscreenControl::instance().isFullscreen(); });
}

TEST_F(Settings, TheLanguageChangesAtOnceAndStays) {
    start();
    // Fixes the starting point, since the steps through the picker below count from English.
    SqliteConfigProvider::instance().updateAppLanguage("en");
    focusRow("general", 6);
    journey.press(PadButton::a);
    journey.waitForLayer("language_picker_overlay");
    journey.review("settings_language");
    journey.resize({1920, 1080});
    const QQuickItem& picker = journey.waitForItem("languagePicker");
    // The right edge must pass 1800 of the 1920 pixels, so the open picker has to move along with
    // the wider window.
    journey.waitFor([&] { return picker.x() + picker.width() > 1800; });
    // Moving the selection and then backing out must leave the language alone.
    journey.press(PadButton::down);
    journey.press(PadButton::b);
    EXPECT_EQ(config().appLanguage, "en");

    journey.press(PadButton::a);
    journey.press(PadButton::up);
    journey.press(PadButton::a);
    EXPECT_EQ(config().appLanguage, "ja");
    EXPECT_EQ(focusedIndex(), 6);

    // The open picker lists the languages by name as well, so it has to be gone before the click
    // can mean the settings row.
    journey.waitFor([this] { return !journey.item("languagePicker"); });
    journey.click("日本語");
    journey.click("Deutsch");
    journey.waitForText("Allgemeine Einstellungen");
    journey.restart();
    openPage("general");
    journey.waitForText("Allgemeine Einstellungen");
}

TEST_F(Settings, ChineseStartsWithItsOwnFormsOfSharedCharacters) {
    start();
    SqliteConfigProvider::instance().updateAppLanguage("zh");
    journey.restart();
    openPage("about");
    // Chinese and Japanese share code points for characters they draw differently, so the font
    // decides which form appears. Laying out one character in the label's own font shows which
    // family really supplies the glyph.
    QTextLayout text("关", journey.item("关于")->property("font").value<QFont>());
    // A text layout has no glyph runs until a line has been created between these two calls. If
    // there were none, value(0) would give an empty run and the comparison would fail without a
    // crash.
    text.beginLayout();
    text.createLine();
    text.endLayout();
    EXPECT_EQ(text.glyphRuns().value(0).rawFont().familyName(), "Noto Sans CJK SC");
}

TEST_F(Settings, NoTextIsCutInTheLongestLanguagesOnTheSmallestScreen) {
    start();
    journey.resize({640, 480});
    // Five languages times seven pages make 35 combinations, each named in the failure message.
    for (const QString language : {"de", "ru", "ja", "zh", "fr"}) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        for (const QString page :
             {"general", "directories", "systems_settings", "palettes", "lux_themes", "about", "exit"}) {
            openPage(page);
            journey.screenshot("settings_" + language + '_' + page);
            EXPECT_EQ(journey.cutTexts(), "") << language << page;
            // With the variable set, each combination is also pictured in two palettes, 70 more
            // pictures that a plain run does without.
            if (qEnvironmentVariableIsSet("LANTERNBAY_SCREENSHOTS"))
                for (const char* palette : {"lbdark", "lblight"}) {
                    Theme::instance().setPalette(AppPalettes::getPaletteDataByName(palette), false);
                    journey.screenshot("settings_" + language + '_' + page + '_' + palette);
                }
        }
    }
}

TEST_F(Settings, AHiddenSystemLeavesTheBrowserAndFavoritesNeedAFavorite) {
    start();
    journey.waitFor([this] { return journey.item("cardBackground_gb"); });
    // No game is a favorite yet, so pressing this row must hide nothing.
    focusRow("systems_settings", 1);
    journey.press(Qt::Key_Return);
    EXPECT_TRUE(SqliteConfigProvider::instance().hiddenSystems().isEmpty());
    journey.click("switch_0");
    EXPECT_TRUE(config().hideRecentCard);
    journey.click("gb");
    journey.review("settings_systems");

    // Written straight to the database, so the restart is what brings the favorites into the
    // application.
    library.db().execute("UPDATE user_roms SET is_favorite = 1");
    journey.restart();
    // Once the card of another system is there, the missing gb card means hidden rather than not
    // yet loaded.
    journey.waitFor([this] { return journey.item("cardBackground_nes"); });
    EXPECT_FALSE(journey.item("cardBackground_gb"));
    openPage("systems_settings");
    // Favorites can now be hidden, and the second click on gb shows that system again, which
    // leaves one entry in the set.
    journey.click("favorites");
    journey.click("gb");
    EXPECT_EQ(SqliteConfigProvider::instance().hiddenSystems(), QSet<QString>{"favorites"});
}

TEST_F(Settings, TheSecondScreensValuesCycleWhileTheirRowsAreEnabled) {
    start();
    openTab("settings");
    settings().showPage("secondary_display");
    // Selects the row the given number of times and collects the field's value after each, so that
    // a whole round can be compared at once.
    const auto cycle = [this](int row, int ConfigModel::*field, int presses) {
        QList<int> values;
        while (presses-- > 0) {
            settings().content()->selectItem(row);
            values << config().*field;
        }
        return values;
    };
    // 60 is not one of the steps. The first press goes to the next one above it, 75, then come 100
    // and, wrapped round, 25.
    SqliteConfigProvider::instance().updateNowPlayingDimLevel(60);
    EXPECT_EQ(cycle(0, &ConfigModel::fanartDimLevel, 3), (QList{50, 75, 0}));
    EXPECT_EQ(cycle(3, &ConfigModel::nowPlayingDimLevel, 3), (QList{75, 100, 25}));
    // Six presses go past a full round and end on 0. With that delay the dim level's row is
    // disabled, so the next press on it leaves 25 as it was.
    EXPECT_EQ(cycle(2, &ConfigModel::nowPlayingDimDelay, 6), (QList{5, 0, 1, 3, 5, 0}));
    EXPECT_EQ(cycle(3, &ConfigModel::nowPlayingDimLevel, 1), QList{25});
    EXPECT_EQ(cycle(5, &ConfigModel::dockSlotCount, 3), (QList{4, 5, 1}));
    // Row 4 switches off what the slot count depends on, and the count then stays at 1 instead of
    // moving on to 2.
    settings().content()->selectItem(4);
    EXPECT_EQ(cycle(5, &ConfigModel::dockSlotCount, 1), QList{1});
    journey.review("settings_secondary");

    settings().showPage("launcher");
    journey.press(Qt::Key_Right);
    EXPECT_EQ(focusedIndex(), -1);
}

TEST_F(Settings, AboutShowsTheVersionsAndOpensOnlyWebLinks) {
    // An address that is no web link, which the application must not hand to the system.
    BuildSettings::set("source_code_link", "file:///bin/sh");
    BuildSettings::set("donation_link", "https://tips.example/lanternbay");
    BuildSettings::set("website_link", "https://lanternbay.example/");
    start();
    SqliteService::updateSystemsVersion("7.1");
    focusRow("about", 0);
    journey.waitForText("Beta v0.9.4");
    journey.waitForText("Systems v7.1");
    journey.review("settings_about");
    for (const char* unset : {"Support us on Patreon", "Join our community and get support"})
        EXPECT_FALSE(journey.showsText(unset)) << unset;

    // Return on the first two cards may open just the donation page, since the file address is
    // refused. The click then adds the website, which makes two opened addresses and not three.
    for (int card = 0; card < 2; ++card) {
        journey.press(Qt::Key_Return);
        journey.press(Qt::Key_Down);
    }
    journey.click("lanternbay.example");
    EXPECT_EQ(QUrl::toStringList(journey.urlOpener.opened),
              (QStringList{"https://tips.example/lanternbay", "https://lanternbay.example/"}));
}

TEST_F(Settings, ABuildWithoutAddressesOffersNoThemePacksAndNoLinksCalmly) {
    start();
    openPage("lux_themes");
    journey.waitForText("No theme packs are available");
    EXPECT_FALSE(journey.showsText("Could not load themes"));
    // A missing address is noted in the log as a plain fact and must not look like a failed
    // download.
    EXPECT_TRUE(library.log().contains("No theme pack repository is configured"));
    EXPECT_FALSE(library.log().contains("Error fetching themes"));
    for (const QString language : {"en", "de", "ja"}) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        journey.review("settings_themes_unavailable_" + language);
    }
    // The texts awaited below are English, and the loop ended in Japanese.
    SqliteConfigProvider::instance().updateAppLanguage("en");

    openPage("about");
    // Waiting for a text that is there first makes sure the page is built before the links are
    // found missing.
    journey.waitForText("Systems v");
    for (const char* link : {"Open Source Project", "Support us on Ko-fi", "Visit our official website"})
        EXPECT_FALSE(journey.showsText(link)) << link;
    journey.press(Qt::Key_Right);
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    EXPECT_TRUE(journey.urlOpener.opened.isEmpty());
}

TEST_F(Settings, ExitTakesTwoPressesAndSwitchesOffOnlyACabinet) {
    start();
    openTab("settings");
    // Up from the first entry wraps round to the exit page. The first A only gets as far as the
    // question, the second one confirms it.
    journey.press(PadButton::up);
    journey.press(PadButton::a);
    journey.review("settings_exit");
    EXPECT_FALSE(journey.exitRequested());
    journey.press(PadButton::a);
    EXPECT_TRUE(journey.exitRequested());
    EXPECT_EQ(journey.power.requests, 0);

    SqliteConfigProvider::instance().updateBartopExitPoweroff(true);
    journey.restart();
    // The shutdown is made to fail: it must have been tried once, and the application must still
    // exit and log the reason.
    journey.power.works = false;
    openPage("exit");
    journey.click("confirmExit");
    EXPECT_EQ(journey.power.requests, 1);
    EXPECT_TRUE(journey.exitRequested());
    EXPECT_TRUE(library.log().contains("OS-level shutdown attempt failed: No such command"));
}

} // namespace
} // namespace lb::test
