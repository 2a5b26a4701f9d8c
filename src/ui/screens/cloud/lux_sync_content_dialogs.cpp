// Deleting a save, changing the plan and cancelling it.

#include "base/error.h"
#include "base/logger_service.h"
#include "data/game_repository.h"
#include "data/game_rows.h"
#include "i18n/translation.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/billing_service.h"
#include "online/cloud/lux_sync_provider.h"
#include "platform/url_opener.h"
#include "ui/screens/cloud/delete_cloud_save_dialog.h"
#include "ui/screens/cloud/lux_sync_content.h"
#include "ui/screens/cloud/plan_chooser.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

constexpr Milliseconds kDeletionDebounce = 500ms;

QCoro::Task<bool> askModally(Screen* dialog) {
    return Navigator::instance().ask(dialog, Navigator::Presentation::Modal);
}

void showError(const QString& text) {
    AppNotification::showNotification(text, ToastKind::error);
}

// Gives a copy of the account, which the callers keep across their waits. When nobody is signed in
// the error has already been shown, so a caller simply returns.
std::optional<User> requireUser() {
    const auto& user = AuthService::instance().user();
    if (!user)
        showError(translate("lux_sync_not_connected"));
    return user;
}

// Switches sync off in the database first and then in the provider. An exception from either step
// is logged and shown but not passed on, so the deletion that follows still goes ahead.
void disableSyncOfGame(const LuxSyncFile& file) {
    try {
        QString system = GameRepository::getSystemFolderForGame(file.gameName);
        if (system.isEmpty())
            return;
        // The path begins with the system; the name alone could have found a namesake.
        if (file.filePath.contains('/'))
            system = file.filePath.section('/', 0, 0);
        SqliteService::updateRomCloudSyncEnabled(system, file.gameName, false);
        LuxSyncProvider::instance().updateGameCloudSyncEnabled(file.gameName, false);
    } catch (const std::exception& error) {
        LoggerService::e("Could not switch off cloud sync for " + file.gameName + ": " + errorText(error));
        showError(translate("failed_to_disable_lux_sync"));
    }
}

Confirmation cancellationQuestion() {
    return {.title = translate("cancel_subscription"),
            .message = translate("cancel_subscription_confirm"),
            .icon = "warning",
            .confirmLabel = translate("cancel_subscription"),
            .cancelLabel = translate("keep_subscription"),
            .destructive = true,
            .layerName = "cancel_subscription_dialog"};
}

// The failure text falls back to a general word when the result carries no message, so the dialog
// is not left blank.
Confirmation cancellationOutcome(const CloudResult& result) {
    const QString failure = result.message.isEmpty() ? translate("error") : result.message;
    return {.title = translate(result.success ? "cancel_subscription" : "error"),
            .message = result.success ? translate("subscription_cancelled") : failure,
            .icon = result.success ? "check_circle" : "error",
            .destructive = !result.success,
            .cancellable = false,
            .layerName = "subscription_result_dialog",
            .goodNews = result.success};
}

} // namespace

void LuxSyncContent::deleteSave(int index) {
    if (inDialog || deletionDebounce.isActive())
        return;
    // The callback is empty because only isActive() matters. The pause starts before the index is
    // checked, so a press on a row that has gone also holds up the next one for 500 ms.
    deletionDebounce.once(kDeletionDebounce, [] {});

    const auto& files = LuxSyncProvider::instance().onlineFiles();
    if (index >= files.size())
        return;
    select(index);
    // The coroutine takes the file by value and so keeps its own copy, should the provider's list
    // change while the dialog is open.
    runDeletion(files[index]);
}

// Asks, deletes, reloads the quota and then reports success. The guard is checked after each wait
// and before members are touched, since the screen may have left meanwhile; in that case neither
// success nor failure is shown.
QCoro::Task<> LuxSyncContent::runDeletion(LuxSyncFile file) {
    const Guard shown = guard();
    auto* dialog = new DeleteCloudSaveDialog(OnlineSave::of(file));
    inDialog = true;
    const bool confirmed = co_await askModally(dialog);
    if (!shown)
        co_return;
    // Cleared before the request goes out, so another deletion can be asked for while this one is
    // still running.
    inDialog = false;
    if (!confirmed)
        co_return;

    // Done before the deletion, so sync is switched off even when the deletion then fails.
    if (dialog->disablesSync())
        disableSyncOfGame(file);
    const bool deleted = co_await LuxSyncProvider::instance().deleteOnlineFile(file.id);
    if (!shown)
        co_return;
    if (!deleted)
        co_return showError(translate("failed_to_delete_save"));
    co_await LuxSyncProvider::instance().loadQuota();
    if (shown)
        AppNotification::showNotification(translate("save_file_deleted"), ToastKind::success);
}

// Runs the chooser and whatever follows from it as one chain. The saves give up the input at the
// start and get it back from takeSavesInput() once the last step has ended.
QCoro::Task<> LuxSyncContent::runPlanChooser() {
    if (inDialog)
        co_return;
    const Guard shown = guard();
    auto* chooser = new PlanChooser;
    // Also between two dialogs, so that a press meant for the next one never reaches the saves.
    inDialog = true;
    releaseInput();
    const bool chosen = co_await askModally(chooser);
    if (!shown)
        co_return;

    // Leaving without a choice just reloads. Choosing the plan one already has means cancelling
    // it; another plan leads to the checkout.
    if (!chosen)
        co_await reload();
    else if (chooser->selectedPlan().current)
        co_await cancelSubscription();
    else
        co_await changePlan(chooser->selectedPlan().key);
    if (!shown)
        co_return;
    inDialog = false;
    takeSavesInput();
}

// Opens the checkout page unless the answer is marked as an upgrade. If the page cannot be opened,
// the message carries its address instead. The account data is reloaded after a failure too.
QCoro::Task<> LuxSyncContent::changePlan(QString plan) {
    const Guard shown = guard();
    const std::optional<User> user = requireUser();
    if (!user)
        co_return;
    const QString period = "monthly";
    const auto checkout =
        co_await BillingService::instance().createCheckoutSession(period, user->email, plan, user->id);
    if (!shown)
        co_return;

    const QString page = checkout.value.session.url;
    if (!checkout.success)
        showError(translate("error") + ": " + checkout.message);
    else if (!checkout.value.upgrade && !UrlOpener::instance().open(QUrl(page)))
        showError(translate("error") + ": " + page);
    co_await reload();
}

QCoro::Task<> LuxSyncContent::cancelSubscription() {
    const Guard shown = guard();
    const std::optional<User> user = requireUser();
    if (!user)
        co_return;
    Screen* question = new ConfirmDialog(cancellationQuestion());
    const bool confirmed = co_await askModally(question);
    if (!shown)
        co_return;
    if (!confirmed) {
        co_await reload();
        co_return;
    }

    const CloudResult result = co_await BillingService::instance().cancelSubscription(user->id);
    // Reloading comes before the outcome dialog, so that the screen behind it is already up to
    // date. It is one more wait, hence the second look at the guard.
    if (shown && result.success)
        co_await reload();
    if (!shown)
        co_return;
    Screen* outcome = new ConfirmDialog(cancellationOutcome(result));
    // Awaited although the answer is not used: runPlanChooser() would otherwise clear inDialog
    // while this dialog is still open.
    co_await askModally(outcome);
}

} // namespace lb
