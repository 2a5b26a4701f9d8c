/*
 * Talks to the cloud's sign-in server and keeps the resulting account in memory. Each request ends
 * in a CloudResult by way of CloudApi, and an accepted sign-in or a sign-out goes through
 * setAccount, which counts up `session` before it notifies. Coroutines that touch the object after
 * a wait hold a QPointer, since it may be gone by then; the two that restore the profile also
 * compare `session`. With a token already stored, initialize is what turns it into a signed-in
 * state.
 */
#include "online/cloud/auth_service.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "platform/secure_storage.h"

#include <QPointer>

namespace lb {
namespace {

constexpr auto kServer = "cloud_auth_url";

// No coroutine itself: the request is built from both references before this returns, so they need
// not outlive the call.
QCoro::Task<HttpResponse> post(const QString& path, const QJsonObject& body) {
    return HttpClient::send(CloudApi::post(kServer, path, body));
}

CloudResult saying(CloudResult result, const QString& success) {
    if (result.success)
        result.message = success;
    return result;
}

QString messageOf(const HttpResponse& response, const QString& fallback) {
    return response.json().value("message").toString(fallback);
}

struct SignIn {
    QString token;
    User user;
};

SignIn readSignIn(const Row& body) {
    const QString token = textOf(body.value("token"));
    // answerOf catches this, so an accepted login without a token ends as a network error with
    // status 0, and nothing is stored.
    if (token.isEmpty())
        throw Error("The server's answer holds no token");
    return {token, User::fromJson(body.value("user").toMap())};
}

} // namespace

QCoro::Task<> AuthService::initialize() {
    const QPointer alive(this);
    const int started = session;
    const CloudResult profile = co_await getProfile();
    if (!alive || session != started)
        co_return;

    const QString status = QString::number(profile.statusCode);
    if (profile.success) {
        // getProfile has filled in the user but leaves this flag alone.
        authenticated = true;
    } else if (profile.isNetworkError) {
        // A 200 whose body is no JSON object lands here as well, because answerOf makes it a
        // network error, so a hotspot's page does not cost the user the token.
        LoggerService::w("AuthService: Network error during initialization. Token preserved.");
    } else if (profile.statusCode == 401 || profile.statusCode == 403) {
        LoggerService::w("AuthService: Token invalid or expired (" + status + "). Clearing storage.");
        SecureStorage::instance().remove(CloudApi::kTokenKey);
    } else if (profile.statusCode != 0) {
        LoggerService::w("AuthService: Unexpected server error (" + status + "). Token preserved.");
    }
    notifyListeners();
}

QCoro::Task<LoginResult> AuthService::login(QString email, QString password) {
    const QPointer alive(this);
    const HttpRequest request = CloudApi::post(kServer, "/login", {{"email", email}, {"password", password}});
    LoggerService::i("Attempting login to: " + request.url.toString());
    const HttpResponse response = co_await HttpClient::send(request);
    const auto answer =
        CloudApi::answerOf(response, CloudApi::resultOf(response, "Login failed"), readSignIn);

    LoginResult result{answer};
    if (!result.success) {
        // The refusal's text is the one sign of this case, so other wording from the server would
        // leave the flag false.
        result.emailNotVerified = result.message.contains("email not verified", Qt::CaseInsensitive);
        co_return result;
    }
    result.emailVerified = answer.value.user.emailVerified;
    result.message = result.emailVerified ? "Login successful" : "Login successful, but email not verified";
    // The caller gets its result even if the service is gone, but then nothing is stored. The
    // token is written before setAccount notifies, because signed requests take it from storage.
    if (alive) {
        SecureStorage::instance().write(CloudApi::kTokenKey, answer.value.token);
        setAccount(answer.value.user);
    }
    co_return result;
}

void AuthService::logout() {
    SecureStorage::instance().remove(CloudApi::kTokenKey);
    setAccount(std::nullopt);
}

void AuthService::setAccount(std::optional<User> user) {
    // A getProfile that started at session 3 finds 4 after its wait and drops its answer, so a
    // sign-out is not followed by the old user's return.
    ++session;
    authenticated = user.has_value();
    account = std::move(user);
    notifyListeners();
}

QCoro::Task<CloudResult> AuthService::getProfile() {
    // Neither a network error nor a status, so initialize keeps the token and logs nothing.
    const CloudResult signedOut{.message = CloudApi::kNotAuthenticated};
    const QPointer alive(this);
    // Taken before the token is read, so that a change of account during either wait counts.
    const int started = session;
    const QString token = co_await CloudApi::readToken();
    if (!alive || token.isEmpty())
        co_return signedOut;

    HttpRequest request = CloudApi::get(kServer, "/auth/me");
    request.setBearerToken(token);
    const HttpResponse response = co_await HttpClient::send(request);
    if (!alive || session != started)
        co_return signedOut;

    const auto answer =
        CloudApi::answerOf(response, CloudApi::resultOf(response, "Failed to get profile"), User::fromJson);
    if (answer.success) {
        account = answer.value;
        notifyListeners();
    }
    co_return answer;
}

QCoro::Task<CloudResult> AuthService::registerAccount(QString username, QString email, QString password) {
    const HttpRequest request = CloudApi::post(
        kServer, "/register", {{"username", username}, {"email", email}, {"password", password}});
    LoggerService::i("Attempting registration to: " + request.url.toString());
    const HttpResponse response = co_await HttpClient::send(request);
    // Here 201 is the one accepted status: even a 200 would be reported as a refusal.
    co_return saying(CloudApi::resultOf(response, "Registration failed", {201}),
                     "Registration successful. Please check your email to verify your account.");
}

QCoro::Task<CloudResult> AuthService::resendVerificationEmail(QString email) {
    const QJsonObject body{{"email", email}};
    const HttpResponse response = co_await post("/resend-verification", body);
    co_return saying(CloudApi::resultOf(response, "Failed to send verification email"),
                     "Verification email sent");
}

QCoro::Task<CloudAnswer<EmailStatus>> AuthService::checkEmailVerificationStatus(QString email) {
    const QJsonObject body{{"email", email}};
    const HttpResponse response = co_await post("/check-email-status", body);
    const auto read = [](const Row& json) {
        return EmailStatus{isTrue(json.value("email_verified")), textOf(json.value("username"))};
    };
    co_return CloudApi::answerOf(response, CloudApi::resultOf(response, "Failed to check status"), read);
}

QCoro::Task<CloudResult> AuthService::verifyEmail(QString token) {
    const QJsonObject body{{"token", token}};
    const HttpResponse response = co_await post("/verify-email", body);
    // A refusal's text is the body's "error", else its "message", else the fixed words.
    co_return saying(CloudApi::resultOf(response, messageOf(response, "Verification failed")),
                     "Email verified successfully");
}

QCoro::Task<CloudResult> AuthService::forgotPassword(QString email) {
    const QJsonObject body{{"email", email}};
    const HttpResponse response = co_await post("/forgot-password", body);
    co_return saying(CloudApi::resultOf(response, messageOf(response, "Failed to send password reset email")),
                     messageOf(response, "Password reset email sent"));
}

QCoro::Task<CloudResult> AuthService::resetPassword(QString token, QString newPassword) {
    // The token comes from the caller and travels in the body; the stored one plays no part.
    const QJsonObject body{{"token", token}, {"new_password", newPassword}};
    const HttpResponse response = co_await post("/reset-password", body);
    co_return saying(CloudApi::resultOf(response, messageOf(response, "Failed to reset password")),
                     messageOf(response, "Password reset successfully"));
}

} // namespace lb
