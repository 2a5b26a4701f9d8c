#pragma once

#include "ui/widgets/screen.h"
#include "ui/widgets/sign_in_lifetime.h"

#include <QCoroTask>

namespace lb {

/// The form of the signed-out account: signing in, registering, waiting for the address to be verified,
/// and resetting the password. The tab replaces it as soon as somebody is signed in.
class AuthForm : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(bool registering MEMBER registering NOTIFY changed)
    /// The `Control`s on show, in the order of the focus.
    Q_PROPERTY(QList<int> controls READ controls NOTIFY changed)
    /// Both by the field's `Control`.
    Q_PROPERTY(QStringList values MEMBER values NOTIFY changed)
    Q_PROPERTY(QStringList errors MEMBER errors NOTIFY changed)
    Q_PROPERTY(int focus MEMBER focus NOTIFY changed)
    /// Whether the focused field takes the keys.
    Q_PROPERTY(bool editing MEMBER editing NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER loading NOTIFY changed)
    Q_PROPERTY(QString message MEMBER message NOTIFY changed)
    /// Empty while the product has no web address.
    Q_PROPERTY(QString website READ website CONSTANT)
    /// Empty unless a sign-in lasts only until the program closes.
    Q_PROPERTY(QString lifetimeNote MEMBER lifetimeNote CONSTANT)

public:
    enum Control {
        Username,
        Email,
        Password,
        ResetToken,
        NewPassword,
        Submit,
        SwitchMode,
        ForgotPassword,
        BackToLogin,
        Website,
    };
    Q_ENUM(Control)

    AuthForm() : Screen("AuthFormView") {}

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString submitLabel() const;
    [[nodiscard]] QList<int> controls() const;
    [[nodiscard]] QString website() const;

    Q_INVOKABLE void setValue(int field, const QString& text);
    /// Focuses the control, and edits or presses it.
    Q_INVOKABLE void activate(int control);
    /// Goes on to the next field, or submits from the last.
    Q_INVOKABLE void finishField();
    /// Wraps round.
    Q_INVOKABLE void moveFocus(int step);
    /// Gives the letter keys back to the navigation.
    Q_INVOKABLE void stopEditing();

signals:
    void changed();

private:
    enum class Step { credentials, verification, resetRequest, newPassword };
    static constexpr int kFieldCount = NewPassword + 1;

    void onShow() override;
    void onLeave() override;

    void setFocus(int control);
    void showStep(Step next, const QString& note = {});
    void showMessage(const QString& text);
    [[nodiscard]] QString trimmed(Control field) const { return values[field].trimmed(); }
    [[nodiscard]] bool checkCredentials();

    // The exchanges with the server are in auth_form_requests.cpp.
    void submit();
    template <class Result>
    QCoro::Task<std::optional<Result>> request(QCoro::Task<Result> call);
    QCoro::Task<> signIn();
    QCoro::Task<> registerAccount();
    QCoro::Task<> resendVerification();
    QCoro::Task<> sendForgotPasswordEmail();
    QCoro::Task<> resetPassword();
    void startEmailVerificationPolling(const QString& email);
    QCoro::Task<> checkEmailVerificationStatus(QString email);
    QCoro::Task<> signInAfterVerification(QString email);

    Step step = Step::credentials;
    bool registering = false;
    QStringList values = QStringList(kFieldCount);
    QStringList errors = QStringList(kFieldCount);
    int focus = Email;
    bool editing = true;
    bool loading = false;
    QString message;
    QString lifetimeNote = signInLifetimeNote();

    Timer verificationTimer;
    /// What is to happen by itself in a moment, unless the form moves to another step first.
    Timer followUp;
};

} // namespace lb
