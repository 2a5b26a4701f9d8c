/*
 * Downloads a newer systems catalogue, then rebuilds the stored one from it. accept() in the base
 * class starts the coroutine; a failure returns the dialog to idle, where it can be accepted
 * again, and success closes it.
 */
#include "ui/screens/updates/systems_update_dialog.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/system_catalogue.h"
#include "i18n/translation.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

/// The rebuild holds the UI thread, so its label and the full bar are drawn first.
constexpr Milliseconds kTimeToDraw = 200ms;

} // namespace

SystemsUpdateDialog::SystemsUpdateDialog(const SystemsUpdateInfo& update)
    : UpdatePrompt({
          .layerName = "systems_update_dialog",
          .icon = "system_update_alt",
          .title = translate("systems_update_available"),
          .subtitle = translate("systems_update_new_version", {{"version", update.latestVersion}}),
          .currentVersion =
              translate("systems_update_current_version",
                        {{"version", update.currentVersion.isEmpty() ? "bundled" : update.currentVersion}}),
      }) {}

QCoro::Task<> SystemsUpdateDialog::startUpdate(std::stop_token stop) {
    // The user may close the dialog during any co_await, so this is tested after each one before a
    // member is touched.
    const Guard shown = guard();
    if (!isDownloaded) {
        const SystemsUpdateService::Progress report = [this, shown](double fraction, const QString& status) {
            if (shown)
                showProgress(fraction, status);
        };
        // Called before the first wait: showProgress() sets isUpdating, which makes accept()
        // ignore a second press.
        report(0, translate("systems_update_downloading"));
        const SystemsUpdateResult result = co_await SystemsUpdateService::checkAndUpdate(report, stop);
        if (!shown)
            co_return;
        using Outcome = SystemsUpdateResult::Outcome;
        if (result.outcome == Outcome::notSigned)
            co_return fail(translate("systems_update_not_signed"));
        if (result.outcome == Outcome::failed)
            co_return fail(translate("systems_update_error"));
        // Set only once the download has succeeded. Both members outlive a rebuild that throws, so
        // a second attempt skips the download and can still name the missing files at the end.
        isDownloaded = true;
        missing = result.failed;
    }

    showProgress(1, translate("systems_update_syncing"));
    co_await Clock::delay(kTimeToDraw);
    if (!shown)
        co_return;
    // Caught here so that an error in the rebuild brings the dialog back to idle instead of
    // leaving it at a full bar.
    try {
        SqliteService::loadAndSyncSystems();
    } catch (const std::exception& error) {
        LoggerService::e("SystemsUpdateDialog: catalogue rebuild failed", errorText(error));
        co_return fail(translate("systems_update_error"));
    }
    close(true);
    // What did arrive is in force; a success notice would hide that the rest is still the earlier copy.
    if (missing.isEmpty())
        AppNotification::showNotification(translate("systems_update_complete"), ToastKind::success,
                                          {.icon = icon()});
    else
        AppNotification::showNotification(
            translate("systems_update_partial", {{"files", missing.join(", ")}}), ToastKind::error);
}

// Idle comes first: it clears isUpdating, without which accept() would refuse another try.
void SystemsUpdateDialog::fail(const QString& message) {
    returnToIdle();
    AppNotification::showNotification(message, ToastKind::error);
}

} // namespace lb
