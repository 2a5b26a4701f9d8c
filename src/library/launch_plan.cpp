/*
 * Decides which program starts a game and with which arguments, without starting it. planLaunch
 * tries three sources in order: the system's JSON definition, a standalone emulator that the user
 * made the default, and RetroArch with the default emulator's core. A source with nothing to offer
 * makes way for the next, while a definition whose program is missing ends the search with a
 * failure. In the finished plan, unlocatedCore tells the launching code to look out for an early
 * exit, and processName which process to look for later.
 */
#include "library/launch_plan.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "data/emulator_queries.h"
#include "i18n/translation.h"
#include "library/launcher_service.h"
#include "library/providing_packages.h"
#include "library/retroarch_config_service.h"
#include "platform/processes.h"

#include <QDir>

namespace lb {
namespace {

// The fallback for an emulator without launch_arguments: the ROM path alone.
constexpr auto kDefaultStandaloneTemplate = "\"{rom_path}\"";

// Searches the whole text without regard to case, so a bare "retroarch" and a full path ending in
// "RetroArch.exe" both match.
bool isRetroArch(const QString& path) {
    return path.contains("retroarch", Qt::CaseInsensitive);
}

/// Empty when none of the folders has it.
QString findCore(const QString& fileName, const QStringList& folders) {
    // The order of the folders is their rank: the first that holds the file wins.
    for (const QString& folder : folders) {
        if (const QFileInfo core(QDir(folder), fileName); core.isFile())
            return QDir::toNativeSeparators(core.filePath());
    }
    return {};
}

/// Where the user keeps the emulator that a definition names; empty when they have not said.
QString usersInstallation(const LaunchCommand& command) {
    const QMap<QString, EmulatorModel> emulators = SqliteService::getUserDetectedEmulators();
    const auto pathOf = [](const EmulatorModel& emulator) {
        return emulator.detected ? emulator.path : QString();
    };
    // RetroArch is looked up under its fixed name. Other emulators are matched by unique id,
    // passing over entries that are undetected or have no path; when that finds nothing, the
    // player name is the last key tried.
    if (isRetroArch(command.executable)) {
        if (emulators.contains(kRetroArchName))
            return emulators[kRetroArchName].path;
    } else if (!command.uniqueId.isEmpty()) {
        for (const EmulatorModel& emulator : emulators) {
            if (emulator.uniqueId == command.uniqueId && !pathOf(emulator).isEmpty())
                return emulator.path;
        }
    }
    return pathOf(emulators.value(command.playerName));
}

/// A definition names its core relative to RetroArch, which is not where the emulator is started from.
void locateCore(LaunchPlan& plan, OperatingSystem os) {
    // indexOf gives -1 for an absent option, so max picks the one that is there: -1 and 2 give 2.
    // Without an option, with nothing after it, or with an absolute path after it, the arguments
    // stay as they are.
    const qsizetype option = std::max(plan.arguments.indexOf("-L"), plan.arguments.indexOf("--libretro"));
    if (option < 0 || option + 1 == plan.arguments.size() || QDir::isAbsolutePath(plan.arguments[option + 1]))
        return;
    // A reference into the plan, so a path that is found replaces the argument. If no folder has
    // the file, the argument stays and unlocatedCore makes startEmulator watch the first seconds
    // for an error exit.
    QString& core = plan.arguments[option + 1];
    if (const QString path =
            findCore(fileNameOf(core), RetroArchConfigService::coresFolders(plan.executable, os));
        !path.isEmpty())
        core = path;
    else
        plan.unlocatedCore = fileNameOf(core);
}

/// The program that a command stands for, which may be a bare name and may not exist.
QString programOf(const LaunchCommand& command, OperatingSystem os) {
    // Searching PATH comes last: the installation that the user chose beats whichever is there.
    QString path = command.executable;
    // On Linux a bare name is meant for PATH, and isFile would test it against the working folder
    // instead, so the user's installation is asked for at once. A full path that exists is kept;
    // one that does not gives way to the installation, if there is one.
    const bool searchesPath = os == OperatingSystem::Linux && !path.contains('/');
    if (searchesPath || !QFileInfo(path).isFile()) {
        if (const QString chosen = usersInstallation(command); !chosen.isEmpty())
            path = chosen;
    }
    return path;
}

LaunchDecision planFromDefinition(const LaunchCommand& command, OperatingSystem os) {
    const QString path = programOf(command, os);
    LaunchPlan plan{.route = LaunchRoute::definition,
                    .emulatorName = command.playerName,
                    .executable = Processes::findExecutable(path, os),
                    .arguments = command.arguments,
                    .processName = isRetroArch(path) ? QString() : fileNameOf(path)};
    // The executable is empty here, so the message names the path that was searched for.
    if (plan.executable.isEmpty()) {
        LoggerService::e("Final check failed: " + path + " not found");
        return launchFailure("executable_not_found",
                             "Could not find the emulator or game executable at:\n" + path +
                                 "\n\nPlease check your System Settings or Emulator Configuration." +
                                 providingPackageNote(path, os));
    }
    if (isRetroArch(command.executable))
        locateCore(plan, os);
    return plan;
}

std::optional<LaunchCommand> definitionCommand(const SystemModel& system, const GameModel& game,
                                               OperatingSystem os) {
    const std::optional<QJsonObject> definition =
        LauncherService::loadSystemConfig(system.folderName + ".json");
    if (!definition)
        return std::nullopt;
    // An emulator set on the game itself outranks the system's default. With neither, the id is
    // empty.
    QString emulatorId = game.emulatorName;
    if (emulatorId.isEmpty())
        emulatorId =
            SqliteService::getDefaultEmulatorForSystem(system.id, os).value_or(CoreEmulatorModel{}).uniqueId;
    return LauncherService::getLaunchCommand(*definition, system.folderName, game, emulatorId, os);
}

/// None unless the user made a standalone emulator the system's default and its file is there.
std::optional<LaunchPlan> planStandalone(const SystemModel& system, const GameModel& game,
                                         OperatingSystem os) {
    try {
        const QList<Row> rows = SqliteService::getStandaloneEmulatorsBySystemId(system.id, os);
        const auto chosen =
            std::ranges::find_if(rows, [](const Row& row) { return isOne(row["is_user_default"]); });
        if (chosen == rows.end())
            return std::nullopt;
        const QString path = Processes::findExecutable(textOf(chosen->value("emulator_path")), os);
        if (path.isEmpty())
            return std::nullopt;

        // Split first and filled afterwards, so spaces in the ROM path do not break it into
        // several arguments.
        const QStringList arguments = LauncherService::parseCommandArguments(
            textOf(chosen->value("launch_arguments"), kDefaultStandaloneTemplate));
        return LaunchPlan{
            .route = LaunchRoute::standalone,
            .emulatorName = textOf(chosen->value("name")),
            .executable = path,
            .arguments = LauncherService::fillPlaceholders(
                arguments, {{"{rom_path}", game.romPath}, {"{emulator_path}", path}}),
            .processName = fileNameOf(path),
        };
    } catch (const Error& error) {
        // A database error counts as having no standalone emulator, so planLaunch goes on to
        // RetroArch.
        LoggerService::e("Error getting standalone emulator: " + errorText(error));
        return std::nullopt;
    }
}

/// The default emulator's core, without a library extension; empty when it has none.
QString coreNameFor(const SystemModel& system, OperatingSystem os) {
    const std::optional<CoreEmulatorModel> emulator =
        SqliteService::getDefaultEmulatorForSystem(system.id, os);
    if (!emulator) {
        LoggerService::e("No default emulator found for system " + system.folderName);
        return {};
    }
    const QString& name = emulator->coreFilename;
    // section drops what follows the last dot: "snes9x_libretro.dll" becomes "snes9x_libretro".
    // planRetroArch adds the extension that suits the operating system.
    return name.endsWith(".dll") || name.endsWith(".so") ? name.section('.', 0, -2) : name;
}

LaunchDecision planRetroArch(const QString& coreName, const GameModel& game, OperatingSystem os) {
    // The stored path comes first; PATH is searched on Linux alone, and when nothing is stored.
    QString path = SqliteService::getUserDetectedEmulators().value(kRetroArchName).path;
    if (path.isEmpty() && os == OperatingSystem::Linux)
        path = Processes::findExecutable("retroarch", os);
    if (path.isEmpty())
        return launchFailure("retroarch_not_found",
                             "RetroArch is not detected on your system. Please install RetroArch." +
                                 providingPackageNote("retroarch", os));

    const QString executable = Processes::findExecutable(path, os);
    if (executable.isEmpty()) {
        LoggerService::e("RetroArch does not exist at the specified path: " + path);
        return launchFailure("retroarch_exe_not_found", "Path: " + path);
    }

    const QStringList folders = RetroArchConfigService::coresFolders(executable, os);
    // One existing folder is enough. The list needs at least one entry, as the failure names the
    // first.
    if (std::ranges::none_of(folders, [](const QString& folder) { return QFileInfo(folder).isDir(); })) {
        const QString expected = QDir::toNativeSeparators(folders.first());
        LoggerService::e("The cores directory does not exist: " + expected);
        return launchFailure("cores_dir_not_found", "Path: " + expected);
    }

    // "snes9x" and "snes9x_libretro" both lead to snes9x_libretro.dll on Windows and
    // snes9x_libretro.so elsewhere.
    const QString stem = coreName.endsWith("_libretro") ? coreName : coreName + "_libretro";
    const QString core = findCore(stem + (os == OperatingSystem::Windows ? ".dll" : ".so"), folders);
    if (core.isEmpty())
        return coreNotFound(coreName, stem, os);
    // The core was found, so unlocatedCore is left unset; so is processName, whose empty value
    // stands for RetroArch.
    return LaunchPlan{.route = LaunchRoute::retroArch,
                      .emulatorName = kRetroArchName,
                      .executable = executable,
                      .arguments = {"-f", "-L", core, game.romPath}};
}

} // namespace

LaunchDecision planLaunch(const SystemModel& system, const GameModel& game, OperatingSystem os) {
    if (const auto command = definitionCommand(system, game, os); command && !command->executable.isEmpty())
        return planFromDefinition(*command, os);
    if (const std::optional<LaunchPlan> plan = planStandalone(system, game, os))
        return *plan;
    if (const QString coreName = coreNameFor(system, os); !coreName.isEmpty())
        return planRetroArch(coreName, game, os);
    return launchFailure("core_not_configured", "No core found for system " + system.folderName);
}

QString findEmulator(const QString& folderName, const QString& emulatorId, OperatingSystem os) {
    const std::optional<QJsonObject> definition = LauncherService::loadSystemConfig(folderName + ".json");
    if (!definition)
        return {};
    const std::optional<LaunchCommand> command =
        LauncherService::getLaunchCommand(*definition, folderName, {}, emulatorId, os);
    // A command with another id does not count as this emulator. The program is then resolved by
    // the same steps as in planFromDefinition.
    if (!command || command->uniqueId != emulatorId || command->executable.isEmpty())
        return {};
    return Processes::findExecutable(programOf(*command, os), os);
}

// The key must translate to some text: with an empty title, isAbandoned would take the failure for
// a launch that nobody waits for.
GameLaunchResult launchFailure(const QString& titleKey, const QString& message) {
    return {.title = translate(titleKey), .message = message};
}

// coreName is what the user reads; coreFile is what the note on packages goes by.
GameLaunchResult coreNotFound(const QString& coreName, const QString& coreFile, OperatingSystem os) {
    return launchFailure("core_not_found",
                         "Could not locate core: " + coreName + providingPackageNote(coreFile, os));
}

} // namespace lb
