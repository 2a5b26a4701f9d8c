/*
 * Chooses what the first page holds and swaps it through showContent(). With the preference set,
 * the main interface comes at once. Otherwise a progress page stands in while the library is
 * asked, and then the wizard or the main interface replaces it; the wizard reports back through
 * completeSetup().
 */
#include "ui/screens/root/permission_check_wrapper.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "library/sqlite_config_provider.h"
#include "platform/preferences.h"
#include "ui/screens/setup/setup_wizard.h"

namespace lb {
namespace {

// An exception is logged and answers false, so a library that cannot be opened leads to the main
// interface, not to the wizard.
bool isSetupNeeded() {
    try {
        // A second try, when it failed during the start.
        auto& library = SqliteConfigProvider::instance();
        library.initialize();
        if (library.config().romFolder().isEmpty() && !library.config().setupCompleted)
            return true;
        // Lets later starts skip the progress page and this check.
        Preferences::setBool(PermissionCheckWrapper::kSetupCompletedPreference, true);
    } catch (const std::exception& error) {
        LoggerService::e("Error checking initial setup: " + errorText(error));
    }
    return false;
}

} // namespace

void PermissionCheckWrapper::onShow() {
    if (Preferences::getBool(kSetupCompletedPreference).value_or(false)) {
        showContent(createMainInterface());
        return;
    }
    showContent(new Screen("ProgressPage"));
    // Queued, so that onShow() returns first and the check runs from the event loop, with the
    // progress page already in place.
    QMetaObject::invokeMethod(this, &PermissionCheckWrapper::checkInitialSetup, Qt::QueuedConnection);
}

void PermissionCheckWrapper::checkInitialSetup() {
    showContent(isSetupNeeded() ? new SetupWizard([this] { completeSetup(); }) : createMainInterface());
}

void PermissionCheckWrapper::completeSetup() {
    // Either mark keeps the wizard from coming back, and neither is needed to go on now.
    SqliteConfigProvider::instance().completeSetup();
    try {
        Preferences::setBool(kSetupCompletedPreference, true);
    } catch (const std::exception& error) {
        LoggerService::e("Error completing setup: " + errorText(error));
    }
    showContent(createMainInterface());
}

void PermissionCheckWrapper::showContent(Screen* screen) {
    dropChild(content);
    content = adoptChild(screen);
    emit contentChanged();
}

} // namespace lb
