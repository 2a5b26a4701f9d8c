// Loading the account, and the selection among its saves.

#include "ui/screens/cloud/lux_sync_content.h"

#include "base/wrap_index.h"
#include "i18n/translation.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/lux_sync_provider.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

constexpr Milliseconds kDoneMarkTime = 3s;
constexpr Milliseconds kRefreshPause = 3s;

bool isUserNamed() {
    const auto& user = AuthService::instance().user();
    return user && !user->username.isEmpty();
}

} // namespace

void LuxSyncContent::onShow() {
    auto& provider = LuxSyncProvider::instance();
    connect(&provider, &ChangeNotifier::changed, this, &LuxSyncContent::followProvider);
    // Forwarding the signal is enough, because profile() reads the user from the service each time
    // it is called.
    connect(&AuthService::instance(), &ChangeNotifier::changed, this, &LuxSyncContent::changed);
    followProvider();
    takeSavesInput();

    // A later visit shows what the services still hold.
    if (!provider.hasLoadedOnlineFiles() || !isUserNamed())
        loadAccount();
}

void LuxSyncContent::takeSavesInput() {
    // Back is taken but does nothing on this page. The callback passed to takeInput() below
    // returns the selection to the first row, except while `inDialog` is set, which keeps the
    // chosen save selected.
    const NavigationCallbacks callbacks{
        .onSelect = [this] { deleteSave(selectedIndex); },
        .onBack = [] {},
        .onNavigateUp = [this](bool repeated) { moveSelection(-1, repeated); },
        .onNavigateDown = [this](bool repeated) { moveSelection(1, repeated); },
        .onFavorite = [this] { managePlan(); },
    };
    takeInput("lux_sync_content", AppNavigation::withTabSwitching(callbacks), [this] {
        if (!inDialog)
            select(0);
    });
}

CloudProfile LuxSyncContent::profile() const {
    const User user = AuthService::instance().user().value_or(User());
    const auto& known = LuxSyncProvider::instance().quota();
    const LuxSyncQuota quota = known.value_or(LuxSyncQuota());
    // An unknown quota and an empty one both give 0 percent, and `hasQuota` tells them apart. The
    // division is skipped for a total of 0; 50 used of 200 gives 25.
    return {
        .greeting = translate("hello_user", {{"name", user.username}}),
        .planBadge = (user.plan + " " + translate("quota")).toUpper(),
        .hasQuota = known.has_value(),
        .used = quota.usedQuotaFormatted(),
        .total = quota.totalQuotaFormatted(),
        .percent = quota.totalQuota > 0 ? 100.0 * double(quota.usedQuota) / double(quota.totalQuota) : 0,
    };
}

// Covers both halves of loadAccount(), which fetches the profile before the files.
bool LuxSyncContent::isLoadingSaves() const {
    return loadingProfile || LuxSyncProvider::instance().isLoadingFiles();
}

void LuxSyncContent::followProvider() {
    QList<OnlineSave> items;
    for (const LuxSyncFile& file : LuxSyncProvider::instance().onlineFiles())
        items << OnlineSave::of(file);
    rows.setItems(items);
    // Selecting the same index again fits it to the new rows: with index 4 of 5 and one save gone,
    // it becomes 3. The position is kept, not the save.
    select(selectedIndex);
    emit changed();
}

void LuxSyncContent::select(int index) {
    // The upper bound is applied first, so an empty list, whose last index would be -1, still ends
    // at 0. Index 0 therefore does not prove that there is a row.
    index = std::max(0, std::min(index, rows.rowCount() - 1));
    // The new index is stored before the signal goes out, and an unchanged one sends none.
    if (std::exchange(selectedIndex, index) != index)
        emit selectionChanged();
}

void LuxSyncContent::moveSelection(int step, bool repeated) {
    // Updated before the selection moves, so that whoever reacts to the selection already sees
    // whether the key is being held.
    if (std::exchange(repeating, repeated) != repeated)
        emit repeatingChanged();
    if (const int count = rows.rowCount(); count > 0)
        select(wrapIndex(selectedIndex + step, count));
}

void LuxSyncContent::logout() {
    AuthService::instance().logout();
}

QCoro::Task<> LuxSyncContent::loadAccount() {
    const Guard shown = guard();
    loadingProfile = true;
    emit changed();
    const CloudResult result = co_await AuthService::instance().getProfile();
    if (!shown)
        co_return;
    loadingProfile = false;
    // What the sign-in told of the user will do, if it told anything.
    profileFailed = !result.success && !isUserNamed();
    emit changed();
    // The storage is loaded even when the profile failed, as the two are separate requests.
    co_await reloadStorage();
}

// Unlike loadAccount(), it leaves `loadingProfile` and `profileFailed` alone. All three requests
// are made whatever the earlier ones gave, but only success in all of them counts; a page that has
// gone gives false.
QCoro::Task<bool> LuxSyncContent::reload() {
    const Guard shown = guard();
    const CloudResult result = co_await AuthService::instance().getProfile();
    if (!shown)
        co_return false;
    const bool storageLoaded = co_await reloadStorage();
    co_return (result.success && storageLoaded);
}

QCoro::Task<bool> LuxSyncContent::reloadStorage() {
    const Guard shown = guard();
    const bool quotaLoaded = co_await LuxSyncProvider::instance().loadQuota();
    // Checked after each wait, since the page can go away during either request.
    if (!shown)
        co_return false;
    const bool filesLoaded = co_await LuxSyncProvider::instance().loadOnlineFiles();
    if (!shown)
        co_return false;
    select(0);
    co_return (quotaLoaded && filesLoaded);
}

QCoro::Task<> LuxSyncContent::refreshOnlineFiles() {
    if (refreshing || justRefreshed() || refreshPause.isActive())
        co_return;
    const Guard shown = guard();
    // The callback is empty because only isActive() matters. The pause runs from the start of the
    // refresh: one that fails after 1 second blocks the next for 2 more.
    refreshPause.once(kRefreshPause, [] {});
    refreshing = true;
    emit changed();
    const bool succeeded = co_await reload();
    if (!shown)
        co_return;

    refreshing = false;
    if (succeeded) {
        // The callback announces the end of the mark, which changes no member that would signal by
        // itself. The timer is started before the last signal below, so the view sees the mark at
        // once.
        doneMark.once(kDoneMarkTime, [this] { emit changed(); });
        AppNotification::showNotification(translate("cloud_storage_refreshed"));
    } else {
        AppNotification::showNotification(translate("failed_to_refresh_cloud"), ToastKind::error);
    }
    emit changed();
}

} // namespace lb
