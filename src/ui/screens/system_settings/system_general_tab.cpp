/*
 * Lists a system's on/off settings from one constant table and flips them. A row number is used
 * directly as an index into that table, so the rows shown have to be an unbroken run from its
 * start. `activate` stores the new value, then updates the tab's own `system`, the rows and
 * whatever the switch has an effect on. The scan switch also starts the coroutine `rescan`, which
 * may outlive the tab and therefore works on its own copy of the system.
 */
#include "ui/screens/system_settings/system_general_tab.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/sqlite_database_provider.h"
#include "data/system_catalogue.h"
#include "data/system_settings.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

/// What a switch has an effect on.
enum class Changes { gameNames, card, games };

// `field` names the member that `refresh` reads and `activate` flips. A `store` that fails has to
// throw, since `activate` has no other way of noticing.
struct Switch {
    const char* key;
    bool SystemModel::*field;
    void (*store)(const QString& systemId, bool on);
    Changes changes;
    const char* onToast;
    const char* offToast;
};

constexpr std::array kSwitches{
    Switch{"always_show_rom_name", &SystemModel::preferFileName, SqliteService::setSystemPreferFileName,
           Changes::gameNames, "rom_file_names_used", "scraped_titles_used"},
    Switch{"hide_extension", &SystemModel::hideExtension, SqliteService::setSystemHideExtension,
           Changes::gameNames, "game_extensions_hidden", "game_extensions_shown"},
    Switch{"hide_parentheses", &SystemModel::hideParentheses, SqliteService::setSystemHideParentheses,
           Changes::gameNames, "parentheses_hidden", "parentheses_shown"},
    Switch{"hide_brackets", &SystemModel::hideBrackets, SqliteService::setSystemHideBrackets,
           Changes::gameNames, "brackets_hidden", "brackets_shown"},
    Switch{"hide_system_logo", &SystemModel::hideLogo, SqliteService::setSystemHideLogo, Changes::card,
           "system_logo_hidden", "system_logo_shown"},
    // Last, since some systems leave it out.
    Switch{"recursive_scan", &SystemModel::recursiveScan, SqliteService::setSystemRecursiveScan,
           Changes::games, "recursive_scan_enabled", "recursive_scan_disabled"},
};

// The id holds the system's id, so the toast for the switch and the later scan result share one.
void showScanToast(const SystemModel& system, const QString& text, ToastKind kind = ToastKind::info) {
    AppNotification::showNotification(text, kind, {.notificationId = "system_scan_" + system.id});
}

// An error takes precedence over the counts. With 3 added and 1 removed the text ends in ": 3
// added, 1 removed"; a count of zero is left out.
void reportScan(const SystemModel& system, const ScanSummary& summary) {
    QStringList counts;
    if (summary.added > 0)
        counts << QString::number(summary.added) + " added";
    if (summary.removed > 0)
        counts << QString::number(summary.removed) + " removed";

    const QString complete = "Scan complete for " + system.realName;
    if (summary.failed())
        showScanToast(system, translate("error_scanning_system", {{"error", summary.error}}),
                      ToastKind::error);
    else if (counts.isEmpty())
        showScanToast(system, complete + ". No changes found.");
    else
        showScanToast(system, complete + ": " + counts.join(", "), ToastKind::success);
}

} // namespace

void SystemGeneralTab::refresh() {
    QList<SystemSwitchRow> shown;
    for (const Switch& entry : kSwitches)
        if (entry.changes != Changes::games || hasOwnRoms(system))
            shown.append({entry.key, system.*entry.field});
    model.setItems(shown);
}

void SystemGeneralTab::activate(int row) {
    const Switch& entry = kSwitches.at(row);
    const bool on = !(system.*entry.field);
    try {
        // Stored before the copy changes: if this throws, the row keeps showing the value that is
        // still in force.
        entry.store(system.id, on);
    } catch (const std::exception& error) {
        LoggerService::e("Error saving a system setting: " + errorText(error));
        AppNotification::showNotification(translate("failed_to_save_setting"), ToastKind::error);
        return;
    }
    system.*entry.field = on;
    refresh();

    const QString toast = translate(on ? entry.onToast : entry.offToast, {{"name", system.realName}});
    if (entry.changes == Changes::games) {
        // Shown before the scan starts, so that the scan's own result comes after it.
        showScanToast(system, toast);
        rescan();
        return;
    }
    SqliteConfigProvider::instance().refreshSystem(system);
    if (entry.changes == Changes::gameNames)
        SqliteDatabaseProvider::instance().refreshSystem(system.folderName);
    AppNotification::showNotification(toast);
}

QCoro::Task<> SystemGeneralTab::rescan() {
    // A flip during a running scan ends here. The loop below reads the stored value after its scan
    // and so picks that flip up.
    if (std::exchange(rescanning, true))
        co_return;
    const Guard shown = guard();
    const QPointer library = &SqliteConfigProvider::instance();
    // A copy, because the tab and its `system` may be gone once the scan has been awaited. No
    // member is touched after that until `shown` has been checked.
    SystemModel scanned = system;
    ScanSummary summary;
    // The switch may be flipped during the scan, even in a dialog opened later. The stored depth decides.
    for (bool outdated = true; outdated;) {
        summary = co_await library->rescanSystemSilent(scanned);
        if (!library)
            co_return;
        // If the system can no longer be found, the depth just scanned counts as wanted, which
        // ends the loop.
        const bool wanted =
            SystemRepository::getSystemByFolderName(scanned.folderName).value_or(scanned).recursiveScan;
        // `exchange` returns the depth just scanned. Scanned with true and now stored as false, it
        // goes round again with false; flipped twice, the values agree and one scan is enough. A
        // failed scan is not repeated.
        outdated = std::exchange(scanned.recursiveScan, wanted) != wanted && !summary.failed();
    }

    // Logged even when the tab has gone; the toast needs the tab.
    if (summary.failed())
        LoggerService::e("Error during auto-scan: " + summary.error);
    if (!shown)
        co_return;
    rescanning = false;
    reportScan(scanned, summary);
}

} // namespace lb
