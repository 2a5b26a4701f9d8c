/*
 * Moves the user data as a coroutine and publishes its progress to listeners. One move runs at a
 * time, guarded by a flag that is cleared at the end. A success is followed by the restart dialog
 * once no game is running, a failure by a toast.
 */
#include "ui/screens/settings/user_data_relocation.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "data/user_data_location_service.h"
#include "i18n/translation.h"
#include "library/game_launch_manager.h"
#include "library/sqlite_config_provider.h"
#include "platform/preferences.h"
#include "ui/screens/root/permission_check_wrapper.h"
#include "ui/screens/root/restart_required_dialog.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

/// The data has moved by now, so a failure here must not be reported as a failed move.
void skipSetupAtNextStart() {
    try {
        Preferences::setBool(PermissionCheckWrapper::kSetupCompletedPreference, true);
    } catch (const std::exception& error) {
        LoggerService::w("Could not store that the setup is complete: " + errorText(error));
    }
}

QCoro::Task<> askForRestart() {
    // The wait can last as long as a game does, and the navigator may be gone by then.
    const QPointer navigator(&Navigator::instance());
    co_await GameLaunchManager::instance().untilIdle();
    if (navigator)
        navigator->push(new RestartRequiredDialog, Navigator::Presentation::Modal);
}

} // namespace

// The paths are taken by value, so they stay valid while the coroutine is suspended.
QCoro::Task<> UserDataRelocation::migrateUserData(QString destination, QString source) {
    // Tests and sets the flag in one step; a second call leaves the running move alone.
    if (std::exchange(migrating, true))
        co_return;
    // Shared with the progress callback, which may still be called when this object is gone.
    const QPointer alive(this);
    const UserDataLocationService::Progress onProgress = [alive](double done, const QString& name) {
        if (alive)
            alive->report(done, name);
    };
    report(0, {});
    // Scans are cancelled before the first file moves.
    SqliteConfigProvider::instance().cancelScans();

    std::optional<QString> failure;
    try {
        const QString mediaFolder = ConfigService::getMediaPath();
        co_await UserDataLocationService::migrateData(destination, onProgress, mediaFolder, source);
        // Reached only when the move did not throw, so a failed move does not mark the setup as
        // complete.
        skipSetupAtNextStart();
    } catch (const std::exception& error) {
        failure = errorText(error);
        LoggerService::e("Migration failed: " + *failure);
    }
    if (!alive)
        co_return;

    // Cleared before the listeners are told, so that they find the move ended.
    migrating = false;
    notifyListeners();
    if (failure)
        showFailure(*failure);
    else
        askForRestart();
}

void UserDataRelocation::showFailure(const QString& error) {
    AppNotification::showNotification(translate("migrating_user_data_error") + ": " + error,
                                      ToastKind::error);
}

void UserDataRelocation::report(double newFraction, const QString& newFileName) {
    fraction = newFraction;
    fileName = newFileName;
    notifyListeners();
}

} // namespace lb
