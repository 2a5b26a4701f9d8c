// The account's side of the provider. The syncing of games is in lux_sync_engine.cpp.

#include "online/cloud/lux_sync_provider.h"

#include "base/logger_service.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/conflict_notice.h"
#include "online/cloud/lux_sync_service.h"

namespace lb {

void LuxSyncProvider::setAuthService(AuthService& service) {
    auth = &service;
    // Calling this again with the same service adds no second connection.
    connect(auth, &ChangeNotifier::changed, this, &LuxSyncProvider::followAccount, Qt::UniqueConnection);
    // The service may have signed in before it was handed over, and would then send no signal for
    // it.
    followAccount();
}

bool LuxSyncProvider::isLuxSyncAuthenticated() const {
    return auth && auth->isAuthenticated();
}

void LuxSyncProvider::followAccount() {
    const auto signedIn = isLuxSyncAuthenticated() ? std::optional(auth->user()->id) : std::nullopt;
    // The service also signals changes that keep the same user, such as a reloaded profile. What
    // is held must survive those, so it is cleared only when the id differs.
    if (signedIn != accountId) {
        accountId = signedIn;
        // Turns every earlier `sameSession` check false for good. Signing out and back in to the
        // same account gives session 2 after 0, so answers still on their way from before are not
        // taken.
        ++session;
        files.clear();
        filesLoaded = false;
        storage.reset();
        gameStates.clear();
        otherVersions.clear();
        untold.clear();
        seenOnTheCard.clear();
        errorMessage.clear();
    }
    notifyListeners();
}

LuxSyncProvider::Check LuxSyncProvider::sameSession() {
    return [self = QPointer(this), started = session] { return self && self->session == started; };
}

QCoro::Task<CloudAnswer<QList<LuxSyncFile>>> LuxSyncProvider::listFiles(QString prefix) {
    const QPointer alive(this);
    ++listingsUnderWay;
    notifyListeners();
    const auto listing = co_await LuxSyncService::listFiles(prefix);
    // Tests for life, not for the session, since the count has to fall even when the account has
    // changed. Callers notify once they have stored the result.
    if (alive)
        --listingsUnderWay;
    co_return listing;
}

QCoro::Task<bool> LuxSyncProvider::loadOnlineFiles() {
    const QPointer alive(this);
    const Check isCurrent = sameSession();
    const auto listing = co_await listFiles(QString());
    if (!listing.success)
        LoggerService::e("Failed to load online files: " + listing.message);

    const bool isForThisAccount = isCurrent();
    if (isForThisAccount) {
        // Notices are for the sync, not for the player's list of saves.
        files = listing.value;
        // Skips the system folder at the front: "snes/a/b.srm" is tested as "a/b.srm".
        files.removeIf([](const LuxSyncFile& file) { return isNoticeName(file.filePath.section('/', 1)); });
        filesLoaded = listing.success;
    }
    // Told even after a change of account, because `isLoadingFiles` may have changed.
    if (alive)
        notifyListeners();
    co_return (isForThisAccount && listing.success);
}

QCoro::Task<bool> LuxSyncProvider::loadQuota() {
    if (!isLuxSyncAuthenticated())
        co_return false;
    const Check isCurrent = sameSession();
    const auto answer = co_await LuxSyncService::getQuota();
    if (!answer.success)
        LoggerService::e("Failed to load quota: " + answer.message);
    if (!answer.success || !isCurrent())
        co_return false;
    storage = answer.value;
    notifyListeners();
    co_return true;
}

QCoro::Task<bool> LuxSyncProvider::deleteOnlineFile(QString id) {
    const Check isCurrent = sameSession();
    const CloudResult result = co_await LuxSyncService::deleteFile(id);
    if (!result.success) {
        LoggerService::e("Failed to delete online file: " + result.message);
    } else if (isCurrent()) {
        files.removeIf([&id](const LuxSyncFile& file) { return file.id == id; });
        notifyListeners();
    }
    // Reports the server's answer even if the account has changed; only the list is then left
    // alone.
    co_return result.success;
}

} // namespace lb
