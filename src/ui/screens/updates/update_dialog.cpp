/*
 * Downloads a release of the application and starts its installation, with progress shown in the
 * dialog. The dialog closes as accepted only if the installer started; otherwise it goes back to
 * idle with an error notice, and the offer can be accepted again.
 */
#include "ui/screens/updates/update_dialog.h"

#include "i18n/translation.h"
#include "ui/widgets/app_notification.h"

namespace lb {

UpdateDialog::UpdateDialog(const UpdateInfo& update)
    : UpdatePrompt({
          .layerName = "update_dialog",
          .icon = "update",
          .title = translate("update_available"),
          .subtitle = translate("update_version", {{"version", update.latestVersion}}),
          .currentVersion = translate("update_current_version", {{"version", update.currentVersion}}),
          .downloadSize = update.fileSizeMB() + " MB",
      }),
      update(update) {}

QCoro::Task<> UpdateDialog::startUpdate(std::stop_token stop) {
    const Guard shown = guard();
    const UpdateService::Progress report = [this, shown](double fraction) {
        // At 0.99 the label still says downloading; from 1 on it speaks of the installation.
        if (shown)
            showProgress(fraction, fraction < 1 ? translate("update_downloading")
                                                : translate("update_preparing_install"));
    };
    report(0);
    const UpdateService::InstallOutcome outcome =
        co_await UpdateService::downloadAndInstall(update, report, stop);
    // The dialog was closed during the download, so there is neither a state to reset nor an error
    // to report.
    if (!shown)
        co_return;

    if (outcome == UpdateService::InstallOutcome::started) {
        close(true);
        co_return;
    }
    // Reached for every outcome but started; a missing signature gets its own message, the rest
    // share one.
    returnToIdle();
    const QString message = outcome == UpdateService::InstallOutcome::notSigned
                                ? translate("update_error_not_signed")
                                : translate("update_error_desktop");
    AppNotification::showNotification(message, ToastKind::error,
                                      {.title = translate("update_dialog_error"), .duration = 5s});
}

} // namespace lb
