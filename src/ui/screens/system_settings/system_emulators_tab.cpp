/*
 * Lists the emulators for a system and lets the user choose the default one or set an executable's
 * path. Activating a standalone emulator makes it the default at once, while RetroArch first opens
 * a menu of its cores. Each successful write is followed by `load`, which reads the list again
 * from the database, so the rows show what was stored and not what was asked for. Failures end in
 * a log entry, a notification or `errorMessage`, and do not leave the tab.
 */
#include "ui/screens/system_settings/system_emulators_tab.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/emulator_choice.h"
#include "data/emulator_queries.h"
#include "i18n/translation.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/dropdown_menu.h"
#include "ui/widgets/file_picker.h"
#include "ui/widgets/navigator.h"

#include <QDir>

namespace lb {

void SystemEmulatorsTab::load() {
    QList<EmulatorListItem> items;
    errorMessage.clear();
    try {
        items = listEmulators(system);
    } catch (const std::exception& error) {
        LoggerService::e("ERROR loading cores: " + errorText(error));
        errorMessage = "Error loading cores: " + errorText(error);
    }
    // After a failure `items` is empty, so the old rows go and only the message is left.
    model.setItems(items);
    const auto chosen = std::ranges::find_if(items, &EmulatorListItem::isDefault);
    // Highlights the default emulator, or the first row when there is none: if the third of three
    // is the default, this selects 2.
    select(chosen == items.end() ? 0 : static_cast<int>(chosen - items.begin()));
    emit loaded();
}

void SystemEmulatorsTab::activate(int row) {
    // After a failed load there are no rows to act on, so the press tries again instead.
    if (!errorMessage.isEmpty())
        return load();
    // A copy, because `setAsDefault` reloads the model and then still uses the item's name. A row
    // outside the list gives an empty item, which the next check turns away.
    const EmulatorListItem item = model.items().value(row);
    // An emulator without a path cannot be made the default; `configurePath` gives it one first.
    if (!item.isConfigured())
        return;
    if (item.isRetroArch())
        openCoreMenu(item.cores);
    else
        setAsDefault(item.name, "standalone emulator",
                     [&] { SqliteService::setDefaultStandaloneEmulator(system.id, item.uniqueId); });
}

void SystemEmulatorsTab::openCoreMenu(const QList<CoreEmulatorModel>& cores) {
    QList<MenuRow> entries;
    for (const CoreEmulatorModel& core : cores)
        entries.append({.value = core.uniqueId,
                        .label = shortCoreName(core.name),
                        .current = core.isDefault,
                        .hasAchievements = core.isretroAchievementsCompatible});

    auto* menu = new DropdownMenu("system_core_menu", entries);
    menu->setButton(coreButton);
    menu->setTabStepper(stepTab);
    // `cores` is captured by value, since the menu stays open after this method returns and the
    // caller's list is gone by then. With `this` as the context, the connection ends with the tab.
    connect(menu, &DropdownMenu::selected, this, [this, cores](const QString& uniqueId) {
        // The search cannot miss as long as the menu sends back one of the ids it was given, since
        // its entries were made from this same list.
        const CoreEmulatorModel& core = *std::ranges::find(cores, uniqueId, &CoreEmulatorModel::uniqueId);
        setAsDefault(core.name, "core",
                     [&] { SqliteService::setDefaultCore(system.id, core.uniqueId, core.osId); });
    });
    Navigator::instance().push(menu, Navigator::Presentation::Overlay);
}

// `write` runs before this returns, so callers may capture by reference. A reload that fails is
// kept in `errorMessage` by `load` and is not reported here as a failed write.
void SystemEmulatorsTab::setAsDefault(const QString& name, const QString& kind,
                                      const std::function<void()>& write) {
    try {
        write();
        load();
        AppNotification::showNotification(translate("core_set_as_default", {{"name", name}}),
                                          ToastKind::success);
    } catch (const std::exception& error) {
        LoggerService::e("Error setting default " + kind + ": " + errorText(error));
        AppNotification::showNotification(translate("error_setting_default", {{"name", name}}),
                                          ToastKind::error);
    }
}

// The item is taken by value because a reference might not outlive the wait for the picker.
QCoro::Task<> SystemEmulatorsTab::configurePath(EmulatorListItem item) {
    const bool isRetroArch = item.isRetroArch();
    const Guard shown = guard();
    const PickRequest request{
        .kind = PickKind::executable,
        .title = translate(isRetroArch ? "select_retroarch_exe" : "select_emulator_executable",
                           {{"name", item.name}}),
        .startPath = item.path};
    const std::optional<QString> picked = co_await FilePicker::pick(request);
    // The guard is checked before any member is touched, since the tab may have closed while the
    // picker was open.
    if (!shown || !picked)
        co_return;
    if (!QFileInfo::exists(*picked)) {
        AppNotification::showNotification(translate("selected_file_not_exist"), ToastKind::error);
        co_return;
    }

    try {
        // Qt uses forward slashes in paths. On Windows "C:/Emu/a.exe" is stored as "C:\Emu\a.exe";
        // elsewhere the path stays the same.
        const QString path = QDir::toNativeSeparators(*picked);
        // RetroArch's path is stored under its name alone, so one path serves every system. A
        // standalone emulator's is stored under its own id.
        if (isRetroArch)
            SqliteService::saveDetectedEmulatorPath(kRetroArchName, path);
        else
            SqliteService::setStandaloneEmulatorPath(item.uniqueId, path);
        // Comes after the write, so that the row picks up the new path and can be activated.
        load();
        const char* key = isRetroArch ? "retroarch_path_configured" : "emulator_path_configured";
        AppNotification::showNotification(translate(key, {{"name", item.name}}), ToastKind::success);
    } catch (const std::exception& error) {
        const char* key = isRetroArch ? "error_configuring_retroarch_path" : "error_configuring_path";
        AppNotification::showNotification(translate(key, {{"error", errorText(error)}}), ToastKind::error);
    }
}

} // namespace lb
