/*
 * Holds the achievements account, its connection status and a cache of the service's answers. An
 * account is checked first; enter then starts a connected session and fetches the remaining data.
 * Each change of account or status goes through beginSession, which replaces the session token and
 * empties the cache. Code that waits takes a weak copy of the token beforehand and gives up if it
 * has expired, so an answer for an earlier account never lands in the cache of a later one. The
 * copy lives in the coroutine, so it can be tested even after the provider is gone.
 */
#include "online/achievements/retro_achievements_provider.h"

#include "base/logger_service.h"
#include "data/retro_achievements_repository.h"
#include "data/user_config.h"
#include "platform/secure_storage.h"

namespace lb {
namespace {

constexpr auto kApiKeySecret = "ra_api_key";

using ConnectResult = RetroAchievementsProvider::ConnectResult;

// The profile is filled in only when the result is connected.
struct AccountCheck {
    ConnectResult result;
    RetroAchievementsUser profile;
};

QCoro::Task<AccountCheck> checkAccount(RetroAchievementsAccount account, QString failureText) {
    AccountCheck check{.result = ConnectResult::connected};
    try {
        check.profile = co_await RetroAchievementsService::getUserProfile(account);
    } catch (const std::exception& error) {
        LoggerService::e(failureText + errorText(error));
        // Any exception other than AccountRefused counts as unreachable, so a network failure is
        // not taken for a wrong key.
        const bool refused = dynamic_cast<const AccountRefused*>(&error) != nullptr;
        check.result = refused ? ConnectResult::refused : ConnectResult::unreachable;
    }
    co_return check;
}

} // namespace

QCoro::Task<> RetroAchievementsProvider::initialize() {
    const QString failureText = "Error initializing RA: ";
    RetroAchievementsAccount stored;
    try {
        stored.userName = RetroAchievementsRepository::storedUser();
    } catch (const std::exception& error) {
        LoggerService::e(failureText + errorText(error));
    }
    // Without a stored name the keyring is left alone, since a locked one would ask for its password.
    if (stored.userName.isEmpty())
        co_return;

    // Announces the stored name before the keyring answers. If the user connects or disconnects
    // during either wait below, this session expires and the stored account is not entered.
    const Session current = beginSession(Status::resuming, stored);
    const std::optional<QString> key = co_await SecureStorage::instance().read(kApiKeySecret);
    if (current.expired())
        co_return;
    if (!key) {
        // The name is kept although nobody is signed in, so userName() still returns it.
        beginSession(Status::signedOut, stored);
        co_return;
    }

    stored.apiKey = *key;
    const AccountCheck check = co_await checkAccount(stored, failureText);
    if (current.expired())
        co_return;
    if (check.result == ConnectResult::connected)
        enter(stored, check.profile);
    else
        beginSession(check.result == ConnectResult::refused ? Status::signedOut : Status::unreachable,
                     stored);
}

QCoro::Task<ConnectResult> RetroAchievementsProvider::connectAccount(RetroAchievementsAccount candidate) {
    // No new session begins here, so the present account stays connected while the candidate is
    // checked. If two candidates are checked at once, the first to be entered expires this token
    // for the other, which ends as superseded.
    const Session current = session;
    const AccountCheck check = co_await checkAccount(candidate, "Error connecting to RA: ");
    if (current.expired())
        co_return ConnectResult::superseded;
    if (check.result != ConnectResult::connected)
        co_return check.result;

    // The name is saved before the key is written and the session changes, so a failure here
    // leaves the present account and its key as they were.
    try {
        SqliteService::updateRAUser(candidate.userName);
    } catch (const std::exception& error) {
        LoggerService::e("Error saving the RA account: " + errorText(error));
        co_return ConnectResult::notStored;
    }
    SecureStorage::instance().write(kApiKeySecret, candidate.apiKey);
    enter(candidate, check.profile);
    co_return ConnectResult::connected;
}

void RetroAchievementsProvider::disconnectAccount() {
    SecureStorage::instance().remove(kApiKeySecret);
    try {
        RetroAchievementsRepository::forgetUser();
    } catch (const std::exception& error) {
        // A name without its key signs nobody in.
        LoggerService::e("Error clearing the RA user: " + errorText(error));
    }
    beginSession(Status::signedOut, {});
}

QCoro::Task<bool> RetroAchievementsProvider::refresh() {
    if (!isConnected())
        co_return false;
    // A QCoro task starts running when it is called, so the profile is fetched alongside the
    // details. Both are awaited before the results are combined; otherwise a failure of one would
    // skip the wait for the other.
    QCoro::Task<bool> profile = fetch(&answers.user, RetroAchievementsService::getUserProfile, "profile");
    const bool hasDetails = co_await fetchDetails();
    const bool hasProfile = co_await profile;
    co_return (hasDetails && hasProfile);
}

QCoro::Task<std::optional<GameInfoAndUserProgress>>
RetroAchievementsProvider::getGameInfoAndUserProgress(int gameId, bool forceRefresh) {
    if (!isConnected()) {
        LoggerService::w("User not connected");
        co_return std::nullopt;
    }
    // The entry goes before the service is asked, so after a failed forced refresh the next call
    // asks again instead of finding the old progress.
    if (forceRefresh)
        answers.games.remove(gameId);
    if (answers.games.contains(gameId))
        co_return answers.games.value(gameId);

    const Session current = session;
    std::optional<GameInfoAndUserProgress> progress;
    try {
        progress = co_await RetroAchievementsService::getGameInfoAndUserProgress(account, gameId);
    } catch (const std::exception& error) {
        LoggerService::e(QString("Error loading RA game %1: ").arg(gameId) + errorText(error));
    }
    if (current.expired())
        co_return std::nullopt;
    // Only real progress is cached. A failure or an unknown game is asked for again the next time.
    if (progress)
        answers.games.insert(gameId, *progress);
    co_return progress;
}

// Replacing the token expires the weak copies held by waiting tasks. Listeners are told last, when
// status, account and the emptied answers already agree.
RetroAchievementsProvider::Session
RetroAchievementsProvider::beginSession(Status status, RetroAchievementsAccount newAccount) {
    session = std::make_shared<char>();
    currentStatus = status;
    account = std::move(newAccount);
    answers = {};
    notifyListeners();
    return session;
}

void RetroAchievementsProvider::enter(RetroAchievementsAccount checked, RetroAchievementsUser profile) {
    beginSession(Status::connected, std::move(checked));
    // Has to follow beginSession, which empties the answers. The profile needs no notice of its
    // own, because fetchDetails notifies before its first wait.
    answers.user.value = std::move(profile);
    fetchDetails();
}

QCoro::Task<bool> RetroAchievementsProvider::fetchDetails() {
    // Side by side, since the summary is slow.
    QCoro::Task<bool> summary = fetch(&answers.summary, RetroAchievementsService::getUserSummary, "summary");
    QCoro::Task<bool> awards = fetch(&answers.awards, RetroAchievementsService::getUserAwards, "awards");
    QCoro::Task<bool> weekly =
        fetch(&answers.gotw, RetroAchievementsService::getAchievementOfTheWeek, "achievement of the week");
    // All three requests are already running, so waiting for them in turn takes about as long as
    // the slowest one.
    const bool hasSummary = co_await summary;
    const bool hasAwards = co_await awards;
    const bool hasWeekly = co_await weekly;
    co_return (hasSummary && hasAwards && hasWeekly);
}

// Runs one request and puts its answer into target, a member of answers. The loading flag is
// announced before and after; an exception is logged and leaves the earlier value in place.
template <class Record>
QCoro::Task<bool> RetroAchievementsProvider::fetch(Fetched<Record>* target,
                                                   QCoro::Task<Record> (*ask)(RetroAchievementsAccount),
                                                   QString what) {
    const Session current = session;
    target->isLoading = true;
    notifyListeners();

    std::optional<Record> answer;
    try {
        answer = co_await ask(account);
    } catch (const std::exception& error) {
        LoggerService::e("Error loading the RA " + what + ": " + errorText(error));
    }
    // Has to come before target is touched, since target points into the provider, which may be
    // gone. A new session has already reset the loading flag.
    if (current.expired())
        co_return false;

    if (answer)
        target->value = answer;
    target->isLoading = false;
    notifyListeners();
    co_return answer.has_value();
}

} // namespace lb
