// The form's steps, fields and focus.

#include "ui/screens/cloud/auth_form.h"

#include "base/wrap_index.h"
#include "i18n/translation.h"
#include "platform/build_settings.h"
#include "platform/url_opener.h"
#include "ui/screens/main/app_navigation.h"

namespace lb {
namespace {

QUrl websiteAddress() {
    return BuildSettings::address("website_link");
}

} // namespace

void AuthForm::onShow() {
    takeInput("lux_sync_content", AppNavigation::withTabSwitching(
                                      {.onSelect = [this] { editing ? finishField() : activate(focus); },
                                       .onBack = [this] { stopEditing(); },
                                       .onNavigateUp = [this] { moveFocus(-1); },
                                       .onNavigateDown = [this] { moveFocus(1); }}));
}

// Without this a running poll or a pending follow-up could still change the form after it has been
// left.
void AuthForm::onLeave() {
    verificationTimer.stop();
    followUp.stop();
    stopEditing();
}

QString AuthForm::title() const {
    if (step == Step::resetRequest)
        return translate("forgot_password");
    if (step == Step::newPassword)
        return translate("reset_password");
    return registering ? translate("join_lux_sync") : "LuxSync";
}

QString AuthForm::submitLabel() const {
    switch (step) {
    case Step::verification:
        return translate("resend_verification_email");
    case Step::resetRequest:
        return translate("send_reset_token");
    case Step::newPassword:
        return translate("reset_password");
    case Step::credentials:
        break;
    }
    return translate(registering ? "sign_up" : "login");
}

// One list gives both the layout and the order of the focus. showStep() focuses its first entry,
// and finishField() submits when Submit comes right after the field, so the fields belong directly
// before Submit.
QList<int> AuthForm::controls() const {
    QList<int> shown;
    if (step == Step::verification)
        shown = {Submit, BackToLogin};
    else if (step == Step::resetRequest)
        shown = {Email, Submit, BackToLogin};
    else if (step == Step::newPassword)
        shown = {ResetToken, NewPassword, Submit, BackToLogin};
    else if (registering)
        shown = {Username, Email, Password, Submit, SwitchMode};
    else
        shown = {Email, Password, Submit, SwitchMode, ForgotPassword};

    if (!website().isEmpty())
        shown << Website;
    return shown;
}

QString AuthForm::website() const {
    return websiteAddress().host();
}

void AuthForm::setValue(int field, const QString& text) {
    values[field] = text;
    emit changed();
}

// Fields have no case of their own, because setFocus() has already begun editing them.
void AuthForm::activate(int control) {
    setFocus(control);
    switch (control) {
    case Submit:
        return submit();
    case SwitchMode:
        // Flipped before showStep(), which focuses the first of controls(): Username when
        // registering, Email when signing in.
        registering = !registering;
        return showStep(Step::credentials);
    case ForgotPassword:
        return showStep(Step::resetRequest);
    case BackToLogin:
        return showStep(Step::credentials);
    case Website:
        std::ignore = UrlOpener::instance().open(websiteAddress());
    }
}

void AuthForm::finishField() {
    const QList<int> order = controls();
    // When signing in, Email is followed by Password and moves on, while Password is followed by
    // Submit and sends the form.
    if (order.value(order.indexOf(focus) + 1) == Submit)
        submit();
    else
        moveFocus(1);
}

// The parameter hides the member `step`, which controls() still reads. Each step shows Submit, so
// the list is never empty. From the first of five controls, -1 leads to the last.
void AuthForm::moveFocus(int step) {
    const QList<int> order = controls();
    setFocus(order[wrapIndex(order.indexOf(focus) + step, order.size())]);
}

void AuthForm::stopEditing() {
    editing = false;
    emit changed();
}

// Relies on the fields standing first in `Control`: NewPassword is 4, so `kFieldCount` is 5 and
// Submit, which is 5, is not edited. A new field has to go before Submit and be covered by that
// count.
void AuthForm::setFocus(int control) {
    focus = control;
    editing = control < kFieldCount;
    emit changed();
}

// Ends whatever the previous step had scheduled, so a caller that wants a timer in the new step
// must start it after this call. The errors are cleared but the values stay, which carries a typed
// address from one step to the next. `step` is set before controls() is asked, as the list depends
// on it.
void AuthForm::showStep(Step next, const QString& note) {
    verificationTimer.stop();
    followUp.stop();
    step = next;
    message = note;
    errors.fill({});
    setFocus(controls().first());
}

void AuthForm::showMessage(const QString& text) {
    message = text;
    emit changed();
}

} // namespace lb
