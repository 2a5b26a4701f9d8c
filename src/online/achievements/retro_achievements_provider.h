#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "online/achievements/retro_achievements_service.h"

#include <QHash>

namespace lb {

/// One answer of the service. While it is fetched again, and when that fails, the old value stays.
template <class Record>
struct Fetched {
    std::optional<Record> value;
    bool isLoading = false;
};

/// The achievements account and what the service says about it. Its tasks never throw and may be dropped.
class RetroAchievementsProvider : public ChangeNotifier, public AppWide<RetroAchievementsProvider> {
public:
    enum class Status {
        signedOut,
        /// The stored account is being tried.
        resuming,
        /// The stored account could not be checked. It is kept, and `initialize` tries it again.
        unreachable,
        connected,
    };

    enum class ConnectResult { connected, refused, unreachable, notStored, superseded };

    /// Signs in with the stored account, if there is one.
    QCoro::Task<> initialize();

    /// Checks the account and only then stores it. The rest of its data arrives afterwards.
    QCoro::Task<ConnectResult> connectAccount(RetroAchievementsAccount candidate);

    /// Forgets the account, its key and its data. Answers still under way are dropped.
    void disconnectAccount();

    /// Fetches the profile, the summary, the awards and the achievement of the week. False if any failed.
    QCoro::Task<bool> refresh();

    /// From the cache unless `forceRefresh`. None when nobody is connected or the service gives nothing.
    QCoro::Task<std::optional<GameInfoAndUserProgress>> getGameInfoAndUserProgress(int gameId,
                                                                                   bool forceRefresh = false);

    [[nodiscard]] Status status() const { return currentStatus; }
    [[nodiscard]] bool isConnected() const { return currentStatus == Status::connected; }
    [[nodiscard]] bool isFetching() const {
        return user().isLoading || userSummary().isLoading || userAwards().isLoading || gotw().isLoading;
    }
    /// Also of a stored account that is not connected.
    [[nodiscard]] const QString& userName() const { return account.userName; }

    [[nodiscard]] const Fetched<RetroAchievementsUser>& user() const { return answers.user; }
    [[nodiscard]] const Fetched<RetroAchievementsUserSummary>& userSummary() const { return answers.summary; }
    [[nodiscard]] const Fetched<RetroAchievementsUserAwards>& userAwards() const { return answers.awards; }
    [[nodiscard]] const Fetched<RetroAchievementsGOTW>& gotw() const { return answers.gotw; }

private:
    struct Answers {
        Fetched<RetroAchievementsUser> user;
        Fetched<RetroAchievementsUserSummary> summary;
        Fetched<RetroAchievementsUserAwards> awards;
        Fetched<RetroAchievementsGOTW> gotw;
        QHash<int, GameInfoAndUserProgress> games;
    };

    /// Expires when the account changes or the provider goes, and with it every answer under way.
    using Session = std::weak_ptr<const void>;

    Session beginSession(Status status, RetroAchievementsAccount newAccount);
    void enter(RetroAchievementsAccount checked, RetroAchievementsUser profile);
    QCoro::Task<bool> fetchDetails();

    template <class Record>
    QCoro::Task<bool> fetch(Fetched<Record>* target, QCoro::Task<Record> (*ask)(RetroAchievementsAccount),
                            QString what);

    Status currentStatus = Status::signedOut;
    RetroAchievementsAccount account;
    Answers answers;
    std::shared_ptr<const void> session = std::make_shared<char>();
};

} // namespace lb
