#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "models/user.h"
#include "online/cloud/cloud_api.h"

namespace lb {

struct LoginResult : CloudResult {
    /// Of a sign-in that was accepted.
    bool emailVerified = false;
    /// The sign-in was refused because the address is not verified.
    bool emailNotVerified = false;
};

struct EmailStatus {
    bool emailVerified = false;
    QString username;
};

/// The cloud account. Its token lives in secure storage only. Notifies when the user or the signed-in
/// state changes. Nothing here throws.
class AuthService : public ChangeNotifier, public AppWide<AuthService> {
public:
    [[nodiscard]] bool isAuthenticated() const { return authenticated; }
    [[nodiscard]] const std::optional<User>& user() const { return account; }

    /// Signs in with the stored token, and deletes it only when the server rejects it. Waits for the
    /// keyring and the network, so the first screen must not wait for this.
    QCoro::Task<> initialize();

    /// Signs in whenever the server accepts, also with an address that is not verified.
    QCoro::Task<LoginResult> login(QString email, QString password);
    void logout();

    /// Replaces `user` on success only.
    QCoro::Task<CloudResult> getProfile();

    QCoro::Task<CloudResult> registerAccount(QString username, QString email, QString password);
    QCoro::Task<CloudResult> resendVerificationEmail(QString email);
    QCoro::Task<CloudAnswer<EmailStatus>> checkEmailVerificationStatus(QString email);
    QCoro::Task<CloudResult> verifyEmail(QString token);
    QCoro::Task<CloudResult> forgotPassword(QString email);
    QCoro::Task<CloudResult> resetPassword(QString token, QString newPassword);

private:
    void setAccount(std::optional<User> user);

    bool authenticated = false;
    std::optional<User> account;
    /// Counts sign-ins and sign-outs, so that a late answer cannot undo one.
    int session = 0;
};

} // namespace lb
