#include "library/game_service.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/game_rows.h"
#include "input/gamepad_navigation_manager.h"
#include "platform/processes.h"

namespace lb {
namespace {

constexpr Milliseconds kSaveInterval = 10s;

/// While an emulator starts, the focus may come back for a moment before its process is to be seen.
constexpr std::chrono::seconds kGracePeriod = 10s;

std::chrono::seconds wholeSecondsSince(Milliseconds time) {
    return std::chrono::floor<std::chrono::seconds>(Clock::now() - time);
}

} // namespace

GameService::~GameService() {
    closePlay();
}

void GameService::registerGameLaunch(const QString& romPath, const QString& processName,
                                     const QFuture<int>& exitCode) {
    closePlay();
    try {
        SqliteService::recordRomPlayed(romPath);
    } catch (const Error& error) {
        // The game is running all the same.
        LoggerService::e("Error recording the game as played: " + errorText(error));
    }
    play = Play{.number = ++playCount,
                .romPath = romPath,
                .processName = processName,
                .exitCode = exitCode,
                .started = Clock::now(),
                .storedUpTo = Clock::now()};
    playTimeTimer.every(kSaveInterval, [this] { storePlayTime(*play); });
}

void GameService::storePlayTime(Play& played) {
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

void GameService::closePlay() {
    playTimeTimer.stop();
    if (std::optional<Play> closed = std::exchange(play, std::nullopt))
        storePlayTime(*closed);
}

void GameService::endGameSession() {
    if (!play)
        return;
    closePlay();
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
