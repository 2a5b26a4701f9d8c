#pragma once

#include "base/app_wide.h"
#include "base/clock.h"
#include "library/game_launch_result.h"
#include "models/game_model.h"
#include "models/system_model.h"

#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <optional>

namespace lb {

struct LaunchPlan;
class ProgramOutput;

/// Loads the games that the screens show, starts them, and keeps their play time.
///
/// One play session is open from the start of an emulator until its end. Destroying the service stores
/// the open session's time and leaves the emulator running.
class GameService : public QObject, public AppWide<GameService> {
    Q_OBJECT

public:
    /// Takes up the play time that an earlier run could not store.
    GameService();
    ~GameService() override;

    /// The system's games with their list names, favourites first and then by name; read on a worker.
    /// "all" and "favorites" span the library, less apps and music. A failure is logged and gives an
    /// empty list, except that of "favorites", which throws `Error`.
    [[nodiscard]] static QCoro::Task<QList<GameModel>> loadGamesForSystem(SystemModel system);

    /// One game of a real system, read afresh. None when it has no row or cannot be read.
    /// `romPath`, when given, tells namesakes apart.
    [[nodiscard]] static std::optional<GameModel>
    getGameDetails(const SystemModel& system, const QString& filename, const QString& romPath = {});

    /// Flips the stored flag; `game` itself stays as it is. Whether the favourites system is then among
    /// the detected ones; nothing when the game is not stored. Throws `Error`.
    static std::optional<bool> toggleFavorite(const GameModel& game);

    /// Starts the game, takes the input from the screens and opens the play session. `system` is the
    /// game's own. Starts nothing once `caller` has gone. Never throws.
    /// Screens go through `GameLaunchManager`.
    [[nodiscard]] QCoro::Task<GameLaunchResult> launchGame(QPointer<QObject> caller, SystemModel system,
                                                           GameModel game);

    [[nodiscard]] bool isSessionActive() const { return play.has_value(); }

    /// Whether a program that was started for one of the system's games still runs. It may outlive its
    /// session.
    [[nodiscard]] bool isEmulatorOpenFor(const QString& systemFolderName) const;

    /// The name under which the open session's emulator runs; empty stands for RetroArch.
    [[nodiscard]] QString sessionProcessName() const { return play ? play->processName : QString(); }

    /// Stores the rest of the play time and closes the session, if one is open.
    void endGameSession();

    /// Ends a session whose emulator has gone; with no session, gives the input back to the screens.
    QCoro::Task<> handleAppResumed();

    /// Empty stands for RetroArch. A check that fails is logged and answers false.
    [[nodiscard]] QCoro::Task<bool> isEmulatorRunning(QString processName);

    /// Writes the play time that the database would not take before; every later write of play time
    /// tries that too. Says `playTimeNotSaved` when some is still left.
    void storeUnsavedPlayTime();

signals:
    /// The play session has ended and its time is stored.
    void sessionClosed();
    /// The emulator ended with an error as soon as it had started, so the game was not played and
    /// nothing of the play is stored. Comes just before `sessionClosed`.
    void launchFailed(const GameLaunchResult& result);
    /// Play time of a game that has ended could not be written; it is kept, and written at the next
    /// chance.
    void playTimeNotSaved();

private:
    struct Play {
        /// Tells this play from later ones.
        int number = 0;
        QString romPath;
        QString emulatorName;
        QString processName;
        QFuture<int> exitCode;
        /// What the emulator prints; none when it could not be kept.
        std::shared_ptr<ProgramOutput> output;
        Milliseconds started{};
        Milliseconds storedUpTo{};
        /// The game's last-played time before this play, put back when the play turns out to be none;
        /// none when this play's could not be stored.
        std::optional<QVariant> lastPlayedBefore;
        /// The emulator has come through its first seconds, or ended well within them.
        bool startedWell = false;
    };

    QCoro::Task<GameLaunchResult> startEmulator(LaunchPlan plan, QString romPath, QString systemFolderName);
    QCoro::Task<> watchExit(LaunchPlan plan, Play watched);

    void registerGameLaunch(const QString& romPath, const LaunchPlan& plan, const QFuture<int>& exitCode,
                            std::shared_ptr<ProgramOutput> output);
    /// The failure when the play was none, in which case nothing of it is stored.
    std::optional<GameLaunchResult> closePlay();
    [[nodiscard]] static bool failedAtOnce(const Play& played);
    [[nodiscard]] static GameLaunchResult failureOf(const Play& played);
    [[nodiscard]] bool isOpen(int number) const { return play && play->number == number; }
    void storePlayTime(Play& played);
    /// Whether all of `unsaved` is in the database now.
    bool storeUnsaved();
    void keepUnsaved(const Play& played);
    void keepUnsavedForNextStart() const;

    std::optional<Play> play;
    int playCount = 0;
    /// By the folder name of the system that each was started for.
    QMultiHash<QString, QFuture<int>> emulatorExits;
    Timer playTimeTimer;
    Timer firstSecondsTimer;
    /// Seconds of plays that have ended, by ROM path, that the database has not taken yet.
    QHash<QString, qint64> unsaved;
};

} // namespace lb
