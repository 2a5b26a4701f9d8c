#pragma once

#include "ui/widgets/screen.h"
#include "ui/widgets/sign_in_lifetime.h"

#include <QCoroTask>
#include <QUrl>

namespace lb {

/// What a `SignInScreen` says about its service. All but `site` are translation keys.
struct SignInTexts {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString secret MEMBER secret CONSTANT)
    Q_PROPERTY(QString secretHint MEMBER secretHint CONSTANT)
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(QString aboutTitle MEMBER aboutTitle CONSTANT)
    Q_PROPERTY(QString about MEMBER about CONSTANT)
    Q_PROPERTY(QVariantList features MEMBER features CONSTANT)
    Q_PROPERTY(QString beforeSite MEMBER beforeSite CONSTANT)
    Q_PROPERTY(QString site MEMBER site CONSTANT)
    Q_PROPERTY(QString afterSite MEMBER afterSite CONSTANT)

public:
    QString title;
    QString secret;
    QString secretHint;
    QString action;
    QString aboutTitle;
    QString about;
    /// Lists of an icon's name and a key.
    QVariantList features;
    QString beforeSite;
    QString site;
    QString afterSite;
};

/// A tab's form for a user name and a password or key, beside a few words on the service.
class SignInScreen : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::SignInTexts texts READ texts CONSTANT)
    Q_PROPERTY(QString username MEMBER username NOTIFY changed)
    Q_PROPERTY(QString password MEMBER password NOTIFY changed)
    Q_PROPERTY(int focus MEMBER focus NOTIFY changed)
    /// Whether the focused field takes the keys.
    Q_PROPERTY(bool editing MEMBER editing NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy NOTIFY changed)
    Q_PROPERTY(QString error MEMBER error NOTIFY changed)
    /// Empty unless a sign-in lasts only until the program closes.
    Q_PROPERTY(QString lifetimeNote MEMBER lifetimeNote CONSTANT)

public:
    enum Control { Username, Password, Login, Website };
    Q_ENUM(Control)

    struct Service {
        QString layerName;
        SignInTexts texts;
        QUrl website;
        /// Gives the translated reason for a failure; nothing on success, when the tab replaces the form.
        /// It may outlive the form, and must not throw.
        QCoro::Task<QString> (*signIn)(QString username, QString password);
    };

    explicit SignInScreen(Service service, QString username = {});

    [[nodiscard]] SignInTexts texts() const { return service.texts; }

    /// Focuses the control, and edits or presses it.
    Q_INVOKABLE void activate(int control);
    /// Wraps round. Typing goes on in the next field.
    Q_INVOKABLE void moveFocus(int step);
    Q_INVOKABLE void stopEditing();

signals:
    void changed();

private:
    void onShow() override;
    QCoro::Task<> signIn();

    Service service;
    QString username;
    QString password;
    int focus = Username;
    bool editing = false;
    bool busy = false;
    QString error;
    QString lifetimeNote = signInLifetimeNote();
};

} // namespace lb
