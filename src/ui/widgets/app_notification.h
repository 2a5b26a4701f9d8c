#pragma once

#include "base/app_wide.h"
#include "base/clock.h"

#include <QQmlEngine>

namespace lb {

enum class ToastKind { info, success, error };

struct ToastOptions {
    QString title;
    /// Replaces the kind's own icon.
    QString icon;
    /// An encoded picture, shown in place of the icon.
    QByteArray imageBytes;
    /// From the start of sliding in to the end of sliding out.
    Milliseconds duration = 4s;
    /// A later toast with the same id changes this one in place, and leaves when this one would have.
    QString notificationId;
};

/// The one toast, in the top right corner above every screen. `CustomNotification` draws it.
class AppNotification : public QObject, public AppWide<AppNotification> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns it")

    Q_PROPERTY(QString message MEMBER message NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QByteArray imageBytes READ imageBytes NOTIFY changed)
    Q_PROPERTY(bool isSuccess READ isSuccess NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(int slideTime READ slideTime CONSTANT)

public:
    /// Replaces the toast on screen. Does nothing while there is no window to show it in.
    static void showNotification(const QString& message, ToastKind kind = ToastKind::info,
                                 const ToastOptions& options = {});

    [[nodiscard]] bool isShown() const { return timer.isActive(); }
    [[nodiscard]] const QString& text() const { return message; }
    [[nodiscard]] const QString& title() const { return options.title; }
    [[nodiscard]] QString icon() const;
    [[nodiscard]] const QByteArray& imageBytes() const { return options.imageBytes; }
    [[nodiscard]] bool isSuccess() const { return kind == ToastKind::success; }
    [[nodiscard]] bool isError() const { return kind == ToastKind::error; }
    [[nodiscard]] int slideTime() const { return kSlideTime.count(); }

signals:
    void changed();
    void slidingIn();
    void slidingOut();

private:
    static constexpr Milliseconds kSlideTime = 300ms;

    void slideOut();

    QString message;
    ToastKind kind = ToastKind::info;
    ToastOptions options;
    Timer timer;
};

} // namespace lb
