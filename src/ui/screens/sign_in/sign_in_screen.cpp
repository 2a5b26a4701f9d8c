/*
 * Drives a sign-in form by keys or by QML calls, both of which end in the same focus, editing,
 * busy and error fields. Each change to them is followed by `changed`, which makes the view read
 * them again. Pressing Login starts a coroutine that checks the fields, waits for the service and
 * then shows the reason for a failure.
 */
#include "ui/screens/sign_in/sign_in_screen.h"

#include "base/wrap_index.h"
#include "i18n/translation.h"
#include "platform/url_opener.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/widgets/app_notification.h"

namespace lb {

SignInScreen::SignInScreen(Service service, QString username)
    : Screen("SignInView"), service(std::move(service)), username(std::move(username)) {}

void SignInScreen::onShow() {
    takeInput(service.layerName,
              AppNavigation::withTabSwitching({.onSelect = [this] { activate(focus); },
                                               .onBack = [this] { stopEditing(); },
                                               .onNavigateUp = [this] { moveFocus(-1); },
                                               .onNavigateDown = [this] { moveFocus(1); }}));
}

void SignInScreen::activate(int control) {
    focus = control;
    // Relies on the text fields coming first in `Control`: 0 and 1 are edited, while Login (2) and
    // Website (3) are pressed.
    editing = control <= Password;
    emit changed();
    if (control == Login)
        signIn();
    else if (control == Website && !UrlOpener::instance().open(service.website))
        AppNotification::showNotification(translate("an_error_occurred"), ToastKind::error);
}

void SignInScreen::moveFocus(int step) {
    constexpr int kControls = Website + 1;
    focus = wrapIndex(focus + step, kControls);
    // Moving from Password to Login ends editing, and moving back up does not resume it.
    editing = editing && focus <= Password;
    emit changed();
}

void SignInScreen::stopEditing() {
    editing = false;
    emit changed();
}

QCoro::Task<> SignInScreen::signIn() {
    // A second press during a running sign-in does nothing.
    if (busy)
        co_return;
    const QString name = username.trimmed();
    // The name counts as empty if it is only spaces, but the password is taken as typed.
    busy = !name.isEmpty() && !password.isEmpty();
    error = busy ? QString() : translate("please_complete_all_fields");
    emit changed();
    if (!busy)
        co_return;

    const Guard shown = guard();
    const QString failure = co_await service.signIn(name, password);
    // The guard comes first because the form may be gone after the wait. On success `busy` stays
    // set, so the form cannot be sent again before the tab replaces it.
    if (!shown || failure.isEmpty())
        co_return;
    busy = false;
    error = failure;
    emit changed();
}

} // namespace lb
