// What the form asks of the server, and what it makes of the answers.

#include "base/logger_service.h"
#include "i18n/translation.h"
#include "online/cloud/auth_service.h"
#include "ui/screens/cloud/auth_form.h"

namespace lb {
namespace {

constexpr int kShortestPassword = 8;
constexpr Milliseconds kFirstPoll = 3s;
constexpr Milliseconds kPollPeriod = 15s;
constexpr Milliseconds kTimeToRead = 2s;

// Goes by the wording of the message in any letter case, so "Too Many Requests" counts.
bool isRateLimit(const QString& message) {
    return message.contains("too many requests", Qt::CaseInsensitive) ||
           message.contains("rate limit", Qt::CaseInsensitive);
}

} // namespace

/// Shows the wait and then the answer's message. Gives nothing when the form is gone by then.
template <class Result>
QCoro::Task<std::optional<Result>> AuthForm::request(QCoro::Task<Result> call) {
    // The guard is taken before the wait, and no member may be touched after it until the guard
    // has been checked. Callers must likewise treat an empty result as the end of the form and
    // leave its members alone.
    const Guard shown = guard();
    // Set before showMessage(), whose signal announces both the flag and the cleared message. The
    // same order is used when the answer arrives.
    loading = true;
    showMessage({});
    const Result result = co_await call;
    if (!shown)
        co_return std::nullopt;
    loading = false;
    showMessage(result.message);
    co_return result;
}

// `loading` keeps a second press from sending a second request. The tasks are started without
// being awaited; they run at once up to their first wait, so the flag is set by the time this
// returns.
void AuthForm::submit() {
    if (loading)
        return;
    if (step == Step::credentials) {
        if (checkCredentials())
            registering ? registerAccount() : signIn();
    } else if (step == Step::newPassword) {
        // Has its own checks, because it needs the token and the new password. The two steps left
        // after it both need an address.
        resetPassword();
    } else if (values[Email].isEmpty()) {
        showMessage(translate("please_enter_email"));
    } else {
        step == Step::verification ? resendVerification() : sendForgotPasswordEmail();
    }
}

// Collects the errors of all fields first and then focuses the topmost wrong one; setFocus() also
// announces the errors. The minimum length applies only to registering: a password of 7 characters
// is refused there but may still be used to sign in.
bool AuthForm::checkCredentials() {
    errors.fill({});
    if (registering && values[Username].isEmpty())
        errors[Username] = translate("please_enter_username");
    if (!values[Email].contains('@'))
        errors[Email] =
            translate(values[Email].isEmpty() ? "please_enter_email" : "please_enter_valid_email");
    if (values[Password].isEmpty())
        errors[Password] = translate("please_enter_password");
    else if (registering && values[Password].size() < kShortestPassword)
        errors[Password] = translate("password_too_short");

    for (const Control field : {Username, Email, Password}) {
        if (!errors[field].isEmpty()) {
            setFocus(field);
            return false;
        }
    }
    return true;
}

QCoro::Task<> AuthForm::signIn() {
    const auto result = co_await request(AuthService::instance().login(trimmed(Email), trimmed(Password)));
    // A success needs nothing here, since the tab then replaces the form. Other failures are
    // already on show through request().
    if (result && result->emailNotVerified)
        showStep(Step::verification, translate("email_not_verified"));
}

QCoro::Task<> AuthForm::registerAccount() {
    // Kept from before the wait, since the field can be edited meanwhile and the polling has to
    // ask about the address that was registered.
    const QString email = trimmed(Email);
    const auto result = co_await request(
        AuthService::instance().registerAccount(trimmed(Username), email, trimmed(Password)));
    if (result && result->success)
        startEmailVerificationPolling(email);
}

QCoro::Task<> AuthForm::resendVerification() {
    const QString email = trimmed(Email);
    const auto result = co_await request(AuthService::instance().resendVerificationEmail(email));
    // The user may have gone back to the login during the wait; without the check of the step, the
    // answer would pull them into the verification again.
    if (result && result->success && step == Step::verification)
        startEmailVerificationPolling(email);
}

void AuthForm::startEmailVerificationPolling(const QString& email) {
    // Has to come before the timers are started, because showStep() stops both. The checks then
    // run after 3 seconds and at 15, 30, 45 and so on, counted from here.
    showStep(Step::verification, translate("check_email_verification"));
    const auto check = [this, email] { checkEmailVerificationStatus(email); };
    followUp.once(kFirstPoll, check);
    verificationTimer.every(kPollPeriod, check);
}

// The address is taken by value so that the coroutine owns it across its wait, whatever becomes of
// the timer's callback.
QCoro::Task<> AuthForm::checkEmailVerificationStatus(QString email) {
    const Guard shown = guard();
    const auto status = co_await AuthService::instance().checkEmailVerificationStatus(email);
    if (status.isNetworkError)
        LoggerService::e("Polling error: " + status.message);
    // The timer also marks that the form is still waiting: leaving or changing the step stops it,
    // and a late answer is then dropped. A failed or negative answer just waits for the next poll.
    if (!shown || !verificationTimer.isActive() || !status.success || !status.value.emailVerified)
        co_return;

    showStep(Step::credentials, translate("email_verified_success"));
    // Scheduled after showStep(), which would have stopped it. The pause leaves the success
    // message readable, and moving to another step in that time cancels the sign-in.
    followUp.once(kTimeToRead, [this, email] { signInAfterVerification(email); });
}

QCoro::Task<> AuthForm::signInAfterVerification(QString email) {
    const Guard shown = guard();
    // Does not go through request(), so the success message stays on show and the form is not
    // marked as loading. The password is the one in the field when the timer fires.
    const LoginResult result = co_await AuthService::instance().login(email, trimmed(Password));
    if (!shown || result.success)
        co_return;
    showMessage(isRateLimit(result.message)
                    ? translate("email_verified_wait")
                    : translate("email_verified_login_failed") + ": " + result.message);
}

QCoro::Task<> AuthForm::sendForgotPasswordEmail() {
    const auto result = co_await request(AuthService::instance().forgotPassword(trimmed(Email)));
    // The server's message is passed on as the note, because showStep() would otherwise clear what
    // request() has just shown.
    if (result && result->success)
        showStep(Step::newPassword, result->message);
}

QCoro::Task<> AuthForm::resetPassword() {
    if (values[ResetToken].isEmpty() || values[NewPassword].isEmpty())
        co_return showMessage(translate("please_enter_token_and_password"));
    if (values[NewPassword].size() < kShortestPassword)
        co_return showMessage(translate("password_too_short"));

    const auto result =
        co_await request(AuthService::instance().resetPassword(trimmed(ResetToken), trimmed(NewPassword)));
    if (!result || !result->success)
        co_return;
    // The server's answer stays readable for 2 seconds. The fields are cleared before showStep(),
    // whose signal then announces them together with the login form.
    followUp.once(kTimeToRead, [this] {
        registering = false;
        // The password typed before the reset is of no use any more either.
        for (const Control field : {Password, ResetToken, NewPassword})
            values[field].clear();
        showStep(Step::credentials, translate("password_reset_success"));
    });
}

} // namespace lb
