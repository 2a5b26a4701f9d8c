/*
 * Keeps the list of systems, its cards and the selected index in step with the library, and opens
 * what is selected. A change in the configuration, the database or the theme leads to `reload`,
 * which rebuilds the list, restores the selection and picks the carousel or the grid. These
 * layouts send their input back through `select`, `open` and `openSettings`. `pageIsOpen` and
 * `launching` hold off a second page, dialog or game while one is under way.
 */
#include "ui/screens/systems/my_systems.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/sqlite_database_provider.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "ui/screens/android_apps/android_apps_grid.h"
#include "ui/screens/game_list/system_games_list.h"
#include "ui/screens/launch/launch_game.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/screens/system_settings/system_emulator_settings_dialog.h"
#include "ui/screens/systems/my_systems_carousel.h"
#include "ui/screens/systems/system_card_grid.h"
#include "ui/screens/systems/system_list_builder.h"
#include "ui/themes/system_background_provider.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/image_cache.h"
#include "ui/widgets/navigator.h"

#include <algorithm>

namespace lb {
namespace {

Screen* createPage(const SystemModel& system) {
    if (system.folderName == u"android")
        return new AndroidAppsGrid(system);
    return new SystemGamesList(system);
}

} // namespace

void MySystems::onShow() {
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &MySystems::reload);
    connect(&SqliteDatabaseProvider::instance(), &ChangeNotifier::changed, this, &MySystems::reload);
    connect(&LuxAssetsProvider::instance(), &LuxAssetsProvider::activeThemeChanged, this, &MySystems::reload);
    // The signals report later changes only, so the first list is fetched here.
    reload();
}

void MySystems::reload() {
    if (!isShown())
        return;
    // The selection stays on its card as cards before it come and go (a first favourite, a system hidden),
    // and falls back on the first card once its own has gone.
    const QString selectedFolder = selected < count() ? systems.at(selected).folderName : QString();
    const int wasSelected = selected;
    systems = buildSystemsList();
    // Found again by folder name: if a new card appears before selected card 2, the selection
    // moves to 3. On the first load there is no old list, so the index given to the constructor
    // stays if it is in range.
    const auto kept = std::ranges::find(systems, selectedFolder, &SystemInfo::folderName);
    if (!selectedFolder.isEmpty() && kept != systems.end())
        selected = static_cast<int>(kept - systems.begin());
    else if (selected >= count())
        selected = 0;

    QList<SystemCardData> shown;
    for (const SystemInfo& item : std::as_const(systems))
        shown.append(SystemCardData::of(item));
    // Unchanged cards are left alone, which spares the view a reset. If they differ,
    // `selectionChanged` goes out even for the same index, because `current` is read from the
    // cards.
    if (shown != cards.items()) {
        cards.setItems(shown);
        emit itemsChanged();
        emit selectionChanged();
    } else if (selected != wasSelected) {
        // Reached, for instance, when an empty list resets a starting index of 3 to 0.
        emit selectionChanged();
    }
    // Last, so that a newly made carousel finds a valid selection for its background.
    chooseLayout();
}

void MySystems::chooseLayout() {
    const bool wantsCarousel = SqliteConfigProvider::instance().config().systemViewMode == "carousel";
    // The type of the present child tells which mode is on, so a reload in the same mode keeps the
    // layout and its state.
    if (layout && wantsCarousel == (qobject_cast<MySystemsCarousel*>(layout) != nullptr))
        return;
    dropChild(layout);
    if (wantsCarousel)
        layout = showChild<MySystemsCarousel>(this);
    else
        layout = showChild<SystemCardGrid>(this);
    emit layoutChanged();
}

// Returned by value, so a layout can add or replace callbacks; the carousel puts in its own
// `onSettings`.
NavigationCallbacks MySystems::commonInput() {
    return AppNavigation::withTabSwitching({
        .onSelect = [this] { open(); },
        .onXButton = AppNavigation::showSortDropdown,
        .onSettings = [this] { openSettings(); },
    });
}

void MySystems::select(int index) {
    // Stepping left from card 0 asks for -1 and stops here, so the selection does not wrap.
    if (index < 0 || index >= count() || index == selected)
        return;
    selected = index;
    emit selectionChanged();
}

void MySystems::open() {
    if (!isShown() || systems.isEmpty() || pageIsOpen || launching)
        return;
    const SystemInfo& item = systems.at(selected);
    if (item.game)
        launchRecentGame(*item.game);
    else
        openSystem(item.folderName);
}

void MySystems::openSettings() {
    if (!isShown() || systems.isEmpty() || pageIsOpen || launching)
        return;
    const std::optional<SystemModel> system = findBrowsedSystem(systems.at(selected).folderName);
    if (!system) {
        AppNotification::showNotification(translate("system_settings_not_available"));
        return;
    }
    pageIsOpen = true;
    auto* dialog = new SystemEmulatorSettingsDialog(*system);
    // With `this` as context the lambda is not called once the browser has been destroyed.
    connect(dialog, &Screen::closed, this, [this] { pageIsOpen = false; });
    Navigator::instance().push(dialog, Navigator::Presentation::Dialog);
}

// Takes the name by value: `systems` may be rebuilt while the page is open, and a reference into
// it would dangle.
QCoro::Task<> MySystems::openSystem(QString folderName) {
    const Guard shown = guard();
    pageIsOpen = true;
    try {
        const std::optional<SystemModel> system = findBrowsedSystem(folderName);
        // Caught below and logged, so that `pageIsOpen` is reset on this path too.
        if (!system)
            throw Error("System not found: " + folderName);
        co_await Navigator::instance().ask(createPage(*system), Navigator::Presentation::Page);
    } catch (const std::exception& error) {
        LoggerService::e("MySystems: Navigation lifecycle error", errorText(error));
    }
    // The browser may have gone while the page was open; members may be used again only after this
    // check.
    if (!shown)
        co_return;
    pageIsOpen = false;
    SqliteDatabaseProvider::instance().refresh();
}

QCoro::Task<> MySystems::launchRecentGame(GameModel game) {
    // Looked up before `launching` is set, so this way out has nothing to undo.
    const std::optional<SystemModel> system = findBrowsedSystem(game.systemFolderName);
    if (!system) {
        AppNotification::showNotification(translate("error_system_not_found"), ToastKind::error);
        co_return;
    }

    const Guard shown = guard();
    const LaunchCallbacks callbacks{.onDialogClosed = [this] {
        setLaunching(false);
        SqliteDatabaseProvider::instance().refresh();
    }};
    setLaunching(true);
    ImageCache::instance().clear();
    SystemBackgroundProvider::instance().clear();
    try {
        // After a normal return `launching` is left as it is: `onDialogClosed` resets it. Only an
        // exception is handled here.
        co_await launchGameWithDialog(this, *system, game, callbacks);
    } catch (const std::exception& error) {
        if (!shown)
            co_return;
        setLaunching(false);
        AppNotification::showNotification(translate("error_launching_game", {{"error", errorText(error)}}),
                                          ToastKind::error);
    }
}

void MySystems::setLaunching(bool on) {
    launching = on;
    emit launchingChanged();
}

} // namespace lb
