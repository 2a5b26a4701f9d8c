/*
 * Turns a launch plan into a running emulator and ends the play session once that emulator has
 * gone. launchGame checks the ROM on a worker, asks planLaunch for a plan and hands it to
 * startEmulator, which starts the process, opens the session through registerGameLaunch and leaves
 * watchExit running beside it. These are coroutines on a QObject, so after a wait a QPointer is
 * looked at before members are used. The number of a Play keeps a late watcher from closing a
 * newer session.
 */
#include "library/game_service.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "i18n/translation.h"
#include "input/gamepad_navigation_manager.h"
#include "library/launch_plan.h"
#include "platform/processes.h"
#include "platform/program_output.h"

#include <QFileInfo>

namespace lb {
namespace {

/// Some emulators start a second process and exit; this is the time it has to appear.
constexpr Milliseconds kHandOverTime = 2s;

/// RetroArch gives up on a core that it cannot find well within this time.
constexpr Milliseconds kCoreSearchTime = 2s;

// The two lines go to the log with a code or an error appended; the key is translated for the
// user.
struct RouteTexts {
    QString exitLine;
    QString failureLine;
    QString failureTitleKey;
};

RouteTexts textsOf(LaunchRoute route) {
    switch (route) {
    case LaunchRoute::standalone:
        return {"Standalone emulator exited with code: ", "Error launching standalone emulator: ",
                "failed_to_launch_standalone"};
    case LaunchRoute::retroArch:
        return {"RetroArch exited with code: ", "Error launching game on " + osName(hostOs()) + ": ",
                "failed_to_launch_retroarch"};
    default:
        return {"Process exited with code: ", "Error launching via config: ", "launch_failed"};
    }
}

// Polls every 50 ms and answers true when the process has ended with a nonzero code. One that
// exits with 1 after 120 ms is noticed at about 150 ms; one still running at the limit, or ended
// with 0, gives false.
QCoro::Task<bool> failsWithin(QFuture<int> exitCode, Milliseconds limit) {
    for (const Milliseconds end = Clock::now() + limit; !exitCode.isFinished() && Clock::now() < end;)
        co_await Clock::delay(50ms);
    co_return exitCode.isFinished() && exitCode.result() != 0;
}

} // namespace

QCoro::Task<GameLaunchResult> GameService::launchGame(QPointer<QObject> caller, SystemModel system,
                                                      GameModel game) {
    const QPointer alive(this);
    try {
        // The ROM may be on a drive or a share that takes seconds to wake.
        const auto findRom = [path = game.romPath] { return QFileInfo(path).isFile(); };
        const bool romExists = co_await onWorker(findRom);
        // The empty title marks the result as abandoned, which isAbandoned tells apart from a
        // failure to report.
        if (!alive || !caller)
            co_return GameLaunchResult{};
        if (!romExists)
            co_return launchFailure("rom_file_not_found", game.romPath);

        const LaunchDecision decision = planLaunch(system, game);
        if (const auto* failure = std::get_if<GameLaunchResult>(&decision))
            co_return *failure;
        co_return co_await startEmulator(std::get<LaunchPlan>(decision), game.romPath, system.folderName);
    } catch (const std::exception& error) {
        LoggerService::e("Error launching the game: " + errorText(error));
        GamepadNavigationManager::reactivate();
        co_return launchFailure("an_error_occurred", errorText(error));
    }
}

QCoro::Task<GameLaunchResult> GameService::startEmulator(LaunchPlan plan, QString romPath,
                                                         QString systemFolderName) {
    const QPointer alive(this);
    QFuture<int> exitCode;
    std::shared_ptr<ProgramOutput> output;
    try {
        output = std::make_shared<ProgramOutput>();
    } catch (const Error& error) {
        // The game can start all the same; a failure will only say less.
        LoggerService::w(errorText(error));
    }
    try {
        exitCode = Processes::start(plan.executable, plan.arguments, output);
    } catch (const Error& error) {
        // Caught here because the title depends on the route; other exceptions go on to the
        // handler in launchGame.
        const RouteTexts texts = textsOf(plan.route);
        LoggerService::e(texts.failureLine + errorText(error));
        GamepadNavigationManager::reactivate();
        const QString title = translate(texts.failureTitleKey, {{"name", plan.emulatorName}});
        co_return GameLaunchResult{.title = title, .message = errorText(error)};
    }
    // Recorded before the core check below, so isEmulatorOpenFor knows of the process while that
    // check waits and no session is open yet.
    emulatorExits.insert(systemFolderName, exitCode);
    GamepadNavigationManager::deactivateAll();

    // Without its core RetroArch closes again unseen, and the user would never learn why.
    if (!plan.unlocatedCore.isEmpty()) {
        const bool failed = co_await failsWithin(exitCode, kCoreSearchTime);
        if (!alive)
            co_return GameLaunchResult{};
        if (failed) {
            LoggerService::e(textsOf(plan.route).exitLine + QString::number(exitCode.result()));
            // No play session opens on this path, so the input taken above has to be given back
            // here.
            GamepadNavigationManager::reactivate();
            co_return coreNotFound(plan.unlocatedCore, plan.unlocatedCore);
        }
    }

    // registerGameLaunch must come first, because watchExit is given a copy of the open play. Its
    // task is not awaited, so the launch is reported while the watching goes on.
    registerGameLaunch(romPath, plan, exitCode, std::move(output));
    watchExit(plan, *play);
    co_return GameLaunchResult{.success = true};
}

// With no future for the system all_of holds, so the answer is false.
bool GameService::isEmulatorOpenFor(const QString& systemFolderName) const {
    return !std::ranges::all_of(emulatorExits.values(systemFolderName), &QFuture<int>::isFinished);
}

QCoro::Task<> GameService::watchExit(LaunchPlan plan, Play watched) {
    const QPointer alive(this);
    const int code = co_await watched.exitCode;
    LoggerService::i(textsOf(plan.route).exitLine + QString::number(code));
    // A newer play may have opened during the wait; isOpen also makes sure that there is a play to
    // dereference.
    if (alive && isOpen(watched.number) && failedAtOnce(*play)) {
        endGameSession();
        co_return;
    }

    co_await Clock::delay(kHandOverTime);
    if (!alive || !isOpen(watched.number))
        co_return;
    bool handedOver = false;
    if (plan.route == LaunchRoute::retroArch || !plan.processName.isEmpty())
        handedOver = co_await isEmulatorRunning(plan.processName);
    if (alive && isOpen(watched.number) && !handedOver)
        endGameSession();
}

} // namespace lb
