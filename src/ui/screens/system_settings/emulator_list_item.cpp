/*
 * Builds the list of emulators that can run a system's games. All cores are folded into one
 * RetroArch item, which goes first, and each standalone emulator gets an item of its own. A path
 * the user has stored wins over one found by searching, and an item without either is still
 * listed, with an empty path.
 */
#include "ui/screens/system_settings/emulator_list_item.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/emulator_queries.h"
#include "library/launch_plan.h"
#include "models/standalone_emulator_model.h"

namespace lb {
namespace {

// A failure here is logged and gives an empty path, so RetroArch is listed as not configured and
// the rest of the list survives. The core only supplies an id for the search.
QString retroArchPath(const SystemModel& system, const CoreEmulatorModel& anyCore) {
    try {
        const QString stored = SqliteService::getUserDetectedEmulators().value(kRetroArchName).path;
        return stored.isEmpty() ? findEmulator(system.folderName, anyCore.uniqueId) : stored;
    } catch (const std::exception& error) {
        LoggerService::e("Error checking RetroArch configuration: " + errorText(error));
        return {};
    }
}

// `cores` must not be empty, because its first entry is read; `listEmulators` checks this.
EmulatorListItem retroArchItem(const SystemModel& system, const QList<CoreEmulatorModel>& cores) {
    EmulatorListItem item{
        .name = kRetroArchName, .path = retroArchPath(system, cores.first()), .cores = cores};
    // Without a default core the item keeps its initial values: not the default, no achievements
    // and no core name.
    if (const auto core = std::ranges::find_if(cores, &CoreEmulatorModel::isDefault); core != cores.end()) {
        item.isDefault = true;
        item.hasAchievements = core->isretroAchievementsCompatible;
        item.coreName = shortCoreName(core->name);
    }
    return item;
}

EmulatorListItem standaloneItem(const SystemModel& system, const StandaloneEmulatorModel& emulator) {
    return {.name = emulator.name,
            .path = emulator.isConfigured() ? emulator.emulatorPath
                                            : findEmulator(system.folderName, emulator.uniqueIdentifier),
            .isDefault = emulator.isUserDefault.value_or(false),
            .hasAchievements = emulator.isRaCompatible,
            .uniqueId = emulator.uniqueIdentifier};
}

} // namespace

QList<EmulatorListItem> listEmulators(const SystemModel& system) {
    // This error, and whatever the queries below throw, goes to the caller.
    if (system.id.isEmpty())
        throw Error("System ID is null");

    QList<EmulatorListItem> items;
    if (const QList<CoreEmulatorModel> cores = SqliteService::getCoresBySystemId(system.id); !cores.isEmpty())
        items.append(retroArchItem(system, cores));
    for (const Row& row : SqliteService::getStandaloneEmulatorsBySystemId(system.id))
        items.append(standaloneItem(system, StandaloneEmulatorModel::fromMap(row)));
    return items;
}

QString shortCoreName(QString name) {
    // Each prefix ends in a space, so "RetroArch " does not match inside "RetroArch64 " and the
    // order does not matter. "RetroArch64 Foo (64-bit)" loses its prefix, then its suffix, and
    // becomes "Foo".
    for (const char* noise : {"RetroArch ", "RetroArch32 ", "RetroArch64 ", " (32-bit)", " (64-bit)"})
        name.remove(noise);
    return name;
}

} // namespace lb
