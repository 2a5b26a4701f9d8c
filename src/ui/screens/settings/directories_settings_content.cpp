/*
 * Runs the page that moves the user data folder and adds, removes or rescans ROM folders.
 * `loadCurrentPaths` copies the stored paths into the two members and rebuilds the list, and
 * `buildItems` makes the rows from those copies. The row actions start coroutines that wait for a
 * picker or the library, then reload the paths if the page is still there. Progress comes from two
 * shared services and is turned into panel values by `relocation` and `scan`.
 */
#include "ui/screens/settings/directories_settings_content.h"

#include "audio/sfx_service.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "data/user_config.h"
#include "data/user_data_location_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/settings/user_data_relocation.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/file_picker.h"

namespace lb {

QString DirectoriesSettingsContent::title() const {
    return translate("configure_directories");
}

QString DirectoriesSettingsContent::subtitle() const {
    return translate("configure_roms_folder");
}

// One fraction covers two phases: below 0.5 the title speaks of migrating, from 0.5 on of
// deleting.
SettingsProgress DirectoriesSettingsContent::relocation() const {
    const auto& move = UserDataRelocation::instance();
    return {
        .running = move.isMigrating(),
        .title = move.progress() < 0.5 ? translate("migrating_user_data") : translate("delete") + "...",
        .fraction = move.progress(),
        .detail = move.file(),
    };
}

// Until the number of systems is known to be above zero, the bar is indeterminate and the detail
// empty. With 3 of 12 systems scanned, the detail ends in " 3 of 12".
SettingsProgress DirectoriesSettingsContent::scan() const {
    const auto& library = SqliteConfigProvider::instance();
    const int total = library.totalSystemsToScan();
    const QString count = QString(" %1 of %2").arg(library.scannedSystemsCount()).arg(total);
    return {
        .running = library.isScanning(),
        .title = library.scanStatus(),
        .fraction = library.scanProgress(),
        .indeterminate = total <= 0,
        .detail = total > 0 ? translate("scanning_system") + count : QString(),
    };
}

void DirectoriesSettingsContent::tapItem(int index) {
    SfxService::instance().playNavSound();
    selectItem(index);
}

void DirectoriesSettingsContent::onShow() {
    // Connected before the calls below, so that a `changed` they cause also refreshes the panels.
    // The scan panel has no other trigger here.
    connect(this, &SettingsListPage::changed, this, &DirectoriesSettingsContent::progressChanged);
    // While a move runs, only the panels are refreshed. Once it is over, the paths are read again,
    // because the stored location may be a different one.
    connect(&UserDataRelocation::instance(), &ChangeNotifier::changed, this, [this] {
        if (UserDataRelocation::instance().isMigrating())
            emit progressChanged();
        else
            loadCurrentPaths();
    });
    SettingsListPage::onShow();
    loadCurrentPaths();
}

QList<SettingsEntry> DirectoriesSettingsContent::buildItems() {
    QList<SettingsEntry> items{
        described("user_data_location", {.icon = "folder_special",
                                         .badge = "edit",
                                         .footnote = userDataPath,
                                         .action = [this] { selectUserDataLocation(); }}),
        described("rescan_all_folders", {.icon = "refresh",
                                         .badge = "refresh",
                                         .action = [] { SqliteConfigProvider::instance().scanSystems(); }}),
        {
            .heading = translate("rom_directories"),
            .icon = "folder",
            .title = translate("add_rom_folder"),
            .subtitle = translate("roms_folder_subtitle"),
            .badge = "add",
            .action = [this] { selectRomFolder(); },
        },
    };
    // Each action copies its path, so it does not depend on `romFolders`, which a reload replaces.
    for (const QString& path : romFolders)
        items << SettingsEntry{
            .icon = "folder",
            .title = path,
            .subtitle = translate("press_to_remove_folder"),
            .badge = "delete",
            .removesFolder = true,
            .action = [this, path] { removeRomFolder(path); },
        };
    return items;
}

// A failed read leaves the members not yet assigned at their former values: if only the second
// call throws, the data path is new and the folders are old. The list is rebuilt either way.
void DirectoriesSettingsContent::loadCurrentPaths() {
    try {
        userDataPath = ConfigService::getUserDataPath();
        romFolders = SqliteService::getUserRomFolders();
    } catch (const std::exception& error) {
        LoggerService::e("Failed to load directory configuration: " + errorText(error));
    }
    rebuild();
}

QCoro::Task<> DirectoriesSettingsContent::selectRomFolder() {
    auto& library = SqliteConfigProvider::instance();
    // The limit is checked before the picker opens, so the user does not choose a folder in vain.
    if (library.config().romFolders.size() >= SqliteConfigProvider::kMaxRomFolders) {
        AppNotification::showNotification(translate("max_rom_folders_reached"));
        co_return;
    }

    // Taken before the first `co_await`, since the page may be gone when the coroutine resumes;
    // `shown` has to be tested before members are touched again.
    const Guard shown = guard();
    try {
        const PickRequest request{.title = translate("select_roms_folder")};
        const std::optional<QString> folder = co_await FilePicker::pick(request);
        if (!shown || !folder)
            co_return;
        // Leaving the page during this wait does not undo the addition; only the reload is
        // skipped.
        co_await library.addRomFolder(*folder);
        if (shown)
            loadCurrentPaths();
    } catch (const std::exception& error) {
        LoggerService::e("ROM folder selection failed: " + errorText(error));
    }
}

// The path is taken by value because it is needed after the wait, and after the reload has rebuilt
// the entry whose action passed it in.
QCoro::Task<> DirectoriesSettingsContent::removeRomFolder(QString path) {
    auto& library = SqliteConfigProvider::instance();
    const Guard shown = guard();
    co_await library.removeRomFolder(path);
    if (!shown)
        co_return;

    loadCurrentPaths();
    // Success is judged by the outcome: a folder still in the configuration means that the removal
    // failed, and the library's message is shown.
    if (library.config().romFolders.contains(path)) {
        LoggerService::e("Failed to remove ROM folder: " + library.errorMessage());
        AppNotification::showNotification(library.errorMessage(), ToastKind::error);
    } else {
        AppNotification::showNotification(translate("rom_folder_removed"));
    }
}

QCoro::Task<> DirectoriesSettingsContent::selectUserDataLocation() {
    // A second move is refused while one is running, before any picker opens.
    if (UserDataRelocation::instance().isMigrating()) {
        AppNotification::showNotification(translate("migrating_user_data") + "...");
        co_return;
    }

    const Guard shown = guard();
    try {
        const PickRequest request{.title = translate("select_user_data_folder"), .startPath = userDataPath};
        const std::optional<QString> picked = co_await FilePicker::pick(request);
        if (!shown || !picked)
            co_return;
        // Without this, picking the current folder with a separator at its end would look like a
        // different destination.
        const QString destination = UserDataLocationService::withoutTrailingSeparator(*picked);
        // No move starts while the current location is unknown, or when the destination equals it.
        if (!userDataPath.isEmpty() && destination != userDataPath)
            UserDataRelocation::instance().migrateUserData(destination, userDataPath);
    } catch (const std::exception& error) {
        LoggerService::e("User data location selection failed: " + errorText(error));
        UserDataRelocation::showFailure(errorText(error));
    }
}

} // namespace lb
