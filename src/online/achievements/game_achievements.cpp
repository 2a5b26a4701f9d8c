/*
 * Matches the shown game to a game at the achievements service and keeps the user's progress in
 * it. A new selection, a refresh and a notice from the provider all lead to load, which gets a
 * hash, turns the hash or the title into an id and asks the provider for that id. Lookups may
 * overlap, so load takes a number from latestLookup and checks it after each wait; an overtaken
 * lookup ends without touching the state. Progress and the loading flag change together in
 * setState, which then notifies.
 */
#include "online/achievements/game_achievements.h"

#include "base/logger_service.h"
#include "data/retro_achievements_repository.h"
#include "online/achievements/retro_achievements_hash_service.h"
#include "online/achievements/retro_achievements_provider.h"
#include "online/achievements/rom_hash.h"

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace lb {
namespace {

/// "Super Game (USA) [!].cue" gives "Super Game".
QString titleInFileName(QString name) {
    static const QRegularExpression parentheses(R"(\([^)]*\))");
    static const QRegularExpression brackets(R"(\[[^\]]*\])");
    // Cutting at the last dot spares earlier ones: "Dr. Game (USA).zip" becomes "Dr. Game (USA)"
    // and then "Dr. Game".
    if (name.contains('.'))
        name.truncate(name.lastIndexOf('.'));
    return name.remove(parentheses).remove(brackets).trimmed();
}

// The second simplified() closes the gap that a removed sign leaves: "Game - Two" becomes "game -
// two", then "game" and "two" with two spaces between them, then "game two".
QString comparableTitle(const QString& title) {
    static const QRegularExpression punctuation(R"([^\w\s])");
    return title.simplified().toLower().remove(punctuation).simplified();
}

std::optional<int> findRecentlyPlayed(const QString& name) {
    const QString wanted = comparableTitle(name);
    const auto& summary = RetroAchievementsProvider::instance().userSummary().value;
    // Nothing is left of a title in another script, and it would equal every other such title.
    if (wanted.isEmpty() || !summary)
        return std::nullopt;
    for (const RecentlyPlayedGame& recent : summary->recentlyPlayed)
        if (comparableTitle(recent.title) == wanted)
            return recent.gameId;
    return std::nullopt;
}

/// A search that fails does not keep the next one from being tried.
template <class Search>
std::optional<int> attempt(const QString& failureText, Search search) {
    try {
        return search();
    } catch (const std::exception& error) {
        LoggerService::e(failureText + errorText(error));
        return std::nullopt;
    }
}

// Tries the surest match first: the hash, then the title from the file name, then the recently
// played games. With byHashOnly a missing hash match is final, and no title is tried.
std::optional<int> findGameId(const GameModel& game, const QString& systemFolder, const QString& hash,
                              bool byHashOnly) {
    using namespace RetroAchievementsRepository;
    std::optional<int> id;
    if (!hash.isEmpty())
        id = attempt("Hash lookup failure: ", [&] { return findGameIdByHash(hash); });
    if (id || byHashOnly)
        return id;

    id = attempt("Database metadata search failed: ",
                 [&] { return findGameIdByFilename(systemFolder, titleInFileName(game.romname)); });
    return id ? id : findRecentlyPlayed(game.name);
}

// Being connected is not enough, because findRecentlyPlayed reads the summary, which arrives after
// the provider has become connected. Its arrival is notified, and onProviderChanged then starts
// the lookup.
bool canLookUp() {
    const auto& provider = RetroAchievementsProvider::instance();
    return provider.isConnected() && provider.userSummary().value;
}

} // namespace

bool hasRetroAchievements(const SystemModel& system) {
    return !system.raId.isEmpty() && system.raId != "0";
}

GameAchievements::GameAchievements() {
    connect(&RetroAchievementsProvider::instance(), &ChangeNotifier::changed, this,
            &GameAchievements::onProviderChanged);
}

void GameAchievements::setGame(const GameModel& shown, const SystemModel& system, bool isFastNavigating) {
    // Both comparisons need the old values, so they come before the assignments below.
    const bool isNew = shown != game;
    const bool cameToRest = fastNavigating && !isFastNavigating;
    game = shown;
    systemFolder = system.primaryFolderName();
    supported = hasRetroAchievements(system);
    fastNavigating = isFastNavigating;

    if (isNew) {
        // During fast navigation no load follows, so this step alone outdates a lookup still under
        // way for the previous game.
        ++latestLookup;
        setState(std::nullopt, false);
    }
    // A game reached with isFastNavigating true is not looked up. When the same game is then set
    // with false, isNew is false but cameToRest is true, and the lookup starts.
    if ((isNew && !fastNavigating) || cameToRest)
        load(false);
}

void GameAchievements::refresh() {
    load(true);
}

// The provider notifies at the start and end of its fetches, so these conditions keep a running
// lookup or known progress from being replaced at each notice.
void GameAchievements::onProviderChanged() {
    if (!loading && !gameProgress && !fastNavigating && canLookUp())
        load(false);
}

QCoro::Task<> GameAchievements::load(bool forceRefresh) {
    // The object may be destroyed while the coroutine waits. The QPointer is therefore tested
    // before latestLookup is read, and no member may be used after a wait until isWanted has said
    // yes.
    const std::function<bool()> isWanted = [self = QPointer(this), lookup = ++latestLookup] {
        return self && self->latestLookup == lookup;
    };
    if (!supported || !canLookUp()) {
        setState(std::nullopt, false);
        co_return;
    }
    // The badges stay in view while they are asked for again.
    const std::optional<GameInfoAndUserProgress> previous = gameProgress;
    setState(previous, true);

    const bool byHashOnly = RetroAchievementsHashService::hasSpecificHashGenerator(game.systemFolderName);
    QString hash = game.raHash;
    // On other systems a large file goes straight to the title search. Hash-only systems ask
    // whatever the size, since a stored hash may exist for a file too large to be read.
    if (hash.isEmpty() && (byHashOnly || QFileInfo(game.romPath).size() < kLargestHashedRom))
        hash = co_await RetroAchievementsHashService::generateHashForGame(game, isWanted);
    if (!isWanted())
        co_return;

    std::optional<GameInfoAndUserProgress> answer;
    if (const std::optional<int> id = findGameId(game, systemFolder, hash, byHashOnly))
        answer = co_await RetroAchievementsProvider::instance().getGameInfoAndUserProgress(*id, forceRefresh);
    if (!isWanted())
        co_return;

    // Runs before setState notifies, so a listener can drop its cached pictures before it shows
    // the new state. Both pictures of a badge are named, as the refresh may have changed which one
    // is needed.
    if (forceRefresh && previous)
        for (const Achievement& achievement : previous->achievements)
            for (const bool unlocked : {true, false})
                emit badgeOutdated(RetroAchievementsService::badgeUrl(achievement.badgeName, unlocked));
    setState(std::move(answer), false);
}

void GameAchievements::setState(std::optional<GameInfoAndUserProgress> progress, bool isLoading) {
    gameProgress = std::move(progress);
    loading = isLoading;
    notifyListeners();
}

} // namespace lb
