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
    const Guard shown = guard();
    if (!isDownloaded) {
        const SystemsUpdateService::Progress report = [this, shown](double fraction, const QString& status) {
            if (shown)
                showProgress(fraction, status);
        };
        report(0, translate("systems_update_downloading"));
        const bool downloaded = co_await SystemsUpdateService::checkAndUpdate(report, stop);
        if (!shown)
            co_return;
        if (!downloaded)
            co_return fail();
        isDownloaded = true;
    }

    showProgress(1, translate("systems_update_syncing"));
    co_await Clock::delay(kTimeToDraw);
    if (!shown)
        co_return;
    try {
        SqliteService::loadAndSyncSystems();
    } catch (const std::exception& error) {
        LoggerService::e("SystemsUpdateDialog: catalogue rebuild failed", errorText(error));
        co_return fail();
    }
    close(true);
    AppNotification::showNotification(translate("systems_update_complete"), ToastKind::success,
                                      {.icon = icon()});
}

void SystemsUpdateDialog::fail() {
    returnToIdle();
    AppNotification::showNotification(translate("systems_update_error"), ToastKind::error);
}

} // namespace lb
