/*
 * Starts the whole app, in most tests through the LibraryJourney fixture, and checks what holds
 * once its window is up: settings, icon, full screen, sound, focus, and an upgraded or unusable
 * database. What a test saves before start() or restart() is what that start reads, so the order
 * of those calls matters. The app's singletons are then compared with the window, the log and the
 * stored rows. The StartupAlone tests build their own Sandbox and Journey, since their data folder
 * must be blocked or stay uncreated.
 */
#include "audio/sfx_service.h"
#include "base/change_notifier.h"
#include "data/user_config.h"
#include "i18n/localization_service.h"
#include "input/gamepad_navigation_manager.h"
#include "library/sqlite_config_provider.h"
#include "platform/fullscreen_control.h"
#include "support/journey/library_journey.h"
#include "ui/screens/main/app_screen.h"
#include "ui/screens/setup/setup_wizard.h"
#include "ui/themes/palette_provider.h"
#include "ui/widgets/fullscreen_notifier.h"

#include <QIcon>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>

namespace lb::test {
namespace {

using Startup = LibraryJourney;

// Gives no window size, so the tests that look at the full-screen state see what the app itself
// chose.
const Journey::Options kAsItOpens{.windowSize = std::nullopt};

bool isFullscreen() {
    return FullscreenControl::instance().isFullscreen();
}

TEST_F(Startup, AppliesTheStoredSettings) {
    journey.start(kAsItOpens);
    EXPECT_TRUE(isFullscreen());
    EXPECT_TRUE(FullscreenNotifier::instance().isFullscreen());
    EXPECT_EQ(LocalizationService::instance().currentLanguage(), "en");
    EXPECT_TRUE(SfxService::instance().isEnabled());

    // Each value is the opposite of what the first start showed, so a setting that restart()
    // failed to read would fail its check.
    SqliteService::saveUserConfig({{"is_fullscreen", 0}, {"app_language", "fr"}, {"sfx_enabled", 0}});
    journey.restart();
    EXPECT_FALSE(isFullscreen());
    EXPECT_FALSE(FullscreenNotifier::instance().isFullscreen());
    EXPECT_EQ(LocalizationService::instance().currentLanguage(), "fr");
    EXPECT_FALSE(SfxService::instance().isEnabled());
}

// The desktop's task bar takes the icon at the sizes that the window offers, in the form that the display
// is sent: the picture as read from its file, whole.
TEST_F(Startup, TheWindowOffersItsIconWholeAtItsOwnSize) {
    journey.start(kAsItOpens);
    const QIcon fromFile(sourcePath("assets/images/logo_transparent.png"));
    const QIcon icon = journey.window().icon();
    ASSERT_EQ(icon.availableSizes(), fromFile.availableSizes());
    // Two icons that both failed to load would have equal, empty size lists, so the size is also
    // pinned to a literal.
    ASSERT_EQ(icon.availableSizes(), QList{QSize(512, 512)});
    // QImage counts images of different formats as unequal; converting both leaves only the pixels
    // to differ.
    const auto sent = [](const QIcon& shown) {
        return shown.pixmap(QSize(512, 512)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(sent(icon), sent(fromFile));
}

TEST_F(Startup, AltEnterTogglesFromTheWindowsRealStateAndStoresNothing) {
    scanLibrary();
    // Two toggles end in a window, so a toggle that stored its result would leave 0 here instead
    // of 1.
    SqliteService::saveUserConfig({{"is_fullscreen", 1}});
    journey.start(kAsItOpens);
    // As the desktop may do it, behind the notifier's back.
    FullscreenControl::instance().setFullscreen(false);
    journey.resize({1280, 720});

    journey.press(Qt::AltModifier, Qt::Key_Return);
    journey.waitFor([this] { return isFullscreen() && journey.window().width() > 1280; });
    journey.press(Qt::AltModifier, Qt::Key_Enter);
    journey.waitFor([] { return !isFullscreen(); });

    EXPECT_FALSE(FullscreenNotifier::instance().isFullscreen());
    EXPECT_EQ(library.log().count("Toggle fullscreen (Native): "), 2);
    EXPECT_EQ(SqliteService::getUserConfig()->value("is_fullscreen"), 1);
}

TEST_F(Startup, RunsWithoutASoundDevice) {
    // SDL takes its audio driver from this variable when audio is initialised, so it has to be set
    // before start().
    qputenv("SDL_AUDIODRIVER", "none");
    const AppScreen& screen = start();
    journey.press(Qt::Key_E);
    EXPECT_EQ(screen.currentTab(), 1);
    EXPECT_FALSE(SfxService::instance().isInitialized());
}

TEST_F(Startup, ComingBackFromMinimisedGivesTheInputBack) {
    start();
    journey.window().setWindowStates(Qt::WindowMinimized);
    // The platform reports the change of state later. The layers are switched off only after that,
    // so a layer that is active at the end must come from the return to the window.
    journey.waitFor([this] { return !journey.window().isActive() && !journey.window().isExposed(); });
    GamepadNavigationManager::deactivateAll();

    journey.window().showNormal();
    journey.window().requestActivate();
    journey.waitFor([] { return !GamepadNavigationManager::activeLayerName().isEmpty(); });
}

TEST_F(Startup, AnUpgradedLibraryOpensOnTheMainScreenWithAllItsFoldersAndGames) {
    for (const char* game : {"nes/Kick.nes", "nes/Run.nes"})
        library.writeRom(game);
    library.installOldDatabase(52);
    journey.start();
    journey.waitForScreen<AppScreen>();
    journey.waitForText("2 Games");

    EXPECT_EQ(journey.screen<SetupWizard>(), nullptr);
    EXPECT_EQ(SqliteConfigProvider::instance().config().romFolders,
              QStringList({"content://roms", library.path("roms")}));
    // One condition for both columns: the favourite mark and the play time must have survived on
    // the same game.
    EXPECT_EQ(library.count("user_roms WHERE is_favorite AND play_time = 3600"), 1);
}

// What a step of the start's rehearsal lets go of is deleted a moment later, and its bindings run until then.
// The engine may collect its garbage in any step, and a change of palette after it re-evaluates those
// bindings: what they read must still be there.
TEST_F(Startup, TheRehearsalsStepsLeaveNoBindingWithoutTheObjectItReads) {
    start();
    const QList<QQuickItem*> items = journey.window().contentItem()->childItems().front()->childItems();
    const auto rehearsal = std::ranges::find_if(items, [](const QQuickItem* item) {
        return QByteArrayView(item->metaObject()->className()).startsWith("Rehearsal");
    });
    ASSERT_NE(rehearsal, items.end());
    const QList<QObject*> parts = (*rehearsal)->children();
    const auto pace =
        std::ranges::find_if(parts, [](const QObject* part) { return part->inherits("QQmlTimer"); });
    ASSERT_NE(pace, parts.end());

    // The timer's signal, relayed. The rehearsal's own handler comes before any connection, so this comes
    // right after each step.
    const ChangeNotifier stepTaken;
    // The string form of connect works on a plain QObject pointer; Qt's timer type for QML is
    // private, so its signal has no member pointer to use here.
    QObject::connect(*pace, SIGNAL(triggered()), &stepTaken, SIGNAL(changed()));
    int steps = 0;
    QObject::connect(&stepTaken, &ChangeNotifier::changed, [&] {
        // Collects first and changes the palette second, so the bindings run when unowned objects
        // are already gone. The palettes alternate, dark on step 1 and light on step 2, which
        // makes each call after the first a real change.
        qmlEngine(*rehearsal)->collectGarbage();
        PaletteProvider::instance().setPalette(++steps % 2 ? "solarized_dark" : "solarized_light");
    });
    journey.waitFor([&] { return (*rehearsal)->property("steps").toList().isEmpty(); });
    // Guards against a connection made so late that hardly a step was watched.
    EXPECT_GT(steps, 20);
}

TEST(StartupAlone, OpensAWindowWhenTheUserDataFolderIsUnusable) {
    const Sandbox sandbox;
    // A file below data.sqlite makes that name a folder, which SQLite cannot open as a database.
    sandbox.write("app/user-data/data.sqlite/in the way");
    Journey journey;
    journey.start(kAsItOpens);
    journey.waitForLayer("setup_wizard");
    journey.waitForText("unable to open database file");
    EXPECT_TRUE(isFullscreen());
    journey.review("wizard_without_database");
    EXPECT_TRUE(sandbox.log().contains("Error loading fullscreen config: "));
}

TEST(StartupAlone, TheSecondDisplayShowsItsCardAndTouchesNoData) {
    const Sandbox sandbox;
    Journey journey;
    journey.start({.entryPoint = "subDisplay"});
    journey.waitForText("WELCOME");
    journey.review("second_display");
    // Starting by this other entry point must not even create the folder.
    EXPECT_FALSE(QFileInfo::exists(sandbox.userData()));
}

} // namespace
} // namespace lb::test
