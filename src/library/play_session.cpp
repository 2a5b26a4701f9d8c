#include "library/game_service.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/game_rows.h"
#include "i18n/translation.h"
#include "input/gamepad_navigation_manager.h"
#include "library/game_session_persistence.h"
#include "library/launch_plan.h"
#include "platform/processes.h"
#include "platform/program_output.h"

namespace lb {
namespace {

constexpr Milliseconds kSaveInterval = 10s;

/// While an emulator starts, the focus may come back for a moment before its process is to be seen.
constexpr std::chrono::seconds kGracePeriod = 10s;

/// An emulator that ends with an error within this time has not run the game: it lacked a BIOS, a file
/// or a library. Shorter than the save interval, so that no time is stored before it is known.
constexpr Milliseconds kFirstSeconds = 5s;

/// How much of what a failed emulator printed the player is shown.
constexpr int kShownLines = 8;

std::chrono::seconds wholeSecondsSince(Milliseconds time) {
    return std::chrono::floor<std::chrono::seconds>(Clock::now() - time);
}

} // namespace

GameService::GameService() {
    try {
        unsaved = GameSessionPersistence::unsavedPlayTime();
    } catch (const std::exception& error) {
        LoggerService::e("Error reading the play time that was not saved: " + errorText(error));
    }
}

GameService::~GameService() {
    closePlay();
}

void GameService::registerGameLaunch(const QString& romPath, const LaunchPlan& plan,
                                     const QFuture<int>& exitCode, std::shared_ptr<ProgramOutput> output) {
    closePlay();
    std::optional<QVariant> lastPlayedBefore;
    try {
        const QVariant stored = SqliteService::getRomLastPlayed(romPath);
        SqliteService::recordRomPlayed(romPath);
        lastPlayedBefore = stored;
    } catch (const Error& error) {
        // The game is running all the same.
        LoggerService::e("Error recording the game as played: " + errorText(error));
    }
    play = Play{.number = ++playCount,
                .romPath = romPath,
                .emulatorName = plan.emulatorName,
                .processName = plan.processName,
                .exitCode = exitCode,
                .output = std::move(output),
                .started = Clock::now(),
                .storedUpTo = Clock::now(),
                .lastPlayedBefore = lastPlayedBefore};
    playTimeTimer.every(kSaveInterval, [this] { storePlayTime(*play); });
    firstSecondsTimer.once(kFirstSeconds, [this] {
        // An exit that has already come in is judged by `watchExit`.
        if (play && !failedAtOnce(*play))
            play->startedWell = true;
    });
}

bool GameService::failedAtOnce(const Play& played) {
    return !played.startedWell && played.exitCode.isFinished() && played.exitCode.result() != 0;
}

GameLaunchResult GameService::failureOf(const Play& played) {
    const int code = played.exitCode.result();
    const QString emulator = played.emulatorName.isEmpty() ? QString("The emulator") : played.emulatorName;
    QString message = code > 0 ? emulator + " stopped at once with exit code " + QString::number(code) + "."
                               : emulator + " was stopped at once by signal " + QString::number(-code) + ".";
    if (const QString printed = played.output ? played.output->lastLines(kShownLines) : QString();
        !printed.isEmpty())
        message += "\n\n" + printed;
    return {.title = translate("launch_failed"), .message = message};
}

void GameService::storePlayTime(Play& played) {
    if (failedAtOnce(played))
        return;
    storeUnsaved();
    const std::chrono::seconds elapsed = wholeSecondsSince(played.storedUpTo);
    if (elapsed <= 0s)
        return;
    try {
        SqliteService::updatePlayTime(played.romPath, elapsed.count());
        // The fraction is carried over, or every tick that came a millisecond early would lose a second.
        // So is whatever could not be stored.
        played.storedUpTo += elapsed;
    } catch (const Error& error) {
        LoggerService::e("Error saving game time: " + errorText(error));
    }
}

std::optional<GameLaunchResult> GameService::closePlay() {
    playTimeTimer.stop();
    firstSecondsTimer.stop();
    std::optional<Play> closed = std::exchange(play, std::nullopt);
    if (!closed)
        return std::nullopt;
    if (!failedAtOnce(*closed)) {
        storePlayTime(*closed);
        keepUnsaved(*closed);
        return std::nullopt;
    }
    const GameLaunchResult failure = failureOf(*closed);
    LoggerService::e("The game did not start: " + failure.message);
    try {
        if (closed->lastPlayedBefore)
            SqliteService::restoreRomLastPlayed(closed->romPath, *closed->lastPlayedBefore);
    } catch (const Error& error) {
        LoggerService::e("Error restoring the last-played time: " + errorText(error));
    }
    return failure;
}

void GameService::keepUnsaved(const Play& played) {
    const std::chrono::seconds left = wholeSecondsSince(played.storedUpTo);
    if (left <= 0s)
        return;
    unsaved[played.romPath] += left.count();
    keepUnsavedForNextStart();
    emit playTimeNotSaved();
}

bool GameService::storeUnsaved() {
    if (unsaved.isEmpty())
        return true;
    const qsizetype before = unsaved.size();
    try {
        for (auto entry = unsaved.begin(); entry != unsaved.end(); entry = unsaved.erase(entry))
            SqliteService::updatePlayTime(entry.key(), entry.value());
    } catch (const Error& error) {
        LoggerService::e("Error saving game time: " + errorText(error));
    }
    if (unsaved.size() != before)
        keepUnsavedForNextStart();
    return unsaved.isEmpty();
}

void GameService::keepUnsavedForNextStart() const {
    try {
        GameSessionPersistence::keepUnsavedPlayTime(unsaved);
    } catch (const std::exception& error) {
        // Then it lasts as long as this run.
        LoggerService::e("Error keeping the play time that was not saved: " + errorText(error));
    }
}

void GameService::storeUnsavedPlayTime() {
    if (!storeUnsaved())
        emit playTimeNotSaved();
}

void GameService::endGameSession() {
    if (!play)
        return;
    if (const std::optional<GameLaunchResult> failure = closePlay())
        emit launchFailed(*failure);
    emit sessionClosed();
}

QCoro::Task<> GameService::handleAppResumed() {
    if (!play) {
        GamepadNavigationManager::reactivate();
        co_return;
    }
    if (wholeSecondsSince(play->started) <= kGracePeriod)
        co_return;

    const QPointer alive(this);
    const int number = play->number;
    const bool running = co_await isEmulatorRunning(play->processName);
    if (alive && isOpen(number) && !running) {
        LoggerService::i("GameService: Emulator process not detected after grace period. Ending session.");
        endGameSession();
    }
}

QCoro::Task<bool> GameService::isEmulatorRunning(QString processName) {
    // A wrapper or a renamed RetroArch runs under a name that nothing here can know.
    if (play && play->processName == processName && !play->exitCode.isFinished())
        co_return true;

    if (processName.isEmpty())
        processName = hostOs() == OperatingSystem::Windows ? "retroarch.exe" : "retroarch";
    try {
        co_return co_await Processes::isRunning(processName);
    } catch (const Error& error) {
        LoggerService::e("Error checking if " + processName + " is running: " + errorText(error));
        co_return false;
    }
}

} // namespace lb
